// The laptop wizard: the name, six pages of characteristics and looks beside the drawn laptop with
// its five views and zoom, the components page with its supplier and product choices, the price
// and the start of development.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "design/Creation.h"
#include "design/CreationPanels.h"
#include "design/DragScript.h"
#include "design/laptop/LaptopDrawing.h"
#include "design/laptop/LaptopPanels.h"
#include "design/MainSceneUIAnimations.h"
#include "design/studio/WizardParts.h"
#include "design/studio/CreationLookPanels.h"
#include "store/Keys.h"
#include "store/TextLanguage.h"
#include "store/Utf8.h"

namespace design {

using namespace cw::ui;
using namespace parts;

namespace {

constexpr float kRowH = 52;
// How far the lid's texts go up or down from the cover's middle: a 60-high text within its 400.
constexpr float kLidTextBound = 170;
// The cover's half width and height: the logo stays on it.
constexpr float kLidHalfW = 330, kLidHalfH = 200;
constexpr TextStyle kSmall{17, palette::TextMuted, TextAlign::MiddleLeft, false, 11};

// The pages of characteristics and looks: a step row per id, or one of the selector rows.
enum Row : int { kTech = 100, kRes, kRefresh, kTouch, kRam, kSpecial, kSections, kBattery };
const std::vector<std::vector<int>>& Pages() {
  static const std::vector<std::vector<int>> pages{
      {0, 1, 2, 3, 4, 7},        {kTech, kRes, kRefresh, kTouch, 8}, {23, 24, 25, 26, 28, 29},
      {kBattery, 15, kRam, kSpecial}, {5, 6, 9, 10, 11, 12},           {13, 30, 31, kSections}};
  return pages;
}

template <class List, class Item>
void Put(List& list, size_t i, Item* item) {
  if (list.size() <= i) list.resize(i + 1);
  list[i] = item;
}

Node RowTitle(Node row, const std::string& name, float width = 10) {
  Node t = row.Literal(name, "", kRowTitle).Size(width, kRowH).Preferred(width, kRowH);
  if (width <= 10) t.Flexible(1, 0);
  return t;
}

void StepRow(Node page, Creation& c, int id, std::vector<cw::Handle<Text>>& titles) {
  const std::string n = std::to_string(id);
  Node row = Line(page, "LaptopParameter" + n, kRowH, 10);
  titles[static_cast<size_t>(id)] = RowTitle(row, "LaptopParameterTitle" + n).Get<Text>();
  Image* down = StepButton(row, "LaptopDownButtons" + n, "Icons/arrow-left", c, "DownLaptopCreation", id, c.EnabledColor);
  Text* value = row.Literal("LaptopTexts" + n, "", kValue).Size(180, kRowH).Preferred(180, kRowH).Get<Text>();
  Image* up = StepButton(row, "LaptopUpButtons" + n, "Icons/arrow-right", c, "UpLaptopCreation", id, c.EnabledColor);
  Put(c.laptop.LaptopTexts, static_cast<size_t>(id), value);
  Put(c.laptop.LaptopUpButtons, static_cast<size_t>(id), up);
  Put(c.laptop.LaptopDownButtons, static_cast<size_t>(id), down);
}

// A chosen-level button: the studio sets its alpha (0 not researched, faint available, strong chosen).
Image* Choice(Node row, const std::string& name, const std::string& label, float width, Creation& c, const char* op, int id,
              std::vector<cw::Handle<Text>>* labels, const char* key = nullptr) {
  Node b = row.Child(name).Size(width, 40).Preferred(width, 40).Image("Laptop/selector", {1, 1, 1, 0}).Button();
  b.Get<Image>()->sliced = false;
  const TextStyle style = TextStyle{}.Size(17).Bold().Shrink(10).NoWrap();
  Text* t = (key ? Kit::Label(b, name + "Label", key, style, Case::Capitalised) : b.Literal(name + "Label", label, style)).Stretch(2).Passive().Get<Text>();
  if (labels) labels->push_back(t);
  b.Calls(&c, op, {id});
  return b.Get<Image>();
}

struct Built {
  std::vector<cw::Handle<Text>> titles = std::vector<cw::Handle<Text>>(32);
  // Selector labels with the characteristic and level they name.
  struct Label {
    cw::Handle<Text> text;
    int id, level;
  };
  std::vector<Label> labels;
};

void SelectorRow(Node page, Creation& c, int id, const char* op, int levels, float width, Creation::ImageList& list, Built& b) {
  const std::string n = std::to_string(id);
  Node row = Line(page, "LaptopParameter" + n, kRowH, 6);
  b.titles[static_cast<size_t>(id)] = RowTitle(row, "LaptopParameterTitle" + n, 200).Get<Text>();
  for (int L = 0; L < levels; ++L) {
    std::vector<cw::Handle<Text>> one;
    const std::string stem = id == 18 ? "LaptopScreenRefreshrate" : std::string(op).substr(6);
    list.push_back(Choice(row, stem + "Buttons" + std::to_string(L), "", width, c, op, L, &one));
    b.labels.push_back({one[0], id, L});
  }
}

void ComponentRow(Kit& k, Node parent, Creation& c, int r) {
  const std::string n = std::to_string(r);
  Node box = parent.Child("LaptopComponentRow" + n).Size(0, 176).Preferred(0, 176).Image("ui/panel-small", palette::PanelAlt);
  Node col = box.Column("LaptopComponentColumn" + n, 2, {12, 12, 6, 6});
  // The kind and its supplier.
  Node top = Line(col, "LaptopComponentLine" + n, 48, 8);
  k.Label(top, "LaptopComponentKind" + n, "laptop_slot_" + n, kRowTitle.Bold(), Case::Capitalised).Size(10, 48).Preferred(10, 48).Flexible(1, 0);
  if (r == 3) {
    for (int t = 0; t < 3; ++t) {
      Image* tab = Choice(top, "LaptopDiskImages" + std::to_string(t), std::to_string(t + 1), 40, c, "SelectLaptopDisk", t, nullptr);
      c.laptop.LaptopDiskImages.push_back(tab);
    }
  }
  Image* cdown = StepButton(top, "LaptopComponentCompanyDown" + n, "Icons/arrow-left", c, "DownLaptopComponentCompany", r, c.EnabledColor);
  Put(c.laptop.LaptopComponentCompanyTexts, static_cast<size_t>(r),
      top.Literal("LaptopComponentCompanyTexts" + n, "", kValue.Size(19)).Size(170, 48).Preferred(170, 48).Get<Text>());
  Image* cup = StepButton(top, "LaptopComponentCompanyUp" + n, "Icons/arrow-right", c, "UpLaptopComponentCompany", r, c.EnabledColor);
  if (r == 4) {
    c.laptop.LaptopOSCompanyButtons.push_back(cdown);
    c.laptop.LaptopOSCompanyButtons.push_back(cup);
  }
  // The product.
  Node product = Line(col, "LaptopComponentProductLine" + n, 48, 8);
  Put(c.laptop.LaptopComponentsDownButtons, static_cast<size_t>(r), StepButton(product, "LaptopComponentsDownButtons" + n, "Icons/arrow-left", c,
                                                                     "DownLaptopComponent", r, c.EnabledColor));
  Put(c.laptop.LaptopComponentTexts, static_cast<size_t>(r),
      product.Literal("LaptopComponentTexts" + n, "", kValue.Size(20)).Size(10, 48).Preferred(10, 48).Flexible(1, 0).Get<Text>());
  Put(c.laptop.LaptopComponentsUpButtons, static_cast<size_t>(r), StepButton(product, "LaptopComponentsUpButtons" + n, "Icons/arrow-right", c,
                                                                   "UpLaptopComponent", r, c.EnabledColor));
  Put(c.laptop.LaptopComponentDescriptions, static_cast<size_t>(r),
      col.Literal("LaptopComponentDescriptions" + n, "", kSmall.Shrink(9)).Size(0, 40).Preferred(0, 40).Get<Text>());
  Node figures = Line(col, "LaptopComponentFigures" + n, 26, 14);
  Put(c.laptop.LaptopComponentPrices, static_cast<size_t>(r),
      figures.Literal("LaptopComponentPrices" + n, "", kFigure.Bold()).Size(110, 26).Preferred(110, 26).Get<Text>());
  Put(c.laptop.LaptopComponentEnergyConsumptions, static_cast<size_t>(r),
      figures.Literal("LaptopComponentEnergyConsumptions" + n, "", kFigure).Size(90, 26).Preferred(90, 26).Get<Text>());
  Put(c.laptop.LaptopComponentHeatReleases, static_cast<size_t>(r),
      figures.Literal("LaptopComponentHeatReleases" + n, "", kFigure).Size(90, 26).Preferred(90, 26).Get<Text>());
  // The two-part cost bar: the first half of the benchmark, then the second.
  for (int part = 1; part <= 2; ++part) {
    Node track = figures.Child("ComponentProgressTrack" + std::to_string(part) + "_" + n).Size(10, 12).Preferred(10, 12).Flexible(1, 0)
                     .Image("ui/panel-small", palette::PanelDark);
    Node fill = track.Child("ComponentProgressBars" + std::to_string(part) + "_" + n).Stretch().Image("ui/panel-small",
                                                                                                   part == 1 ? palette::Good : palette::Warning);
    Image* img = fill.Get<Image>();
    img->filled = true;
    img->fillMethod = FillMethod::Horizontal;
    Put(part == 1 ? c.laptop.ComponentProgressBars1 : c.laptop.ComponentProgressBars2, static_cast<size_t>(r), img);
  }
}

}  // namespace

// The look the studio's laptop has now.
LaptopLook StudioLaptopLook(const Creation& c) {
  LaptopLook l;
  for (size_t i = 0; i < l.levels.size() && i < c.laptop.LaptopValues.size(); ++i) l.levels[i] = c.laptop.LaptopValues[i];
  l.colors = c.look.LaptopColors;
  l.name = c.laptop.LaptopName.empty() ? "Laptop" : c.laptop.LaptopName;
  l.company = c.store ? c.store->Get(keys::CompanyName, "None") : "";
  l.sections = c.look.LaptopSections;
  l.cameraX = c.look.LaptopCameraX;
  l.logoColor = c.look.LogoColors[6];
  l.logoPosition = c.look.LogoPositions[6];
  l.logoSide = CreationLook::LogoSide(std::clamp(c.look.laptopLogoSize, 1, 15));
  l.nameColor = c.look.LaptopNameColor;
  l.companyColor = c.look.LaptopCompanyNameColor;
  l.nameFontSize = c.look.FontSize;
  l.companyFontSize = c.look.CompanyNameFontSize;
  l.boxFontSize = c.look.BoxFontSize;
  l.nameY = c.look.LaptopNameYPosition;
  l.companyY = c.look.LaptopCompanyNameYPosition;
  return l;
}

namespace {

constexpr size_t kWizard = 6;  // the laptop wizard's index among the studio's canvases

// Page 0: the name, with the first page's quick-fill and template switches.
void NamePage(Kit& k, Node page, Creation& c, MainSceneUIAnimations& a) {
  Kit::Label(page, "LaptopNameTitle", "studio_name_title", style::Title.Size(28).Align(TextAlign::MiddleLeft), Case::Capitalised).Size(0, 50).Preferred(0, 50);
  InputNode in = k.Input(page, "LaptopNameInput", "LaptopNameInputPlaceholder", "studio_name_hint", {0, 56});
  in.Size(0, 56).Preferred(0, 56);
  in.field()->characterLimit = 24;
  a.NameInputs[kWizard] = in.field();
  c.laptop.LaptopNameInput = in.field();
  Node buttons = page.Row("LaptopNameButtons", 56, 14).Size(0, 56).Preferred(0, 56);
  k.Button(buttons, "LaptopApplyNameButton", "studio_apply_name", Tone::Accent, {220, 52})
      .Calls(&a, "ApplyLaptopName")
      .Calls(&c, "ConfirmLaptopName");
  for (auto [key, toggles, name] : {std::tuple{"studio_quick_fill", &c.design.MaxCharcateristicsToggles, "LaptopMaxCharcateristicsToggle"},
                                    std::tuple{"studio_use_template", &c.look.DesignTemplateToggles, "LaptopDesignTemplateToggle"}}) {
    ToggleNode t = k.Toggle(page, name, key, 560);
    t.Size(560, 40).Preferred(560, 40);
    (*toggles)[kWizard] = t.toggle();
  }
  Node mark = page.Key("LaptopNameAppliedText", "studio_name_applied", style::Body.Size(19).Tint(palette::Good).Align(TextAlign::MiddleLeft))
                  .Size(0, 54)
                  .Preferred(0, 54);
  mark.Active(false);
  a.NameAppliedTexts[kWizard] = mark.object;
}

// The memory amount's three choices.
void RamRow(Node page, Creation& c, Built& built) {
  Node row = Line(page, "LaptopParameter14", kRowH, 6);
  built.titles[14] = RowTitle(row, "LaptopParameterTitle14", 200).Get<Text>();
  for (int L = 0; L < 3; ++L) {
    std::vector<cw::Handle<Text>> one;
    c.laptop.LaptopRAMImages.push_back(Choice(row, "LaptopRAMImages" + std::to_string(L), "", 70, c, "SelectLaptopRAMAmount", L, &one));
    built.labels.push_back({one[0], 14, L});
  }
}

// The three special functions, each switched on and off; their titles are the characteristics'.
void SpecialRow(Node page, Creation& c, Built& built) {
  Node row = Line(page, "LaptopSpecialFunctions", kRowH, 6);
  for (int f = 0; f < 3; ++f) {
    std::vector<cw::Handle<Text>> one;
    c.laptop.LaptopSpecialFunctionButons.push_back(
        Choice(row, "LaptopSpecialFunctionButons" + std::to_string(f), "", 190, c, "LaptopSpecialFunction", f, &one));
    built.titles[static_cast<size_t>(20 + f)] = one[0];
  }
}

// The back cover's three section switches.
void SectionToggles(Kit& k, Node page, Creation& c) {
  static constexpr std::array<const char*, 3> keys{"laptop_section_logo", "laptop_section_company", "laptop_section_name"};
  for (int s = 0; s < 3; ++s) {
    ToggleNode t = k.Toggle(page, "DesignSectionToggles" + std::to_string(s), keys[static_cast<size_t>(s)], 420);
    t.Size(420, 40).Preferred(420, 40);
    t.toggle()->SetIsOn(true, false);
    t.toggle()->onValueChanged.AddListener([h = cw::Handle<Creation>(&c), s](bool) {
      if (h) h->OnLaptopDesignSectionChanged(s);
    });
    c.look.DesignSectionToggles.push_back(t.toggle());
  }
}

// The battery's step row with the button that takes it to the researched level.
void BatteryRows(Kit& k, Node page, Creation& c, Built& built) {
  StepRow(page, c, 27, built.titles);
  Node row = Line(page, "MaxLaptopBatteryRow", 44, 0);
  row.Child("MaxLaptopBatteryGap").Size(10, 44).Preferred(10, 44).Flexible(1, 0);
  k.Button(row, "MaxLaptopBatteryButton", "laptop_max_battery", Tone::Secondary, {300, 42}).Calls(&c, "MaxLaptopBattery");
}

// Pages 1 to 6: characteristics and looks, a row per entry of `Pages()`; the page of the lid's
// sections opens the look panel.
void CharacteristicsPage(Kit& k, Node page, Creation& c, const std::vector<int>& rows, Built& built) {
  Laptop& l = c.laptop;
  for (int id : rows) {
    switch (id) {
      case kTech: SelectorRow(page, c, 16, "SelectLaptopScreenTechnology", 5, 76, l.LaptopScreenTechnologyButtons, built); break;
      case kRes: SelectorRow(page, c, 17, "SelectLaptopScreenResolution", 6, 64, l.LaptopScreenResolutionButtons, built); break;
      case kRefresh: SelectorRow(page, c, 18, "SelectLaptopScreenRefreshRate", 8, 48, l.LaptopScreenRefreshrateButtons, built); break;
      case kTouch: {
        ToggleNode t = k.Toggle(page, "LaptopTouchScreenToggle", "touchscreen", 420, Case::Capitalised);
        t.Size(420, 44).Preferred(420, 44);
        t.Toggles(&c, "OnTouchScreenValueChaned");
        l.LaptopTouchScreenToggle = t.toggle();
        break;
      }
      case kRam: RamRow(page, c, built); break;
      case kSpecial: SpecialRow(page, c, built); break;
      case kSections: SectionToggles(k, page, c); break;
      case kBattery: BatteryRows(k, page, c, built); break;
      default: StepRow(page, c, id, built.titles); break;
    }
  }
  if (std::find(rows.begin(), rows.end(), static_cast<int>(kSections)) != rows.end())
    k.Button(page, "LaptopLookButton", "studio_look_open", Tone::Accent, {320, 50}).Calls(&c, "OpenLookPanel", {6});
}

// Page 7: the components, in three sections behind their tabs.
void ComponentsPage(Kit& k, Node page, Creation& c) {
  Node tabs = Line(page, "LaptopComponentTabs", 44, 10);
  static constexpr std::array<const char*, 3> keys{"laptop_components_main", "laptop_components_storage", "laptop_components_system"};
  for (int s = 0; s < 3; ++s)
    c.laptop.LaptopComponentSectionButtons.push_back(Choice(tabs, "LaptopComponentSectionButtons" + std::to_string(s), "", 200, c,
                                                            "SelectLaptopComponentSection", s, nullptr, keys[static_cast<size_t>(s)]));
  static const std::array<std::vector<int>, 3> rows{std::vector<int>{0, 1}, std::vector<int>{2, 3}, std::vector<int>{4}};
  for (int s = 0; s < 3; ++s) {
    Node section = page.Column("LaptopComponentSections" + std::to_string(s), 8);
    section.Size(0, 370).Preferred(0, 370);
    for (int r : rows[static_cast<size_t>(s)]) ComponentRow(k, section, c, r);
    c.laptop.LaptopComponentSections.push_back(section.object);
  }
}

// Page 8: the price.
void PricePage(Node page, Creation& c, MainSceneUIAnimations& a) {
  Kit::Label(page, "LaptopPriceTitle", "price", style::Title.Size(26).Align(TextAlign::MiddleLeft), Case::Capitalised).Size(0, 40).Preferred(0, 40);
  page.Key("LaptopPriceHint", "studio_price_hint", style::Muted.Size(18)).Size(0, 48).Preferred(0, 48);
  Slider* s = PriceSlider(page, "LaptopPriceSlider");
  c.laptop.LaptopPriceSlider = s;
  Node(s->gameObject()).Values(&c, "OnLaptopPriceChanged").Values(&a, "MovePriceSlider");
}

// Page 9: the summary, what still stands in the way, and the start.
void SummaryPage(Kit& k, Node page, Creation& c) {
  Laptop& l = c.laptop;
  Kit::Label(page, "LaptopSummaryTitle", "studio_summary", style::Title.Size(26).Align(TextAlign::MiddleLeft), Case::Capitalised).Size(0, 44).Preferred(0, 44);
  Node warn = Line(page, "LaptopIncompatibilities", 120, 10);
  Node ping = warn.Child("IncompatabilityPing").Size(40, 40).Preferred(40, 40).Image("Icons/warning", palette::Warning);
  l.IncompatabilityPing = ping.object;
  l.IncompatabilitiesText =
      warn.Literal("IncompatabilitiesText", "", kFigure.Tint(palette::Bad).Shrink(12)).Size(10, 120).Preferred(10, 120).Flexible(1, 0).Get<Text>();
  // The slots still without a part, named before Start refuses them.
  l.EmptySlotsText = page.Literal("EmptySlotsText", "", kFigure.Bold().Tint(palette::Bad).Shrink(12)).Size(0, 52).Preferred(0, 52).Get<Text>();
  l.LaptopNeededPointsText = page.Literal("LaptopNeededPointsText", "", kFigure.Bold().Tint(palette::AccentDark)).Size(0, 30).Preferred(0, 30).Get<Text>();
  Node foot = page.Row("LaptopStartRow", 60, 0).Size(0, 60).Preferred(0, 60);
  k.Button(foot, "LaptopStartDevelopmentButton", "studio_start_development", Tone::Good, {320, 56}).Calls(&c, "FinishLaptopCreation");
}

// The pages in their order, each hidden until the wizard shows it, with the look panel over them.
void BuildPages(Kit& k, Node pages, Creation& c, MainSceneUIAnimations& a, Built& built) {
  auto& list = a.CreationTransforms[kWizard];
  auto newPage = [&](int i) {
    Node p = pages.Child("LaptopCreationTransforms" + std::to_string(i)).Stretch();
    p.Vertical(8);
    p.Active(false);
    list.push_back(p.object);
    return p;
  };
  NamePage(k, newPage(0), c, a);
  const int rowPages = static_cast<int>(Pages().size());
  for (int i = 0; i < rowPages; ++i) CharacteristicsPage(k, newPage(i + 1), c, Pages()[static_cast<size_t>(i)], built);
  ComponentsPage(k, newPage(rowPages + 1), c);
  PricePage(newPage(rowPages + 2), c, a);
  SummaryPage(k, newPage(rowPages + 3), c);
  BuildLaptopLookPanel(k, pages, c.look);
  Node cover = pages.Child("LaptopCreationCharHider").Stretch(-8).Image("", palette::Panel).Passive();
  cover.Get<Image>()->color.a = 0;
  a.CreationCharHiders[kWizard] = cover.Get<Image>();
}

// The camera's drag handle, over the camera on the lid: it moves along the lid's top edge.
void AddCameraHandle(cw::GameObject* preview, Creation& c) {
  cw::GameObject* lid = preview->FindChild("LaptopFrontView/FrontCorpusImage");
  if (!lid) return;
  Node handle = Node(lid).Child("CameraHandle").At({0.5f, 0.5f}, 0, 171, 60, 30).Image("", {1, 1, 1, 0});
  auto* drag = handle.Add<DragScript>();
  drag->y = false;
  if (cw::GameObject* cam = lid->FindChild("CameraImage")) drag->moveChild = cam->GetComponent<RectTransform>();
  drag->onMoved = [h = cw::Handle<Creation>(&c)](cw::ui::Vec2 at) {
    if (h) h->look.LaptopCameraX = at.x;
  };
  c.laptop.CameraHandle = drag;
}

// The back cover's handles: the lid's two texts are dragged up and down the cover, the logo
// anywhere on it, whole within it; what moves each section's element is there while it is on.
void AddCoverHandles(cw::GameObject* preview, Creation& c) {
  cw::GameObject* cover = preview->FindChild("LaptopBackView/LaptopBackCoverScaler");
  if (!cover) return;
  // The look's lid texts and their glow copies are the ones drawn on the cover.
  using TextField = cw::Handle<Text> CreationLook::*;
  auto textHandle = [&](const char* name, const char* text, float CreationLook::*y, cw::Handle<DragScript>& field, TextField shown,
                        TextField glow) {
    cw::GameObject* label = cover->FindChild(text);
    if (!label) return;
    c.look.*shown = label->GetComponent<Text>();
    if (cw::GameObject* copy = cover->FindChild(std::string(text) + "Backlight")) c.look.*glow = copy->GetComponent<Text>();
    Node handle = Node(cover).Child(name).At({0.5f, 0.5f}, 0, 0, 600, 60).Image("", {1, 1, 1, 0});
    auto* drag = handle.Add<DragScript>();
    drag->x = false;
    drag->moveChild = label->GetComponent<RectTransform>();
    drag->SetBounds(0, -kLidTextBound, 0, kLidTextBound);
    drag->onMoved = [h = cw::Handle<Creation>(&c), y, glow](cw::ui::Vec2 at) {
      if (!h) return;
      h->look.*y = at.y;
      // The glow lies behind its text wherever the text is dragged, not where it was last drawn.
      if (const cw::Handle<Text>& copy = h->look.*glow)
        if (auto* r = copy->gameObject()->GetComponent<RectTransform>()) r->anchoredPosition.y = at.y;
    };
    field = drag;
  };
  textHandle("LaptopNameHandle", "LaptopNameText", &CreationLook::LaptopNameYPosition, c.look.LaptopNameHandle, &CreationLook::LaptopNameText,
             &CreationLook::LaptopNameTextBacklight);
  textHandle("LaptopCompanyHandle", "LaptopCompanyText", &CreationLook::LaptopCompanyNameYPosition, c.look.LaptopCompanyHandle,
             &CreationLook::LaptopCompanyText, &CreationLook::LaptopCompanyTextBacklight);
  if (cw::GameObject* logo = cover->FindChild("LaptopLogo")) {
    Node handle = Node(cover).Child("LaptopLogoHandle").At({0.5f, 0.5f}, 0, 0, 110, 110).Image("", {1, 1, 1, 0});
    auto* drag = handle.Add<DragScript>();
    drag->moveChild = logo->GetComponent<RectTransform>();
    drag->costSize = true;
    drag->SetBounds(-kLidHalfW, -kLidHalfH, kLidHalfW, kLidHalfH);
    drag->onMoved = [h = cw::Handle<Creation>(&c)](cw::ui::Vec2 at) {
      if (h) h->look.LogoPositions[6] = at;
    };
    c.look.LaptopLogoHandle = drag;
  }
  c.look.DesignSectionMoveButtons.clear();
  for (const cw::Handle<DragScript>& h : {c.look.LaptopLogoHandle, c.look.LaptopCompanyHandle, c.look.LaptopNameHandle})
    c.look.DesignSectionMoveButtons.push_back(h ? h->gameObject() : nullptr);
  // The handles lie over one another as their elements are drawn, the last drawn on top, so a press
  // where two elements overlap takes the one the player sees there.
  std::vector<DragScript*> handles;
  for (const cw::Handle<DragScript>& h : {c.look.LaptopLogoHandle, c.look.LaptopCompanyHandle, c.look.LaptopNameHandle})
    if (h && h->moveChild) handles.push_back(h.get());
  std::sort(handles.begin(), handles.end(),
            [](DragScript* a, DragScript* b) { return a->moveChild->gameObject()->SiblingIndex() < b->moveChild->gameObject()->SiblingIndex(); });
  for (DragScript* h : handles) h->gameObject()->SetSiblingIndex(static_cast<int>(cover->ChildCount()));
}

// The running figures under the picture, two a line: energy and heat, battery and cost, price and
// profit.
void Figures(Node col, Creation& c) {
  auto figure = [&](Node line, const std::string& name, const char* label, Color tint) {
    Node f = Line(line, name + "Line", 26, 0);
    f.Size(10, 26).Preferred(10, 26).Flexible(1, 0);
    if (label) Kit::Label(f, name + "Label", label, kFigure.Size(17), Case::Capitalised).Preferred(-1, 26);
    if (label) f.Literal(name + "Colon", ":", kFigure.Size(17)).Preferred(-1, 26);
    if (label) f.Child(name + "Gap").Preferred(2, 26);
    return f.Literal(name, "", kFigure.Size(17).Bold().Tint(tint).Shrink(11)).Size(10, 26).Preferred(10, 26).Flexible(1, 0).Get<Text>();
  };
  Laptop& l = c.laptop;
  Put(l.LaptopParametrs, 1, figure(col, "LaptopParametrs1", "max_energy_consumption", palette::Text));
  Put(l.LaptopParametrs, 2, figure(col, "LaptopParametrs2", "heat_release", palette::Text));
  Put(l.LaptopParametrs, 4, figure(col, "LaptopParametrs4", nullptr, palette::Text));
  Put(l.LaptopParametrs, 3, figure(col, "LaptopParametrs3", nullptr, palette::Text));
  Node money = Line(col, "LaptopMoneyFigures", 26, 10);
  l.LaptopPriceText = figure(money, "LaptopPriceText", nullptr, palette::AccentDark);
  l.LaptopProfitText = figure(money, "LaptopProfitText", nullptr, palette::Good);
}

// The side: the drawn laptop with its views and zoom above the running figures. Returns the stage
// the drawing draws into.
cw::GameObject* Side(Node bg, Creation& c, MainSceneUIAnimations& a) {
  Node side = Region(bg, "LaptopSide", kLaptopSplit, 1, 12, 36, 24, 84);
  // The side's backdrop goes with the figures while the picture is zoomed.
  Node backdrop = side.Child("LaptopSideBackdrop").Stretch().Image("ui/panel-small", palette::PanelAlt).Passive();
  Node col = side.Column("LaptopSideColumn", 4, {14, 14, 12, 12});
  Node previewBox = col.Child("LaptopPreviewBox").Size(0, 250).Preferred(0, 250);
  // The preview (what the zoom moves and the pages show or hide): its backdrop, the monitor behind
  // the screen pages and the drawn laptop.
  Node shown = previewBox.Child("PreviewTransform").Stretch().Image("ui/panel-small", Rgb(0x5B6B86)).Button();
  shown.Calls(&a, "FullScreenLaptopPreview");  // a tap on the picture zooms it in and out too
  a.PreviewTransform = shown.rect;
  Node monitor = shown.Child("LaptopMonitorImage").Stretch().Image("ui/panel-small", palette::PanelDark);
  a.LaptopMonitorImage = monitor.Get<Image>();
  monitor.Get<Image>()->color.a = 0;
  Node preview = shown.Child("LaptopStage").At({0.5f, 0.5f}, 0, 0, 760, 520);
  preview.rect->scale = {0.47f, 0.47f};
  BuildLaptopParts(preview);
  AddCameraHandle(preview.object, c);
  AddCoverHandles(preview.object, c);
  Node views = Line(col, "PreviewModeButtonsRow", 40, 5);
  static constexpr std::array<const char*, kLaptopViews> viewKeys{"laptop_view_front", "laptop_view_top", "laptop_view_sides",
                                                                 "laptop_view_back", "laptop_view_box"};
  for (int v = 0; v < kLaptopViews; ++v)
    c.laptop.PreviewModeButtons.push_back(Choice(views, "PreviewModeButtons" + std::to_string(v), "", 82, c, "SelectLaptopPreviewMode", v,
                                                 nullptr, viewKeys[static_cast<size_t>(v)]));
  // The zoom sits in the picture's corner, so the way back is in view while zoomed.
  Node zoom = shown.Child("FullScreenButton").At({1, 1}, -10, -10, 40, 40).Image("ui/circle", {1, 1, 1, 0.2f}).Button();
  zoom.Child("Icon").Stretch(8).Image("Icons/camera-zoom", palette::TextLight).Passive();
  zoom.Calls(&a, "FullScreenLaptopPreview");
  a.FullScreenButton = zoom.Get<Image>();
  a.PreviewControls.clear();
  for (cw::GameObject* o : views.object->Children()) a.PreviewControls.push_back(o);  // the row keeps its place
  Figures(col, c);
  a.FullScreenCovered.push_back(backdrop.object);
  for (cw::GameObject* o : col.object->Children())
    if (o != previewBox.object) a.FullScreenCovered.push_back(o);
  return preview.object;
}

// The bar along the foot: cancel, and the page's number between its arrows.
void PageBar(Kit& k, Node bg, MainSceneUIAnimations& a) {
  Node bar = Line(bg, "LaptopPageBar", 56, 16).Bottom(56, 14);
  bar.rect->sizeDelta.x = -72;
  k.Button(bar, "LaptopCancelButton", "studio_cancel", Tone::Secondary, {200, 52}).Calls(&a, "CloseLaptopCreation");
  bar.Child("LaptopBarGap").Size(10, 52).Preferred(10, 52).Flexible(1, 0);
  Node back = bar.Child("LaptopPageBackButton").Size(52, 52).Preferred(52, 52).Image("ui/circle", palette::TitleBar).Button();
  back.Child("Arrow").Stretch(13).Image("Icons/arrow-left", palette::TextLight).Passive();
  back.Calls(&a, "SwipeLaptopCreation", {true});
  a.PageTexts[kWizard] = bar.Literal("LaptopPageText", "1/1", style::Body.Bold()).Size(110, 52).Preferred(110, 52).Get<Text>();
  Node next = bar.Child("LaptopPageNextButton").Size(52, 52).Preferred(52, 52).Image("ui/circle", palette::TitleBar).Button();
  next.Child("Arrow").Stretch(13).Image("Icons/arrow-right", palette::TextLight).Passive();
  next.Calls(&a, "SwipeLaptopCreation", {false});
}

// Puts a drag handle where its element is drawn, within its bounds.
void Settle(DragScript& handle) {
  handle.StartC();
  handle.CorrectPosition();
}

// Each redraw reads where the player dragged the camera, then draws the current view; the handles
// then stand on what they move as drawn.
void Redraw(Creation& c, cw::GameObject* stage) {
  Laptop& l = c.laptop;
  const LaptopLook look = StudioLaptopLook(c);
  DrawLaptop(stage, look, l.LaptopPreviewMode);
  // A text's handle covers the text as drawn, so a press beside a short name or on a large one's
  // edge reaches what is drawn there.
  for (auto [handle, y, box] : {std::tuple{c.look.LaptopNameHandle, c.look.LaptopNameYPosition, LidTextBox(look.name, look.nameFontSize)},
                                std::tuple{c.look.LaptopCompanyHandle, c.look.LaptopCompanyNameYPosition, LidTextBox(look.company, look.companyFontSize)}})
    if (handle) {
      if (auto* r = handle->gameObject()->GetComponent<RectTransform>()) {
        r->anchoredPosition = {0, y};
        r->sizeDelta = box;
      }
      Settle(*handle);
    }
  if (DragScript* logo = c.look.LaptopLogoHandle.get()) {
    if (auto* r = logo->gameObject()->GetComponent<RectTransform>()) {
      const float side = CreationLook::LogoSide(std::clamp(c.look.laptopLogoSize, 1, 15));
      r->anchoredPosition = c.look.LogoPositions[6];
      r->sizeDelta = {side, side};
    }
    logo->SetBounds(-kLidHalfW, -kLidHalfH, kLidHalfW, kLidHalfH);
    Settle(*logo);  // a larger logo near the edge is moved back onto the cover
    if (logo->moveChild) c.look.LogoPositions[6] = logo->moveChild->anchoredPosition;
  }
  if (l.CameraHandle && !l.LaptopValues.empty()) {
    const LaptopGeometry g = LaptopLayout(look.levels, c.look.LaptopCameraX);
    if (auto* handle = l.CameraHandle->gameObject()->GetComponent<RectTransform>()) handle->anchoredPosition = {g.cameraX, g.cameraY};
    l.CameraHandle->SetBounds(-g.cameraBound, g.cameraY, g.cameraBound, g.cameraY);
    Settle(*l.CameraHandle);
  }
}

// Each new design refreshes the row titles and the selector labels the tables name.
void Retitle(Creation& c, const Built& built) {
  if (!c.store) return;
  for (size_t id = 0; id < built.titles.size(); ++id)
    if (built.titles[id]) built.titles[id]->text = utf8::Capitalize(c.laptop.LaptopTitle(static_cast<int>(id)));
  const std::string none;
  for (const Built::Label& l : built.labels)
    l.text->text = l.level <= c.laptop.LaptopLevel(l.id) ? c.laptop.LaptopValueText(l.id, l.level, none) : none;
}

}  // namespace

void BuildLaptopWizard(Kit& k, Node body, Creation& c, MainSceneUIAnimations& a) {
  Node canvas = body.Child("LaptopCreationCanvas").Stretch();
  canvas.Image("", palette::Panel);
  a.CreationCanvases[kWizard] = canvas.object;
  Node bg = canvas.Child("LaptopCreationBG").Stretch().Image("", palette::Panel);
  a.CreationBGs[kWizard] = bg.object;
  auto built = std::make_shared<Built>();
  BuildPages(k, Region(bg, "LaptopPages", 0, kLaptopSplit, 36, 18, 24, 84), c, a, *built);
  cw::GameObject* stage = Side(bg, c, a);
  PageBar(k, bg, a);
  Node hider = canvas.Child("LaptopCreationHider").Stretch().Image("", palette::Panel).Passive();
  hider.Get<Image>()->color.a = 0;
  a.CreationHiders[kWizard] = hider.Get<Image>();
  canvas.Active(false);
  c.laptop.onLaptopDesign = [h = cw::Handle<Creation>(&c), stage] {
    if (h) Redraw(*h, stage);
  };
  c.laptop.onLaptopReset = [h = cw::Handle<Creation>(&c), built] {
    if (h) Retitle(*h, *built);
  };
}

}  // namespace design
