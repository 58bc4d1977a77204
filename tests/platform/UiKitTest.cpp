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
  // The log starts empty in each test, because gtest builds a new fixture for each TEST_F. Tests
  // compare the whole vector, so an extra call, a missing one or a changed order fails them.
  std::vector<std::string> calls;
  void Tap() { calls.push_back("Tap"); }
  void Back() { calls.push_back("Back"); }
  void Pick(int i) { calls.push_back("Pick " + std::to_string(i)); }
  void Flag(bool on) { calls.push_back(on ? "Flag on" : "Flag off"); }
  void Name(std::string s) { calls.push_back("Name " + s); }
  // The cast drops the fraction so that the log reads "Level 7" and not "Level 7.000000"; 7.9
  // would be logged as 7 too.
  void Level(float v) { calls.push_back("Level " + std::to_string(static_cast<int>(v))); }
  // Controls are bound by these strings, not by the C++ method names. A name left out here, such
  // as "Tapp" or "Nothing" below, makes the binding throw OpError.
  static void RegisterOps(OpRegistrar<Recorder>& r) {
    r.Add("Tap", &Recorder::Tap);
    r.Add("Back", &Recorder::Back);
    r.Add("Pick", &Recorder::Pick);
    r.Add("Flag", &Recorder::Flag);
    r.Add("Name", &Recorder::Name);
    r.Add("Level", &Recorder::Level);
  }
};

// The name must match exactly and base types are not considered. A misspelt type simply returns
// false, so check the spelling with care where a test expects a component to be absent.
bool HasComponent(GameObject* o, const std::string& type) {
  for (auto& c : o->components())
    if (type == c->TypeName()) return true;
  return false;
}

struct KitTest : UiFixture {
  // The base fixture is built first, so scene and canvas already exist when these two members use
  // them. The recorder has an object of its own and takes no part in the canvas layout.
  Recorder* rec = scene.CreateObject("Recorder")->AddComponent<Recorder>();
  Kit kit{scene, canvas};
};

}  // namespace

TEST_F(KitTest, ContainersLayTheirChildrenOutWithoutCoordinates) {
  // Centred on the 1280x720 canvas, the box spans x 440 to 840 and y 210 to 510. The expected
  // values below start from these edges.
  Node box = Make("Box").At({0.5f, 0.5f}, 0, 0, 400, 300);
  Node col = box.Column("Col", 10, {20, 20, 30, 0});
  Node a = col.Literal("A", "first").Height(40);
  Node row = col.Row("Buttons", 50, 20);
  Node b1 = row.Child("B1").Size(100, 30);
  Node b2 = row.Child("B2").Size(60, 50);
  // the column: from the top, padded, full width
  UiRect ra = World(a);
  // Canvas y points up, so the top padding is subtracted: 510 - 30 = 480. The side paddings leave
  // 400 - 20 - 20 = 360 for the width.
  EXPECT_NEAR(ra.yMax, 360 + 150 - 30, 0.01f);
  EXPECT_NEAR(ra.xMin, 440 + 20, 0.01f);
  EXPECT_NEAR(ra.width(), 360, 0.01f);
  UiRect rr = World(row);
  EXPECT_NEAR(rr.yMax, ra.yMin - 10, 0.01f);
  EXPECT_NEAR(rr.height(), 50, 0.01f);
  // the row: side by side, centred as a group and each across the row, keeping their sizes
  UiRect r1 = World(b1), r2 = World(b2);
  EXPECT_NEAR(r2.xMin - r1.xMax, 20, 0.01f);
  // The group is 100 + 20 + 60 = 180 wide and centred on 640, so B1 spans 550 to 650 and B2 670 to
  // 730. The midpoint of the outer edges is checked, as neither child is itself centred.
  EXPECT_NEAR((r1.xMin + r2.xMax) / 2, 640, 0.01f);
  EXPECT_NEAR(r1.height(), 30, 0.01f);
  EXPECT_NEAR(r1.center().y, rr.center().y, 0.01f);

  // Three cells across would need 3 * 100 + 2 * 10 = 320 of the 300 units, so C2 opens a second
  // row directly below C0.
  Node grid = Make("GridBox").At({0.5f, 0.5f}, 0, 0, 300, 300).Grid("Grid", {100, 50}, {10, 10}, 2);
  Node cells[3] = {grid.Child("C0"), grid.Child("C1"), grid.Child("C2")};
  UiRect c0 = World(cells[0]), c1 = World(cells[1]), c2 = World(cells[2]);
  EXPECT_NEAR(c1.xMin - c0.xMax, 10, 0.01f);
  EXPECT_NEAR(c0.yMin - c2.yMax, 10, 0.01f);
  EXPECT_NEAR(c2.xMin, c0.xMin, 0.01f);
  EXPECT_NEAR(c0.width(), 100, 0.01f);
}

TEST_F(KitTest, ListStampsRowsFromItsTemplateAndDropsThemFromTheEnd) {
  // The template captures this counter by reference and raises it for each row made, never
  // lowering it. The first Resize makes Row0 to Row2, so a later Row3 proves that the template ran
  // again.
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
  // A dropped row is switched off at once, not at the next frame, so this is checked before Frame
  // runs.
  EXPECT_FALSE(third->activeSelf());
  rt->Frame(0.016f);
  rows->Resize(2);
  EXPECT_EQ(rows->Row(1)->name, "Row3");  // a new row, not the removed one brought back
  // An index past the last row gives null, so callers can probe without checking count() first.
  EXPECT_EQ(rows->Row(2), nullptr);
}

TEST_F(KitTest, BindingsCallTheirOperationsWithTheControlsValues) {
  // A click carries no value, so the argument for Pick is fixed here, while the button is wired.
  ButtonNode b = Make("Panel").Button("Ok", "ok_key").Calls(rec, "Pick", {2});
  b.button()->Click();
  ToggleNode t = kit.Toggle(kit.canvas, "Sound", "sound_key", 300).Toggles(rec, "Flag");
  t.toggle()->SetIsOn(true);
  InputNode in = kit.Input(kit.canvas, "Field", "FieldHint", "hint_key", {300, 50});
  // Tap takes no parameter, yet it may be bound to a control that has a value: the text is dropped
  // and only the call is logged. Name does take one and receives the field's text when editing
  // ends.
  in.Values(rec, "Tap").EndsEdit(rec, "Name");
  in.field()->SetText("Acme");
  in.field()->EndEdit();
  DropdownNode dd = kit.Dropdown(kit.canvas, "Choice", "ChoiceCaption", "ChoiceArrow", {300, 50});
  dd.dropdown()->options = {{"a", ""}, {"b", ""}};
  dd.Values(rec, "Pick");
  dd.dropdown()->SetValue(1);
  Node slider = Make("Slider");
  // The maximum is raised before the value is set, so that 7 lies within the range when SetValue
  // runs.
  slider.Add<Slider>()->maxValue = 10;
  slider.Values(rec, "Level");
  slider.Get<Slider>()->SetValue(7);
  DropdownNode slot = kit.Dropdown(kit.canvas, "Slot4", "Slot4Caption", "Slot4Arrow", {300, 50});
  slot.dropdown()->options = {{"a", ""}, {"b", ""}};
  slot.Changes(rec, "Pick", {4});  // which drop-down changed, not its value
  slot.dropdown()->SetValue(1);
  // Each entry comes from one control, in the order they were operated. The last is "Pick 4"
  // although that drop-down was set to 1, since Changes passes its fixed argument.
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"Pick 2", "Flag on", "Tap", "Name Acme", "Pick 1", "Level 7", "Pick 4"}));
}

TEST_F(KitTest, AWrongWiringFailsWhileBuildingAndNamesTheObject) {
  struct Case {
    // Used twice: as the name of the object being wired and as the text that the error message
    // must contain.
    const char* object;
    std::function<void(Node)> wire;
  } cases[] = {
      {"UnknownOp", [&](Node n) { n.Calls(rec, "Tapp"); }},
      {"TooManyArgs", [&](Node n) { n.Calls(rec, "Tap", {1}); }},
      {"MissingArg", [&](Node n) { n.Calls(rec, "Pick"); }},
      {"ToggleTwoArgs", [&](Node n) { n.Add<Toggle>(); n.Toggles(rec, "Nothing"); }},
      {"NotAControl", [&](Node n) { n.Values(rec, "Pick"); }},
      {"ChangeWithoutArg", [&](Node n) { n.Add<Slider>(); n.Changes(rec, "Pick", {}); }},
      {"ChangeNotAControl", [&](Node n) { n.Changes(rec, "Pick", {1}); }},
      {"NoTarget", [&](Node n) { n.Calls(nullptr, "Tap"); }},
  };
  for (auto& c : cases) {
    try {
      c.wire(Make(c.object));
      // Reached only if the wiring did not throw. ADD_FAILURE records the failure without leaving
      // the test, so the remaining cases still run.
      ADD_FAILURE() << c.object << " was wired";
    } catch (const OpError& e) {
      EXPECT_NE(std::string(e.what()).find(c.object), std::string::npos) << e.what();
    }
  }
  // Wiring, even when it fails, must never run the operation itself.
  EXPECT_TRUE(rec->calls.empty());
}

TEST_F(KitTest, TextsAreLiteralOrFollowTheirKey) {
  Node panel = Make("Panel");
  // Both texts get the same string, "play", so the function called is what decides whether it is
  // shown as it stands or treated as a key.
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
  // An empty key builds a button with no label at all, so text() is null and must be checked
  // before use.
  EXPECT_EQ(panel.Button("Blank", "").text(), nullptr);
}

TEST_F(KitTest, MessagePanelFromOneRowClosesItself) {
  const MessageRow row{"NoMoneyPanel", "Icons/coin", Tone::Warning, "no_money_text", "no_money_close", {500, 250}};
  MessageNode m = kit.Message(row);
  EXPECT_FALSE(m.panel.object->activeSelf());  // hidden until its owner shows it
  // The parts inside the card take the panel's name without its "Panel" ending, NoMoney, while the
  // card and the emblem keep the full name in front of theirs.
  EXPECT_EQ(m.text.object->name, "NoMoneyText");
  EXPECT_EQ(m.close.object->name, "NoMoneyCloseButton");
  EXPECT_EQ(m.card.object->name, "NoMoneyPanelCard");
  // The panel is still inactive at this point, so the search is told to include hidden objects.
  // The assertion guards the lookups that follow.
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
  // This option swaps the word order in the close button's name: CloseNewVersionButton here,
  // against NoMoneyCloseButton above.
  menuLook.closeFirst = true;
  Kit menu{scene, canvas, menuLook};
  // This name has no "Panel" ending to cut, so the stem gives the prefix for the text and the
  // button. The empty icon leaves out the emblem altogether.
  const MessageRow plain{.name = "NewVersionAvailable", .icon = "", .tone = Tone::Accent, .textKey = "", .closeKey = "ok", .card = {700, 300}, .stem = "NewVersion"};
  MessageNode n = menu.Message(plain, rec, "Tap");
  EXPECT_EQ(n.text.object->name, "NewVersionText");
  EXPECT_FALSE(HasComponent(n.text, "TextLanguage"));
  EXPECT_EQ(scene.Find("NewVersionAvailableEmblem", true), nullptr);
  ASSERT_EQ(n.close.object->name, "CloseNewVersionButton");
  // With a target of its own, the panel gets no PanelToggle. Hiding it is then up to the bound
  // operation, and Tap only records the call.
  EXPECT_FALSE(HasComponent(n.panel, "PanelToggle"));
  n.panel.object->SetActive(true);
  n.close.button()->Click();
  EXPECT_EQ(rec->calls, std::vector<std::string>{"Tap"});
}

TEST_F(KitTest, ControlsAreWiredToTheirParts) {
  ToggleNode t = kit.Toggle(kit.canvas, "Snow", "snow", 480);
  // The check mark is the graphic tied to the on state, and the box is the one the control
  // targets; swapping the two would still build, so both are compared by pointer.
  EXPECT_EQ(t.toggle()->graphic.get(), scene.Find("SnowCheck", true)->GetComponent<Image>());
  EXPECT_EQ(t.toggle()->targetGraphic.get(), scene.Find("SnowBox", true)->GetComponent<Image>());
  EXPECT_NEAR(World(scene.Find("SnowLabel")).xMin, World(scene.Find("SnowBox")).xMax + 18, 0.01f);
  InputNode in = kit.Input(kit.canvas, "Name", "NameHint", "enter_company_name", {600, 64});
  EXPECT_EQ(in.field()->placeholder.get(), in.placeholder.Get<Text>());
  EXPECT_EQ(in.field()->textComponent.get(), in.typed.Get<Text>());
  ProgressNode p = kit.Progress(kit.canvas, "Track", "Bar", {600, 14}, "ui/pill", palette::DesktopLight, palette::Accent);
  EXPECT_TRUE(p.image()->filled);
  EXPECT_EQ(p.image()->fillAmount, 0);
  // Even at fill 0 the bar's rectangle equals the track's: progress is shown through fillAmount,
  // not by resizing the bar.
  EXPECT_EQ(World(p.bar), World(p.track));
  AudioSource* a = kit.Sound(kit.canvas, "Click", "Sounds/click");
  EXPECT_EQ(a->clip, "Sounds/click");
}

TEST_F(KitTest, AFitRowIsAsWideAsTheChildrenItShows) {
  Node holder = Make("Holder").At({0.5f, 0.5f}, 0, 0, 800, 100);
  // The width given here is 0, because the row works out its own from its children. It grows to
  // the right from a left edge held 20 units inside the holder.
  Node row = holder.FitRow("Fit", 50, 10).At({0, 0.5f}, 20, 0, 0, 50);
  Node a = row.Child("A").Size(100, 30), b = row.Child("B").Size(60, 50), c = row.Child("C").Size(40, 20);
  UiRect r = World(row);
  EXPECT_NEAR(r.width(), 100 + 60 + 40 + 2 * 10, 0.01f);
  EXPECT_NEAR(r.xMin, World(holder).xMin + 20, 0.01f);
  EXPECT_NEAR(World(a).xMin, r.xMin, 0.01f);
  EXPECT_NEAR(World(c).xMax, r.xMax, 0.01f);
  EXPECT_NEAR(World(c).center().y, r.center().y, 0.01f);
  b.Active(false);  // a hidden child takes no room
  // The gap beside the hidden child goes as well: 100 + 40 + 10 = 150, down from 220 with all
  // three shown.
  EXPECT_NEAR(World(row).width(), 100 + 40 + 10, 0.01f);
  EXPECT_NEAR(World(c).xMin, World(a).xMax + 10, 0.01f);
}

TEST_F(KitTest, AnIconButtonWithALabelShowsItsIconBeforeAKeyedOrLiteralText) {
  Node row = kit.canvas.FlowRow("Games", 60, 10).At({0.5f, 0.5f}, 0, 0, 800, 60);
  IconLabelNode keyed = kit.IconButton(row, "Spin", "Icons/spin", palette::Warning, {210, 40}, "slot_machine").Calls(rec, "Pick", {1});
  // The key is left empty and the text comes in the last argument, which is how a literal label is
  // asked for.
  IconLabelNode paid = kit.IconButton(row, "Paid", "Icons/gem", palette::Accent, {110, 40}, "", "15");
  EXPECT_EQ(keyed.icon.object->name, "SpinIcon");
  EXPECT_EQ(keyed.label.object->name, "SpinText");
  EXPECT_TRUE(HasComponent(keyed.label, "TextLanguage"));
  EXPECT_FALSE(HasComponent(paid.label, "TextLanguage"));  // a price is never taken for a key
  EXPECT_EQ(paid.text()->text, "15");
  UiRect b = World(keyed), icon = World(keyed.icon), text = World(keyed.label);
  EXPECT_NEAR(b.width(), 210, 0.01f);  // its own size in a row sized by its contents
  EXPECT_NEAR(b.height(), 40, 0.01f);
  EXPECT_NEAR(World(paid).xMin, b.xMax + 10, 0.01f);
  EXPECT_TRUE(b.Contains(icon.center()) && b.Contains(text.center()));
  EXPECT_LE(icon.xMax, text.xMin);
  // the icon and the label let the tap through to the button
  ui.Tap(ui.CanvasToScreen(icon.center()));
  ui.Tap(ui.CanvasToScreen(text.center()));
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"Pick 1", "Pick 1"}));
}

TEST_F(KitTest, IconButtonLabelAndQuestion) {
  // the icon lets the tap through to its button
  IconButtonNode icon = kit.IconButton(kit.canvas, "Round", "Icons/gem", palette::Warning, 64).Calls(rec, "Pick", {3});
  EXPECT_EQ(icon.icon.object->name, "Icon");
  UiRect rim = World(icon), inner = World(icon.icon);
  // Testing two opposite corners is enough to prove that the whole icon lies inside the button.
  EXPECT_TRUE(rim.Contains({inner.xMin, inner.yMin}) && rim.Contains({inner.xMax, inner.yMax}));
  EXPECT_LT(inner.width(), rim.width());
  ui.Tap(ui.CanvasToScreen(inner.center()));
  EXPECT_EQ(rec->calls, std::vector<std::string>{"Pick 3"});

  // a keyed label shrinks a long text to 9 points unless its style says otherwise
  Node box = Make("Box").At({0.5f, 0.5f}, 0, -200, 120, 30);
  Node plain = kit.Label(box, "Plain", "closed", TextStyle{24});
  Node kept = kit.Label(box, "Kept", "closed", TextStyle{24}.Shrink(20));
  EXPECT_TRUE(HasComponent(plain, "TextLanguage"));
  EXPECT_EQ(plain.Get<Text>()->minSize, 9);
  EXPECT_EQ(kept.Get<Text>()->minSize, 20);

  // a question: the text above its two answers, each calling its own operation
  QuestionNode q = kit.Question("Leave", {600, 280}, "Icons/exit", Tone::Warning, rec, "Tap", "Back", "leave_key");
  EXPECT_EQ(q.panel.object->name, "LeavePanel");
  EXPECT_EQ(q.yes.object->name, "LeaveYesButton");
  EXPECT_EQ(q.no.object->name, "LeaveNoButton");
  EXPECT_TRUE(HasComponent(q.text, "TextLanguage"));
  EXPECT_FALSE(HasComponent(kit.Question("Plain", {600, 280}, "", Tone::Accent, rec, "Tap", "Tap").text, "TextLanguage"));
  // The panel is shown before anything is measured or clicked, as a player would meet it.
  q.panel.object->SetActive(true);
  UiRect card = World(q.card), text = World(q.text), yes = World(q.yes), no = World(q.no);
  EXPECT_TRUE(card.Contains(yes.center()) && card.Contains(no.center()) && card.Contains(text.center()));
  EXPECT_GT(text.yMin, yes.yMax);
  EXPECT_LT(yes.xMax, no.xMin);
  q.yes.button()->Click();
  q.no.button()->Click();
  // "Pick 3" is left from the icon tap earlier in this test, since the recorder is shared by all
  // of its parts.
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"Pick 3", "Tap", "Back"}));
  EXPECT_THROW(kit.Question("Bad", {600, 280}, "", Tone::Accent, rec, "Tap", "Pick"), OpError);  // "Pick" wants its argument
}
