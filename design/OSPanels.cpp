// The operating-system designer's window. The parameter list: the system's points, the balance
// and the office's research points, each with what the pending steps change; then the ten
// parameters in two columns, each with its level, the money and the points of its next step and
// the raise button with its count of pending steps. The price and name panel: the recommended
// price, the price field between its step buttons, the name field, back and create.
#include "design/OSPanels.h"

#include "design/OS.h"
#include "rewards/PanelFlow.h"

using namespace cw::ui;

namespace {

constexpr Vec2 kRowCell{880, 104};
constexpr Vec2 kRowSpacing{28, 12};
// The price field's step buttons, in dollars.
constexpr std::array<int, 4> kPriceSteps{-10, -1, 1, 10};

std::string Signed(int v) { return v > 0 ? "+" + std::to_string(v) : std::to_string(v); }

// A slot of the row holding a small emblem in its middle.
void Emblem(Node line, const std::string& name, const std::string& icon, Color color, float size, float height) {
  Node slot = line.Child(name).Preferred(size + 4, height).Passive();
  slot.Child("Icon").At({0.5f, 0.5f}, 0, 0, size, size).Image(icon, color).Passive();
}

// One total: its caption above the value and, beside it, what the pending steps change.
void Total(Node totals, const std::string& name, const std::string& key, const std::string& icon, Color change,
           cw::Handle<Text>& value, cw::Handle<Text>& pending, const std::string& valueName, const std::string& pendingName) {
  Node box = totals.Child(name).Preferred(10, 96).Flexible(1, 0).Image("ui/panel-small", palette::PanelAlt);
  Node col = box.Column("Body", 0, {20, 20, 8, 8});
  col.Key("Caption", key, style::Muted.Size(20)).Preferred(0, 30);
  Node line = col.Row("Line", 48, 10).Preferred(0, 48);
  Emblem(line, "Emblem", icon, palette::Accent, 30, 48);
  value = line.Literal(valueName, "0", style::Body.Size(30).Bold().Align(TextAlign::MiddleLeft).Shrink(16))
              .Preferred(10, 48).Flexible(1, 0).Get<Text>();
  pending = line.Literal(pendingName, "", style::Body.Size(26).Bold().Tint(change).Align(TextAlign::MiddleRight).Shrink(14))
                .Preferred(200, 48).Get<Text>();
}

void ParameterRow(Node grid, OS& os, int id) {
  const auto i = static_cast<size_t>(id);
  const std::string n = std::to_string(id);
  Node row = grid.Child("OSParameter" + n).Image("ui/panel-small", palette::PanelAlt);
  Node line = row.Row("Line", kRowCell.y, 12);
  line.Inset(0, 0, 0, 0);
  line.Get<HorizontalLayoutGroup>()->padding = {22, 16, 8, 8};
  Node names = line.Column("Names", 2).Preferred(10, 84).Flexible(1, 0);
  names.Key("OSParameterName" + n, "os_param." + n, style::Body.Size(25).Bold().Align(TextAlign::MiddleLeft).Shrink(14))
      .Preferred(0, 42);
  os.LevelTexts[i] = names.Literal("LevelTexts" + n, "", style::Muted.Size(21).Shrink(12)).Preferred(0, 36).Get<Text>();
  Emblem(line, "MoneyEmblem", "Icons/coin", palette::Warning, 26, 84);
  os.PriceTexts[i] = line.Literal("PriceTexts" + n, "", style::Body.Size(23).Bold().Align(TextAlign::MiddleLeft).Shrink(13))
                         .Preferred(180, 84).Get<Text>();
  Emblem(line, "PointsEmblem", "Icons/bulb", palette::Accent, 26, 84);
  os.ResearchPriceTexts[i] = line.Literal("ResearchPriceTexts" + n, "", style::Body.Size(23).Bold().Align(TextAlign::MiddleLeft).Shrink(13))
                                 .Preferred(72, 84).Get<Text>();
  Node raise = line.Child("OSUpgradeButton" + n).Preferred(84, 72).Image("ui/panel-small", palette::Good).Calls(&os, "UpgradeClick", {id});
  raise.Child("Icon").At({0.5f, 0.5f}, 0, 0, 44, 44).Image("Icons/upgrade", palette::TextLight).Passive();
  // The count of pending steps on the button's corner.
  Node ping = raise.Child("UpgradePings" + n).At({1, 1}, 12, 12, 38, 38).Pivot({1, 1}).Image("ui/circle", palette::Bad).Passive().Active(false);
  os.UpgradePings[i] = ping.object;
  os.UpgradePingTexts[i] = ping.Literal("UpgradePingTexts" + n, "0", TextStyle{19, palette::TextLight}.Bold().Shrink(11)).Stretch().Passive().Get<Text>();
}

void BuildList(Kit& k, Node panel, OS& os) {
  Node body = panel.Column("OSListBody", 16, {40, 40, 22, 22});
  body.Key("OSHint", "os_designer.hint", style::Muted.Size(21).Align(TextAlign::MiddleCenter).Shrink(13)).Preferred(0, 34);
  Node totals = body.Row("OSTotals", 96, 24).Preferred(0, 96);
  Total(totals, "OSPointsTotal", "os_designer.points", "Icons/os", palette::Good, os.OSPointsText, os.OSPointsAddText, "OSPointsText",
        "OSPointsAddText");
  Total(totals, "BalanceTotal", "os_designer.balance", "Icons/coin", palette::Bad, os.BalanceText, os.BalanceRemoveText, "OSBalanceText",
        "BalanceRemoveText");
  Total(totals, "ResearchPointsTotal", "research_points", "Icons/bulb", palette::Bad, os.ResearchPointsText, os.ResearchPointsRemoveText,
        "OSResearchPointsText", "ResearchPointsRemoveText");
  const float rows = (OS::kParameters + 1) / 2;
  Node band = body.Child("OSParametersBand").Preferred(0, rows * kRowCell.y + (rows - 1) * kRowSpacing.y);
  Node grid = band.Grid("OSParameters", kRowCell, kRowSpacing, 2);
  for (int id = 0; id < OS::kParameters; ++id) ParameterRow(grid, os, id);
  Node ways = body.Row("OSListButtons", 64, 24).Preferred(0, 64);
  k.Button(ways, "OSCancelButton", "os_designer.cancel", Tone::Secondary, {300, 60}).Calls(&os, "CancelClick").Preferred(300, 60);
  k.Button(ways, "OSContinueButton", "os_designer.continue", Tone::Accent, {340, 60}).Calls(&os, "ContinueClick").Preferred(340, 60);
}

void BuildPriceAndName(Kit& k, Node panel, OS& os) {
  Node card = panel.Child("OSPriceCard").At({0.5f, 0.5f}, 0, 0, 980, 660).Image("ui/panel", palette::PanelAlt);
  Node body = card.Column("OSPriceBody", 14, {56, 56, 36, 36});
  body.Key("OSPriceTitle", "os_designer.price_title", style::Title).Preferred(0, 52);
  os.RecommendedPriceText = body.Literal("RecommendedPriceText", "", style::Body.Size(26).Tint(palette::Good).Bold().Shrink(14))
                                .Preferred(0, 44).Get<Text>();
  body.Key("OSPriceCaption", "os_designer.price", style::Muted.Size(22).Align(TextAlign::MiddleCenter)).Preferred(0, 32);
  Node priceLine = body.Row("OSPriceLine", 64, 12).Preferred(0, 64);
  const auto step = [&](int add) {
    const std::string name = "OSPriceButton" + std::string(add < 0 ? "Minus" : "Plus") + std::to_string(add < 0 ? -add : add);
    ButtonNode b = priceLine.Button(name, "", ButtonLook{}.Fill(palette::TitleBar));
    b.Preferred(92, 60).Calls(&os, "OnPriceButtonClick", {add});
    b.Literal(name + "Text", Signed(add), style::Light.Size(24)).Stretch().Passive();
  };
  step(kPriceSteps[0]);
  step(kPriceSteps[1]);
  InputNode price = k.Input(priceLine, "OSPriceInput", "OSPricePlaceholder", "os_designer.price", {220, 60});
  price.Preferred(220, 60);
  price.field()->contentType = InputField::ContentType::IntegerNumber;
  price.field()->characterLimit = 4;
  price.Values(&os, "OnPriceInputValueChanged");
  os.OSPriceInput = price.field();
  priceLine.Literal("OSPriceUnit", "$", style::Body.Size(30).Bold()).Preferred(30, 60);
  step(kPriceSteps[2]);
  step(kPriceSteps[3]);
  body.Key("OSNameCaption", "os_designer.name", style::Muted.Size(22).Align(TextAlign::MiddleCenter)).Preferred(0, 32);
  Node nameLine = body.Row("OSNameLine", 64).Preferred(0, 64);
  InputNode name = k.Input(nameLine, "OSNameInput", "OSNamePlaceholder", "os_designer.name_hint", {620, 60});
  name.Preferred(620, 60);
  name.field()->characterLimit = 24;
  os.OSNameInput = name.field();
  body.Child("OSPriceGap").Preferred(0, 10).Flexible(0, 1);
  Node ways = body.Row("OSPriceButtons", 64, 24).Preferred(0, 64);
  k.Button(ways, "OSBackButton", "back", Tone::Secondary, {280, 60}).Calls(&os, "BackClick").Preferred(280, 60);
  k.Button(ways, "OSCreateButton", "os_designer.create", Tone::Good, {340, 60}).Calls(&os, "CreateClick").Preferred(340, 60);
}

void BuildDeveloping(Node panel, OS& os) {
  Node card = panel.Child("OSDevelopingCard").At({0.5f, 0.5f}, 0, 0, 980, 460).Image("ui/panel", palette::PanelAlt);
  Node body = card.Column("OSDevelopingBody", 14, {56, 56, 36, 36});
  Node top = body.Child("OSDevelopingEmblem").Preferred(0, 120);
  top.Child("Icon").At({0.5f, 0.5f}, 0, 0, 110, 110).Image("Icons/hourglass", palette::Accent).Passive();
  body.Key("OSDevelopingTitle", "os_designer.developing", style::Title).Preferred(0, 52);
  os.DevelopmentNameText = body.Literal("DevelopmentNameText", "", style::Body.Size(30).Bold().Tint(palette::Accent).Shrink(16))
                               .Preferred(0, 48).Get<Text>();
  body.Key("OSDevelopingHint", "os_designer.developing_hint", style::Body.Size(23).Tint(palette::TextMuted).Shrink(13)).Preferred(0, 80);
}

void BuildClosed(Node area, OS& os) {
  Node closed = area.Child("OfficeClosedPanel").Stretch().Image("", palette::Panel).Active(false);
  os.OfficeClosedPanel = closed.object;
  Node card = closed.Child("OfficeClosedCard").At({0.5f, 0.5f}, 0, 0, 980, 380).Image("ui/panel", palette::PanelAlt);
  Node body = card.Column("OfficeClosedBody", 14, {56, 56, 36, 36});
  Node top = body.Child("OfficeClosedEmblem").Preferred(0, 120);
  top.Child("Icon").At({0.5f, 0.5f}, 0, 0, 110, 110).Image("Icons/office", palette::TextMuted).Passive();
  body.Key("OfficeClosedTitle", "os_designer.closed", style::Title.Shrink(16)).Preferred(0, 52);
  body.Key("OfficeClosedHint", "os_designer.closed_hint", style::Body.Size(23).Tint(palette::TextMuted).Shrink(13)).Preferred(0, 80);
}

}  // namespace

// Objects whose field names the desktop bar or the research app already give theirs (the balance,
// the research points, the sounds and the common buttons) carry the app's prefix.
void BuildOSApp(Kit& k, cw::GameObject* body, OS& os) {
  Node area(body);
  os.OSPanel = body->parent();
  for (int i = 0; i < 3; ++i) {
    Node panel = area.Child("Panels" + std::to_string(i)).Stretch().Active(i == 0);
    os.Panels[static_cast<size_t>(i)] = panel.object;
    if (i == 0) BuildList(k, panel, os);
    else if (i == 1) BuildPriceAndName(k, panel, os);
    else BuildDeveloping(panel, os);
  }
  BuildClosed(area, os);
  os.ClickSound = k.Sound(body, "OSClickSound", "Sounds/click");
  os.ErrorSound = k.Sound(body, "OSErrorSound", "Sounds/error");
  rewards::FlowLayouts(body);
}
