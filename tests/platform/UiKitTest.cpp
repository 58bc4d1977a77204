// The panel kit: layout containers, keyed and literal texts, checked bindings and the composite
// controls.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/core/Ops.h"
#include "platform/ui/Kit.h"
#include "platform/ui/PanelToggle.h"

using namespace cw;
using namespace cw::ui;

namespace {

// Records what the controls call.
class Recorder : public Component {
  CW_COMPONENT(Recorder)
 public:
  std::vector<std::string> calls;
  void Tap() { calls.push_back("Tap"); }
  void Pick(int i) { calls.push_back("Pick " + std::to_string(i)); }
  void Flag(bool on) { calls.push_back(on ? "Flag on" : "Flag off"); }
  void Name(std::string s) { calls.push_back("Name " + s); }
  void Level(float v) { calls.push_back("Level " + std::to_string(static_cast<int>(v))); }
  static void RegisterOps(OpRegistrar<Recorder>& r) {
    r.Add("Tap", &Recorder::Tap);
    r.Add("Pick", &Recorder::Pick);
    r.Add("Flag", &Recorder::Flag);
    r.Add("Name", &Recorder::Name);
    r.Add("Level", &Recorder::Level);
  }
};

bool HasComponent(GameObject* o, const std::string& type) {
  for (auto& c : o->components())
    if (type == c->TypeName()) return true;
  return false;
}

struct KitTest : UiFixture {
  Recorder* rec = scene.CreateObject("Recorder")->AddComponent<Recorder>();
  Kit kit{scene, canvas};
};

}  // namespace

TEST_F(KitTest, ContainersLayTheirChildrenOutWithoutCoordinates) {
  Node box = Make("Box").At({0.5f, 0.5f}, 0, 0, 400, 300);
  Node col = box.Column("Col", 10, {20, 20, 30, 0});
  Node a = col.Literal("A", "first").Height(40);
  Node row = col.Row("Buttons", 50, 20);
  Node b1 = row.Child("B1").Size(100, 30);
  Node b2 = row.Child("B2").Size(60, 50);
  // the column: from the top, padded, full width
  UiRect ra = World(a);
  EXPECT_NEAR(ra.yMax, 360 + 150 - 30, 0.01f);
  EXPECT_NEAR(ra.xMin, 440 + 20, 0.01f);
  EXPECT_NEAR(ra.width(), 360, 0.01f);
  UiRect rr = World(row);
  EXPECT_NEAR(rr.yMax, ra.yMin - 10, 0.01f);
  EXPECT_NEAR(rr.height(), 50, 0.01f);
  // the row: side by side, centred as a group and each across the row, keeping their sizes
  UiRect r1 = World(b1), r2 = World(b2);
  EXPECT_NEAR(r2.xMin - r1.xMax, 20, 0.01f);
  EXPECT_NEAR((r1.xMin + r2.xMax) / 2, 640, 0.01f);
  EXPECT_NEAR(r1.height(), 30, 0.01f);
  EXPECT_NEAR(r1.center().y, rr.center().y, 0.01f);

  Node grid = Make("GridBox").At({0.5f, 0.5f}, 0, 0, 300, 300).Grid("Grid", {100, 50}, {10, 10}, 2);
  Node cells[3] = {grid.Child("C0"), grid.Child("C1"), grid.Child("C2")};
  UiRect c0 = World(cells[0]), c1 = World(cells[1]), c2 = World(cells[2]);
  EXPECT_NEAR(c1.xMin - c0.xMax, 10, 0.01f);
  EXPECT_NEAR(c0.yMin - c2.yMax, 10, 0.01f);
  EXPECT_NEAR(c2.xMin, c0.xMin, 0.01f);
  EXPECT_NEAR(c0.width(), 100, 0.01f);
}

TEST_F(KitTest, ListStampsRowsFromItsTemplateAndDropsThemFromTheEnd) {
  int stamped = 0;
  Node list = Make("Holder").At({0.5f, 0.5f}, 0, 0, 300, 400).List("Rows", [&](Scene& s, GameObject* parent) {
    return Node::Create(s, "Row" + std::to_string(stamped++), parent).Height(30).object;
  }, 5);
  auto* rows = list.Get<RowList>();
  rows->Resize(3);
  ASSERT_EQ(rows->count(), 3u);
  EXPECT_NEAR(World(rows->Row(0)).yMin - World(rows->Row(1)).yMax, 5, 0.01f);
  GameObject* third = rows->Row(2);
  rows->Resize(1);
  EXPECT_EQ(rows->count(), 1u);
  EXPECT_FALSE(third->activeSelf());
  rt->Frame(0.016f);
  rows->Resize(2);
  EXPECT_EQ(rows->Row(1)->name, "Row3");  // a new row, not the removed one brought back
  EXPECT_EQ(rows->Row(2), nullptr);
}

TEST_F(KitTest, BindingsCallTheirOperationsWithTheControlsValues) {
  ButtonNode b = Make("Panel").Button("Ok", "ok_key").Calls(rec, "Pick", {2});
  b.button()->Click();
  ToggleNode t = kit.Toggle(kit.canvas, "Sound", "sound_key", 300).Toggles(rec, "Flag");
  t.toggle()->SetIsOn(true);
  InputNode in = kit.Input(kit.canvas, "Field", "FieldHint", "hint_key", {300, 50});
  in.Values(rec, "Tap").EndsEdit(rec, "Name");
  in.field()->SetText("Acme");
  in.field()->EndEdit();
  DropdownNode dd = kit.Dropdown(kit.canvas, "Choice", "ChoiceCaption", "ChoiceArrow", {300, 50});
  dd.dropdown()->options = {{"a", ""}, {"b", ""}};
  dd.Values(rec, "Pick");
  dd.dropdown()->SetValue(1);
  Node slider = Make("Slider");
  slider.Add<Slider>()->maxValue = 10;
  slider.Values(rec, "Level");
  slider.Get<Slider>()->SetValue(7);
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"Pick 2", "Flag on", "Tap", "Name Acme", "Pick 1", "Level 7"}));
}

TEST_F(KitTest, AWrongWiringFailsWhileBuildingAndNamesTheObject) {
  struct Case {
    const char* object;
    std::function<void(Node)> wire;
  } cases[] = {
      {"UnknownOp", [&](Node n) { n.Calls(rec, "Tapp"); }},
      {"TooManyArgs", [&](Node n) { n.Calls(rec, "Tap", {1}); }},
      {"MissingArg", [&](Node n) { n.Calls(rec, "Pick"); }},
      {"ToggleTwoArgs", [&](Node n) { n.Add<Toggle>(); n.Toggles(rec, "Nothing"); }},
      {"NotAControl", [&](Node n) { n.Values(rec, "Pick"); }},
      {"NoTarget", [&](Node n) { n.Calls(nullptr, "Tap"); }},
  };
  for (auto& c : cases) {
    try {
      c.wire(Make(c.object));
      ADD_FAILURE() << c.object << " was wired";
    } catch (const OpError& e) {
      EXPECT_NE(std::string(e.what()).find(c.object), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(rec->calls.empty());
}

TEST_F(KitTest, TextsAreLiteralOrFollowTheirKey) {
  Node panel = Make("Panel");
  Node lit = panel.Literal("Lit", "play", style::Body);
  Node key = panel.Key("Keyed", "play", style::Title);
  EXPECT_FALSE(HasComponent(lit, "TextLanguage"));  // a literal text is never taken for a key
  EXPECT_TRUE(HasComponent(key, "TextLanguage"));
  EXPECT_EQ(key.Get<Text>()->fontStyle, Text::Style::Bold);
  EXPECT_TRUE(key.Get<Text>()->bestFit);
  // a button hands back its label to style directly
  ButtonNode b = panel.Button("Go", "play");
  ASSERT_NE(b.text(), nullptr);
  EXPECT_EQ(b.label.object->name, "GoText");
  EXPECT_EQ(b.label.object->parent(), b.object);
  EXPECT_EQ(panel.Button("Blank", "").text(), nullptr);
}

TEST_F(KitTest, MessagePanelFromOneRowClosesItself) {
  const MessageRow row{"NoMoneyPanel", "Icons/coin", Tone::Warning, "no_money_text", "no_money_close", {500, 250}};
  MessageNode m = kit.Message(row);
  EXPECT_FALSE(m.panel.object->activeSelf());  // hidden until its owner shows it
  EXPECT_EQ(m.text.object->name, "NoMoneyText");
  EXPECT_EQ(m.close.object->name, "NoMoneyCloseButton");
  EXPECT_EQ(m.card.object->name, "NoMoneyPanelCard");
  ASSERT_NE(scene.Find("NoMoneyPanelEmblemIcon", true), nullptr);
  EXPECT_EQ(scene.Find("NoMoneyPanelEmblem", true)->GetComponent<Image>()->color, palette::Warning);
  m.panel.object->SetActive(true);
  UiRect card = World(m.card), text = World(m.text), close = World(m.close);
  EXPECT_TRUE(card.Contains(text.center()) && card.Contains(close.center()));
  EXPECT_GT(text.yMin, close.yMax);  // the text above its button
  m.close.button()->Click();
  EXPECT_FALSE(m.panel.object->activeSelf());

  // a row without a text key leaves the text for the game; a given target closes it instead
  Kit::Options menuLook;
  menuLook.closeFirst = true;
  Kit menu{scene, canvas, menuLook};
  const MessageRow plain{.name = "NewVersionAvailable", .icon = "", .tone = Tone::Accent, .textKey = "", .closeKey = "ok", .card = {700, 300}, .stem = "NewVersion"};
  MessageNode n = menu.Message(plain, rec, "Tap");
  EXPECT_EQ(n.text.object->name, "NewVersionText");
  EXPECT_FALSE(HasComponent(n.text, "TextLanguage"));
  EXPECT_EQ(scene.Find("NewVersionAvailableEmblem", true), nullptr);
  ASSERT_EQ(n.close.object->name, "CloseNewVersionButton");
  EXPECT_FALSE(HasComponent(n.panel, "PanelToggle"));
  n.panel.object->SetActive(true);
  n.close.button()->Click();
  EXPECT_EQ(rec->calls, std::vector<std::string>{"Tap"});
}

TEST_F(KitTest, ControlsAreWiredToTheirParts) {
  ToggleNode t = kit.Toggle(kit.canvas, "Snow", "snow", 480);
  EXPECT_EQ(t.toggle()->graphic.get(), scene.Find("SnowCheck", true)->GetComponent<Image>());
  EXPECT_EQ(t.toggle()->targetGraphic.get(), scene.Find("SnowBox", true)->GetComponent<Image>());
  EXPECT_NEAR(World(scene.Find("SnowLabel")).xMin, World(scene.Find("SnowBox")).xMax + 18, 0.01f);
  InputNode in = kit.Input(kit.canvas, "Name", "NameHint", "enter_company_name", {600, 64});
  EXPECT_EQ(in.field()->placeholder.get(), in.placeholder.Get<Text>());
  EXPECT_EQ(in.field()->textComponent.get(), in.typed.Get<Text>());
  ProgressNode p = kit.Progress(kit.canvas, "Track", "Bar", {600, 14}, "ui/pill", palette::DesktopLight, palette::Accent);
  EXPECT_TRUE(p.image()->filled);
  EXPECT_EQ(p.image()->fillAmount, 0);
  EXPECT_EQ(World(p.bar), World(p.track));
  AudioSource* a = kit.Sound(kit.canvas, "Click", "Sounds/click");
  EXPECT_EQ(a->clip, "Sounds/click");
}
