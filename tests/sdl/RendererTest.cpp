// The renderer draws what the UI and 3D models hold: checked by pixels of an offscreen frame.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/core/Runtime.h"
#include "platform/scene3d/Scene3D.h"
#include "platform/sdl/Renderer.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/Build.h"
#include "platform/ui/Sprites.h"
#include "support/TempDir.h"

using namespace cw;
using namespace cw::ui;

namespace {
int Diff(SDL_Color a, SDL_Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// An empty scene with one canvas.
struct CanvasScene {
  TestServices ts;
  std::unique_ptr<Runtime> rt = std::make_unique<Runtime>(std::move(ts.services), 1);
  Scene& scene = rt->NewEmptyScene();
  GameObject* canvas = [this] {
    GameObject* c = scene.CreateObject("Canvas");
    c->AddComponent<Canvas>();
    EnsureRect(c);
    return c;
  }();
};

struct SamplePanel : ::testing::Test, CanvasScene {
  UiSystem ui{*rt};
  sdl::Offscreen off{1280, 720, CW_DEFAULT_ASSETS_DIR};
  Node Make(const std::string& name) { return Node::Create(scene, name, canvas); }
};
}  // namespace

TEST_F(SamplePanel, OffscreenFrameHasTheBarTextTintAndTheRoomBeneath) {
  ASSERT_TRUE(off.ok());
  // the room: a red box straight ahead of the camera, on a known background
  GameObject* cam = scene.CreateObject("Main Camera");
  cam->AddComponent<s3d::Transform3D>()->localPosition = {0, 0, -5};
  cam->AddComponent<s3d::Camera3D>()->backgroundColor = Rgb(0x102030);
  GameObject* box = scene.CreateObject("Desk");
  box->AddComponent<s3d::Transform3D>();
  auto* mr = box->AddComponent<s3d::MeshRenderer>();
  mr->mesh = s3d::Mesh::Box();
  mr->color = Rgb(0xE04040);

  // the panel, away from the screen's centre
  Make("Panel").At({0, 0}, 60, 360, 520, 320).Image("ui/panel", palette::Panel);
  Make("BarBack").At({0, 0}, 100, 500, 400, 30).Image("ui/white", palette::PanelAlt);
  Node bar = Make("Bar").At({0, 0}, 100, 500, 400, 30).Image("ui/white", palette::Good).Fill(FillMethod::Horizontal, 0.3f);
  Node label = Make("Label").At({0, 0}, 100, 400, 400, 50).Label("Hello, Мир", 32, palette::Text, TextAlign::MiddleLeft);
  Make("Swatch").At({0, 0}, 1000, 100, 100, 100).Image("ui/white", {0.2f, 0.6f, 0.4f, 1});
  off.Render(*rt, ui);
  const SDL_Color good = {0x27, 0xAE, 0x60, 255}, back = {0xE3, 0xE8, 0xF0, 255};

  // the bar fills 30% of 400 from the left: screen x 100 to 220, y 190 to 220
  EXPECT_LT(Diff(off.Pixel(150, 205), good), 6);
  EXPECT_LT(Diff(off.Pixel(300, 205), back), 6);
  int last = -1;
  for (int x = 90; x < 510; ++x)
    if (Diff(off.Pixel(x, 205), good) < 20) last = x;
  EXPECT_NEAR(last, 219, 1);

  // the text's ink lies at the left of its box, as wide as the font measures it
  int x0 = 9999, x1 = -1, y0 = 9999, y1 = -1;
  SDL_Color panel = off.Pixel(560, 300);
  for (int y = 260; y < 330; ++y)
    for (int x = 90; x < 520; ++x)
      if (Diff(off.Pixel(x, y), panel) > 150) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  ASSERT_GE(x1, 0) << "no text drawn";
  float width = off.renderer().fonts().Width("DejaVuSans", Text::Style::Normal, 32, "Hello, Мир");
  EXPECT_GE(x0, 100);
  EXPECT_LE(x0, 106);
  EXPECT_NEAR(x1 - x0, width, 6);
  EXPECT_GE(y0, 270);  // inside the box (screen 270 to 320), around its middle
  EXPECT_LE(y1, 320);
  EXPECT_NEAR((y0 + y1) / 2.0, 295, 6);

  // the tinted image is its tint
  EXPECT_LT(Diff(off.Pixel(1050, 570), {51, 153, 102, 255}), 4);

  // the box is drawn beneath the UI in the middle, the camera's background elsewhere
  SDL_Color mid = off.Pixel(640, 360);
  EXPECT_GT(mid.r, 120);
  EXPECT_LT(mid.g, 60);
  EXPECT_LT(Diff(off.Pixel(1270, 710), {0x10, 0x20, 0x30, 255}), 3);

  // and the same frame written to a file reads back (CW_SHOT_DIR keeps a copy to look at)
  if (const char* keep = std::getenv("CW_SHOT_DIR")) off.SavePng(std::string(keep) + "/sample-panel.png");
  test::TempDir dir;
  ASSERT_TRUE(off.SavePng(dir / "frame.png"));
  SDL_Surface* s = IMG_Load((dir / "frame.png").c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 1280);
  SDL_FreeSurface(s);
  (void)bar;
  (void)label;
}

TEST_F(SamplePanel, MasksClipAndTextTexturesAreReused) {
  Node view = Make("View").At({0, 0}, 100, 100, 200, 100).Image("ui/white", palette::Panel).Masked();
  Node::Create(scene, "Wide", view).At({0, 0}, 0, 0, 600, 50).Image("ui/white", palette::Bad);
  Node::Create(scene, "Label", view).At({0, 0}, 0, 60, 200, 30).Label("Clipped", 20);
  off.Render(*rt, ui);
  EXPECT_LT(Diff(off.Pixel(250, 600), {0xEB, 0x57, 0x57, 255}), 4);  // inside the mask
  EXPECT_LT(Diff(off.Pixel(350, 600), {0x1D, 0x2B, 0x45, 255}), 4);  // past it: the desktop colour
  size_t texts = off.renderer().cachedTexts();
  EXPECT_EQ(texts, 1u);
  for (int i = 0; i < 5; ++i) off.Render(*rt, ui);
  EXPECT_EQ(off.renderer().cachedTexts(), texts);
}

// A counter and a tint that change in every frame, as the game's clock and a dragged colour
// slider do, on a target that keeps its pixels: every frame draws only their places, and the
// caches of texts and tinted sprites still level off.
TEST_F(SamplePanel, FramesDrawnInPartTrimTheTextAndSpriteCaches) {
  ASSERT_TRUE(off.ok());
  off.renderer().SetKeepsPixels(true);
  Node counter = Make("Counter").At({0, 0}, 100, 100, 300, 40).Label("0", 20, {1, 1, 1, 1}, TextAlign::MiddleLeft);
  Node swatch = Make("Swatch").At({0, 0}, 600, 100, 40, 40).Image("ui/panel", palette::Good);
  ASSERT_TRUE(off.renderer().DrawFrameIfChanged(*rt, ui, true));
  int partial = 0;
  size_t mostTexts = 0;
  const int frames = 2000;
  for (int f = 1; f <= frames; ++f) {
    counter.Get<Text>()->text = std::to_string(f);
    swatch.Get<Image>()->color = {static_cast<float>(f % 250) / 250, static_cast<float>(f / 250) / 10, 0.5f, 1};
    ASSERT_TRUE(off.renderer().DrawFrameIfChanged(*rt, ui));
    partial += !off.renderer().damage().empty();
    mostTexts = std::max(mostTexts, off.renderer().cachedTexts());
  }
  EXPECT_EQ(partial, frames);
  EXPECT_LT(mostTexts, 1000u);
  EXPECT_LT(off.renderer().cachedSprites(), 1000u);
  // the latest counter is on the screen: drawn from a text cache that still holds it
  SDL_RenderFlush(off.renderer().sdl());
  int ink = 0;
  for (int y = 580; y < 620; ++y)
    for (int x = 100; x < 200; ++x) ink += Diff(off.Pixel(x, y), {0x1D, 0x2B, 0x45, 255}) > 150;
  EXPECT_GT(ink, 20);
}

TEST_F(SamplePanel, ACharacterItsFaceLacksIsDrawnInTheDefaultFaceNotAsABox) {
  // the serif face has no moon: drawn as it would be in the sans face, the face that has it
  Make("Paper").Stretch().Image("ui/white", palette::Panel);
  Node serif = Make("Serif").At({0, 0}, 100, 100, 60, 60).Label("\u263E", 40);
  serif.Get<Text>()->font = "DejaVuSerif";
  Node sans = Make("Sans").At({0, 0}, 300, 100, 60, 60).Label("\u263E", 40);
  off.Render(*rt, ui);
  // the ink of each, from its own upper-left corner of ink (the two may sit a pixel or two apart)
  auto shape = [&](const Node& n) {
    const UiRect r = ui.CanvasToScreen(n.rect->worldRect);
    std::vector<std::pair<int, int>> ink;
    for (int y = static_cast<int>(r.yMin); y < static_cast<int>(r.yMax); ++y)
      for (int x = static_cast<int>(r.xMin); x < static_cast<int>(r.xMax); ++x)
        if (Diff(off.Pixel(x, y), {0xF4, 0xF6, 0xFA, 255}) > 200) ink.push_back({x, y});
    int x0 = 1 << 20, y0 = 1 << 20;
    for (auto [x, y] : ink) x0 = std::min(x0, x), y0 = std::min(y0, y);
    std::set<std::pair<int, int>> out;
    for (auto [x, y] : ink) out.insert({x - x0, y - y0});
    return out;
  };
  const auto drawn = shape(serif), wanted = shape(sans);
  EXPECT_GT(wanted.size(), 40u);
  std::vector<std::pair<int, int>> apart;
  std::set_symmetric_difference(drawn.begin(), drawn.end(), wanted.begin(), wanted.end(), std::back_inserter(apart));
  EXPECT_LT(apart.size(), wanted.size() / 10) << drawn.size() << " vs " << wanted.size();
  if (const char* keep = std::getenv("CW_SHOT_DIR")) off.SavePng(std::string(keep) + "/moon.png");
}

TEST(Executables, HeadlessScreenshotAndTheWindowOnTheDummyDriver) {
  test::TempDir dir;
  std::ofstream(dir / "shot.txt") << "scene Menu\nscreenshot " << (dir / "menu.png") << "\nscreenshot " << (dir / "small.png")
                                  << " 320 180\nscreenshot " << (dir / "bad.bmp") << "\n";
  std::string cmd = std::string(CW_HEADLESS_BIN) + " --data-dir " + dir.path + " " + (dir / "shot.txt") + " > " + (dir / "out.txt") + " 2>&1";
  int rc = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(rc), 2);  // the .bmp line is refused, after the two pictures
  for (auto [name, w] : {std::pair{"menu.png", 1280}, std::pair{"small.png", 320}}) {
    SDL_Surface* s = IMG_Load((dir / name).c_str());
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->w, w);
    SDL_FreeSurface(s);
  }
  // the game itself opens its window (the dummy video driver needs no display), shows the start
  // scene and saves what it drew
  cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + CW_GAME_BIN + " --data-dir " + dir.path +
        " --screenshot " + (dir / "window.png") + " --frames 3 > /dev/null 2>&1";
  rc = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(rc), 0);
  SDL_Surface* s = IMG_Load((dir / "window.png").c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 1280);
  EXPECT_EQ(s->h, 720);
  SDL_FreeSurface(s);
}

TEST(FileSprites, APngUnderSpritesIsDrawnByItsNameAndAMissingOneAsAPlainRectangle) {
  test::TempDir assets;
  std::filesystem::create_directories(assets / "Sprites/Icons");
  SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(dot, nullptr, SDL_MapRGBA(dot->format, 200, 20, 20, 255));
  ASSERT_EQ(IMG_SavePNG(dot, (assets / "Sprites/Icons/dot.png").c_str()), 0);
  SDL_FreeSurface(dot);

  CanvasScene c;
  Scene& scene = c.scene;
  GameObject* canvas = c.canvas;
  Node::Create(scene, "Icon", canvas).At({0, 0}, 0, 0, 100, 100).Image("Icons/dot");
  Node::Create(scene, "Missing", canvas).At({0, 0}, 200, 0, 100, 100).Image("Icons/none", {0, 0, 1, 1});
  // a picture the player chose is named by its path, anywhere; one that is no picture is a plain
  // rectangle too
  test::TempDir elsewhere;
  SDL_Surface* photo = SDL_CreateRGBSurfaceWithFormat(0, 6, 6, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(photo, nullptr, SDL_MapRGBA(photo->format, 20, 180, 40, 255));
  ASSERT_EQ(IMG_SavePNG(photo, (elsewhere / "photo.png").c_str()), 0);
  SDL_FreeSurface(photo);
  std::ofstream(elsewhere / "note.png") << "not a picture";
  Node::Create(scene, "Photo", canvas).At({0, 0}, 400, 0, 100, 100).Image("file:" + elsewhere / "photo.png");
  Node::Create(scene, "NotAPhoto", canvas).At({0, 0}, 600, 0, 100, 100).Image("file:" + elsewhere / "note.png", {1, 1, 0, 1});
  UiSystem ui(*c.rt);
  sdl::Offscreen off(1280, 720, assets.path);
  off.Render(*c.rt, ui);
  EXPECT_LT(Diff(off.Pixel(50, 670), {200, 20, 20, 255}), 4);
  EXPECT_LT(Diff(off.Pixel(250, 670), {0, 0, 255, 255}), 4);
  EXPECT_LT(Diff(off.Pixel(450, 670), {20, 180, 40, 255}), 4);
  EXPECT_LT(Diff(off.Pixel(650, 670), {255, 255, 0, 255}), 4);
  auto info = FindSprite("Icons/dot");
  ASSERT_TRUE(info.has_value());  // its size is known once loaded (for preserve-aspect)
  EXPECT_EQ(info->width, 8);
  EXPECT_EQ(info->height, 4);
}

TEST(FileSprites, AWallpaperStretchedOverTheScreenIsDrawnWholeAndBlendsWhenFaded) {
  // A picture larger than an icon, scaled to most of the screen: drawn from its cached scaled copy,
  // as a plain copy while opaque and blended once faded.
  test::TempDir assets;
  std::filesystem::create_directories(assets / "Sprites/Wallpapers");
  SDL_Surface* two = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect left{0, 0, 32, 32}, right{32, 0, 32, 32};
  SDL_FillRect(two, &left, SDL_MapRGBA(two->format, 220, 30, 30, 255));
  SDL_FillRect(two, &right, SDL_MapRGBA(two->format, 30, 30, 220, 255));
  ASSERT_EQ(IMG_SavePNG(two, (assets / "Sprites/Wallpapers/two.png").c_str()), 0);
  SDL_FreeSurface(two);

  CanvasScene c;
  Scene& scene = c.scene;
  GameObject* canvas = c.canvas;
  Node wall = Node::Create(scene, "Wall", canvas).At({0, 0}, 0, 0, 1280, 600).Image("Wallpapers/two");
  UiSystem ui(*c.rt);
  sdl::Offscreen off(1280, 720, assets.path);
  off.Render(*c.rt, ui);
  const SDL_Color background = off.Pixel(640, 20);
  EXPECT_LT(Diff(off.Pixel(100, 400), {220, 30, 30, 255}), 6);
  EXPECT_LT(Diff(off.Pixel(1180, 400), {30, 30, 220, 255}), 6);
  EXPECT_LT(Diff(off.Pixel(100, 700), {220, 30, 30, 255}), 6);  // the bottom edge reached
  wall.Get<Image>()->color.a = 0.5f;
  off.Render(*c.rt, ui);
  const SDL_Color faded = off.Pixel(100, 400);
  EXPECT_GT(Diff(faded, {220, 30, 30, 255}), 40) << "a faded wallpaper is blended, not copied";
  EXPECT_GT(Diff(faded, background), 40);
}
