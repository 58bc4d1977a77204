#pragma once
// The 3D view's model: transforms, meshes built from primitives in code, a perspective camera with
// a background colour, a directional light, and box and sphere colliders with ray casts. Axes as in
// a scene editor: x right, y up, z forward (away from a camera with no rotation); rotations are
// Euler angles in degrees applied z, then x, then y.
//
// The window backend draws BuildFrame's triangles beneath the UI (flat shading, far ones first).
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Ui.h"

namespace cw {
class Runtime;
}

namespace cw::s3d {

struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3 operator-() const { return {-x, -y, -z}; }
  bool operator==(const Vec3&) const = default;
};
float Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
float Length(Vec3 a);
Vec3 Normalize(Vec3 a);
Vec3 Lerp(Vec3 a, Vec3 b, float t);

// Column-major 4x4; m[col * 4 + row].
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 Translate(Vec3 t);
  static Mat4 Scale(Vec3 s);
  static Mat4 Euler(Vec3 degrees);
  Mat4 operator*(const Mat4& o) const;
  Vec3 Point(Vec3 p) const;      // applies translation
  Vec3 Direction(Vec3 d) const;  // ignores it
  Mat4 Inverse() const;
};

class Transform3D : public Component {
  CW_COMPONENT(Transform3D)
 public:
  Vec3 localPosition;
  Vec3 localEulerAngles;
  Vec3 localScale{1, 1, 1};
  // Kept from the last call while position, angles and scale stay the same.
  Mat4 LocalMatrix() const;
  // Through every parent object that has a Transform3D.
  Mat4 WorldMatrix() const;
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  Transform3D* parentTransform() const;

 private:
  // The fields the cached matrix was made from; NaN at first, so the first call always builds it.
  mutable Vec3 cachedPosition_{NAN, NAN, NAN}, cachedAngles_, cachedScale_;
  mutable Mat4 cachedLocal_;
};

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
  // Primitives of unit size, centred on the origin.
  static std::shared_ptr<const Mesh> Box();
  static std::shared_ptr<const Mesh> Sphere(int rings = 8, int segments = 12);
  static std::shared_ptr<const Mesh> Cylinder(int segments = 14);
  static std::shared_ptr<const Mesh> Plane();  // 1x1 in x and z, facing up
};

class MeshRenderer : public Component {
  CW_COMPONENT(MeshRenderer)
 public:
  std::shared_ptr<const Mesh> mesh;
  ui::Color color{};
  bool lit = true;  // false: drawn in its colour regardless of light
  // Drawing order across renderers: lower layers are drawn first, whatever their depth (a room's
  // floor and walls beneath what stands on them and hangs on them); within a layer, far ones first.
  int sortLayer = 0;
};

class Light3D : public Component {
  CW_COMPONENT(Light3D)
 public:
  Vec3 direction{0.35f, -1, 0.55f};  // the way the light travels
  float intensity = 1;
  float ambient = 0.45f;
};

struct Ray {
  Vec3 origin, direction;
};

class Camera3D : public Component {
  CW_COMPONENT(Camera3D)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f, farClip = 1000;
  ui::Color backgroundColor = ui::Rgb(0x314D79);
  bool clearBackground = true;
  Mat4 View() const;
  // A ray from the camera through a screen point (pixels, y up from the lower left).
  Ray ScreenPointToRay(ui::Vec2 px, int width, int height) const;
  // Screen pixels (y up) and the distance in front of the camera (negative: behind it).
  Vec3 WorldToScreenPoint(Vec3 world, int width, int height) const;
};

class BoxCollider : public Component {
  CW_COMPONENT(BoxCollider)
 public:
  Vec3 center;
  Vec3 size{1, 1, 1};
  bool isTrigger = false;
};

class SphereCollider : public Component {
  CW_COMPONENT(SphereCollider)
 public:
  Vec3 center;
  float radius = 0.5f;
  bool isTrigger = false;
};

struct RaycastHit {
  Component* collider = nullptr;
  GameObject* object = nullptr;
  Vec3 point;
  float distance = 0;
};

// The nearest active collider along the ray, in the current scene and the kept objects.
std::optional<RaycastHit> Raycast(Runtime& rt, const Ray& ray, float maxDistance = 1e9f);
// True when two colliders (box or sphere, scaled with their objects) overlap; boxes are compared by
// their world bounds.
bool Overlaps(const Component& a, const Component& b);

// What the renderer draws: screen triangles (pixels, y down), flat colours, by layer, far ones first.
struct ScreenTriangle {
  float x[3], y[3];
  float depth;
  int layer = 0;
  ui::Color color;
};
// The first active camera of the scene, or null.
Camera3D* MainCamera(Runtime& rt);
void BuildFrame(Runtime& rt, const Camera3D& camera, int width, int height, std::vector<ScreenTriangle>& out);

}  // namespace cw::s3d
