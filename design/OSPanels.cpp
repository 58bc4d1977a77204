// The operating-system designer's window. The parameter list: the system's points, the balance
// and the office's research points, each with what the pending steps change; then the ten
// parameters in two columns, each with its level, the money and the points of its next step and
// the raise button with its count of pending steps. The price and name panel: the recommended
// price, the price field between its step buttons, the name field, back and create.
#include "design/OSPanels.h"

#include "design/OS.h"
#include "store/Keys.h"
#include "store/TextLanguage.h"

using namespace cw::ui;

namespace {

// The width and height of one parameter's cell. The height is used three times: by the grid, by
// the line inside the row, and by BuildList when it reserves room for the grid.
constexpr Vec2 kRowCell{608, 66};
constexpr Vec2 kRowSpacing{16, 6};
// The price field's step buttons, in dollars.
constexpr std::array<int, 4> kPriceSteps{-10, -1, 1, 10};

// A plus is put before positive amounts, so the step buttons read -10, -1, +1 and +10; a 0 would
// stay without a sign.
std::string Signed(int v) { return v > 0 ? "+" + std::to_string(v) : std::to_string(v); }

// A slot of the row holding a small emblem in its middle.
void Emblem(Node line, const std::string& name, const std::string& icon, Color color, float size, float height) {
  // The slot is 4 units wider than the icon, which leaves 2 on either side; the height is that of
  // the line, so the icon is centred beside its text.
  Node slot = line.Child(name).Preferred(size + 4, height).Passive();
  slot.Child("Icon").At({0.5f, 0.5f}, 0, 0, size, size).Image(icon, color).Passive();
}

// One total: its caption above the value and, beside it, what the pending steps change.
void Total(Node totals, const std::string& name, const std::string& key, const std::string& icon, Color change,
           cw::Handle<Text>& value, cw::Handle<Text>& pending, const std::string& valueName, const std::string& pendingName) {
  // The small preferred width with an equal flexible share gives the three boxes the same width,
  // however long their captions are.
  Node box = totals.Child(name).Preferred(10, 76).Flexible(1, 0).Image("ui/panel-small", palette::PanelAlt);
  Node col = box.FlowColumn("Body", 0, {16, 16, 6, 6});
  Kit::Label(col, "Caption", key, style::Muted.Size(16).Shrink(11), Case::Capitalised).Preferred(0, 24);
  Node line = col.FlowRow("Line", 40, 8).Preferred(0, 40);
  Emblem(line, "Emblem", icon, palette::Accent, 24, 40);
  // The handles are references to the component's own fields: the texts made here are the ones
  // OpenOSApp and WriteTotals write to. The value takes the free width while the pending change
  // keeps a fixed 140, so a change that appears or vanishes does not move the value.
  value = line.Literal(valueName, "0", style::Body.Size(24).Bold().Align(TextAlign::MiddleLeft).NoWrap().Shrink(12))
              .Preferred(10, 40).Flexible(1, 0).Get<Text>();
  pending = line.Literal(pendingName, "", style::Body.Size(20).Bold().Tint(change).Align(TextAlign::MiddleRight).NoWrap().Shrink(11))
                .Preferred(140, 40).Get<Text>();
}

void ParameterRow(Node grid, OS& os, int id) {
  // The id has to be from 0 to 9, as it indexes the component's handle arrays here and comes back
  // as the argument of UpgradeClick.
  const auto i = static_cast<size_t>(id);
  const std::string n = std::to_string(id);
  Node row = grid.Child("OSParameter" + n).Image("ui/panel-small", palette::PanelAlt);
  Node line = row.FlowRow("Line", kRowCell.y, 8);
  line.Inset(0, 0, 0, 0);
  // The 5 units above and below leave 66 - 10 = 56 for the content, the height the slots of this
  // line ask for.
  line.Get<HorizontalLayoutGroup>()->padding = {16, 10, 5, 5};
  // The names get what the fixed slots leave. Of 608 units, 26 go to padding, 40 to the five gaps
  // and 24 + 122 + 24 + 44 + 60 = 274 to the other slots, so 268 remain and longer names shrink.
  Node names = line.FlowColumn("Names", 0).Preferred(10, 56).Flexible(1, 0);
  // The catalogue's names of the parameters, capitalised as titles.
  Kit::Label(names, "OSParameterName" + n, std::string(OS::nameKeys[i]),
             style::Body.Size(20).Bold().Align(TextAlign::MiddleLeft).NoWrap().Shrink(12), Case::Capitalised)
      .Preferred(0, 30);
  // Made empty: WriteRow fills this text, the two prices and the count when the component loads
  // its levels, and again after each raise.
  os.LevelTexts[i] = names.Literal("LevelTexts" + n, "", style::Muted.Size(16).NoWrap().Shrink(11)).Preferred(0, 24).Get<Text>();
  Emblem(line, "MoneyEmblem", "Icons/coin", palette::Warning, 20, 56);
  os.PriceTexts[i] = line.Literal("PriceTexts" + n, "", style::Body.Size(18).Bold().Align(TextAlign::MiddleLeft).NoWrap().Shrink(11))
                         .Preferred(122, 56).Get<Text>();
  Emblem(line, "PointsEmblem", "Icons/bulb", palette::Accent, 20, 56);
  os.ResearchPriceTexts[i] = line.Literal("ResearchPriceTexts" + n, "", style::Body.Size(18).Bold().Align(TextAlign::MiddleLeft).NoWrap().Shrink(11))
                                 .Preferred(44, 56).Get<Text>();
  // The button stays clickable when the step cannot be paid for; UpgradeClick decides and answers
  // with the error sound.
  Node raise = line.Child("OSUpgradeButton" + n).Preferred(60, 50).Image("ui/panel-small", palette::Good).Calls(&os, "UpgradeClick", {id});
  raise.Child("Icon").At({0.5f, 0.5f}, 0, 0, 32, 32).Image("Icons/upgrade", palette::TextLight).Passive();
  // The count of pending steps on the button's corner.
  Node ping = raise.Child("UpgradePings" + n).At({1, 1}, 10, 10, 28, 28).Pivot({1, 1}).Image("ui/circle", palette::Bad).Passive().Active(false);
  os.UpgradePings[i] = ping.object;
  os.UpgradePingTexts[i] = ping.Literal("UpgradePingTexts" + n, "0", TextStyle{15, palette::TextLight}.Bold().Shrink(9)).Stretch().Passive().Get<Text>();
}

void BuildList(Kit& k, Node panel, OS& os) {
  Node body = panel.FlowColumn("OSListBody", 10, {24, 24, 12, 12});
  body.Key("OSHint", "os_designer.hint", style::Muted.Size(16).Align(TextAlign::MiddleCenter).Shrink(11)).Preferred(0, 26);
  Node totals = body.FlowRow("OSTotals", 76, 16).Preferred(0, 76);
  // The colour belongs to the pending change: points are gained and shown as good, while the money
  // and research points of the next two boxes are spent and shown as bad.
  Total(totals, "OSPointsTotal", "os_points", keys::kKindIcons[keys::kOS], palette::Good, os.OSPointsText, os.OSPointsAddText, "OSPointsText",
        "OSPointsAddText");
  Total(totals, "BalanceTotal", "os_designer.balance", "Icons/coin", palette::Bad, os.BalanceText, os.BalanceRemoveText, "OSBalanceText",
        "BalanceRemoveText");
  Total(totals, "ResearchPointsTotal", "research_points", "Icons/bulb", palette::Bad, os.ResearchPointsText, os.ResearchPointsRemoveText,
        "OSResearchPointsText", "ResearchPointsRemoveText");
  // The integer division rounds an odd number of parameters up to a full row: 10 give 5 rows, 11
  // would give 6.
  const float rows = (OS::kParameters + 1) / 2;
  // The band states the grid's height to the column itself: 5 rows of 66 and 4 gaps of 6 make 354.
  // A change of cell size, spacing or parameter count carries through from the constants.
  Node band = body.Child("OSParametersBand").Preferred(0, rows * kRowCell.y + (rows - 1) * kRowSpacing.y);
  Node grid = band.Grid("OSParameters", kRowCell, kRowSpacing, 2);
  for (int id = 0; id < OS::kParameters; ++id) ParameterRow(grid, os, id);
  Node ways = body.FlowRow("OSListButtons", 52, 20).Preferred(0, 52);
  // Cancel drops the pending steps and stays in the list; it does not close the app.
  k.Button(ways, "OSCancelButton", "os_designer.cancel", Tone::Secondary, {260, 50}).Calls(&os, "CancelClick").Preferred(260, 50);
  k.Button(ways, "OSContinueButton", "os_designer.continue", Tone::Accent, {260, 50}).Calls(&os, "ContinueClick").Preferred(260, 50);
}

void BuildPriceAndName(Kit& k, Node panel, OS& os) {
  Node card = panel.Child("OSPriceCard").At({0.5f, 0.5f}, 0, 0, 760, 470).Image("ui/panel", palette::PanelAlt);
  Node body = card.FlowColumn("OSPriceBody", 10, {40, 40, 24, 24});
  body.Key("OSPriceTitle", "os_designer.price_title", style::Title.Size(28)).Preferred(0, 44);
  // Empty until ContinueClick writes the recommendation, which it does before this panel is shown.
  os.RecommendedPriceText = body.Literal("RecommendedPriceText", "", style::Body.Size(22).Tint(palette::Good).Bold().Shrink(13))
                                .Preferred(0, 34).Get<Text>();
  body.Key("OSPriceCaption", "os_designer.price", style::Muted.Size(18).Align(TextAlign::MiddleCenter)).Preferred(0, 26);
  Node priceLine = body.FlowRow("OSPriceLine", 56, 10).Preferred(0, 56);
  // Makes one step button; the sign and the amount go into its name, so -10 gives
  // OSPriceButtonMinus10, and the same number is passed to OnPriceButtonClick.
  const auto step = [&](int add) {
    const std::string name = "OSPriceButton" + std::string(add < 0 ? "Minus" : "Plus") + std::to_string(add < 0 ? -add : add);
    ButtonNode b = priceLine.Button(name, "", ButtonLook{}.Fill(palette::TitleBar));
    b.Preferred(76, 52).Calls(&os, "OnPriceButtonClick", {add});
    b.Literal(name + "Text", Signed(add), style::Light.Size(22)).Stretch().Passive();
  };
  // The row places its children in the order they are made, so the two lowering buttons are made
  // before the field and the two raising ones after it and its unit.
  step(kPriceSteps[0]);
  step(kPriceSteps[1]);
  InputNode price = k.Input(priceLine, "OSPriceInput", "OSPricePlaceholder", "os_designer.price", {180, 52});
  price.Preferred(180, 52);
  price.field()->contentType = InputField::ContentType::IntegerNumber;
  // Four characters let the player type beyond the top price, up to 9999; OnPriceInputValueChanged
  // then writes 500 back.
  price.field()->characterLimit = 4;
  price.Values(&os, "OnPriceInputValueChanged");
  os.OSPriceInput = price.field();
  priceLine.Literal("OSPriceUnit", "$", style::Body.Size(26).Bold()).Preferred(26, 52);
  step(kPriceSteps[2]);
  step(kPriceSteps[3]);
  body.Key("OSNameCaption", "os_designer.name", style::Muted.Size(18).Align(TextAlign::MiddleCenter)).Preferred(0, 26);
  Node nameLine = body.FlowRow("OSNameLine", 56).Preferred(0, 56);
  InputNode name = k.Input(nameLine, "OSNameInput", "OSNamePlaceholder", "os_designer.name_hint", {520, 52});
  name.Preferred(520, 52);
  // The length is limited here alone: CreateClick trims the name and refuses an empty one, but
  // does not check how long it is.
  name.field()->characterLimit = 24;
  os.OSNameInput = name.field();
  // The flexible gap takes up the spare height and holds the buttons at the bottom. Padding, lines
  // and spacing need 422 of the card's 470, so it grows by 48.
  body.Child("OSPriceGap").Preferred(0, 10).Flexible(0, 1);
  Node ways = body.FlowRow("OSPriceButtons", 52, 20).Preferred(0, 52);
  k.Button(ways, "OSBackButton", "back", Tone::Secondary, {240, 50}).Calls(&os, "BackClick").Preferred(240, 50);
  k.Button(ways, "OSCreateButton", "os_designer.create", Tone::Good, {280, 50}).Calls(&os, "CreateClick").Preferred(280, 50);
}

// This panel has no buttons, since a running project cannot be changed from here. OpenOSApp fills
// in the project's name and shows the panel instead of the list.
void BuildDeveloping(Node panel, OS& os) {
  Node card = panel.Child("OSDevelopingCard").At({0.5f, 0.5f}, 0, 0, 860, 370).Image("ui/panel", palette::PanelAlt);
  Node body = card.FlowColumn("OSDevelopingBody", 10, {48, 48, 30, 30});
  Node top = body.Child("OSDevelopingEmblem").Preferred(0, 100);
  top.Child("Icon").At({0.5f, 0.5f}, 0, 0, 90, 90).Image("Icons/hourglass", palette::Accent).Passive();
  body.Key("OSDevelopingTitle", "os_designer.developing", style::Title.Size(28).Shrink(16)).Preferred(0, 44);
  os.DevelopmentNameText = body.Literal("DevelopmentNameText", "", style::Body.Size(30).Bold().Tint(palette::Accent).Shrink(16))
                               .Preferred(0, 48).Get<Text>();
  body.Key("OSDevelopingHint", "os_designer.developing_hint", style::Body.Size(20).Tint(palette::TextMuted).Shrink(12)).Preferred(0, 60);
}

void BuildClosed(Node area, OS& os) {
  // Filled with the panel colour over the whole area and hidden until OpenOSApp finds the office
  // not open. It is separate from the three panels, which keep their own state beneath it.
  Node closed = area.Child("OfficeClosedPanel").Stretch().Image("", palette::Panel).Active(false);
  os.OfficeClosedPanel = closed.object;
  Node card = closed.Child("OfficeClosedCard").At({0.5f, 0.5f}, 0, 0, 860, 330).Image("ui/panel", palette::PanelAlt);
  Node body = card.FlowColumn("OfficeClosedBody", 10, {48, 48, 30, 30});
  Node top = body.Child("OfficeClosedEmblem").Preferred(0, 100);
  top.Child("Icon").At({0.5f, 0.5f}, 0, 0, 90, 90).Image("Icons/office", palette::TextMuted).Passive();
  body.Key("OfficeClosedTitle", "os_designer.closed", style::Title.Size(28).Shrink(16)).Preferred(0, 44);
  body.Key("OfficeClosedHint", "os_designer.closed_hint", style::Body.Size(20).Tint(palette::TextMuted).Shrink(12)).Preferred(0, 60);
}

}  // namespace

// Objects whose field names the desktop bar or the research app already give theirs (the balance,
// the research points, the sounds and the common buttons) carry the app's prefix.
void BuildOSApp(Kit& k, cw::GameObject* body, OS& os) {
  Node area(body);
  // The component keeps the whole app panel and not just its body, because that is what
  // CreateClick closes.
  os.OSPanel = body->parent();
  for (int i = 0; i < 3; ++i) {
    // The list is active from the start, so the window has one visible panel even before OpenOSApp
    // has chosen.
    Node panel = area.Child("Panels" + std::to_string(i)).Stretch().Active(i == 0);
    os.Panels[static_cast<size_t>(i)] = panel.object;
    if (i == 0) BuildList(k, panel, os);
    else if (i == 1) BuildPriceAndName(k, panel, os);
    else BuildDeveloping(panel, os);
  }
  // Made after the three panels so that it lies over whichever of them is active.
  BuildClosed(area, os);
  os.ClickSound = k.Sound(body, "OSClickSound", "Sounds/click");
  os.ErrorSound = k.Sound(body, "OSErrorSound", "Sounds/error");
}
