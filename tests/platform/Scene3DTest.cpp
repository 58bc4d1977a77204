// The 3D view: primitives, the camera's projection and rays, colliders, the frame's triangles.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Runtime.h"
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
    if (tris[i - 1].layer == tris[i].layer) EXPECT_GE(tris[i - 1].depth, tris[i].depth);
  }
}
