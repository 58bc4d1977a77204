// The window loop on the dummy video driver: it rests while the picture (UI and 3D view) is still
// and draws again when something changes or input comes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "platform/core/Runtime.h"
#include "platform/scene3d/Scene3D.h"
#include "platform/sdl/Window.h"
#include "platform/services/Services.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/Build.h"
#include "support/LanguageAssets.h"
#include "support/TempDir.h"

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

// Xvfb on a display number it picks itself (so that tests started at once never collide), with a
// black screen kept in a file the test reads; stopped with the test.
class VirtualScreen {
 public:
  explicit VirtualScreen(const std::string& dir) : file_(dir + "/Xvfb_screen0") {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      const std::string fd = std::to_string(ready[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x640x24", "-fbdir", dir.c_str(), "-br",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    // The number and its line end, written one after the other: the pipe stays open for both.
    std::string number;
    pollfd p{ready[0], POLLIN, 0};
    char ch = 0;
    while (::poll(&p, 1, 20000) == 1 && ::read(ready[0], &ch, 1) == 1 && ch != '\n') number += ch;
    ::close(ready[0]);
    if (ch == '\n' && !number.empty()) display_ = ":" + number;
  }
  ~VirtualScreen() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  const std::string& display() const { return display_; }
  // The pixels of the screen that are not black; with `edge`, only those within `edge` columns of
  // its left or right side.
  long LitPixels(int edge = 0) const {
    std::ifstream f(file_, std::ios::binary);
    const std::string d((std::istreambuf_iterator<char>(f)), {});
    if (d.size() < 100) return 0;
    const auto field = [&](int i) {
      const auto* b = reinterpret_cast<const unsigned char*>(d.data()) + 4 * i;
      return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
    };
    // An XWD picture: its header's size, then a colour map of 12-byte entries, then 32-bit pixels,
    // rows of bytes_per_line.
    const size_t pixels = field(0) + size_t{field(19)} * 12, width = field(4), row = field(12);
    long lit = 0;
    for (size_t at = pixels; at + 4 <= d.size(); at += 4) {
      const size_t x = (at - pixels) % row / 4;
      if (edge > 0 && x >= static_cast<size_t>(edge) && x + edge < width) continue;
      if ((d[at] | d[at + 1] | d[at + 2]) != 0) ++lit;
    }
    return lit;
  }

 private:
  std::string file_, display_;
  pid_t pid_ = -1;
};

// A start refused is told on standard error and, for a player who started the game from a launcher,
// in a message box on the screen, which stays until it is closed. The box fits a 1024-pixel
// screen however long the data folder's path, which stands on a line of its own, and in the
// longest of the languages: here another game holds the folder (its save chose English, or
// German), or a link stands in the lock file's place deep down a long path.
TEST(WindowTest, ARefusedStartIsToldInAMessageBoxThatFitsTheScreen) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    bool deep;
    int language;
  };
  const Case cases[] = {{"another game holds the folder", false, 0},
                        {"a link in place of the lock file, down a long path", true, 0},
                        {"another game holds a folder whose save chose German", false, 2}};
  for (const auto& [name, deep, language] : cases) {
    SCOPED_TRACE(name);
    test::TempDir dir;
    std::string folder = dir / "data";
    std::unique_ptr<LocalDataDir> held;
    if (deep) {
      for (int i = 0; i < 6; ++i) folder += "/a-folder-of-the-players-own-with-a-long-name-" + std::to_string(i);
      fs::create_directories(folder);
      fs::create_symlink(folder + "/elsewhere", folder + "/chipwright.lock");
    } else {
      fs::create_directory(folder);
      if (language != 0) std::ofstream(folder + "/save.txt") << R"({"intKeys":["Language"],"intValues":[)" << language << "]}";
      held = std::make_unique<LocalDataDir>(folder);
      std::string error;
      ASSERT_TRUE(held->Lock(error)) << error;
    }
    fs::create_directory(dir / "screen");
    VirtualScreen screen(dir / "screen");
    ASSERT_FALSE(screen.display().empty()) << "Xvfb did not start";
    EXPECT_EQ(screen.LitPixels(), 0);
    const std::string cmd = std::string(CW_GAME_BIN) + " --data-dir " + folder + " > " + (dir / "out.txt") + " 2>&1";
    const pid_t game = ::fork();
    if (game == 0) {
      ::setpgid(0, 0);  // the game and the box it starts end together
      ::setenv("DISPLAY", screen.display().c_str(), 1);
      ::unsetenv("WAYLAND_DISPLAY");
      ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    long lit = 0;
    bool ended = false;  // the game waits for its box to be closed
    for (int i = 0; i < 300 && !ended && (lit = screen.LitPixels()) < 20000; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      ended = ::waitpid(game, nullptr, WNOHANG) == game;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the box drawn whole
    const long atTheSides = screen.LitPixels(8);
    ::kill(-game, SIGKILL);
    if (!ended) ::waitpid(game, nullptr, 0);
    std::ifstream f(dir / "out.txt");
    const std::string said((std::istreambuf_iterator<char>(f)), {});
    EXPECT_GE(lit, 20000) << said;  // a box of about 800 by 120 pixels
    EXPECT_EQ(atTheSides, 0) << "the box runs off the screen";
    EXPECT_FALSE(ended) << said;
    const auto texts = test::ShippedTexts(language);
    std::string another = texts.at("refusal_did_not_start");
    another.replace(another.find("{0}"), 3, texts.at("refusal_another"));
    EXPECT_NE(said.find(deep ? "chipwright: Chipwright did not start: chipwright.lock in its data folder is a symbolic "
                               "link, not a lock file:\n" + folder + "/chipwright.lock\n"
                             : "chipwright: " + another + "\n" + folder + "\n"),
              std::string::npos)
        << said;
  }
}

// A line with no space or "/" within the box's width is cut where it is full, before a character
// that would not fit whole: a path in any script keeps every character.
TEST(WindowTest, TheMessageBoxBreaksALongLineBetweenCharacters) {
  const auto times = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  struct Case {
    const char* name;
    std::string text, wrapped;
  };
  const std::vector<Case> cases{
      {"one byte a character", times("x", 80), times("x", 72) + "\n" + times("x", 8)},
      {"two, the 72nd byte starting one", times("é", 40), times("é", 36) + "\n" + times("é", 4)},
      {"two, the 72nd byte within one", "a" + times("é", 40), "a" + times("é", 35) + "\n" + times("é", 5)},
      {"three", "ab" + times("€", 30), "ab" + times("€", 23) + "\n" + times("€", 7)},
      {"four", "abc" + times("😀", 20), "abc" + times("😀", 17) + "\n" + times("😀", 3)},
      {"after a slash, then between characters", "/home/a" + times("é", 40),
       "/home/\na" + times("é", 35) + "\n" + times("é", 5)},
      {"bytes that start no character: one each", times("\x80", 80), times("\x80", 72) + "\n" + times("\x80", 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sdl::WrapForBox(c.text), c.wrapped);
  }
}

}  // namespace
