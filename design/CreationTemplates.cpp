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
  const int researched = store->GetInt(Str(Stem(kind, id)) + "Level", 0);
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
    int level = store->GetInt(Str(Stem(kind, id)) + "Level", 0);
    // A board holds no more slots than its form factor has room for.
    if (kind == kMotherboard && (id == 1 || id == 6)) {
      const int ff = MotherboardValues[0];
      level = std::min(level, store->GetInt((id == 1 ? "FormFactorMaxMemorySlots" : "FormFactorMaxGpuSlots") + std::to_string(ff), 0));
    }
    SetLevel(kind, id, level);
  }
  if (kind == kCpu) {
    // The base clock rises while it is researched and stays within the chosen maximum clock.
    const int researched = store->GetInt("BasicTactSpeedLevel", 0);
    const int maxClock = store->GetInt("MaximumTactSpeedValue" + std::to_string(CpuValues[2]), 0);
    while (CpuValues[1] < researched && store->GetInt("BasicTactSpeedValue" + std::to_string(CpuValues[1] + 1), 0) <= maxClock)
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
  for (int id = row.firstLook; id < ParameterCount(kind); ++id) SetLevel(kind, id, store->GetInt(K + "DesignTemplate" + std::to_string(id), 0));
  auto& colors = DesignColors[at];
  for (size_t c = 0; c < colors.size(); ++c) {
    const std::string base = K + "DesignTemplateColor" + std::to_string(c);
    colors[c] = {store->GetFloat(base + "R", 1), store->GetFloat(base + "G", 1), store->GetFloat(base + "B", 1), 1};
  }
  ShowColors(kind);
  if (row.fontControl >= 0) {
    FontSize = store->GetInt(K + "DesignTemplateFontSize", row.fontSize) - 10;
    UpFontSize(row.fontControl);
  }
  BoxFontSize = store->GetInt(K + "DesignTemplateBoxFontSize", row.boxFontSize) - 10;
  UpFontSize(row.boxControl);
  logoSize = store->GetInt(K + "DesignTemplateLogoSize", 5);
  LogoColors[at] = store->GetColor(K + "DesignTemplateLogoColor", {1, 1, 1, 1});
  const StoreVector2 p = store->GetVector2(K + "DesignTemplateLogoPosition", {kind == kCpu ? CpuLogoX : 0.0f, 0});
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
      store->SetInt(K + "DesignTemplate" + std::to_string(i), values[static_cast<size_t>(i)]);
    const auto& colors = DesignColors[at];
    for (size_t c = 0; c < colors.size(); ++c) {
      const std::string base = K + "DesignTemplateColor" + std::to_string(c);
      store->SetFloat(base + "R", colors[c].r);
      store->SetFloat(base + "G", colors[c].g);
      store->SetFloat(base + "B", colors[c].b);
    }
  } else {
    SaveLaptopTemplate();
  }
  store->SetInt(K + "DesignTemplateFontSize", FontSize);
  store->SetInt(K + "DesignTemplateBoxFontSize", BoxFontSize);
  store->SetColor(K + "DesignTemplateLogoColor", LogoColors[at]);
  store->SetInt(K + "DesignTemplateLogoSize", logoSize);
  const cw::ui::Vec2 p = id < kComponentKinds ? LogoPosition(id) : LogoPositions[at];
  store->SetVector2(K + "DesignTemplateLogoPosition", {p.x, p.y});
  if (auto& mark = DesignTemplateSavedImages[at]) store->StartCoroutine(store->BackupAnim(mark.get()));
  Play(ClickSound);
}

// --- the laptop -----------------------------------------------------------------------------------------

void Creation::SaveLaptopTemplate() {
  const std::string T = "LaptopDesignTemplate";
  store->SetInt(T + "CompanyFontSize", CompanyNameFontSize);
  store->SetInt(T + "BackLogoSize", laptopLogoSize);
  for (int i : LaptopDesignRange)
    if (static_cast<size_t>(i) < LaptopValues.size()) store->SetInt(T + std::to_string(i), LaptopValues[static_cast<size_t>(i)]);
  store->SetFloat(T + "CameraPosition", LaptopCameraX);
  store->SetBool(T + "BackLogo", LaptopSections[0]);
  store->SetBool(T + "CompanyName", LaptopSections[1]);
  store->SetBool(T + "Name", LaptopSections[2]);
  store->SetFloat(T + "NamePosition", LaptopNameYPosition);
  store->SetFloat(T + "CompanyNamePosition", LaptopCompanyNameYPosition);
  store->SetVector2(T + "BackLogoPosition", {LogoPositions[6].x, LogoPositions[6].y});
  store->SetColor(T + "BackLogoColor", LogoColors[6]);
  store->SetColor(T + "NameColor", LaptopNameColor);
  store->SetColor(T + "CompanyNameColor", LaptopCompanyNameColor);
  for (size_t c = 0; c < LaptopColors.size(); ++c) store->SetColor(T + "Color" + std::to_string(c), LaptopColors[c]);
}

void Creation::QuickFillLaptop() {
  if (LaptopValues.size() != static_cast<size_t>(kLaptopCharacteristics)) return;
  InInzializing = true;
  for (int i : LaptopCharRange) {
    const int level = store->GetInt(Str(LaptopKeys[static_cast<size_t>(i)]) + "Level", 0);
    LaptopValues[static_cast<size_t>(i)] = level - 1;
    UpLaptopCreation(i);
  }
  // The controls that are not steppers show their new values: the touch-screen switch (without its
  // change handler), the three screen selectors, and each special function switched on once from
  // off, which answers with the error sound where it is not researched.
  if (LaptopTouchScreenToggle) LaptopTouchScreenToggle->SetIsOn(LaptopValues[19] == 1, false);
  for (int i : {18, 16, 17}) SelectLaptopScreen(i, LaptopValues[static_cast<size_t>(i)]);
  for (int f = 0; f < 3; ++f) {
    LaptopValues[static_cast<size_t>(20 + f)] = 0;
    LaptopSpecialFunction(f);
  }
  InInzializing = false;
  UpdateLaptopParametrs(0);
  UpdateLaptopDesign();
}

void Creation::ApplyLaptopTemplate() {
  if (LaptopValues.size() != static_cast<size_t>(kLaptopCharacteristics)) return;
  const std::string T = "LaptopDesignTemplate";
  InInzializing = true;
  // A laptop template outlives a new game: its levels are taken as far as this game's research goes.
  for (int i : LaptopDesignRange) {
    const int researched = store->GetInt(Str(LaptopKeys[static_cast<size_t>(i)]) + "Level", 0);
    LaptopValues[static_cast<size_t>(i)] = std::min(store->GetInt(T + std::to_string(i), 0), researched) - 1;
    UpLaptopCreation(i);
  }
  for (size_t c = 0; c < LaptopColors.size(); ++c) LaptopColors[c] = store->GetColor(T + "Color" + std::to_string(c), {1, 1, 1, 1});
  FontSize = std::min(store->GetInt(T + "FontSize", 50), 250);
  BoxFontSize = std::min(store->GetInt(T + "BoxFontSize", 50), 250);
  CompanyNameFontSize = std::min(store->GetInt(T + "CompanyFontSize", 50), 250);
  logoSize = store->GetInt(T + "LogoSize", 5);
  laptopLogoSize = store->GetInt(T + "BackLogoSize", 5);
  LaptopSections = {store->GetBool(T + "BackLogo", true), store->GetBool(T + "CompanyName", true), store->GetBool(T + "Name", true)};
  for (size_t i = 0; i < LaptopSections.size() && i < DesignSectionToggles.size(); ++i)
    if (DesignSectionToggles[i]) DesignSectionToggles[i]->SetIsOn(LaptopSections[i], false);
  ShowDesignSections();
  const StoreVector2 back = store->GetVector2(T + "BackLogoPosition", {0, 0});
  const StoreVector2 box = store->GetVector2(T + "LogoPosition", {0, 0});
  LogoPositions[6] = {back.x, back.y};
  LogoPositions[7] = {box.x, box.y};
  UpdateLogoSize(6);
  UpdateLogoSize(7);
  LogoColors[6] = store->GetColor(T + "BackLogoColor", {1, 1, 1, 1});
  LogoColors[7] = store->GetColor(T + "LogoColor", {1, 1, 1, 1});
  LaptopNameColor = LogoColors[9] = store->GetColor(T + "NameColor", {1, 1, 1, 1});
  LaptopCompanyNameColor = LogoColors[8] = store->GetColor(T + "CompanyNameColor", {1, 1, 1, 1});
  LaptopNameYPosition = store->GetFloat(T + "NamePosition", 0);
  LaptopCompanyNameYPosition = store->GetFloat(T + "CompanyNamePosition", 0);
  LaptopCameraX = store->GetFloat(T + "CameraPosition", 0);
  for (size_t i : {size_t{6}, size_t{7}, size_t{8}, size_t{9}})
    if (AlfaPalleteColorIcons[i]) AlfaPalleteColorIcons[i]->color = LogoColors[i];
  for (size_t c = 0; c < LaptopColorIcons.size() && c < LaptopColors.size(); ++c)
    if (LaptopColorIcons[c]) LaptopColorIcons[c]->color = LaptopColors[c];
  // The recomputation follows the batch, or it would do nothing.
  InInzializing = false;
  UpdateLaptopParametrs(0);
  UpdateLaptopDesign();
}
