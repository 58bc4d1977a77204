#pragma once
// The game's composite controls, each defined once: dialogs, message panels, buttons by tone,
// toggles, input fields, drop-downs, progress bars and sounds. A panel's builder lives beside the
// component that drives it and reads like its description:
//
//   constexpr ui::MessageRow kNoMoney{.name = "NoMoneyPanel", .icon = "Icons/coin", .tone = ui::Tone::Warning,
//                                     .textKey = "no_money_text", .closeKey = "no_money_close", .card = {500, 250}};
//
//   void BuildFinancePanels(ui::Kit& k, FinanceControlller& ledger) {
//     ledger.NoMoneyPanel = k.Message(kNoMoney).panel.object;      // text and a close button
//     ui::DialogNode d = k.Dialog("BankruptPanel", {880, 440}, "Icons/warning", ui::Tone::Bad);
//     ledger.BankruptPanel = d.panel.object;                       // the cover: shown and hidden
//     ui::Node body = d.card.Column("BankruptBody", 8, {24, 24, 57, 0});
//     body.Key("BankruptTitle", "bankrupt_title", ui::style::Title).Height(50);   // follows the language
//     ledger.SellingsFinishedText = body.Literal("Note", "", ui::style::Body).Height(40).Get<ui::Text>();
//     ui::Node ways = d.card.Row("BankruptWays", 56, 15).Bottom(56, 48);            // along the card's foot
//     k.Button(ways, "GiveUpButton", "bankrupt_give_up", ui::Tone::Bad).Calls(&ledger, "TotalLoseGame");
//   }
//
// Each call that takes a name adds a child and returns it; placement calls (Height, Size, Top,
// Bottom, Inset, At) return the node itself. A ButtonNode hands back its label (`text()`), a
// MessageNode its text and close button, the scene's file makes one Kit with the scene's look
// (Kit::Options) and calls one builder per component.
//
// Layout comes from the containers of ui::Node (Column, Row, FitRow, Grid, List, and FlowRow and
// FlowColumn, whose children take the sizes their contents ask for) and anchors with
// their margins (Top, Bottom, Inset); beyond spacings and margins, only an icon's own size and a
// card's size are numbers a builder writes. Every binding (Calls, Toggles, Values, Changes,
// EndsEdit) is checked while the scene is built.
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/ui/Build.h"

namespace cw::ui {

// How a keyed label shows its text: as the language file writes it, or with its first letter
// upper case ("closed" reads "Closed").
enum class Case { AsWritten, Capitalised };

// The colour a control is drawn in, by what it means.
enum class Tone { Accent, Secondary, Dark, Plain, Good, Warning, Bad };
Color ToneColor(Tone t);
// True when text on this tone is drawn light.
bool LightText(Tone t);

// Text styles the panels share.
namespace style {
inline constexpr TextStyle Body{24, palette::Text, TextAlign::MiddleCenter, false, 14};
inline constexpr TextStyle Title{30, palette::TitleBar, TextAlign::MiddleCenter, true, 18};
inline constexpr TextStyle Muted{20, palette::TextMuted, TextAlign::MiddleLeft, false, 12};
inline constexpr TextStyle Light{24, palette::TextLight, TextAlign::MiddleCenter, true};
}  // namespace style

// A message panel in one row: a dialog with an emblem, a text and a close button.
struct MessageRow {
  const char* name;      // the panel's object; its parts are named after it
  const char* icon;      // the emblem's icon; empty: no emblem
  Tone tone;             // the emblem's colour
  const char* textKey;   // empty: the game writes the text (the panel's `text` node)
  const char* closeKey;  // the close button's label
  Vec2 card;             // the card's size
  int textSize = 24;
  bool bold = false;
  // Its parts are named after this (the name without "Panel" when empty): "<stem>Text" and the
  // close button as the scene's options name it.
  const char* stem = "";
};

// A dialog: `panel` is the cover over the whole screen (hidden until its owner shows it; while
// shown it dims what is behind and takes every tap), `card` the rounded card in its middle that
// the dialog's contents go on.
struct DialogNode {
  Node panel;
  Node card;
  operator GameObject*() const { return panel.object; }
};

struct MessageNode : DialogNode {
  Node text;
  ButtonNode close;
};

struct ToggleNode : Node {
  ui::Toggle* toggle() const { return Get<ui::Toggle>(); }
  operator ui::Toggle*() const { return toggle(); }
  ToggleNode& Toggles(Component* target, const std::string& op) {
    Node::Toggles(target, op);
    return *this;
  }
};

struct InputNode : Node {
  Node placeholder;
  Node typed;
  ui::InputField* field() const { return Get<ui::InputField>(); }
  operator ui::InputField*() const { return field(); }
};

struct DropdownNode : Node {
  Node caption;
  ui::Dropdown* dropdown() const { return Get<ui::Dropdown>(); }
  operator ui::Dropdown*() const { return dropdown(); }
};

struct SliderNode : Node {
  ui::Slider* slider() const { return Get<ui::Slider>(); }
  operator ui::Slider*() const { return slider(); }
};

// A round button with an icon on it; `icon` is the picture, which lets taps through to the button.
struct IconButtonNode : Node {
  Node icon;
  ui::Button* button() const { return Get<ui::Button>(); }
  operator ui::Button*() const { return button(); }
  IconButtonNode& Calls(Component* target, const std::string& op, std::vector<OpArg> args = {}) {
    Node::Calls(target, op, std::move(args));
    return *this;
  }
};

// A button with an icon before its label: `icon` the picture, `label` the text; both let taps
// through to the button.
struct IconLabelNode : IconButtonNode {
  Node label;
  ui::Text* text() const { return label.Get<ui::Text>(); }
  IconLabelNode& Calls(Component* target, const std::string& op, std::vector<OpArg> args = {}) {
    Node::Calls(target, op, std::move(args));
    return *this;
  }
};

// The tile an icon-only button is drawn on.
enum class IconTile { Round, Square };

// A yes/no question: the dialog, its text and its two answers.
struct QuestionNode : DialogNode {
  Node text;
  ButtonNode yes;
  ButtonNode no;
};

struct ProgressNode {
  Node track;
  Node bar;  // a horizontal fill over the track
  ui::Image* image() const { return bar.Get<ui::Image>(); }
};

class Kit {
 public:
  // What differs between the scenes' panels: where a card sits in the room it has (the main
  // scene centres it below its top bar) and how its buttons look.
  struct Options {
    float cardY = 0;
    // The height of the scene's top bar, which a notice's BarCover can leave at hand.
    float topBar = 0;
    ButtonLook button;
    Vec2 buttonSize{260, 56};
    // A message panel's close button: "Close<stem>Button" rather than "<stem>CloseButton".
    bool closeFirst = false;
    // The labels of a question's answers.
    std::string yesKey = "yes";
    std::string noKey = "no";
  };
  Kit(Scene& s, GameObject* canvas, Options o);
  Kit(Scene& s, GameObject* canvas) : Kit(s, canvas, Options{}) {}

  Scene& scene;
  Node canvas;
  Options options;

  // A layer over the whole screen in one colour (a loading screen, a fade).
  Node Screen(const std::string& name, Color color, bool active = false) const;
  // A dialog on the canvas (or `parent`): the cover, the card's shadow, the card and, when `icon`
  // is given, a round emblem in `emblem`'s colour on the card's top edge. Hidden until shown.
  DialogNode Dialog(const std::string& name, Vec2 card, const std::string& icon = "", Tone emblem = Tone::Accent) const;
  // Splits dialog `d`'s cover in two: "<name>Cover" dims the screen below the scene's top bar and
  // the returned "<name>BarCover" the bar. Hiding the latter leaves the bar's controls at hand, as a
  // notice that lets the clock run does with the speed buttons.
  Node BarCover(const DialogNode& d) const;
  // A message panel from its row. The close button hides the panel, or calls `op` on `target`
  // when one is given.
  MessageNode Message(const MessageRow& row, Component* target = nullptr, const std::string& op = "",
                      std::vector<OpArg> args = {}) const;
  // A yes/no question "<name>Panel": the question (the text of `textKey`, or written by the game
  // into `text` when that is empty) above a yes button "<name>YesButton" calling `yes` on `target`
  // and a no button "<name>NoButton" calling `no`.
  QuestionNode Question(const std::string& name, Vec2 card, const std::string& icon, Tone tone, Component* target,
                        const std::string& yes, const std::string& no, const std::string& textKey = "") const;
  // A label showing the text of language key `key` in `style` and case `c`, following language
  // changes. A translation too long for the label shrinks (down to the style's minSize, or to 9
  // points when the style sets none) rather than spill out of it.
  // Needs no scene look, so a part builder without a kit calls it as `Kit::Label`.
  static Node Label(const Node& parent, const std::string& name, const std::string& key, const TextStyle& style,
                    Case c = Case::AsWritten);
  // A button in the scene's look, coloured by tone, `size` (or the scene's button size), its label
  // in case `c`.
  ButtonNode Button(const Node& parent, const std::string& name, const std::string& key, Tone tone = Tone::Accent,
                    Vec2 size = {}, Case c = Case::AsWritten) const;
  // A button `size` across in `tile`'s colour with `icon` drawn on it in `ink`, a little in from
  // its rim: round, or a square tile with rounded corners. The picture is the button's child "Icon".
  IconButtonNode IconButton(const Node& parent, const std::string& name, const std::string& icon, Color tile, float size,
                            Color ink = palette::TextLight, IconTile shape = IconTile::Round) const;
  // A button of `size` in `fill` with `icon` ("<name>Icon") on its left, drawn light, and its
  // label ("<name>Text") after it: the text of language key `key`, or `literal` as it stands when
  // the key is empty (a price, an amount). A long label shrinks rather than spill out.
  IconLabelNode IconButton(const Node& parent, const std::string& name, const std::string& icon, Color fill, Vec2 size,
                           const std::string& key, const std::string& literal = "") const;
  // A check box with its keyed label (in case `c`) to its right, the whole row `width` wide taking the tap.
  ToggleNode Toggle(const Node& parent, const std::string& name, const std::string& key, float width,
                    Case c = Case::AsWritten) const;
  // A dark field with a keyed hint while it is empty.
  InputNode Input(const Node& parent, const std::string& name, const std::string& placeholderName,
                  const std::string& placeholderKey, Vec2 size) const;
  // A white drop-down with its caption and an arrow.
  DropdownNode Dropdown(const Node& parent, const std::string& name, const std::string& captionName,
                        const std::string& arrowName, Vec2 size) const;
  // A slider across its parent, `height` tall: a pill track in `track`, its fill up to the value in
  // the accent colour, and a 40-pixel handle drawn with `handleSprite`; whole numbers from `min` to
  // `max`, at `value` to start with.
  SliderNode Slider(const Node& parent, const std::string& name, float height, Color track,
                    const std::string& handleSprite, float min, float max, float value) const;
  // A bar on a track, empty to start with; `inset` is the room between the track's edge and the bar.
  ProgressNode Progress(const Node& parent, const std::string& trackName, const std::string& barName, Vec2 size,
                        const std::string& sprite, Color track, Color fill, float inset = 0) const;
  // A sound to play by name.
  AudioSource* Sound(GameObject* parent, const std::string& name, const std::string& clip) const;
};

}  // namespace cw::ui
