// The first page of every wizard: the confirmed name goes onto the preview and the box, and when
// the player has switched them on, the quick fill (every technical parameter at its researched
// level) and the kind's design template (the look saved from an earlier design).
#include <algorithm>

#include "design/Creation.h"

using namespace creation;

namespace {
std::string Str(std::string_view s) { return std::string(s); }

// The technical parameters the quick fill sets, in order (the processor's base clock comes last, by
// its own rule).
constexpr std::array<std::pair<int, int>, kComponentKinds> kTechnical{{{0, 8}, {0, 9}, {0, 8}, {0, 4}, {0, 5}, {1, 3}}};

bool On(const cw::Handle<cw::ui::Toggle>& t) { return t && t->isOn; }
}  // namespace

void Creation::SetLevel(int kind, int id, int level) {
  if (id < 0 || static_cast<size_t>(id) >= Values(kind).size()) return;
  // A level above the research (a template from a game with more research) is taken as far as the
  // research goes: the single step up from one below would be refused and leave it above.
  const int researched = store->GetInt(keys::Tech(Stem(kind, id), "Level"), 0);
  Values(kind)[static_cast<size_t>(id)] = std::min(level, researched) - 1;
  Step(kind, id, true);
}

void Creation::ConfirmName(int kind) {
  auto& input = NameInputs[static_cast<size_t>(kind)];
  if (!input) return;
  Name(kind) = input->text;
  if (input->text.empty()) return;
  for (auto& t : NameTexts[static_cast<size_t>(kind)])
    if (t) t->text = input->text;
  UpdateDesign(kind);
  if (kind == kDisk) {
    ResetDiskCreation();
    return;
  }
  const auto at = static_cast<size_t>(kind);
  // The processor takes its template first: its base clock is filled against the chosen maximum.
  if (kind == kCpu && On(DesignTemplateToggles[at])) ApplyTemplate(kind);
  if (On(MaxCharcateristicsToggles[at])) QuickFill(kind);
  if (kind != kCpu && On(DesignTemplateToggles[at])) ApplyTemplate(kind);
}

void Creation::QuickFill(int kind) {
  const auto [first, last] = kTechnical[static_cast<size_t>(kind)];
  InInzializing = true;
  for (int id = first; id <= last; ++id) {
    if (kind == kCpu && id == 1) continue;
    int level = store->GetInt(keys::Tech(Stem(kind, id), "Level"), 0);
    // A board holds no more slots than its form factor has room for.
    if (kind == kMotherboard && (id == 1 || id == 6)) {
      const int ff = MotherboardValues[0];
      level = std::min(level, store->GetInt(keys::Indexed(id == 1 ? "FormFactorMaxMemorySlots" : "FormFactorMaxGpuSlots", ff), 0));
    }
    SetLevel(kind, id, level);
  }
  if (kind == kCpu) {
    // The base clock rises while it is researched and stays within the chosen maximum clock.
    const int researched = store->GetInt("BasicTactSpeedLevel", 0);
    const int maxClock = store->GetInt(keys::Tech("MaximumTactSpeed", "Value", CpuValues[2]), 0);
    while (CpuValues[1] < researched && store->GetInt(keys::Tech("BasicTactSpeed", "Value", CpuValues[1] + 1), 0) <= maxClock)
      UpProcessorCreation(1);
  }
  InInzializing = false;
  Recompute(kind);
}

void Creation::ApplyTemplate(int kind) {
  const auto at = static_cast<size_t>(kind);
  const std::string K = Str(OfficeKeys[at]);
  const LookRow& row = LookRows[at];
  InInzializing = true;
  for (int id = row.firstLook; id < ParameterCount(kind); ++id) SetLevel(kind, id, store->GetInt(keys::Template(K, "", id), 0));
  auto& colors = DesignColors[at];
  for (size_t c = 0; c < colors.size(); ++c) {
    const keys::Text base = keys::Template(K, "Color", static_cast<int>(c));
    colors[c] = {store->GetFloat(keys::Channel(base, 'R'), 1), store->GetFloat(keys::Channel(base, 'G'), 1), store->GetFloat(keys::Channel(base, 'B'), 1), 1};
  }
  ShowColors(kind);
  if (row.fontControl >= 0) {
    FontSize = store->GetInt(keys::Template(K, "FontSize"), row.fontSize) - 10;
    UpFontSize(row.fontControl);
  }
  BoxFontSize = store->GetInt(keys::Template(K, "BoxFontSize"), row.boxFontSize) - 10;
  UpFontSize(row.boxControl);
  logoSize = store->GetInt(keys::Template(K, "LogoSize"), 5);
  LogoColors[at] = store->GetColor(keys::Template(K, "LogoColor"), {1, 1, 1, 1});
  const StoreVector2 p = store->GetVector2(keys::Template(K, "LogoPosition"), {kind == kCpu ? CpuLogoX : 0.0f, 0});
  LogoPositions[at] = {p.x, p.y};
  ShowLogo(kind);
  UpdateLogoSize(kind);
  // The backlight switch follows the restored level; with no backlight researched it goes off again.
  if (kind == kGpu && RgbCheckbox) {
    RgbCheckbox->SetIsOn(GpuValues[11] == 1, false);
    OnGpuRgbCheck();
  }
  UpdateDesign(kind);
  InInzializing = false;
  Recompute(kind);
}

void Creation::SaveDesignTemplate(int id) {
  if (id < 0 || id >= static_cast<int>(OfficeKeys.size()) || id == 6) return;
  const auto at = static_cast<size_t>(id);
  const std::string K = Str(OfficeKeys[at]);
  if (id < kComponentKinds) {
    const auto& values = Values(id);
    for (int i = LookRows[at].firstLook; i < ParameterCount(id) && static_cast<size_t>(i) < values.size(); ++i)
      store->SetInt(keys::Template(K, "", i), values[static_cast<size_t>(i)]);
    const auto& colors = DesignColors[at];
    for (size_t c = 0; c < colors.size(); ++c) {
      const keys::Text base = keys::Template(K, "Color", static_cast<int>(c));
      store->SetFloat(keys::Channel(base, 'R'), colors[c].r);
      store->SetFloat(keys::Channel(base, 'G'), colors[c].g);
      store->SetFloat(keys::Channel(base, 'B'), colors[c].b);
    }
  } else {
    SaveLaptopTemplate();
  }
  store->SetInt(keys::Template(K, "FontSize"), FontSize);
  store->SetInt(keys::Template(K, "BoxFontSize"), BoxFontSize);
  store->SetColor(keys::Template(K, "LogoColor"), LogoColors[at]);
  store->SetInt(keys::Template(K, "LogoSize"), logoSize);
  const cw::ui::Vec2 p = id < kComponentKinds ? LogoPosition(id) : LogoPositions[at];
  store->SetVector2(keys::Template(K, "LogoPosition"), {p.x, p.y});
  if (auto& mark = DesignTemplateSavedImages[at]) store->StartCoroutine(store->BackupAnim(mark.get()));
  Play(ClickSound);
}

// --- the laptop -----------------------------------------------------------------------------------------

void Creation::SaveLaptopTemplate() {
  store->SetInt(keys::Template(keys::kLaptop, "CompanyFontSize"), CompanyNameFontSize);
  store->SetInt(keys::Template(keys::kLaptop, "BackLogoSize"), laptopLogoSize);
  for (int i : LaptopDesignRange)
    if (static_cast<size_t>(i) < laptop.LaptopValues.size()) store->SetInt(keys::Template(keys::kLaptop, "", i), laptop.LaptopValues[static_cast<size_t>(i)]);
  store->SetFloat(keys::Template(keys::kLaptop, "CameraPosition"), LaptopCameraX);
  store->SetBool(keys::Template(keys::kLaptop, "BackLogo"), LaptopSections[0]);
  store->SetBool(keys::Template(keys::kLaptop, "CompanyName"), LaptopSections[1]);
  store->SetBool(keys::Template(keys::kLaptop, "Name"), LaptopSections[2]);
  store->SetFloat(keys::Template(keys::kLaptop, "NamePosition"), LaptopNameYPosition);
  store->SetFloat(keys::Template(keys::kLaptop, "CompanyNamePosition"), LaptopCompanyNameYPosition);
  store->SetVector2(keys::Template(keys::kLaptop, "BackLogoPosition"), {LogoPositions[6].x, LogoPositions[6].y});
  store->SetColor(keys::Template(keys::kLaptop, "BackLogoColor"), LogoColors[6]);
  store->SetColor(keys::Template(keys::kLaptop, "NameColor"), LaptopNameColor);
  store->SetColor(keys::Template(keys::kLaptop, "CompanyNameColor"), LaptopCompanyNameColor);
  for (size_t c = 0; c < LaptopColors.size(); ++c) store->SetColor(keys::Template(keys::kLaptop, "Color", static_cast<int>(c)), LaptopColors[c]);
}

void Creation::ApplyLaptopTemplate() {
  if (laptop.LaptopValues.size() != static_cast<size_t>(Laptop::kLaptopCharacteristics)) return;
  InInzializing = true;
  // A laptop template outlives a new game: its levels are taken as far as this game's research goes.
  for (int i : LaptopDesignRange) {
    const int researched = laptop.LaptopLevel(i);
    laptop.LaptopValues[static_cast<size_t>(i)] = std::min(store->GetInt(keys::Template(keys::kLaptop, "", i), 0), researched) - 1;
    UpLaptopCreation(i);
  }
  for (size_t c = 0; c < LaptopColors.size(); ++c) LaptopColors[c] = store->GetColor(keys::Template(keys::kLaptop, "Color", static_cast<int>(c)), {1, 1, 1, 1});
  FontSize = std::min(store->GetInt(keys::Template(keys::kLaptop, "FontSize"), 50), 250);
  BoxFontSize = std::min(store->GetInt(keys::Template(keys::kLaptop, "BoxFontSize"), 50), 250);
  CompanyNameFontSize = std::min(store->GetInt(keys::Template(keys::kLaptop, "CompanyFontSize"), 50), 250);
  logoSize = store->GetInt(keys::Template(keys::kLaptop, "LogoSize"), 5);
  laptopLogoSize = store->GetInt(keys::Template(keys::kLaptop, "BackLogoSize"), 5);
  LaptopSections = {store->GetBool(keys::Template(keys::kLaptop, "BackLogo"), true), store->GetBool(keys::Template(keys::kLaptop, "CompanyName"), true), store->GetBool(keys::Template(keys::kLaptop, "Name"), true)};
  for (size_t i = 0; i < LaptopSections.size() && i < DesignSectionToggles.size(); ++i)
    if (DesignSectionToggles[i]) DesignSectionToggles[i]->SetIsOn(LaptopSections[i], false);
  ShowDesignSections();
  const StoreVector2 back = store->GetVector2(keys::Template(keys::kLaptop, "BackLogoPosition"), {0, 0});
  const StoreVector2 box = store->GetVector2(keys::Template(keys::kLaptop, "LogoPosition"), {0, 0});
  LogoPositions[6] = {back.x, back.y};
  LogoPositions[7] = {box.x, box.y};
  UpdateLogoSize(6);
  UpdateLogoSize(7);
  LogoColors[6] = store->GetColor(keys::Template(keys::kLaptop, "BackLogoColor"), {1, 1, 1, 1});
  LogoColors[7] = store->GetColor(keys::Template(keys::kLaptop, "LogoColor"), {1, 1, 1, 1});
  LaptopNameColor = LogoColors[9] = store->GetColor(keys::Template(keys::kLaptop, "NameColor"), {1, 1, 1, 1});
  LaptopCompanyNameColor = LogoColors[8] = store->GetColor(keys::Template(keys::kLaptop, "CompanyNameColor"), {1, 1, 1, 1});
  LaptopNameYPosition = store->GetFloat(keys::Template(keys::kLaptop, "NamePosition"), 0);
  LaptopCompanyNameYPosition = store->GetFloat(keys::Template(keys::kLaptop, "CompanyNamePosition"), 0);
  LaptopCameraX = store->GetFloat(keys::Template(keys::kLaptop, "CameraPosition"), 0);
  for (size_t i : {size_t{6}, size_t{7}, size_t{8}, size_t{9}})
    if (AlfaPalleteColorIcons[i]) AlfaPalleteColorIcons[i]->color = LogoColors[i];
  for (size_t c = 0; c < LaptopColorIcons.size() && c < LaptopColors.size(); ++c)
    if (LaptopColorIcons[c]) LaptopColorIcons[c]->color = LaptopColors[c];
  // The recomputation follows the batch, or it would do nothing.
  InInzializing = false;
  UpdateLaptopParametrs(0);
  UpdateLaptopDesign();
}
