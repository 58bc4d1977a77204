// The research app's window: a tab per office kind and one for special research, each with its
// rows of technologies; the special tab also holds the transfer of office points.
#include "technology/LearningPanels.h"

#include "platform/ui/Kit.h"
#include "store/TextLanguage.h"
#include "technology/Learning.h"

namespace technology {

using namespace cw::ui;

namespace {

// Width, then height. Two cells and one gap come to 2 * 596 + 14 = 1206 across a tab; four laptop
// cells come to 4 * 296 + 3 * 14 = 1226.
constexpr Vec2 kRowCell{596, 50};
constexpr Vec2 kLaptopCell{296, 54};
constexpr Vec2 kSpacing{14, 6};
constexpr Color kHighlight = palette::Accent;

// The field names of each kind's row texts: value, level and price arrays.
struct RowNames {
  // The first three are stems of node names: TechnologyRow appends the row number, so
  // GpuTechnologiesLevels in row 2 becomes GpuTechnologiesLevels2. The last is the method
  // BuildKindTab binds to the row's button.
  const char *values, *levels, *prices, *upgrade;
};
// Indexed by office kind, so the order has to match Learning::OfficeKeys and Learning::Stems.
// BuildKindTab picks the entry of its own tab; LaptopRow reads entry 7 directly.
constexpr std::array<RowNames, 8> kRowNames{{
    {"ProcessorTechologiesValues", "ProcessorTechnologiesLevels", "ProcessorTechologiesPrices", "UpgradeProcessorTechnology"},
    {"GpuTechologiesValues", "GpuTechnologiesLevels", "GpuTechologiesPrices", "UpgradeGpuTechnology"},
    {"MotherboardTechologiesValues", "MotherboardTechnologiesLevels", "MotherboardTechologiesPrices",
     "UpgradeMotherboardTechnology"},
    {"RAMTechologiesValues", "RAMTechnologiesLevels", "RAMTechologiesPrices", "UpgradeRAMTechnology"},
    {"PowerSupplyTechologiesValues", "PowerSupplyTechnologiesLevels", "PowerSupplyTechologiesPrices",
     "UpgradePowerSupplyTechnology"},
    {"DiskTechnologiesValues", "DiskTechnologiesLevels", "DiskTechnologiesPrices", "UpgradeDiskTechnology"},
    {"", "", "", ""},
    {"LaptopTechnologiesValues", "LaptopTechnologiesLevels", "LaptopTechnologiesPrices", "UpgradeLaptopTechnology"},
}};

// The handles a finished row gives back. The caller keeps the three texts, which start empty, and
// must bind the button, which comes back without a target.
struct RowParts {
  Node row;
  Text *value, *level, *price;
  ButtonNode button;
};

// A tab's or a source's caption: an office kind's name, capitalised as a title.
void KindCaption(Node button, int kind, const TextStyle& style) {
  // The kind indexes the key table without a check, so it must be a valid tab number. The text
  // goes in by key, not as literal words, and shrinks or spaces as the given style says.
  Kit::Label(button, "Label", Learning::TabNameKeys[static_cast<size_t>(kind)], style, Case::Capitalised).Stretch(3).Passive();
}

// A small research-point emblem, centred in a slot of the row.
void PointsIcon(Node line, float height) {
  // The slot takes part in the line's layout and follows its height, while the icon inside is
  // anchored at the middle with a fixed size of 20 by 20. The emblem therefore looks the same in
  // lines of 26, 40 or 46.
  Node slot = line.Child("PointsIcon").Preferred(22, height).Passive();
  slot.Child("Icon").At({0.5f, 0.5f}, 0, 0, 20, 20).Image("Icons/bulb", palette::Accent).Passive();
}

// One technology row: its value, the level it reaches, the price in points and the button that
// buys it. A wide row holds them on one line; a narrow (laptop) row puts the value above the rest.
RowParts TechnologyRow(Node parent, const std::string& name, const std::string& suffix, const RowNames& n,
                       bool narrow = false) {
  Node row = parent.Child(name).Image("ui/panel-small", palette::PanelAlt);
  // The button needs some node to start from, so it borrows the row itself until the real button
  // is assigned near the end.
  RowParts p{row, nullptr, nullptr, nullptr, {Node(row), Node(row)}};
  Node body = row.FlowColumn("Body", 0, {10, 6, 2, 2});
  // The body's padding takes 2 + 2 of the height. A wide cell of 50 leaves exactly 46 for its
  // line; a laptop cell of 54 leaves 50, enough for the 22 of the value and the 26 of the line
  // below it.
  const float h = narrow ? 26 : 46;
  const TextStyle valueStyle = style::Body.Size(narrow ? 16 : 18).Align(TextAlign::MiddleLeft).Shrink(10);
  // For a narrow row this is only a starting value: the real line is made after the value text,
  // because the order of creation is the order in the column.
  Node line = narrow ? body : body.FlowRow("Line", h, 8).Preferred(0, h);
  if (narrow) {
    p.value = body.Literal(n.values + suffix, "", valueStyle).Preferred(0, 22).Get<Text>();
    line = body.FlowRow("Line", h, 6).Preferred(0, h);
  } else {
    // The value takes the spare width, which pushes level, price and button to the right edge, so
    // they line up from row to row.
    p.value = line.Literal(n.values + suffix, "", valueStyle).Preferred(10, h).Flexible(1, 0).Get<Text>();
  }
  // In a narrow row the value is not on this line, so an empty stretching gap does the pushing
  // instead.
  if (narrow) line.Child("Gap").Preferred(0, h).Flexible(1, 0);
  p.level = line.Literal(n.levels + suffix, "", style::Muted.Size(16).Shrink(10)).Preferred(narrow ? 70 : 90, h).Get<Text>();
  PointsIcon(line, h);
  p.price = line.Literal(n.prices + suffix, "", style::Body.Size(17).Bold().Align(TextAlign::MiddleLeft).Shrink(10))
                .Preferred(narrow ? 40 : 56, h).Get<Text>();
  // The button is left unbound because the targets differ: Learning with a row number for office
  // and special rows, the row's own TechnologyItem for laptops.
  p.button = line.Button(name + "Button", "research_buy",
                         ButtonLook{}.Fill(palette::Good).Label(style::Light.Size(15).Shrink(10)));
  p.button.Preferred(narrow ? 84 : 110, narrow ? 24 : 36);
  return p;
}

// Rows filled from the top, `columns` to a line.
Node RowGrid(Node parent, const std::string& name, Vec2 cell, int columns) {
  Node list = parent.Grid(name, cell, kSpacing, columns);
  // Keeps the block of cells at the top and centred sideways when the tab is wider than the cells
  // need.
  list.Get<GridLayoutGroup>()->childAlignment = TextAlign::UpperCenter;
  return list;
}

// The laptop row template: one row with its TechnologyItem, its button calling Click().
cw::GameObject* LaptopRow(cw::Scene& /*the template type's scene, not needed here*/, cw::GameObject* parent) {
  Node p(parent);
  // The number is the count of children already there, so it must be taken before TechnologyRow
  // adds one. The first row under an empty parent gets 0, the next 1.
  const int i = static_cast<int>(parent->Children().size());
  RowParts r = TechnologyRow(p, "TechnologyItem" + std::to_string(i), std::to_string(i), kRowNames[7], true);
  // The item sits on the row's own object and takes the value text as its Title. The template
  // fills in no figures; it only hands the item the texts to write to.
  auto* item = r.row.Add<TechnologyItem>();
  item->Title = r.value;
  item->Level = r.level;
  item->Price = r.price;
  r.button.Calls(item, "Click");
  return r.row.object;
}

// Makes one row per entry of Learning::Stems(kind). The entry's position is also the suffix of the
// node names, the argument of the upgrade call and the index in the three text lists, so these
// must stay in step.
void BuildKindTab(Node tab, Learning& l, int kind) {
  const auto at = static_cast<size_t>(kind);
  Node list = RowGrid(tab, "Rows", kRowCell, 2);
  TechnologyRowTexts& texts = l.Rows[at];
  // The rows below are appended, so the lists are emptied first; otherwise a second build would
  // leave the texts of the earlier window in front of the new ones.
  texts = {};
  for (size_t i = 0; i < Learning::Stems(kind).size(); ++i) {
    const std::string n = std::to_string(i);
    RowParts r = TechnologyRow(list, std::string(Learning::OfficeKeys[at]) + "TechnologyRow" + n, n, kRowNames[at]);
    r.button.Calls(&l, kRowNames[at].upgrade, {static_cast<int>(i)});
    texts.values.emplace_back(r.value);
    texts.levels.emplace_back(r.level);
    texts.prices.emplace_back(r.price);
  }
}

// Fills the special tab from top to bottom: the special technologies, then the transfer box. The
// texts, highlights and input field it creates are stored in `l`, whose methods the buttons call.
void BuildSpecialTab(Kit& k, Node tab, Learning& l) {
  Node col = tab.FlowColumn("SpecialBody", 14);
  // The band has a fixed height of 2 * 50 + 6 = 106, which is two lines of two rows. More than
  // four special technologies would need a taller band.
  Node rows = RowGrid(col.Child("SpecialRowsBand").Preferred(0, 2 * kRowCell.y + kSpacing.y), "SpecialRows", kRowCell, 2);
  constexpr RowNames special{"SpecialTechnologyValues", "SpecialTechnologyLevels", "SpecialTechnologyPrices", ""};
  for (int i = 0; i < Learning::kSpecials; ++i) {
    const auto at = static_cast<size_t>(i);
    const std::string n = std::to_string(i);
    RowParts r = TechnologyRow(rows, "SpecialTechnologyRow" + n, n, special);
    r.button.Calls(&l, "UpgradeSpecialTechnology", {i});
    l.SpecialTechnologyValues[at] = r.value;
    l.SpecialTechnologyLevels[at] = r.level;
    l.SpecialTechnologyPrices[at] = r.price;
  }

  // The transfer: a source office, the amount, and the special points before and after.
  Node box = col.Child("PaymentPanel").Preferred(0, 330).Image("ui/panel-small", palette::PanelAlt);
  // The content needs 36 + 44 + 40 + 56 + 40 = 216, four gaps of 12 and 32 of padding, 296 in all,
  // so it fits the panel's 330. Check this sum when adding a line.
  Node inner = box.FlowColumn("PaymentBody", 12, {24, 24, 16, 16});
  inner.Key("PaymentTitle", "transfer_title", style::Title.Size(26).Align(TextAlign::MiddleLeft)).Preferred(0, 36);
  Node sources = inner.FlowRow("PaymentOffices", 44, 8).Preferred(0, 44);
  for (int i = 0; i < 8; ++i) {
    const auto at = static_cast<size_t>(i);
    Node b = sources.Child(std::string("PaymentOffice") + Learning::OfficeKeys[at])
                 .Preferred(10, 44).Flexible(1, 0).Image("ui/panel-small", palette::Panel);
    b.Calls(&l, "SelectPaymentOffice", {i});
    // The highlight starts hidden, and its object is kept under the office's number, the same
    // number the click passes on.
    l.SpecialResearchPointsSelectedOfficeImages[at] =
        b.Child("SpecialResearchPointsSelectedOfficeImage" + std::to_string(i)).Stretch().Image("ui/panel-small", kHighlight).Active(false).Passive().object;
    KindCaption(b, i, style::Body.Size(18).Shrink(10).Spacing(0.9f));
  }
  Node source = inner.FlowRow("PaymentSourceLine", 40, 10).Preferred(0, 40);
  source.Key("PaymentSourceLabel", "transfer_source", style::Muted.Size(22)).Preferred(10, 40).Flexible(1, 0);
  l.PaymentSelectedOfficeResearchPointsText =
      source.Literal("PaymentSelectedOfficeResearchPointsText", "0", style::Body.Size(24).Bold().Align(TextAlign::MiddleRight))
          .Preferred(240, 40).Get<Text>();
  Node entry = inner.FlowRow("PaymentEntry", 56, 12).Preferred(0, 56);
  InputNode in = k.Input(entry, "PaymentInputField", "PaymentInputPlaceholder", "transfer_amount", {0, 56});
  in.Preferred(10, 56).Flexible(1, 0);
  in.field()->contentType = InputField::ContentType::IntegerNumber;
  // This bounds the length, not the value: -2147483648 and 99999999999 both have eleven
  // characters.
  in.field()->characterLimit = 11;
  in.Values(&l, "PaymentInputFieldValueChanged");
  l.PaymentInputField = in.field();
  k.Button(entry, "MaxPaymentButton", "transfer_max", Tone::Accent, {150, 52}).Calls(&l, "MaxPaymentClick").Preferred(150, 52);
  k.Button(entry, "ApplyPaymentButton", "transfer_apply", Tone::Good, {220, 52}).Calls(&l, "ApplyPayment").Preferred(220, 52);
  Node after = inner.FlowRow("PaymentAfterLine", 40, 10).Preferred(0, 40);
  after.Key("PaymentAfterLabel", "transfer_after", style::Muted.Size(22)).Preferred(10, 40).Flexible(1, 0);
  // The present total is aligned right and the new one left, so the two figures meet at the arrow
  // between them.
  l.SpecialResearchPointsText =
      after.Literal("SpecialResearchPointsText", "0", style::Body.Size(24).Align(TextAlign::MiddleRight)).Preferred(200, 40).Get<Text>();
  after.Literal("PaymentArrow", "→", style::Body.Size(24)).Preferred(40, 40);
  l.UpdatedSpecialResearchPointsText =
      after.Literal("UpdatedSpecialResearchPointsText", "0", style::Body.Size(24).Bold().Tint(palette::Good).Align(TextAlign::MiddleLeft))
          .Preferred(200, 40).Get<Text>();
}

}  // namespace

// Builds the tab buttons, the heading and the panels in that order and leaves pointers to them in
// `l`. The buttons call back into `l`, so it has to outlive the window. No tab is opened here:
// highlights and panels start inactive.
void BuildResearchApp(Kit& k, cw::GameObject* window, Learning& l) {
  Node area(window);
  Node body = area.FlowColumn("ResearchBody", 8, {30, 30, 10, 10});

  Node tabs = body.FlowRow("ResearchTabs", 48, 4).Preferred(0, 48);
  for (int i = 0; i < Learning::kTabs; ++i) {
    const auto at = static_cast<size_t>(i);
    Node b = tabs.Child(std::string("ResearchTab") + Learning::OfficeKeys[at])
                 .Preferred(10, 48).Flexible(1, 0).Image("ui/panel-small", palette::PanelAlt);
    // The method is named by a string, so renaming it in Learning means changing it here too. The
    // same holds for the other Calls and Values bindings.
    b.Calls(&l, "OpenResearch", {i});
    l.SelectedOfficeImages[at] =
        b.Child("SelectedOfficeImage" + std::to_string(i)).Stretch().Image("ui/panel-small", kHighlight).Active(false).Passive().object;
    KindCaption(b, i, style::Body.Size(15).Bold().Shrink(9).Spacing(0.9f));
  }

  Node head = body.FlowRow("ResearchHead", 40, 10).Preferred(0, 40);
  l.LabelText = head.Literal("LabelText", "", style::Title.Align(TextAlign::MiddleLeft)).Preferred(10, 40).Flexible(1, 0).Get<Text>();
  head.Key("ResearchPointsLabel", "research_points", style::Muted.Size(20).Align(TextAlign::MiddleRight)).Preferred(300, 40);
  PointsIcon(head, 40);
  l.ResearchPointsText =
      head.Literal("ResearchPointsText", "0", style::Body.Size(28).Bold().Align(TextAlign::MiddleLeft)).Preferred(140, 40).Get<Text>();

  // Takes the height left under the tabs and the heading. The panels made below stretch over this
  // same area, so they overlap unless just one is active.
  Node panels = body.Child("ResearchPanels").Preferred(0, 10).Flexible(0, 1);
  for (int i = 0; i < Learning::kTabs; ++i) {
    const auto at = static_cast<size_t>(i);
    Node tab = panels.Child("ResearchObject" + std::to_string(i)).Stretch().Active(false);
    l.ResearchObjects[at] = tab.object;
    if (i == Learning::kOSTab) {
      tab.Key("OSResearchHint", "research_os_hint", style::Body.Size(26).Tint(palette::TextMuted)).At({0.5f, 0.6f}, 0, 0, 1200, 120);
    } else if (i == Learning::kSpecialTab) {
      BuildSpecialTab(k, tab, l);
    } else if (i == 7) {
      // No laptop rows are made here. Learning gets the empty grid and the LaptopRow function,
      // which adds one row to the grid per call.
      l.LaptopParent = RowGrid(tab, "LaptopParent", kLaptopCell, 4).object;
      l.TechnologyItemTemplate = LaptopRow;
    } else {
      // A tab that gets this far needs an entry in kRowNames, so its number must be below 8.
      BuildKindTab(tab, l, i);
    }
  }
  l.UpgradeSound = k.Sound(window, "UpgradeSound", "Sounds/upgrade");
}

}  // namespace technology
