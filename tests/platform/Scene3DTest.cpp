// The 3D view: primitives, the camera's projection and rays, colliders, the frame's triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/scene3d/Raster.h"
#include "platform/scene3d/Scene3D.h"
#include "platform/services/TestDoubles.h"

using namespace cw;
using namespace cw::s3d;

namespace {
struct Scene3DFixture : ::testing::Test {
  TestServices ts;
  std::unique_ptr<Runtime> rt = std::make_unique<Runtime>(std::move(ts.services), 1);
  Scene& scene = rt->NewEmptyScene();
  Camera3D* camera = [this] {
    GameObject* o = scene.CreateObject("Main Camera");
    auto* t = o->AddComponent<Transform3D>();
    t->localPosition = {0, 0, -10};
    return o->AddComponent<Camera3D>();
  }();
  GameObject* Box(const std::string& name, Vec3 at, Vec3 size = {1, 1, 1}) {
    GameObject* o = scene.CreateObject(name);
    auto* t = o->AddComponent<Transform3D>();
    t->localPosition = at;
    t->localScale = size;
    o->AddComponent<MeshRenderer>()->mesh = Mesh::Box();
    o->AddComponent<BoxCollider>();
    return o;
  }
};
}  // namespace

TEST(Primitives, FacesPointOutwards) {
  for (auto mesh : {Mesh::Box(), Mesh::Sphere(), Mesh::Cylinder()}) {
    ASSERT_FALSE(mesh->indices.empty());
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
      Vec3 a = mesh->vertices[mesh->indices[i]], b = mesh->vertices[mesh->indices[i + 1]], c = mesh->vertices[mesh->indices[i + 2]];
      Vec3 n = Cross(b - a, c - a);
      EXPECT_GT(Dot(n, (a + b + c) * (1.0f / 3)), 0) << "triangle " << i / 3;
    }
  }
}

TEST(Transforms, EulerAnglesTurnLikeTheEditor) {
  // yaw +90 looks along +x; pitch +90 looks down
  Vec3 f = Mat4::Euler({0, 90, 0}).Direction({0, 0, 1});
  EXPECT_NEAR(f.x, 1, 1e-6f);
  f = Mat4::Euler({90, 0, 0}).Direction({0, 0, 1});
  EXPECT_NEAR(f.y, -1, 1e-6f);
  Mat4 m = Mat4::Translate({1, 2, 3}) * Mat4::Euler({10, 20, 30}) * Mat4::Scale({2, 3, 4});
  Vec3 p = m.Inverse().Point(m.Point({0.5f, -1, 2}));
  EXPECT_NEAR(p.x, 0.5f, 1e-4f);
  EXPECT_NEAR(p.y, -1, 1e-4f);
  EXPECT_NEAR(p.z, 2, 1e-4f);
}

TEST_F(Scene3DFixture, ARayFromTheScreenHitsTheNearestCollider) {
  GameObject* near = Box("near", {0, 0, 0});
  Box("far", {0, 0, 5}, {3, 3, 3});
  GameObject* ball = scene.CreateObject("ball");
  ball->AddComponent<Transform3D>()->localPosition = {3, 0, 0};
  ball->AddComponent<SphereCollider>()->radius = 0.5f;

  auto hit = Raycast(*rt, camera->ScreenPointToRay({640, 360}, 1280, 720));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, near);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);

  // the screen point of the ball's centre casts onto the ball
  Vec3 s = camera->WorldToScreenPoint({3, 0, 0}, 1280, 720);
  EXPECT_GT(s.x, 640);
  EXPECT_NEAR(s.y, 360, 1e-3f);
  hit = Raycast(*rt, camera->ScreenPointToRay({s.x, s.y}, 1280, 720));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, ball);

  EXPECT_FALSE(Raycast(*rt, camera->ScreenPointToRay({5, 5}, 1280, 720)));
  near->SetActive(false);
  hit = Raycast(*rt, camera->ScreenPointToRay({640, 360}, 1280, 720));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name, "far");
}

TEST_F(Scene3DFixture, OverlapsOfSpheresAndBoxes) {
  GameObject* box = Box("collector", {0, 0, 0}, {2, 2, 2});
  GameObject* ball = scene.CreateObject("sphere");
  auto* t = ball->AddComponent<Transform3D>();
  auto* sphere = ball->AddComponent<SphereCollider>();
  t->localPosition = {1.4f, 0, 0};
  EXPECT_TRUE(Overlaps(*box->GetComponent<BoxCollider>(), *sphere));
  t->localPosition = {1.6f, 0, 0};
  EXPECT_FALSE(Overlaps(*box->GetComponent<BoxCollider>(), *sphere));
  t->localScale = {2, 2, 2};  // the radius grows with the object
  EXPECT_TRUE(Overlaps(*sphere, *box->GetComponent<BoxCollider>()));
}

TEST_F(Scene3DFixture, TheFrameHoldsLitVisibleFacesFarthestFirst) {
  Box("front", {0, 0, 0});
  Box("back", {0, 0, 4}, {4, 4, 1});
  std::vector<ScreenTriangle> tris;
  BuildFrame(*rt, *camera, 1280, 720, tris);
  ASSERT_FALSE(tris.empty());
  EXPECT_LE(tris.size(), 12u);  // back faces culled: at most three faces of each box are seen
  for (size_t i = 1; i < tris.size(); ++i) EXPECT_GE(tris[i - 1].depth, tris[i].depth);
  // the front box's face towards the camera is a square around the screen centre
  float minX = 1e9f, maxX = -1e9f;
  for (auto& tr : tris)
    if (tr.depth < 10)
      for (float x : tr.x) minX = std::min(minX, x), maxX = std::max(maxX, x);
  EXPECT_LT(minX, 640);
  EXPECT_GT(maxX, 640);
  // a box behind the camera gives nothing
  camera->gameObject()->GetComponent<Transform3D>()->localPosition = {0, 0, 20};
  BuildFrame(*rt, *camera, 1280, 720, tris);
  EXPECT_TRUE(tris.empty());
}

TEST_F(Scene3DFixture, ALowerLayerIsDrawnFirstWhateverItsDepth) {
  // A wall close to the camera on the lower layer, a picture behind it on the upper one: the
  // picture's triangles come last, although they are farther.
  Box("wall", {0, 0, 0}, {6, 6, 1})->GetComponent<MeshRenderer>()->sortLayer = -1;
  Box("picture", {0, 0, 3});
  std::vector<ScreenTriangle> tris;
  BuildFrame(*rt, *camera, 1280, 720, tris);
  ASSERT_FALSE(tris.empty());
  EXPECT_EQ(tris.front().layer, -1);
  EXPECT_EQ(tris.back().layer, 0);
  for (size_t i = 1; i < tris.size(); ++i) {
    EXPECT_LE(tris[i - 1].layer, tris[i].layer);
    if (tris[i - 1].layer == tris[i].layer) {
      EXPECT_GE(tris[i - 1].depth, tris[i].depth);
    }
  }
}

TEST_F(Scene3DFixture, ShadingDependsOnTheFaceNotOnWhereTheCameraLooksFrom) {
  // A box whose top faces straight up, seen from two camera places: the top's shade is what the light
  // makes of the upward normal, ambient + (1 - ambient) * max(0, up . -light), either way.
  GameObject* lamp = scene.CreateObject("light");
  auto* light = lamp->AddComponent<Light3D>();
  light->direction = {0.3f, -1, 0.4f};
  light->ambient = 0.4f;
  light->intensity = 1;
  GameObject* box = Box("box", {0, 0, 0}, {2, 2, 2});
  box->GetComponent<MeshRenderer>()->color = {1, 1, 1, 1};
  const Vec3 toLight = Normalize(-light->direction);
  const float expected = 0.4f + 0.6f * std::max(0.0f, toLight.y);
  auto* t = camera->gameObject()->GetComponent<Transform3D>();
  for (Vec3 angles : {Vec3{35, 0, 0}, Vec3{50, -70, 0}}) {
    t->localEulerAngles = angles;
    t->localPosition = Vec3{0, 0, 0} - t->forward() * 8;
    std::vector<ScreenTriangle> tris;
    BuildFrame(*rt, *camera, 1280, 720, tris);
    ASSERT_FALSE(tris.empty());
    bool sawTop = false;
    for (const ScreenTriangle& tr : tris)
      if (std::fabs(tr.color.r - expected) < 1e-4f) sawTop = true;
    EXPECT_TRUE(sawTop) << "yaw " << angles.y;
  }
}

// --- the span rasteriser used without a GPU ---------------------------------------------------------

namespace {
struct Picture {
  int w, h;
  std::vector<uint32_t> px;
  Picture(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_ * h_), 0) {}
  PixelTarget target() { return {px.data(), w, h, w}; }
  uint32_t at(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
  int count(uint32_t v) const { return static_cast<int>(std::count(px.begin(), px.end(), v)); }
};
ScreenTriangle Tri(float x0, float y0, float x1, float y1, float x2, float y2, ui::Color c) {
  ScreenTriangle t;
  t.x[0] = x0, t.y[0] = y0, t.x[1] = x1, t.y[1] = y1, t.x[2] = x2, t.y[2] = y2;
  t.color = c;
  return t;
}
}  // namespace

TEST(Raster, TrianglesSharingAnEdgeCoverEveryPixelOnceWhateverTheWinding) {
  // A half-transparent square of two triangles over black: a pixel blended twice would come out
  // brighter, a gap would stay black. Both windings and a square off the pixel grid.
  const ui::Color half{1, 1, 1, 0.5f};
  struct Case {
    float x0, y0, x1, y1;
    bool reversed;
    int pixels;
  } cases[] = {{2, 2, 10, 8, false, 48}, {2, 2, 10, 8, true, 48}, {2.3f, 1.6f, 9.7f, 8.4f, false, 48}};
  for (const Case& c : cases) {
    Picture pic(12, 10);
    std::vector<ScreenTriangle> tris{Tri(c.x0, c.y0, c.x1, c.y0, c.x1, c.y1, half), Tri(c.x0, c.y0, c.x1, c.y1, c.x0, c.y1, half)};
    if (c.reversed)
      for (auto& t : tris) std::swap(t.x[1], t.x[2]), std::swap(t.y[1], t.y[2]);
    Rasterize(tris, 0x000000, pic.target());
    const uint32_t once = 0xff808080u;
    EXPECT_EQ(pic.count(once), c.pixels) << c.x0;
    EXPECT_EQ(pic.count(once) + pic.count(0xff000000u), 12 * 10) << "no pixel blended twice";
  }
}

TEST(Raster, LaterTrianglesPaintOverEarlierOnesAndTheEdgesOfThePictureClip) {
  Picture pic(8, 6);
  std::vector<ScreenTriangle> tris{Tri(-50, -50, 60, -50, -50, 60, {1, 0, 0, 1}),  // covers all
                                   Tri(4, 0, 20, 0, 4, 20, {0, 0, 1, 1}),           // the right part
                                   Tri(1, 1, 1, 1, 5, 5, {0, 1, 0, 1}),             // no area
                                   Tri(NAN, 0, 3, 3, 0, 3, {0, 1, 0, 1})};          // broken
  Rasterize(tris, 0x203040, pic.target());
  EXPECT_EQ(pic.at(0, 0), 0xffff0000u);
  EXPECT_EQ(pic.at(7, 0), 0xff0000ffu);
  EXPECT_EQ(pic.at(5, 5), 0xff0000ffu);
  EXPECT_EQ(pic.count(0xff00ff00u), 0);
  EXPECT_EQ(pic.count(0xffff0000u) + pic.count(0xff0000ffu), 8 * 6);
  // the background alone, opaque, where nothing is drawn
  Rasterize({}, 0x203040, pic.target());
  EXPECT_EQ(pic.count(0xff203040u), 8 * 6);
}
