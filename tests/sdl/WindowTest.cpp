// The window loop on the dummy video driver: it rests while the picture (UI and 3D view) is still
// and draws again when something changes or input comes.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/Runtime.h"
#include "platform/scene3d/Scene3D.h"
#include "platform/sdl/Window.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/Build.h"

using namespace cw;
using namespace cw::ui;

namespace {

// Measures the window from inside the game, as a routine of the scene.
class IdleProbe : public Component {
  CW_COMPONENT(IdleProbe)
 public:
  sdl::WindowStats* stats = nullptr;
  Handle<Text> label;
  Handle<s3d::Transform3D> box;
  long long idleFrames = -1, idleDrawn = -1, drawnOnChange = -1, drawnOn3D = -1, drawnOnInput = -1;
  int clicks = 0;

  void Start() override { StartCoroutine(Run()); }

  Routine Run() {
    co_await WaitSeconds(1.0f);  // the first picture, then the frames that follow a change
    const long long frames0 = stats->frames, drawn0 = stats->drawn;
    co_await WaitSeconds(1.0f);
    idleFrames = stats->frames - frames0;
    idleDrawn = stats->drawn - drawn0;

    const long long drawn1 = stats->drawn;
    label->text = "Changed";
    co_await WaitSeconds(0.5f);
    drawnOnChange = stats->drawn - drawn1;

    co_await WaitSeconds(1.0f);  // still again
    const long long drawn3d = stats->drawn;
    box->localPosition.x += 0.5f;
    co_await WaitSeconds(0.5f);
    drawnOn3D = stats->drawn - drawn3d;

    co_await WaitSeconds(1.0f);
    const long long drawn2 = stats->drawn;
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = 640;
      e.button.y = 360;
      SDL_PushEvent(&e);
    }
    co_await WaitSeconds(0.5f);
    drawnOnInput = stats->drawn - drawn2;
    runtime().RequestQuit();
  }
};

TEST(WindowTest, RestsWhileStillAndDrawsAgainOnChangeAndInput) {
  TestServices ts;
  Runtime rt(std::move(ts.services), 1);
  Scene& scene = rt.NewEmptyScene();
  // a room behind the UI: a box before the camera
  GameObject* cam = scene.CreateObject("Main Camera");
  cam->AddComponent<s3d::Transform3D>()->localPosition = {0, 0, -5};
  cam->AddComponent<s3d::Camera3D>();
  GameObject* box = scene.CreateObject("Desk");
  auto* boxAt = box->AddComponent<s3d::Transform3D>();
  auto* mesh = box->AddComponent<s3d::MeshRenderer>();
  mesh->mesh = s3d::Mesh::Box();
  mesh->color = Rgb(0xE04040);
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  EnsureRect(canvas);
  Node button = Node::Create(scene, "Button", canvas).Stretch().Image("ui/white", {1, 1, 1, 0.5f}).Button();
  Node label = button.Child("Label").Stretch().Label("Still", 24, palette::Text);
  sdl::WindowStats stats;
  auto* probe = scene.CreateObject("Probe")->AddComponent<IdleProbe>();
  probe->stats = &stats;
  probe->label = label.Get<Text>();
  probe->box = boxAt;
  button.Get<Button>()->onClick.AddListener([&] {
    ++probe->clicks;
    label.Get<Text>()->text = "Clicked";
  });

  sdl::WindowOptions options;
  options.stats = &stats;
  ASSERT_EQ(sdl::RunWindow(rt, options), 0);
  EXPECT_GT(stats.firstFrameSeconds, 0);
  // a still second: a few frames for the timers, nothing drawn
  EXPECT_GE(probe->idleFrames, 1);
  EXPECT_LE(probe->idleFrames, 8);
  EXPECT_EQ(probe->idleDrawn, 0);
  EXPECT_GE(probe->drawnOnChange, 1);
  EXPECT_GE(probe->drawnOn3D, 1);
  EXPECT_EQ(probe->clicks, 1);
  EXPECT_GE(probe->drawnOnInput, 1);
  EXPECT_EQ(label.Get<Text>()->text, "Clicked");
}

}  // namespace
