/*
 * Turns a scene of transforms and meshes into sorted, flat-shaded screen triangles, and answers
 * ray and overlap queries on its colliders. Matrices are column-major and the rightmost factor
 * acts first. WorldOf places meshes, cameras and colliders by the nearest Transform3D at or above
 * their object. BuildFrame moves vertices into the camera's space, then culls, lights, clips and
 * projects the triangles and sorts them for painting.
 */
#include "platform/scene3d/Scene3D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"

namespace cw::s3d {

namespace {
constexpr float kDeg = 3.14159265f / 180.0f;
}

float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
// A zero vector stays zero instead of dividing by zero; BuildFrame counts on this to drop
// triangles without area.
Vec3 Normalize(Vec3 a) {
  float l = Length(a);
  return l > 0 ? a * (1 / l) : Vec3{};
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// Element (row, column) is m[column * 4 + row], so the translation fills the top of the fourth
// column.
Mat4 Mat4::Translate(Vec3 t) {
  Mat4 r;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Mat4 Mat4::Scale(Vec3 s) {
  Mat4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

// Angles are in degrees and act about z first, then x, then y. With {0, 90, 0}, s is 1 and c about
// 0, so +z turns to +x.
Mat4 Mat4::Euler(Vec3 d) {
  auto rot = [](int axis, float deg) {
    Mat4 r;
    float c = std::cos(deg * kDeg), s = std::sin(deg * kDeg);
    int a = (axis + 1) % 3, b = (axis + 2) % 3;  // x: (y, z); y: (z, x); z: (x, y)
    r.m[a * 4 + a] = c;
    r.m[b * 4 + a] = -s;
    r.m[a * 4 + b] = s;
    r.m[b * 4 + b] = c;
    return r;
  };
  return rot(1, d.y) * rot(0, d.x) * rot(2, d.z);
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = s;
    }
  return r;
}

Vec3 Mat4::Point(Vec3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::Direction(Vec3 p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z, m[1] * p.x + m[5] * p.y + m[9] * p.z, m[2] * p.x + m[6] * p.y + m[10] * p.z};
}

Mat4 Mat4::Inverse() const {
  // affine inverse: the 3x3 part by cofactors, then the translation
  const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
  float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  Mat4 r;
  // A matrix that flattens space has no inverse, and the default matrix comes back instead. The
  // limit is absolute: a uniform scale below about 1e-4 already falls under it.
  if (std::fabs(det) < 1e-12f) return r;
  float k = 1 / det;
  r.m[0] = (e * i - f * h) * k;
  r.m[4] = (c * h - b * i) * k;
  r.m[8] = (b * f - c * e) * k;
  r.m[1] = (f * g - d * i) * k;
  r.m[5] = (a * i - c * g) * k;
  r.m[9] = (c * d - a * f) * k;
  r.m[2] = (d * h - e * g) * k;
  r.m[6] = (b * g - a * h) * k;
  r.m[10] = (a * e - b * d) * k;
  // The old move has to pass through the inverted 3x3 part: scale 2 with a move of 4 along x
  // inverts to scale 0.5 with a move of -2.
  Vec3 t = r.Direction({m[12], m[13], m[14]});
  r.m[12] = -t.x;
  r.m[13] = -t.y;
  r.m[14] = -t.z;
  return r;
}

// --- transforms ----------------------------------------------------------------------------------

Mat4 Transform3D::LocalMatrix() const {
  const auto same = [](Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  if (!same(localPosition, cachedPosition_) || !same(localEulerAngles, cachedAngles_) ||
      !same(localScale, cachedScale_)) {
    cachedLocal_ = Mat4::Translate(localPosition) * Mat4::Euler(localEulerAngles) * Mat4::Scale(localScale);
    cachedPosition_ = localPosition;
    cachedAngles_ = localEulerAngles;
    cachedScale_ = localScale;
  }
  return cachedLocal_;
}

Transform3D* Transform3D::parentTransform() const {
  for (GameObject* o = gameObject()->parent(); o; o = o->parent())
    if (auto* t = o->GetComponent<Transform3D>()) return t;
  return nullptr;
}

// Multiplies the ancestors in on the left, nearest first. Only local matrices are cached, so the
// cost grows with the depth, but a moved parent has no children to notify.
Mat4 Transform3D::WorldMatrix() const {
  Mat4 m = LocalMatrix();
  for (Transform3D* p = parentTransform(); p; p = p->parentTransform()) m = p->LocalMatrix() * m;
  return m;
}

Vec3 Transform3D::position() const { return WorldMatrix().Point({}); }

void Transform3D::SetPosition(Vec3 world) {
  Transform3D* p = parentTransform();
  // Brings the world point into the parent's space: under a parent at x = 10 with scale 2, world x
  // = 14 is stored as 2.
  localPosition = p ? p->WorldMatrix().Inverse().Point(world) : world;
}

Vec3 Transform3D::forward() const { return Normalize(WorldMatrix().Direction({0, 0, 1})); }
Vec3 Transform3D::right() const { return Normalize(WorldMatrix().Direction({1, 0, 0})); }
Vec3 Transform3D::up() const { return Normalize(WorldMatrix().Direction({0, 1, 0})); }

namespace {
// Starts at the object itself, unlike parentTransform, and yields the default matrix when there is
// no transform up to the root.
Mat4 WorldOf(const GameObject* o) {
  for (; o; o = o->parent())
    if (auto* t = o->GetComponent<Transform3D>()) return t->WorldMatrix();
  return {};
}
}  // namespace

// --- meshes ----------------------------------------------------------------------------------------

std::shared_ptr<const Mesh> Mesh::Box() {
  static std::shared_ptr<const Mesh> box = [] {
    auto m = std::make_shared<Mesh>();
    // each face its own four corners, so faces shade flat
    const Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& f : n) {
      Vec3 u = std::fabs(f.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
      Vec3 v = Cross(f, u);
      auto base = static_cast<uint32_t>(m->vertices.size());
      Vec3 c = f * 0.5f;
      m->vertices.push_back(c - u * 0.5f - v * 0.5f);
      m->vertices.push_back(c + u * 0.5f - v * 0.5f);
      m->vertices.push_back(c + u * 0.5f + v * 0.5f);
      m->vertices.push_back(c - u * 0.5f + v * 0.5f);
      // (u, v, f) is right-handed, so (0,1,2) turns counter-clockwise about f
      bool ccw = Dot(Cross(u, v), f) > 0;
      if (ccw) m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      else m->indices.insert(m->indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    return m;
  }();
  return box;
}

// Each ring repeats its first vertex at the end, so the quads need no wrap-around. Rings run from
// the top pole down, and triangles face outwards, as BuildFrame's culling needs. 3 rings and 4
// segments make 20 vertices and 16 triangles.
std::shared_ptr<const Mesh> Mesh::Sphere(int rings, int segments) {
  rings = std::max(rings, 3);
  segments = std::max(segments, 4);
  auto m = std::make_shared<Mesh>();
  for (int r = 0; r <= rings; ++r) {
    float phi = 3.14159265f * r / rings;
    for (int s = 0; s <= segments; ++s) {
      float th = 2 * 3.14159265f * s / segments;
      m->vertices.push_back({0.5f * std::sin(phi) * std::cos(th), 0.5f * std::cos(phi), 0.5f * std::sin(phi) * std::sin(th)});
    }
  }
  auto at = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      uint32_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
      // At a pole a whole ring falls on one point, so one triangle of the quad has no area and is
      // left out.
      if (r > 0) m->indices.insert(m->indices.end(), {a, b, c});
      if (r < rings - 1) m->indices.insert(m->indices.end(), {a, c, d});
    }
  return m;
}

std::shared_ptr<const Mesh> Mesh::Cylinder(int segments) {
  segments = std::max(segments, 3);
  auto m = std::make_shared<Mesh>();
  for (int s = 0; s <= segments; ++s) {
    float th = 2 * 3.14159265f * s / segments;
    float x = 0.5f * std::cos(th), z = 0.5f * std::sin(th);
    m->vertices.push_back({x, -0.5f, z});
    m->vertices.push_back({x, 0.5f, z});
  }
  // The caps' centres follow the side's pairs: 8 segments make 18 side vertices, so the centres
  // are 18 and 19.
  auto bottom = static_cast<uint32_t>(m->vertices.size());
  m->vertices.push_back({0, -0.5f, 0});
  m->vertices.push_back({0, 0.5f, 0});
  for (int s = 0; s < segments; ++s) {
    auto a = static_cast<uint32_t>(2 * s);
    // a and b are the bottom and top of this edge, d and c those of the next. The caps can share
    // the rim's vertices because BuildFrame works out normals by face.
    uint32_t b = a + 1, c = a + 3, d = a + 2;
    m->indices.insert(m->indices.end(), {a, b, c, a, c, d});
    m->indices.insert(m->indices.end(), {bottom, a, d});
    m->indices.insert(m->indices.end(), {bottom + 1, c, b});
  }
  return m;
}

std::shared_ptr<const Mesh> Mesh::Plane() {
  static std::shared_ptr<const Mesh> plane = [] {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
    // Both triangles face +y, so the plane shows only from that side.
    m->indices = {0, 2, 1, 0, 3, 2};
    return m;
  }();
  return plane;
}

// --- camera ----------------------------------------------------------------------------------------

Mat4 Camera3D::View() const {
  Mat4 w = WorldOf(gameObject());
  // the camera's own scale does not change what it sees
  Vec3 p = w.Point({});
  Vec3 f = Normalize(w.Direction({0, 0, 1})), r = Normalize(w.Direction({1, 0, 0})), u = Normalize(w.Direction({0, 1, 0}));
  // Right, up, forward and position become the columns of the camera's placement; its inverse
  // takes world points into the camera's space, where the view runs along +z.
  Mat4 cam;
  cam.m[0] = r.x, cam.m[1] = r.y, cam.m[2] = r.z;
  cam.m[4] = u.x, cam.m[5] = u.y, cam.m[6] = u.z;
  cam.m[8] = f.x, cam.m[9] = f.y, cam.m[10] = f.z;
  cam.m[12] = p.x, cam.m[13] = p.y, cam.m[14] = p.z;
  return cam.Inverse();
}

// Undoes the projection. Pixel y counts upwards from the bottom here, and fieldOfView is the
// vertical angle in degrees. In an 800 by 600 view, pixel (400, 300) gives nx = ny = 0, a ray
// straight ahead. It starts at the camera, not at the near plane.
Ray Camera3D::ScreenPointToRay(ui::Vec2 px, int width, int height) const {
  float aspect = static_cast<float>(width) / std::max(height, 1);
  float t = std::tan(fieldOfView * kDeg / 2);
  float nx = px.x / width * 2 - 1, ny = px.y / height * 2 - 1;
  Mat4 inv = View().Inverse();
  return {inv.Point({}), Normalize(inv.Direction({nx * aspect * t, ny * t, 1}))};
}

// The reverse of ScreenPointToRay, with y upwards too. The returned z is the depth along the view;
// it is negative behind the camera, where x and y name no visible place.
Vec3 Camera3D::WorldToScreenPoint(Vec3 world, int width, int height) const {
  Vec3 v = View().Point(world);
  float aspect = static_cast<float>(width) / std::max(height, 1);
  float t = std::tan(fieldOfView * kDeg / 2);
  float z = std::fabs(v.z) > 1e-6f ? v.z : 1e-6f;
  return {(v.x / (z * t * aspect) * 0.5f + 0.5f) * width, (v.y / (z * t) * 0.5f + 0.5f) * height, v.z};
}

Camera3D* MainCamera(Runtime& rt) {
  // asked every frame: the cameras are found from the runtime's index, and the scene is walked for
  // its order only when more than one is active
  Camera3D* only = nullptr;
  int active = 0;
  for (Component* c : rt.FindComponentsByTypeName(Camera3D::kTypeName))
    if (c->isActiveAndEnabled() && ++active == 1) only = static_cast<Camera3D*>(c);
  if (active <= 1) return only;
  for (auto* c : rt.FindObjectsOfType<Camera3D>())
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

// --- colliders -------------------------------------------------------------------------------------

namespace {
struct WorldBounds {
  Vec3 min, max;
};

// Bounds along the world's axes, wider than a turned box itself: a unit cube turned 45 degrees
// about y spans about 1.41 in x and z.
WorldBounds BoxBounds(const BoxCollider& b) {
  Mat4 w = WorldOf(b.gameObject());
  WorldBounds r{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: i = 5 is +x, -y, +z.
    Vec3 c = b.center + Vec3{(i & 1 ? 0.5f : -0.5f) * b.size.x, (i & 2 ? 0.5f : -0.5f) * b.size.y, (i & 4 ? 0.5f : -0.5f) * b.size.z};
    Vec3 p = w.Point(c);
    r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y), std::min(r.min.z, p.z)};
    r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y), std::max(r.max.z, p.z)};
  }
  return r;
}

void SphereWorld(const SphereCollider& s, Vec3& center, float& radius) {
  Mat4 w = WorldOf(s.gameObject());
  center = w.Point(s.center);
  // The result must stay a sphere, so the largest axis scale counts: radius 0.5 under scale {1, 3,
  // 1} becomes 1.5.
  float k = std::max({Length(w.Direction({1, 0, 0})), Length(w.Direction({0, 1, 0})), Length(w.Direction({0, 0, 1}))});
  radius = s.radius * k;
}

// The ray's entry into a box in the box's own space; negative when it misses.
float RayBox(const BoxCollider& b, const Ray& ray) {
  Mat4 inv = WorldOf(b.gameObject()).Inverse();
  // The direction is not normalised again, which keeps t in world units: for a box of size 1 and
  // scale 2 whose centre is 10 ahead, o is -5 and d is 0.5, so t = 4.5 / 0.5 = 9.
  Vec3 o = inv.Point(ray.origin) - b.center, d = inv.Direction(ray.direction);
  // Starting at 0 makes a ray from inside the box hit at distance 0, and leaves tmin > tmax for a
  // box behind the origin.
  float tmin = 0, tmax = 1e30f;
  const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, hs[3] = {b.size.x / 2, b.size.y / 2, b.size.z / 2};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(ds[i]) < 1e-9f) {
      if (os[i] < -hs[i] || os[i] > hs[i]) return -1;
      continue;
    }
    float t1 = (-hs[i] - os[i]) / ds[i], t2 = (hs[i] - os[i]) / ds[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return -1;
  }
  return tmin;
}

float RaySphere(const SphereCollider& s, const Ray& ray) {
  Vec3 c;
  float r;
  SphereWorld(s, c, r);
  Vec3 oc = ray.origin - c;
  // Needs a unit direction, which Raycast provides. For a sphere of radius 1 centred 5 ahead, b =
  // -5, cc = 24 and disc = 1, so t = 4.
  float b = Dot(oc, ray.direction), cc = Dot(oc, oc) - r * r;
  float disc = b * b - cc;
  if (disc < 0) return -1;
  float sq = std::sqrt(disc);
  float t = -b - sq;
  // The entry lies behind the origin: from inside the sphere the exit counts, and a sphere wholly
  // behind still gives a negative t, a miss.
  if (t < 0) t = -b + sq;
  return t;
}
}  // namespace

std::optional<RaycastHit> Raycast(Runtime& rt, const Ray& rayIn, float maxDistance) {
  Ray ray{rayIn.origin, Normalize(rayIn.direction)};
  std::optional<RaycastHit> best;
  auto consider = [&](Component* c, float t) {
    // On a tie the earlier find stays, and boxes are tried before spheres.
    if (t < 0 || t > maxDistance || (best && t >= best->distance)) return;
    best = RaycastHit{c, c->gameObject(), ray.origin + ray.direction * t, t};
  };
  for (auto* b : rt.FindObjectsOfType<BoxCollider>())
    if (b->enabled()) consider(b, RayBox(*b, ray));
  for (auto* s : rt.FindObjectsOfType<SphereCollider>())
    if (s->enabled()) consider(s, RaySphere(*s, ray));
  return best;
}

// Touching counts as overlapping. Boxes take part as their world-axis bounds, not as turned boxes,
// and a component that is neither a box nor a sphere gives false.
bool Overlaps(const Component& a, const Component& b) {
  auto* ba = dynamic_cast<const BoxCollider*>(&a);
  auto* bb = dynamic_cast<const BoxCollider*>(&b);
  auto* sa = dynamic_cast<const SphereCollider*>(&a);
  auto* sb = dynamic_cast<const SphereCollider*>(&b);
  if (ba && bb) {
    WorldBounds x = BoxBounds(*ba), y = BoxBounds(*bb);
    return x.min.x <= y.max.x && y.min.x <= x.max.x && x.min.y <= y.max.y && y.min.y <= x.max.y && x.min.z <= y.max.z &&
           y.min.z <= x.max.z;
  }
  if (sa && sb) {
    Vec3 c1, c2;
    float r1, r2;
    SphereWorld(*sa, c1, r1);
    SphereWorld(*sb, c2, r2);
    return Length(c1 - c2) <= r1 + r2;
  }
  const BoxCollider* box = ba ? ba : bb;
  const SphereCollider* sphere = sa ? sa : sb;
  if (!box || !sphere) return false;
  WorldBounds w = BoxBounds(*box);
  Vec3 c;
  float r;
  SphereWorld(*sphere, c, r);
  Vec3 q{std::clamp(c.x, w.min.x, w.max.x), std::clamp(c.y, w.min.y, w.max.y), std::clamp(c.z, w.min.z, w.max.z)};
  return Length(q - c) <= r;
}

// --- the frame -------------------------------------------------------------------------------------

void BuildFrame(Runtime& rt, const Camera3D& cam, int width, int height, std::vector<ScreenTriangle>& out) {
  out.clear();
  Mat4 view = cam.View();
  float aspect = static_cast<float>(width) / std::max(height, 1);
  float t = std::tan(cam.fieldOfView * kDeg / 2);
  // These values serve when no light is enabled; otherwise the first enabled light found replaces
  // them and the rest are ignored.
  Vec3 light{0.35f, -1, 0.55f};
  float intensity = 1, ambient = 0.45f;
  for (auto* l : rt.FindObjectsOfType<Light3D>())
    if (l->enabled()) {
      light = l->direction;
      intensity = l->intensity;
      ambient = l->ambient;
      break;
    }
  Vec3 toLight = Normalize(-light);
  // y counts downwards here, as the rows of the picture do. The division by v.z is why clipping at
  // the near plane comes first.
  auto project = [&](Vec3 v, float& sx, float& sy) {
    sx = (v.x / (v.z * t * aspect) * 0.5f + 0.5f) * width;
    sy = (0.5f - v.y / (v.z * t) * 0.5f) * height;
  };
  // Everything is worked out in the camera's space: each vertex is moved once, and the view is rigid,
  // so faces keep their normals (up to a mirror, which `flip` undoes) and the light turns with them.
  const Vec3 lightView = view.Direction(toLight);
  const float flip = Dot(Cross(view.Direction({1, 0, 0}), view.Direction({0, 1, 0})), view.Direction({0, 0, 1})) < 0 ? -1.0f : 1.0f;
  const float fw = static_cast<float>(width), fh = static_cast<float>(height);
  static thread_local std::vector<Vec3> moved;
  for (auto* mr : rt.FindObjectsOfType<MeshRenderer>()) {
    if (!mr->enabled() || !mr->mesh) continue;
    const Mesh& mesh = *mr->mesh;
    const Mat4 mv = view * WorldOf(mr->gameObject());
    moved.resize(mesh.vertices.size());
    for (size_t k = 0; k < mesh.vertices.size(); ++k) moved[k] = mv.Point(mesh.vertices[k]);
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const Vec3 v[3] = {moved[mesh.indices[i]], moved[mesh.indices[i + 1]], moved[mesh.indices[i + 2]]};
      // Only a triangle wholly beyond the far plane is dropped; one that crosses it is drawn
      // whole.
      if (v[0].z > cam.farClip && v[1].z > cam.farClip && v[2].z > cam.farClip) continue;
      if (v[0].z < cam.nearClip && v[1].z < cam.nearClip && v[2].z < cam.nearClip) continue;  // behind
      const Vec3 n = Normalize(Cross(v[1] - v[0], v[2] - v[0]) * flip);
      // The camera sits at the origin of this space, so -v[0] points to it. A triangle without
      // area has a zero normal and goes as well.
      if (Dot(n, -v[0]) <= 0) continue;  // facing away
      ui::Color c = mr->color;
      if (mr->lit) {
        // With ambient 0.45 and intensity 1, a face square to the light gets 1, one at 60 degrees
        // 0.45 + 0.55 * 0.5 = 0.725, and one turned away 0.45.
        float shade = std::min(1.0f, ambient + (1 - ambient) * std::max(0.0f, Dot(n, lightView)) * intensity);
        c = {c.r * shade, c.g * shade, c.b * shade, c.a};
      }
      // clip against the near plane
      Vec3 poly[4];
      // One corner in front of the plane leaves three points and two leave four, so poly[4] is
      // enough. With nearClip 0.1, an edge from z 0.6 to -0.4 is cut at t = 0.5.
      int count = 0;
      for (int k = 0; k < 3; ++k) {
        Vec3 a = v[k], b = v[(k + 1) % 3];
        bool ain = a.z >= cam.nearClip, bin = b.z >= cam.nearClip;
        if (ain) poly[count++] = a;
        if (ain != bin) poly[count++] = Lerp(a, b, (cam.nearClip - a.z) / (b.z - a.z));
      }
      if (count < 3) continue;
      // The mean depth of the clipped polygon is shared by its pieces, so they sort alike.
      float depth = 0;
      float sx[4], sy[4];
      float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
      for (int k = 0; k < count; ++k) {
        depth += poly[k].z;
        project(poly[k], sx[k], sy[k]);
        minX = std::min(minX, sx[k]), maxX = std::max(maxX, sx[k]);
        minY = std::min(minY, sy[k]), maxY = std::max(maxY, sy[k]);
      }
      if (maxX < 0 || maxY < 0 || minX > fw || minY > fh) continue;  // off screen
      depth /= count;
      // A fan from point 0: four points give (0, 1, 2) and (0, 2, 3).
      for (int k = 1; k + 1 < count; ++k) {
        ScreenTriangle st;
        const int at[3] = {0, k, k + 1};
        for (int j = 0; j < 3; ++j) st.x[j] = sx[at[j]], st.y[j] = sy[at[j]];
        st.depth = depth;
        st.layer = mr->sortLayer;
        st.color = c;
        out.push_back(st);
      }
    }
  }
  // Lower layers come first, and within a layer far before near, since Rasterize paints in list
  // order. The stable sort keeps equal triangles in the order they were built.
  std::stable_sort(out.begin(), out.end(), [](const ScreenTriangle& a, const ScreenTriangle& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.depth > b.depth;
  });
}

}  // namespace cw::s3d
