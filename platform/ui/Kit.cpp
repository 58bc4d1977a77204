/*
 * Assembles composite controls out of Node calls: a method creates child objects under a parent,
 * places and draws them, and returns their nodes for the caller to bind or adjust. Dialog is the
 * base that Message and Question fill, and both take their buttons from Button, which applies the
 * scene's options. Siblings are created back to front, so the order of the Child calls decides
 * what covers what. Parts laid over a control are mostly made Passive so that taps reach the
 * control itself.
 */
#include "platform/ui/Kit.h"

#include <algorithm>

#include "platform/ui/PanelToggle.h"

namespace cw::ui {

Color ToneColor(Tone t) {
  switch (t) {
    case Tone::Accent: return palette::Accent;
    case Tone::Secondary: return palette::PanelAlt;
    case Tone::Dark: return palette::TitleBar;
    case Tone::Plain: return Rgb(0xFFFFFF);
    case Tone::Good: return palette::Good;
    case Tone::Warning: return palette::Warning;
    case Tone::Bad: return palette::Bad;
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return palette::Accent;
}

bool LightText(Tone t) { return t != Tone::Secondary && t != Tone::Plain; }

// The scene is held by reference and must outlive the kit; the options are the kit's own copy.
Kit::Kit(Scene& s, GameObject* c, Options o) : scene(s), canvas(c), options(std::move(o)) {}

Node Kit::Screen(const std::string& name, Color color, bool active) const {
  Node n(scene.CreateObject(name, canvas, active));
  n.Stretch().Image("", color);
  return n;
}

DialogNode Kit::Dialog(const std::string& name, Vec2 card, const std::string& icon, Tone emblem) const {
  Node panel = Screen(name, Rgb(0x0B1220, 0.55f));
  // The shadow is 36 larger than the card each way and 6 lower. Around a 500 by 250 card it is 536
  // by 286, showing 18 at each side, 12 above and 24 below.
  panel.Child(name + "Shadow").At({0.5f, 0.5f}, 0, options.cardY - 6, card.x + 36, card.y + 36).Image("ui/shadow", palette::Shadow).Passive();
  Node c = panel.Child(name + "Card").At({0.5f, 0.5f}, 0, options.cardY, card.x, card.y).Image("ui/panel", palette::Panel);
  if (!icon.empty()) {
    auto badge = [&](const std::string& part, float size, const std::string& sprite, Color color) {
      // At also moves the pivot to the anchor, which would hang the badge from the card's top
      // edge. Pivot has to come after it to centre the badge on that edge, half of it above the
      // card.
      c.Child(name + part).At({0.5f, 1}, 0, 0, size, size).Pivot({0.5f, 0.5f}).Image(sprite, color).Passive();
    };
    // Rim, disc and icon stack in this order; the rim shows as a ring (88 - 76) / 2 = 6 wide in
    // the card's own colour.
    badge("EmblemRim", 88, "ui/circle", palette::Panel);
    badge("Emblem", 76, "ui/circle", ToneColor(emblem));
    badge("EmblemIcon", 46, icon, palette::TextLight);
  }
  return {panel, c};
}

Node Kit::BarCover(const DialogNode& d) const {
  // The panel keeps its place and takes no taps itself: its two dims under the card take them.
  auto* dim = d.panel.Get<ui::Image>();
  // Copied before the panel's image is cleared, as both covers are drawn in it. A second call on
  // the same dialog would pick up the transparent colour, so call this once per dialog.
  const Color color = dim->color;
  dim->color = {0, 0, 0, 0};
  Node(d.panel).Passive();
  const std::string& name = d.panel.object->name;
  Node below = d.panel.Child(name + "Cover").Inset(0, 0, options.topBar, 0).Image("", color);
  Node bar = d.panel.Child(name + "BarCover").Top(options.topBar).Image("", color);
  // New children land after the shadow and the card; moving the covers to the front of the list
  // puts them beneath both.
  below.object->SetSiblingIndex(0);
  bar.object->SetSiblingIndex(1);
  return bar;
}

MessageNode Kit::Message(const MessageRow& row, Component* target, const std::string& op, std::vector<OpArg> args) const {
  const std::string name = row.name;
  std::string stem = row.stem;
  // "NoMoneyPanel" gives the stem "NoMoney", so the text is "NoMoneyText"; a name without that
  // ending is used whole.
  if (stem.empty()) stem = name.ends_with("Panel") ? name.substr(0, name.size() - 5) : name;
  DialogNode d = Dialog(name, row.card, row.icon, row.tone);
  const float band = options.buttonSize.y;
  // the text fills the card above the close button, which sits on its lower edge
  const std::string key = row.textKey;
  const TextStyle body = style::Body.Size(row.textSize).Bold(row.bold);
  Node text = key.empty() ? d.card.Literal(stem + "Text", "", body) : d.card.Key(stem + "Text", key, body);
  // The button's top edge is 24 + band up, so the text ends 16 above it. With a band of 56, a 500
  // by 250 card leaves the text 440 by 124.
  text.Inset(30, 30, 30, band + 40);
  const std::string closeName = options.closeFirst ? "Close" + stem + "Button" : stem + "CloseButton";
  ButtonNode close = Button(d.card, closeName, row.closeKey);
  close.At({0.5f, 0}, 0, 24, options.buttonSize.x, band);
  // With a target, `op` must name one of its operations, because the binding is checked as it is
  // wired. Without one, `op` and `args` are ignored and the panel gets its own PanelToggle to
  // close it.
  if (target)
    close.Calls(target, op, std::move(args));
  else
    close.Calls(d.panel.Add<PanelToggle>(), "Close");
  return MessageNode{d, text, close};
}

QuestionNode Kit::Question(const std::string& name, Vec2 card, const std::string& icon, Tone tone, Component* target,
                           const std::string& yes, const std::string& no, const std::string& textKey) const {
  constexpr Vec2 kAnswer{210, 56};
  DialogNode d = Dialog(name + "Panel", card, icon, tone);
  Node body = d.card.Column(name + "Body", 16, {30, 30, 60, 26});
  Node text = textKey.empty() ? body.Literal(name + "Text", "", style::Body) : body.Key(name + "Text", textKey, style::Body);
  // The column does not set its children's heights, so the text gets what the card has beyond 180,
  // kept for the answers, spacing and padding: 120 on a card 300 tall. The card must be taller
  // than 180.
  text.Height(card.y - 180);
  // The answers need 2 * 210 + 20 = 440 across, inside the column's padding.
  Node row = body.Row(name + "Buttons", kAnswer.y, 20);
  ButtonNode y = Button(row, name + "YesButton", options.yesKey, Tone::Good, kAnswer).Calls(target, yes);
  ButtonNode n = Button(row, name + "NoButton", options.noKey, Tone::Secondary, kAnswer).Calls(target, no);
  return {d, text, y, n};
}

Node Kit::Label(const Node& parent, const std::string& name, const std::string& key, const TextStyle& style, Case c) {
  constexpr int kSmallest = 9;
  // The smallest size never exceeds the style's own: a style of size 24 may shrink to 9, one of
  // size 7 stays at 7.
  Node t = parent.Literal(name, key, style.minSize > 0 ? style : style.Shrink(std::min(kSmallest, style.size)));
  // The key is followed here rather than through Node::Key, which has no way to pass the case on.
  FollowKey(t.object, key, c == Case::Capitalised);
  return t;
}

ButtonNode Kit::Button(const Node& parent, const std::string& name, const std::string& key, Tone tone, Vec2 size, Case c) const {
  ButtonLook look = options.button.Fill(ToneColor(tone));
  // Only the two pale tones override the label's colour; on the others the look's own colour
  // stands.
  if (!LightText(tone)) look.label.color = palette::Text;
  ButtonNode b = parent.Button(name, key, look);
  // Node::Button has already made the label follow the key as written, so this sets it again with
  // the case. With an empty key `label` is the button itself, which must not be given a text to
  // follow.
  if (c == Case::Capitalised && !key.empty()) FollowKey(b.label.object, key, true);
  // The width alone decides: a size of {0, 40} takes the scene's whole button size, height
  // included.
  const Vec2 s = size.x > 0 ? size : options.buttonSize;
  b.Size(s.x, s.y);
  return b;
}

IconButtonNode Kit::IconButton(const Node& parent, const std::string& name, const std::string& icon, Color tile, float size,
                               Color ink, IconTile shape) const {
  // a circle leaves more room at its rim than a square's rounded corners do
  const bool round = shape == IconTile::Round;
  // Node has no default constructor, so `icon` starts as the parent and is replaced below.
  IconButtonNode b{parent.Child(name), parent};
  b.Size(size, size).Image(round ? "ui/circle" : "ui/panel-small", tile).Button();
  // The inset is per edge: at size 100 a round tile leaves the picture 56 across, a square one
  // 62.5.
  b.icon = b.Child("Icon").Stretch(size * (round ? 0.22f : 0.1875f)).Image(icon, ink).Passive();
  return b;
}

IconLabelNode Kit::IconButton(const Node& parent, const std::string& name, const std::string& icon, Color fill, Vec2 size,
                              const std::string& key, const std::string& literal) const {
  constexpr float kEdge = 14, kRim = 8, kGap = 10;
  const float side = size.y - 2 * kRim;
  Node b = parent.Child(name);
  // Size serves parents that leave their children's sizes alone, Preferred those whose layout sets
  // them.
  b.Size(size.x, size.y).Preferred(size.x, size.y).Image(options.button.sprite, fill).Button();
  Node pic = b.Child(name + "Icon").At({0, 0.5f}, kEdge, 0, side, side).Pivot({0, 0.5f}).Image(icon, palette::TextLight).Passive();
  const TextStyle style = style::Light.Size(20).Shrink(11);
  Node text = key.empty() ? b.Literal(name + "Text", literal, style) : Label(b, name + "Text", key, style);
  // The icon ends at kEdge + size.y - 2 * kRim, which is size.y - 2, so a left inset of size.y
  // starts the label 2 past it at any height.
  text.Passive().Inset(size.y, kGap, 0, 0);
  return {{b, pic}, text};
}

ToggleNode Kit::Toggle(const Node& parent, const std::string& name, const std::string& key, float width, Case c) const {
  constexpr float kRow = 40, kBox = 32, kCheck = 24, kEdge = 2, kGap = 18;
  ToggleNode row{parent.Child(name)};
  row.Size(width, kRow).Image("", {0, 0, 0, 0});  // the whole row takes the tap
  auto* t = row.Add<ui::Toggle>();
  Node box = row.Child(name + "Box").At({0, 0.5f}, kEdge, 0, kBox, kBox).Image("ui/panel-small", palette::PanelAlt);
  t->targetGraphic = box.Get<ui::Image>();
  Node check = box.Child(name + "Check").At({0.5f, 0.5f}, 0, 0, kCheck, kCheck).Image("ui/check", palette::Accent).Passive();
  t->graphic = check.Get<ui::Image>();
  // The label starts at 2 + 32 + 18 = 52, so `width` has to be well above that.
  Label(row, name + "Label", key, TextStyle{20, palette::Text, TextAlign::MiddleLeft}.Shrink(12), c).Inset(kEdge + kBox + kGap, 0, 0, 0);
  return row;
}

InputNode Kit::Input(const Node& parent, const std::string& name, const std::string& placeholderName,
                     const std::string& placeholderKey, Vec2 size) const {
  Node o = parent.Child(name);
  // Both parts start as the field's own node and are replaced once the children exist.
  InputNode in{o, o, o};
  in.Size(size.x, size.y).Image("ui/panel-small", palette::PanelDark);
  auto* f = in.Add<ui::InputField>();
  in.placeholder = in.Key(placeholderName, placeholderKey, TextStyle{22, {0.8f, 0.8f, 0.8f, 1}}.Italic().Shrink(13));
  in.placeholder.Inset(16, 16, 0, 0);
  in.typed = in.Literal(name + "Text", "", TextStyle{24, palette::TextLight});
  // Same inset as the hint, so typed text appears in the hint's place.
  in.typed.Inset(16, 16, 0, 0);
  f->placeholder = in.placeholder.Get<ui::Text>();
  f->textComponent = in.typed.Get<ui::Text>();
  return in;
}

DropdownNode Kit::Dropdown(const Node& parent, const std::string& name, const std::string& captionName,
                           const std::string& arrowName, Vec2 size) const {
  constexpr float kArrow = 24;
  Node o = parent.Child(name);
  DropdownNode dd{o, o};
  dd.Size(size.x, size.y).Image("ui/panel-small", Rgb(0xFFFFFF));
  auto* d = dd.Add<ui::Dropdown>();
  dd.caption = dd.Literal(captionName, "", TextStyle{22, palette::Text, TextAlign::MiddleLeft}.Shrink(13));
  // The arrow covers 16 to 40 in from the right edge; an inset of 50 stops the caption 10 short of
  // it.
  dd.caption.Inset(10, 2 * kArrow + 2, 0, 0);
  d->captionText = dd.caption.Get<ui::Text>();
  dd.Child(arrowName).At({1, 0.5f}, -16, 0, kArrow, kArrow).Image("ui/arrow-down", palette::TextMuted).Passive();
  return dd;
}

SliderNode Kit::Slider(const Node& parent, const std::string& name, float height, Color track,
                       const std::string& handleSprite, float min, float max, float value) const {
  SliderNode slider{parent.Child(name)};
  // Only the height is set; the width is left to the caller or the parent's layout.
  slider.Height(height).Image("", {0, 0, 0, 0});  // the whole slider takes the pointer, not only its handle
  // Anchors must follow At, which sets both anchors to one point. Once they span the slider, the
  // width of 0 means as wide as the slider.
  Node bar = slider.Child(name + "Track").At({0.5f, 0.5f}, 0, 0, 0, 14).Anchors({0, 0.5f}, {1, 0.5f})
                 .Image("ui/pill", track).Passive();
  Node fill = bar.Child(name + "Fill").Stretch().Image("ui/pill", palette::Accent).Passive();
  Node handle = slider.Child(name + "Handle").At({0.5f, 0.5f}, 0, 0, 40, 40).Image(handleSprite, palette::AccentDark).Passive();
  auto* s = slider.Add<ui::Slider>();
  s->minValue = min;
  s->maxValue = max;
  s->wholeNumbers = true;
  s->value = value;
  s->fillRect = fill.rect;
  s->handleRect = handle.rect;
  return slider;
}

ProgressNode Kit::Progress(const Node& parent, const std::string& trackName, const std::string& barName, Vec2 size,
                           const std::string& sprite, Color track, Color fill, float inset) const {
  Node t = parent.Child(trackName);
  t.Size(size.x, size.y).Image(sprite, track).Passive();
  Node bar = t.Child(barName);
  // Fill finds the image just added and turns that one into a fill at 0, so the owner moves the
  // bar through its fillAmount. An inset of 4 in a 200 by 20 track leaves a bar of 192 by 12.
  bar.Stretch(inset).Image(sprite, fill).Fill(FillMethod::Horizontal, 0).Passive();
  return {t, bar};
}

AudioSource* Kit::Sound(GameObject* parent, const std::string& name, const std::string& clip) const {
  // Created straight from the scene, not wrapped in a Node, since a sound needs no rect.
  auto* a = scene.CreateObject(name, parent)->AddComponent<AudioSource>();
  a->clip = clip;
  return a;
}

}  // namespace cw::ui
