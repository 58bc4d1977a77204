// Fill geometry, nine slices, the animator and the input record.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Sprites.h"

using namespace cw;
using namespace cw::ui;

namespace {
float Area(const std::vector<DrawVertex>& v) {
  float a = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3)
    a += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) / 2;
  return a;
}
UiRect Bounds(const std::vector<DrawVertex>& v) {
  UiRect r{1e9f, 1e9f, -1e9f, -1e9f};
  for (auto& p : v) r = {std::min(r.xMin, p.x), std::min(r.yMin, p.y), std::max(r.xMax, p.x), std::max(r.yMax, p.y)};
  return r;
}
const DrawItem* ItemOf(const UiSystem& ui, const GameObject* o) {
  for (auto& i : ui.drawList())
    if (i.object == o) return &i;
  return nullptr;
}
}  // namespace

TEST_F(UiFixture, FillsCoverTheirShareOfTheImageFromTheirOrigin) {
  // a 200x100 image at screen (100, 520)-(300, 620)
  Node bar = Make("bar").At({0, 0}, 100, 100, 200, 100).Image("ui/white");
  auto* img = bar.Get<Image>();
  img->filled = true;
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    UiRect bounds;  // screen pixels, y down
  } cases[] = {
      {FillMethod::Horizontal, 0, true, 0.25f, {100, 520, 150, 620}},
      {FillMethod::Horizontal, 1, true, 0.25f, {250, 520, 300, 620}},
      {FillMethod::Vertical, 0, true, 0.3f, {100, 590, 300, 620}},  // from the bottom
      {FillMethod::Vertical, 1, true, 0.3f, {100, 520, 300, 550}},
      {FillMethod::Radial360, 2, true, 0.25f, {200, 520, 300, 570}},   // from the top, clockwise: upper right
      {FillMethod::Radial360, 2, false, 0.25f, {100, 520, 200, 570}},  // anticlockwise: upper left
      {FillMethod::Radial360, 0, true, 0.5f, {100, 520, 200, 620}},    // from the bottom, clockwise: left half
  };
  for (auto& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    img->fillAmount = c.amount;
    ui.Update();
    const DrawItem* it = ItemOf(ui, bar.object);
    ASSERT_NE(it, nullptr);
    UiRect b = Bounds(it->vertices);
    SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount);
    EXPECT_NEAR(b.xMin, c.bounds.xMin, 0.01f);
    EXPECT_NEAR(b.yMin, c.bounds.yMin, 0.01f);
    EXPECT_NEAR(b.xMax, c.bounds.xMax, 0.01f);
    EXPECT_NEAR(b.yMax, c.bounds.yMax, 0.01f);
  }
  // a radial fill turns evenly over the image's square: each eighth covers an eighth of the area,
  // and within one the edge point moves as the tangent of the angle
  img->fillMethod = FillMethod::Radial360;
  for (float a : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.875f}) {
    img->fillAmount = a;
    ui.Update();
    EXPECT_NEAR(Area(ItemOf(ui, bar.object)->vertices), a * 200 * 100, 1) << a;
  }
  img->fillAmount = 0.1f;
  ui.Update();
  EXPECT_NEAR(Area(ItemOf(ui, bar.object)->vertices), std::tan(36 * 3.14159265f / 180) / 8 * 200 * 100, 1);
  img->fillAmount = 0;
  ui.Update();
  EXPECT_TRUE(ItemOf(ui, bar.object)->vertices.empty());
}

TEST_F(UiFixture, RotatedImagesTurnAboutTheirCentre) {
  // a 100x10 bar centred at canvas (200, 100): screen (150, 615)-(250, 625)
  Node bar = Make("bar").At({0, 0}, 200, 100, 100, 10).Image("");
  bar.rect->pivot = {0.5f, 0.5f};
  struct Case {
    float degrees;
    UiRect bounds;
  } cases[] = {
      {0, {150, 615, 250, 625}},
      {90, {195, 570, 205, 670}},  // upright
      {180, {150, 615, 250, 625}},
      {45, {161.11f, 581.11f, 238.89f, 658.89f}},
  };
  for (auto& c : cases) {
    bar.rect->rotation = c.degrees;
    ui.Update();
    const DrawItem* it = ItemOf(ui, bar.object);
    ASSERT_NE(it, nullptr);
    UiRect b = Bounds(it->vertices);
    SCOPED_TRACE(c.degrees);
    EXPECT_NEAR(b.xMin, c.bounds.xMin, 0.05f);
    EXPECT_NEAR(b.yMin, c.bounds.yMin, 0.05f);
    EXPECT_NEAR(b.xMax, c.bounds.xMax, 0.05f);
    EXPECT_NEAR(b.yMax, c.bounds.yMax, 0.05f);
    EXPECT_EQ(it->quads, c.degrees == 0);
  }
  // counter-clockwise on the screen: the bar's right end rises (smaller y, screen down)
  bar.rect->rotation = 30;
  ui.Update();
  const std::vector<DrawVertex>& v = ItemOf(ui, bar.object)->vertices;
  const DrawVertex* right = &v[0];
  for (const DrawVertex& p : v)
    if (p.x > right->x) right = &p;
  EXPECT_LT(right->y, 620);
}

TEST_F(UiFixture, SlicedPanelsKeepTheirCornersAndTintsCarryGroupAlpha) {
  Node panel = Make("panel").At({0, 0}, 0, 0, 400, 300).Image("ui/panel", Rgb(0x2F80ED));
  panel.Group(0.5f);
  ui.Update();
  const DrawItem* it = ItemOf(ui, panel.object);
  ASSERT_EQ(it->vertices.size(), 9u * 6);
  // the upper-left corner slice is the sprite's 16-pixel border, unstretched
  EXPECT_FLOAT_EQ(it->vertices[1].x - it->vertices[0].x, 16);
  EXPECT_FLOAT_EQ(it->vertices[1].u, 16.0f / 64);
  EXPECT_FLOAT_EQ(it->color.a, 0.5f);
  EXPECT_NEAR(it->color.b, 0xED / 255.0f, 1e-6f);
  // a built-in sprite is white with shaped alpha: transparent corner, opaque centre
  PixelImage px = DrawBuiltInSprite("ui/panel");
  EXPECT_EQ(px.rgba[3], 0);
  EXPECT_EQ(px.rgba[(32 * 64 + 32) * 4 + 3], 255);
  EXPECT_FALSE(FindSprite("Icons/unknown").has_value());

  // on a screen of another size the nine parts still meet edge to edge on whole pixels (no seam)
  panel.rect->anchoredPosition = {100.3f, 50.7f};
  ui.SetScreenSize(1100, 700);
  ui.Update();
  it = ItemOf(ui, panel.object);
  ASSERT_EQ(it->vertices.size(), 9u * 6);
  for (size_t q = 0; q < 9; ++q) {
    const DrawVertex& a = it->vertices[q * 6];
    const DrawVertex& b = it->vertices[q * 6 + 2];
    for (float v : {a.x, a.y, b.x, b.y}) EXPECT_FLOAT_EQ(v, std::round(v)) << q;
    if (q % 3 != 2) {
      EXPECT_FLOAT_EQ(b.x, it->vertices[(q + 1) * 6].x) << q;  // meets its right neighbour
    }
  }
}

TEST_F(UiFixture, AnimatorFollowsTheDesktopTriggers) {
  Node desktop = Make("Desktop").Stretch().Group(1);
  auto* group = desktop.Get<CanvasGroup>();
  auto* a = desktop.Add<Animator>();
  std::vector<std::string> entered;
  a->onStateEntered.AddListener([&](const std::string& s) { entered.push_back(s); });
  a->AddState("Idle");
  a->AddState("InactiveApps", 0, [group](float) { group->interactable = false; });
  a->AddState("Load", 0.5f, [group](float t) { group->alpha = t; }, "Ready");
  a->AddState("Ready", 0, [group](float) { group->interactable = true; });
  a->AddTransition("Idle", "InactiveApps", "InactiveApps");
  a->AddTransition("InactiveApps", "Load", "Load");

  a->SetTrigger("Load");  // not from Idle: it waits, still set
  rt->Frame(0.1f);
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_TRUE(a->IsTriggerSet("Load"));
  a->ResetTrigger("Load");

  a->SetTrigger("InactiveApps");
  rt->Frame(0.1f);
  EXPECT_EQ(a->currentState(), "InactiveApps");
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(a->IsTriggerSet("InactiveApps"));  // used up

  a->SetTrigger("Load");
  rt->Frame(0.1f);
  EXPECT_EQ(a->currentState(), "Load");
  EXPECT_FLOAT_EQ(group->alpha, 0);
  rt->Frame(0.25f);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);
  rt->Frame(0.3f);
  EXPECT_EQ(a->currentState(), "Ready");
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_TRUE(group->interactable);
  EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "InactiveApps", "Load", "Ready"}));
}

TEST(InputRecord, TouchesGoThroughTheirPhasesAndCountTaps) {
  Input& in = Input::Get();
  in.Reset();
  in.BeginFrame(0);
  in.FingerDown(0, {10, 10});
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  in.BeginFrame(0.016);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  in.FingerMove(0, {14, 13});
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{4, 3}));
  in.FingerDown(1, {200, 200});
  EXPECT_EQ(in.touchCount(), 2);
  in.BeginFrame(0.032);
  in.FingerUp(0, {14, 13});
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  in.BeginFrame(0.048);
  ASSERT_EQ(in.touchCount(), 1);  // the ended touch is gone; finger 1 stays
  EXPECT_EQ(in.GetTouch(0).fingerId, 1);
  in.FingerCancel(1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);

  // a quick second tap near the first counts 2; a tap that begins and ends in one frame is still
  // seen as began, then as ended
  in.BeginFrame(0.1);
  in.FingerDown(0, {50, 50});
  in.FingerUp(0, {50, 50});
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  in.BeginFrame(0.2);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  in.BeginFrame(0.3);
  in.FingerDown(0, {55, 52});
  EXPECT_EQ(in.GetTouch(0).tapCount, 2);
  in.BeginFrame(2.0);
  in.FingerUp(0, {55, 52});
  in.BeginFrame(2.1);
  in.BeginFrame(3.0);
  in.FingerDown(0, {55, 52});
  EXPECT_EQ(in.GetTouch(0).tapCount, 1);  // too late for a double tap

  in.KeyPressed(Key::Escape);
  EXPECT_TRUE(in.BackPressed());
  in.BeginFrame(3.1);
  EXPECT_FALSE(in.BackPressed());
  EXPECT_TRUE(in.GetKey(Key::Escape));
  in.Reset();
}

TEST_F(UiFixture, AListenerSwitchedOffSilencesTheSources) {
  auto rec = std::make_unique<RecordingAudio>();
  RecordingAudio* audio = rec.get();
  SetAudioBackend(std::move(rec));
  GameObject* cam = scene.CreateObject("Main Camera");
  auto* listener = cam->AddComponent<AudioListener>();
  EXPECT_FLOAT_EQ(audio->listener, 1);
  listener->SetEnabled(false);
  EXPECT_FLOAT_EQ(audio->listener, 0);
  listener->SetEnabled(true);
  EXPECT_FLOAT_EQ(audio->listener, 1);
  rt->DestroyImmediate(cam);
  EXPECT_FLOAT_EQ(audio->listener, 1);  // no listener at all: heard
  SetAudioBackend(nullptr);
}
