// Raycasts and pointer events; the controls driven through them.
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace cw;
using namespace cw::ui;

namespace {
struct Clicks {
  int n = 0;
  void Watch(Button* b) {
    b->onClick.AddListener([this] { ++n; });
  }
};
}  // namespace

TEST_F(UiFixture, RaycastFindsTheTopmostTargetAndHonoursFlagsAndGroups) {
  Node below = Make("below").At({0.5f, 0.5f}, 0, 0, 200, 200).Image("ui/white");
  Node above = Make("above").At({0.5f, 0.5f}, 0, 0, 100, 100).Image("ui/white");
  Vec2 c{640, 360};
  ui.Update();
  EXPECT_EQ(ui.Raycast(c), above.object);  // later siblings draw, and so sit, on top
  EXPECT_EQ(ui.RaycastAll(c).size(), 2u);

  above.Get<Image>()->raycastTarget = false;
  ui.Update();
  EXPECT_EQ(ui.Raycast(c), below.object);
  above.Get<Image>()->raycastTarget = true;

  above.Group().Get<CanvasGroup>()->blocksRaycasts = false;
  ui.Update();
  EXPECT_EQ(ui.Raycast(c), below.object);
  above.Get<CanvasGroup>()->blocksRaycasts = true;

  above.Active(false);
  ui.Update();
  EXPECT_EQ(ui.Raycast(c), below.object);
  above.Active(true);

  // a canvas sorted higher is on top of every other canvas, whatever the order of creation
  GameObject* front = scene.CreateObject("Front", nullptr);
  front->AddComponent<Canvas>()->sortingOrder = 5;
  EnsureRect(front);
  Node overlay = Node(scene.CreateObject("overlay", front)).Stretch().Image("ui/white", {0, 0, 0, 0});
  scene.Root(0)->SetSiblingIndex(1);  // the first canvas now comes after the front one in the scene
  ui.Update();
  EXPECT_EQ(ui.Raycast(c), overlay.object);  // fully transparent still takes raycasts
  overlay.Active(false);

  // a mask cuts raycasts to its rectangle
  Node viewport = Make("viewport").At({0, 0}, 0, 0, 100, 100).Image("ui/white").Masked();
  Node inside = viewport.Child("inside").At({0, 0}, 0, 0, 300, 50).Image("ui/white");
  ui.Update();
  EXPECT_EQ(ui.Raycast({50, 25}), inside.object);
  EXPECT_EQ(ui.Raycast({200, 25}), nullptr);
}

TEST_F(UiFixture, ATapClicksAButtonOnlyWhenPressedAndReleasedOverIt) {
  Node b = Make("b").At({0.5f, 0.5f}, 0, 0, 200, 80).Image("ui/panel").Button();
  b.Child("label").Stretch().Label("Go");
  Clicks clicks;
  clicks.Watch(b.Get<Button>());
  Vec2 c = CenterOf(b);

  ui.Tap(c);
  EXPECT_EQ(clicks.n, 1);

  // a press shows the pressed tint until it is released
  ui.PointerDown(0, c);
  ui.Update();
  EXPECT_EQ(b.Get<Image>()->stateTint, b.Get<Button>()->colors.pressed);
  ui.PointerMove(0, {c.x + 300, c.y});  // slide off
  ui.PointerUp(0, {c.x + 300, c.y});
  EXPECT_EQ(clicks.n, 1);
  ui.Update();
  EXPECT_EQ(b.Get<Image>()->stateTint, b.Get<Button>()->colors.normal);

  b.Get<Button>()->interactable = false;
  ui.Tap(c);
  b.Get<Button>()->interactable = true;
  b.Group().Get<CanvasGroup>()->interactable = false;
  ui.Tap(c);
  EXPECT_EQ(clicks.n, 1);
  b.Get<CanvasGroup>()->interactable = true;

  // something on top that takes raycasts blocks the button, even with no handler of its own
  Node cover = Make("cover").Stretch().Image("ui/white", {0, 0, 0, 0.5f});
  ui.Tap(c);
  EXPECT_EQ(clicks.n, 1);
  cover.Active(false);
  ui.Tap(c);
  EXPECT_EQ(clicks.n, 2);
}

TEST_F(UiFixture, TheButtonUnderTheRestingMouseShowsItsHoverState) {
  Node b = Make("b").At({0.5f, 0.5f}, 0, 0, 200, 80).Image("ui/panel").Button();
  b.Child("icon").At({0, 0.5f}, 10, 0, 30, 30).Image("ui/white");  // over its own child it still lights
  Node other = Make("other").At({0.5f, 0.5f}, 0, 200, 200, 80).Image("ui/panel").Button();
  auto tint = [&](Node& n) {
    ui.Update();  // the hover found in one update tints from the next
    ui.Update();
    return n.Get<Image>()->stateTint;
  };
  const ColorBlock& colors = b.Get<Button>()->colors;
  ui.Hover(CenterOf(b.object->FindChild("icon")));
  EXPECT_EQ(tint(b), colors.highlighted);
  EXPECT_EQ(tint(other), colors.normal);
  ui.Hover(CenterOf(other));
  EXPECT_EQ(tint(b), colors.normal);
  EXPECT_EQ(tint(other), colors.highlighted);
  // pressed and disabled win over hover; leaving the window clears it
  ui.PointerDown(0, CenterOf(other));
  EXPECT_EQ(tint(other), colors.pressed);
  ui.PointerUp(0, CenterOf(other));
  other.Get<Button>()->interactable = false;
  EXPECT_EQ(tint(other), colors.disabled);
  other.Get<Button>()->interactable = true;
  ui.HoverEnd();
  EXPECT_EQ(tint(other), colors.normal);
  EXPECT_EQ(ui.hovered(), nullptr);
}

TEST_F(UiFixture, DraggingAListScrollsItAndDoesNotClickTheRowUnderTheFinger) {
  Node view = Make("view").At({0, 0}, 0, 0, 300, 200).Image("ui/white").Masked();
  auto* scroll = view.Add<ScrollRect>();
  Node content = view.Child("content").Top(0).Vertical().FitHeight();
  scroll->content = content.rect;
  Clicks clicks;
  for (int i = 0; i < 10; ++i) {
    Node row = content.Child("row" + std::to_string(i)).Size(0, 50).Image("ui/white").Button();
    clicks.Watch(row.Get<Button>());
  }
  ui.Update();
  EXPECT_FLOAT_EQ(World(content).height(), 500);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

  ui.Drag(Px(150, 100), Px(150, 220));  // finger moves up 120: the list follows
  EXPECT_EQ(clicks.n, 0);
  EXPECT_NEAR(World(content).yMax, 200 + 120, 0.01f);
  ui.Drag(Px(150, 10), Px(150, 195), 5);  // past the end: held at the last row
  EXPECT_NEAR(World(content).yMin, 0, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  ui.Scroll(Px(150, 100), {0, 2});  // wheel up two steps
  EXPECT_NEAR(World(content).yMin, -80, 0.01f);

  scroll->SetVerticalNormalizedPosition(1);
  ui.Update();
  EXPECT_NEAR(World(content).yMax, 200, 0.01f);
  ui.Tap(Px(150, 175));  // a tap without moving still clicks the top row
  EXPECT_EQ(clicks.n, 1);
}

// The view takes no taps of its own and its rows have gaps between them: the wheel over a gap
// still moves the list, so wheeling on reaches the last row wherever the pointer rests.
TEST_F(UiFixture, TheWheelScrollsAListToItsEndThroughTheGapsBetweenRows) {
  Node window = Make("window").At({0, 0}, 0, 0, 400, 300).Image("ui/white");
  Node view = window.Child("view").At({0, 0}, 0, 0, 300, 200).Masked();
  auto* scroll = view.Add<ScrollRect>();
  Node content = view.Child("content").Top(0).Vertical(10).FitHeight();
  scroll->content = content.rect;
  for (int i = 0; i < 20; ++i) content.Child("row" + std::to_string(i)).Size(0, 30).Image("ui/white").Button();
  ui.Update();
  // A step moves the rows by their pitch (30 and a gap of 10), so a pointer in a gap stays in one.
  for (int step = 0; step < 30; ++step) ui.Scroll(Px(150, 165), {0, -1});
  ui.Update();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  EXPECT_NEAR(World(content).yMin, 0, 0.01f);
}

TEST_F(UiFixture, EventTriggerSeesTheDragFromBeginToEnd) {
  Node pad = Make("pad").Stretch().Image("ui/white");
  auto* trig = pad.Add<EventTrigger>();
  std::vector<std::string> seen;
  Vec2 total{0, 0};
  trig->onBeginDrag.AddListener([&](const PointerEventData&) { seen.push_back("begin"); });
  trig->onDrag.AddListener([&](const PointerEventData& e) {
    total.x += e.delta.x;
    total.y += e.delta.y;
  });
  trig->onEndDrag.AddListener([&](const PointerEventData& e) { seen.push_back("end@" + std::to_string(int(e.position.x))); });
  ui.Drag(Px(100, 100), Px(400, 100), 6);
  EXPECT_EQ(seen, (std::vector<std::string>{"begin", "end@400"}));
  EXPECT_NEAR(total.x, 300, 0.01f);  // nothing lost to the drag threshold
  seen.clear();
  ui.Drag(Px(100, 100), Px(105, 100), 3);  // under the threshold: a tap, not a drag
  EXPECT_TRUE(seen.empty());
}

TEST_F(UiFixture, TogglesInAGroupKeepExactlyOneOn) {
  Node groupObj = Make("group");
  auto* group = groupObj.Add<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<Vec2> at;
  for (int i = 0; i < 3; ++i) {
    Node t = Make("t" + std::to_string(i)).At({0, 0}, 100.0f * i, 0, 80, 80).Image("ui/white");
    auto* tg = t.Add<Toggle>();
    tg->group = group;
    Node check = t.Child("check").Stretch(10).Image("ui/check");
    tg->graphic = check.Get<Image>();
    tg->SetIsOn(i == 0);
    toggles.push_back(tg);
  }
  for (int i = 0; i < 3; ++i) at.push_back(CenterOf(toggles[i]->gameObject()));
  int changes = 0;
  toggles[2]->onValueChanged.AddListener([&](bool) { ++changes; });

  ui.Tap(at[2]);
  EXPECT_EQ((std::vector<bool>{toggles[0]->isOn, toggles[1]->isOn, toggles[2]->isOn}), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(toggles[2]->graphic->enabled());
  EXPECT_FALSE(toggles[0]->graphic->enabled());
  ui.Tap(at[2]);  // the lit one cannot be switched off
  EXPECT_TRUE(toggles[2]->isOn);
  EXPECT_EQ(changes, 1);
  group->allowSwitchOff = true;
  ui.Tap(at[2]);
  EXPECT_FALSE(toggles[2]->isOn);
  EXPECT_EQ(changes, 2);
}

TEST_F(UiFixture, DropdownOpensAListAndSelectsATappedOption) {
  Node dd = Make("dd").At({0.5f, 0.5f}, 0, 100, 300, 40).Image("ui/panel-small");
  auto* d = dd.Add<Dropdown>();
  Node caption = dd.Child("caption").Stretch().Label("");
  d->captionText = caption.Get<Text>();
  d->options = {{"Low", ""}, {"Medium", ""}, {"High", "ui/circle"}};
  rt->Frame(0.016f);  // Start shows the caption
  EXPECT_EQ(caption.Get<Text>()->text, "Low");
  int changed = -1;
  d->onValueChanged.AddListener([&](int v) { changed = v; });

  ui.Tap(CenterOf(dd));
  ASSERT_TRUE(d->expanded());
  GameObject* item = d->list()->FindChild("Content/Item 2: High");
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->FindChild("Item Image"), nullptr);
  ui.Tap(CenterOf(item));
  EXPECT_FALSE(d->expanded());
  EXPECT_EQ(d->value, 2);
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(caption.Get<Text>()->text, "High");
  rt->Frame(0.016f);
  EXPECT_EQ(canvas->FindChild("Dropdown List"), nullptr);  // gone at the end of the frame

  // the chosen option renamed in place: setting the same index shows the new text, quietly
  changed = -1;
  d->options[2].text = "Highest";
  d->SetValue(2);
  EXPECT_EQ(caption.Get<Text>()->text, "Highest");
  EXPECT_EQ(changed, -1);

  // tapping beside the open list closes it and changes nothing
  changed = -1;
  ui.Tap(CenterOf(dd));
  ASSERT_TRUE(d->expanded());
  ui.Tap(Px(20, 20));
  EXPECT_FALSE(d->expanded());
  EXPECT_EQ(changed, -1);
  EXPECT_EQ(d->value, 2);
}

TEST_F(UiFixture, InputFieldTypesWithinItsLimitAndEndsEditOnce) {
  Node fieldObj = Make("CompanyNameInput").At({0.5f, 0.5f}, 0, 0, 300, 40).Image("ui/panel-small");
  auto* f = fieldObj.Add<InputField>();
  Node shown = fieldObj.Child("Text").Stretch().Label("");
  Node hint = fieldObj.Child("Placeholder").Stretch().Label("Name...");
  f->textComponent = shown.Get<Text>();
  f->placeholder = hint.Get<Text>();
  f->characterLimit = 5;
  std::vector<std::string> ended;
  f->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

  ui.TextInput("x");  // nothing focused: nothing typed
  EXPECT_EQ(f->text, "");
  ui.Tap(CenterOf(fieldObj));
  ASSERT_EQ(ui.focused(), f);
  ui.TextInput("Ёж");
  ui.TextInput("ик и");  // the fifth character fits, the rest is cut
  EXPECT_EQ(f->text, "Ёжик ");
  ui.KeyDown(Key::Backspace);
  ui.KeyDown(Key::Backspace);  // a two-byte letter goes as one
  EXPECT_EQ(f->text, "Ёжи");
  ui.Update();
  EXPECT_EQ(shown.Get<Text>()->text, "Ёжи");
  EXPECT_FALSE(hint.Get<Text>()->enabled());
  EXPECT_TRUE(std::any_of(ui.drawList().begin(), ui.drawList().end(), [](const DrawItem& i) { return i.caret; }));
  ui.KeyDown(Key::Return);
  EXPECT_EQ(ended, (std::vector<std::string>{"Ёжи"}));
  EXPECT_EQ(ui.focused(), nullptr);

  // a tap elsewhere ends editing too
  ui.Tap(CenterOf(fieldObj));
  ui.TextInput("!");
  ui.Tap(Px(10, 10));
  EXPECT_EQ(ended, (std::vector<std::string>{"Ёжи", "Ёжи!"}));

  f->contentType = InputField::ContentType::IntegerNumber;
  f->SetText("-12a3-");
  EXPECT_EQ(f->text, "-123");

  // a text wider than the field stays on one line, its end in view and cut to the field
  f->contentType = InputField::ContentType::Standard;
  f->characterLimit = 0;
  f->SetText("Hyperion Computing International Holdings");
  ui.Tap(CenterOf(fieldObj));
  ui.Update();
  const DrawItem* line = nullptr;
  for (auto& i : ui.drawList())
    if (i.object == shown.object) line = &i;
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->lines.size(), 1u);
  const UiRect box = ui.CanvasToScreen(World(fieldObj));
  EXPECT_LT(line->lines[0].x, box.xMin);  // the start scrolled out to the left
  EXPECT_NEAR(line->lines[0].x + line->lines[0].width, box.xMax, 4);
  EXPECT_TRUE(line->clipped);
  EXPECT_NEAR(line->clip.xMin, box.xMin, 0.5f);
  EXPECT_LE(line->caretRect.xMax, box.xMax + 0.5f);
}

TEST_F(UiFixture, ALongDropdownListShowsThatItScrolls) {
  Node dd = Make("dd").At({0.5f, 0.5f}, 0, 300, 300, 40).Image("ui/panel-small");
  auto* d = dd.Add<Dropdown>();
  for (int i = 0; i < 29; ++i) d->options.push_back({"Rival " + std::to_string(i), ""});
  ui.Tap(CenterOf(dd));
  ASSERT_TRUE(d->expanded());
  GameObject* bar = d->list()->FindChild("Scrollbar");
  ASSERT_NE(bar, nullptr);
  const UiRect list = World(d->list());
  UiRect r = World(bar);
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_NEAR(r.height() / list.height(), 6.0f / 29, 0.04f);  // about the share of the rows in view
  EXPECT_NEAR(r.yMax, list.yMax, 6);  // at the top of the list
  d->list()->GetComponent<ScrollRect>()->SetVerticalNormalizedPosition(0);
  r = World(bar);
  EXPECT_NEAR(r.yMin, list.yMin, 6);  // scrolled to the end: at the bottom
  d->Hide();

  d->options.resize(3);  // a short list has nothing to show
  ui.Tap(CenterOf(dd));
  ASSERT_TRUE(d->expanded());
  EXPECT_EQ(d->list()->FindChild("Scrollbar"), nullptr);
}

TEST_F(UiFixture, SliderFollowsTheFingerAndMovesItsFill) {
  Node s = Make("s").At({0, 0}, 100, 100, 400, 20).Image("ui/white");
  auto* slider = s.Add<Slider>();
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  Node fill = s.Child("fill").Stretch().Image("ui/white");
  slider->fillRect = fill.rect;
  ui.Drag(Px(150, 110), Px(300, 110));
  EXPECT_FLOAT_EQ(slider->value, 5);
  EXPECT_NEAR(World(fill).xMax, 300, 0.01f);
}
