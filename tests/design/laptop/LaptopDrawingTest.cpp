// The drawn laptop: its geometry from the levels, and the five views' images set from it.
#include <gtest/gtest.h>

#include <functional>

#include "design/laptop/LaptopDrawing.h"
#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "store/StateStore.h"

namespace {

using design::LaptopPort;

// Builds a full table of 32 levels from the few a case cares about, leaving the rest at 0. Ids
// index the array directly, so they must lie in 0 to 31; an id given twice keeps its last level.
std::array<int, 32> Levels(std::initializer_list<std::pair<int, int>> set) {
  std::array<int, 32> v{};
  for (auto [id, L] : set) v[static_cast<size_t>(id)] = L;
  return v;
}

// Each row changes a few levels from the all-zero laptop, so a wrong figure points at the levels
// that row sets. Thickness runs against its level: level 0 scales by 0.8 and level 4 by 0.4.
TEST(LaptopLayout, ScalesSpritesAndTheCameraFollowTheLevels) {
  struct Case {
    const char* what;
    std::array<int, 32> levels;
    float corpus, thickness, screen, cameraWidth, cameraY;
    int screenSprite;
  };
  // The screen sprite combines two levels, six resolutions to a technology: technology 2 and
  // resolution 5 give 2 x 6 + 5 = 17. Camera width grows by 6 for each camera, so two cameras take
  // 12.
  const std::vector<Case> cases{
      {"smallest", Levels({}), 0.8f, 0.8f, 0.91f, 0, 171, 0},
      {"size 4, thickness 4", Levels({{0, 4}, {4, 4}}), 1.0f, 0.4f, 0.91f, 0, 171, 0},
      {"two cameras, screen size 3", Levels({{7, 2}, {3, 3}}), 0.8f, 0.8f, 0.97f, 12, 176.5f, 0},
      {"IPS at 8K", Levels({{16, 2}, {17, 5}}), 0.8f, 0.8f, 0.91f, 0, 171, 17},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    const auto g = design::LaptopLayout(t.levels);
    EXPECT_FLOAT_EQ(g.corpus, t.corpus);
    EXPECT_FLOAT_EQ(g.thickness, t.thickness);
    EXPECT_FLOAT_EQ(g.screenScale, t.screen);
    EXPECT_FLOAT_EQ(g.cameraWidth, t.cameraWidth);
    EXPECT_FLOAT_EQ(g.cameraY, t.cameraY);
    EXPECT_EQ(g.screenSprite, t.screenSprite);
  }
  // A camera dragged beyond the range of narrower angles is brought back into it.
  EXPECT_FLOAT_EQ(design::LaptopLayout(Levels({{1, 0}}), 400).cameraX, 295);
  // The limit depends on the angle level as well as on the side: 400 at level 0 stops at 295,
  // while -400 at level 4 may go as far as -319.
  EXPECT_FLOAT_EQ(design::LaptopLayout(Levels({{1, 4}}), -400).cameraX, -319);
  // The glow needs level 2 of the keypad entry; level 1 is still dark.
  EXPECT_TRUE(design::LaptopLayout(Levels({{6, 2}})).keypadGlow);
  EXPECT_FALSE(design::LaptopLayout(Levels({{6, 1}})).keypadGlow);
}

// Both sides start at -18 and run towards smaller x, with a gap of 10 between ports. A port's x is
// its centre, so it lies half its width beyond the running position.
TEST(LaptopLayout, PortsGoToTheSideWithTheGreaterRunningPositionTiesRight) {
  const float y = -185.5f;
  // The same two vectors go through all three calls. The sizes expected below hold only if
  // LaptopPorts empties them before it fills them.
  std::vector<LaptopPort> left, right;
  // Level 0 still means one USB-C and one USB-A. The USB-C goes left, centred at -18 - 7 = -25,
  // which leaves the right side with the greater position, so the USB-A goes there at -18 - 11.25
  // = -29.25.
  design::LaptopPorts(0, 0, 0, 0, y, left, right);
  EXPECT_EQ(left, (std::vector<LaptopPort>{{1, -25, y, 14, 7.5f}}));
  EXPECT_EQ(right, (std::vector<LaptopPort>{{0, -29.25f, y, 22.5f, 7.5f}}));

  design::LaptopPorts(0, 1, 0, 0, y, left, right);  // a second USB-C, then one USB-A on the right
  EXPECT_EQ(left.size(), 1u);
  // With a USB-C on both sides the positions tie, so the USB-A goes right: -18 - 14 - 10 - 11.25 =
  // -53.25.
  EXPECT_EQ(right, (std::vector<LaptopPort>{{1, -25, y, 14, 7.5f}, {0, -53.25f, y, 22.5f, 7.5f}}));

  // Four USB-A after the two USB-C alternate right, left, right, left, as every second one meets a
  // tie. Both sides then end at -18 - 14 - 10 - 22.5 - 10 - 22.5 = -97, so kind 2 wins the tie to
  // the right and kind 3 is left with the other side.
  design::LaptopPorts(3, 1, 1, 1, y, left, right);
  auto kinds = [](const std::vector<LaptopPort>& side) {
    std::vector<int> k;
    for (const auto& p : side) k.push_back(p.kind);
    return k;
  };
  EXPECT_EQ(kinds(right), (std::vector<int>{1, 0, 0, 2}));
  EXPECT_EQ(kinds(left), (std::vector<int>{1, 0, 0, 3}));
  EXPECT_FLOAT_EQ(right[3].x, -97 - 10 - 11.25f);
  EXPECT_FLOAT_EQ(left[3].x, -97 - 10 - 3.75f);
}

// Builds the laptop's parts once on an empty stage for each test. The services are declared before
// the runtime because its initializer moves them out of ts.
struct Drawn : ::testing::Test {
  cw::TestServices ts;
  std::unique_ptr<cw::Runtime> rt = std::make_unique<cw::Runtime>(std::move(ts.services));
  cw::GameObject* stage = nullptr;
  Drawn() {
    cw::Scene& scene = rt->NewEmptyScene();
    stage = scene.CreateObject("Stage");
    stage->AddComponent<cw::ui::RectTransform>();
    design::BuildLaptopParts(cw::ui::Node(stage));
  }
  // Searches depth first, looking through a child's whole subtree before its next sibling, and
  // returns the first match or null. Active state is not considered, so parts of hidden views are
  // found too; the root itself is never matched.
  cw::GameObject* Find(const cw::GameObject* root, const std::string& name) {
    for (cw::GameObject* c : root->Children()) {
      if (c->name == name) return c;
      if (cw::GameObject* d = Find(c, name)) return d;
    }
    return nullptr;
  }
  // Img and Rect dereference what Find returns, so the name must belong to a part built under the
  // stage.
  cw::ui::Image* Img(const std::string& n) { return Find(stage, n)->GetComponent<cw::ui::Image>(); }
  cw::ui::RectTransform* Rect(const std::string& n) { return Find(stage, n)->GetComponent<cw::ui::RectTransform>(); }
};

// Draws the five views in turn on one stage. The checks after the loop run with just the box view
// showing, so they also rely on the other views' images keeping what their own draw gave them.
TEST_F(Drawn, EachViewShowsAloneAndItsImagesTakeTheGeometryAndColours) {
  design::LaptopLook look;
  look.levels = Levels({{0, 4}, {1, 2}, {4, 4}, {7, 1}, {9, 2}, {16, 1}, {17, 2}, {23, 1}, {26, 1}, {5, 3}});
  look.colors[0] = cw::ui::Rgb(0x112233);
  look.colors[1] = cw::ui::Rgb(0x445566);
  look.name = "Aero";
  look.sections = {true, false, true};
  const std::array<const char*, 5> views{"LaptopFrontView", "LaptopTopView", "LaptopSidesView", "LaptopBackView", "LaptopBoxView"};
  for (int v = 0; v < 5; ++v) {
    design::DrawLaptop(stage, look, v);
    for (int w = 0; w < 5; ++w) EXPECT_EQ(Find(stage, views[static_cast<size_t>(w)])->activeSelf(), v == w) << v << " " << w;
  }
  EXPECT_EQ(Img("FrontCorpusImage")->sprite, "Laptop/front-corpus-2");
  EXPECT_EQ(Img("FrontCorpusImage")->color, look.colors[0]);
  EXPECT_FLOAT_EQ(Rect("FrontCorpusImage")->scale.x, 1.0f);
  EXPECT_FLOAT_EQ(Rect("FrontKeypadImage")->scale.y, 0.4f);
  // Technology 1 and resolution 2 give sprite 1 x 6 + 2 = 8.
  EXPECT_EQ(Img("ScreenOnImage")->sprite, "Laptop/screen-8");
  EXPECT_FLOAT_EQ(Rect("CameraImage")->sizeDelta.x, 6);
  EXPECT_FLOAT_EQ(Rect("LeftSideCorpusImage")->scale.y, 0.4f);
  // Seen from the side, the thickness narrows the screen along x, while it flattens the corpus
  // along y.
  EXPECT_FLOAT_EQ(Rect("LeftSideScreenImage")->scale.x, 0.4f);
  // USB-A level 1 without USB-C: left USB-C, right USB-A; the second USB-A goes left (its running
  // position is greater), then the jack right.
  EXPECT_EQ(Img("LeftSideConnectorImages1")->sprite, "Laptop/connector-0");
  EXPECT_EQ(Img("RightSideConnectorImages1")->sprite, "Laptop/connector-3");
  // The left side has just two ports here, so its third image is unused and is collapsed to zero
  // width.
  EXPECT_FLOAT_EQ(Rect("LeftSideConnectorImages2")->sizeDelta.x, 0);
  EXPECT_FLOAT_EQ(Rect("RightSideConnectorImages0")->anchoredPosition.y, -180);
  EXPECT_EQ(Img("BackCoverImages1")->sprite, "Laptop/back-2-3");
  EXPECT_EQ(Img("BackCoverImages1")->color, look.colors[1]);
  // activeSelf reads the object's own flag, so the backlight counts as on although the back view
  // holding it is hidden by now.
  EXPECT_TRUE(Find(stage, "LaptopLogoBacklight")->activeSelf());
  EXPECT_FALSE(Find(stage, "LaptopCompanyText")->activeSelf());
  EXPECT_EQ(Find(stage, "LaptopBoxText")->GetComponent<cw::ui::Text>()->text, "Aero");
  // The logo section switched off hides the logo and its glow.
  look.sections[0] = false;
  // A changed look has no effect until it is drawn again; index 3 is the back view, which carries
  // the logo.
  design::DrawLaptop(stage, look, 3);
  EXPECT_FALSE(Find(stage, "LaptopLogo")->activeSelf());
  EXPECT_FALSE(Find(stage, "LaptopLogoBacklight")->activeSelf());
}

// A record with levels beyond every table (a hand-edited or damaged save) draws each part at the
// table's last entry, and the ports never take more images than a side has.
TEST_F(Drawn, ARecordWithLevelsBeyondItsTablesDrawsClamped) {
  StateStore& s = *rt->scene()->CreateObject("Store")->AddComponent<StateStore>();
  struct Case {
    const char* key;
    int value;
    std::function<void(Drawn&)> check;
  };
  // Technology 7 is held at 4, giving sprite 4 x 6 + 0 = 24, and resolution 11 at 5, giving 0 x 6
  // + 5. The 1 ending each key is the product number that RecordLaptopLook is asked for below.
  const std::vector<Case> cases{
      {"LaptopAngles1", 9, [](Drawn& d) { EXPECT_EQ(d.Img("FrontCorpusImage")->sprite, "Laptop/front-corpus-4"); }},
      {"LaptopSize1", 99, [](Drawn& d) { EXPECT_FLOAT_EQ(d.Rect("FrontCorpusImage")->scale.x, 1.0f); }},
      {"LaptopThickness1", 70, [](Drawn& d) { EXPECT_FLOAT_EQ(d.Rect("RightSideConnectorImages0")->anchoredPosition.y, -180); }},
      {"LaptopScreenTechnology1", 7, [](Drawn& d) { EXPECT_EQ(d.Img("ScreenOnImage")->sprite, "Laptop/screen-24"); }},
      {"LaptopScreenResolution1", 11, [](Drawn& d) { EXPECT_EQ(d.Img("ScreenOnImage")->sprite, "Laptop/screen-5"); }},
      {"LaptopCamera1", 5, [](Drawn& d) { EXPECT_FLOAT_EQ(d.Rect("CameraImage")->sizeDelta.x, 12); }},
      {"LaptopDesign1", 8, [](Drawn& d) { EXPECT_EQ(d.Img("BackCoverImages2")->sprite, "Laptop/back-3-4"); }},
      {"LaptopBoxDesign1", 50, [](Drawn& d) { EXPECT_EQ(d.Img("LaptopBoxImages0")->sprite, "Laptop/box-1-4"); }},
      {"LaptopCompanyNameFont1", 12,
       [](Drawn& d) { EXPECT_EQ(d.Find(d.stage, "LaptopCompanyText")->GetComponent<cw::ui::Text>()->font, "DejaVuSerifCondensed-Italic"); }},
      {"LaptopUSB-A1", 40, [](Drawn& d) {
         // An unused image has zero width, so a positive width on the last one shows that the side
         // is full.
         for (const char* side : {"Left", "Right"})
           EXPECT_GT(d.Rect(std::string(side) + "SideConnectorImages3")->sizeDelta.x, 0) << side << ": every image of the side is used";
       }},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.key);
    std::vector<std::string> set{t.key};
    if (set[0] == "LaptopUSB-A1") set.insert(set.end(), {"LaptopUSB-C1", "LaptopHDMI1", "LaptopMiniJack1"});  // every port at once
    for (const std::string& k : set) s.SetInt(k, t.value);
    const design::LaptopLook look = design::RecordLaptopLook(s, 1);
    // Every view is drawn before the check, so the damaged level passes through all the drawing
    // code and not just the view whose part is read.
    for (int v = 0; v < design::kLaptopViews; ++v) design::DrawLaptop(stage, look, v);
    t.check(*this);
    // Clearing the keys leaves each case with its own damaged fields alone.
    for (const std::string& k : set) s.DeleteKey(k);
  }
  // A logo stored larger than the largest size is drawn at the largest.
  s.SetVector2("LaptopLogoSize1", {9000, 9000});
  design::DrawLaptop(stage, design::RecordLaptopLook(s, 1), 3);
  EXPECT_FLOAT_EQ(Rect("LaptopLogo")->sizeDelta.x, 300);
}

}  // namespace
