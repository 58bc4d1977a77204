// The templates: the look of a design a kind keeps in the store (its look levels, colours, sizes
// and logo), applied to a new design from its first page and saved from its look panel.
#include <algorithm>

#include "design/studio/CreationLook.h"
#include "design/studio/Kinds.h"

using namespace creation;

namespace {
std::string Str(std::string_view s) { return std::string(s); }
}  // namespace

// Loads the stored template of one component kind into the fields and controls of the look, then
// recomputes once. The kind must be a component, since OfficeKeys, LookRows and DesignColors are
// indexed without a check. A key the store lacks falls back to a default, so a kind with no
// template saved still gets a complete look.
void CreationLook::ApplyTemplate(int kind) {
  const auto at = static_cast<size_t>(kind);
  const std::string K = Str(OfficeKeys[at]);
  const LookRow& row = LookRows[at];
  InInzializing = true;
  // Starts at the row's first look level, so the levels below it keep what the design already has.
  // The bound is exclusive: a kind with 12 parameters ends at id 11.
  for (int id = row.firstLook; id < studio::ParameterCount(kind); ++id) host_.SetLevel(kind, id, store->GetInt(keys::Template(K, "", id), 0));
  auto& colors = DesignColors[at];
  for (size_t c = 0; c < colors.size(); ++c) {
    const keys::Text base = keys::Template(K, "Color", static_cast<int>(c));
    // Three channels are stored and alpha is set to 1 here. A missing channel reads as 1, so a
    // colour with no entry comes out white.
    colors[c] = {store->GetFloat(keys::Channel(base, 'R'), 1), store->GetFloat(keys::Channel(base, 'G'), 1), store->GetFloat(keys::Channel(base, 'B'), 1), 1};
  }
  ShowColors(kind);
  // A negative control means there is no font step for this kind, and FontSize keeps its earlier
  // value.
  if (row.fontControl >= 0) {
    // The field is left ten short before UpFontSize is called, so the two lines belong together: a
    // held size of 50 enters the call as 40. The box font below follows the same pattern.
    FontSize = HeldFontSize(store->GetInt(keys::Template(K, "FontSize"), row.fontSize)) - 10;
    UpFontSize(row.fontControl);
  }
  BoxFontSize = HeldFontSize(store->GetInt(keys::Template(K, "BoxFontSize"), row.boxFontSize)) - 10;
  UpFontSize(row.boxControl);
  logoSize = store->GetInt(keys::Template(K, "LogoSize"), 5);
  LogoColors[at] = store->GetColor(keys::Template(K, "LogoColor"), {1, 1, 1, 1});
  const StoreVector2 p = store->GetVector2(keys::Template(K, "LogoPosition"), {kind == kCpu ? CpuLogoX : 0.0f, 0});
  LogoPositions[at] = {p.x, p.y};
  ShowLogo(kind);
  UpdateLogoSize(kind);
  // The backlight switch follows the restored level; with no backlight researched it goes off again.
  if (kind == kGpu && RgbCheckbox) {
    RgbCheckbox->SetIsOn(host_.Values(kGpu)[11] == 1, false);
    host_.OnGpuRgbCheck();
  }
  // UpdateDesign still runs inside the batch, while Recompute has to wait until the flag is
  // cleared.
  host_.UpdateDesign(kind);
  InInzializing = false;
  host_.Recompute(kind);
}

void CreationLook::SaveDesignTemplate(int id) {
  // Slot 6 holds the laptop's back logo, which SaveLaptopTemplate writes under its own keys, so it
  // has no template to save here. Other ids from kComponentKinds up take the laptop branch.
  if (id < 0 || id >= static_cast<int>(OfficeKeys.size()) || id == 6) return;
  const auto at = static_cast<size_t>(id);
  const std::string K = Str(OfficeKeys[at]);
  if (id < kComponentKinds) {
    const auto& values = host_.Values(id);
    // Bounded by the values as well as the parameter count: if the list is shorter, the remaining
    // keys keep what the store had.
    for (int i = LookRows[at].firstLook; i < studio::ParameterCount(id) && static_cast<size_t>(i) < values.size(); ++i)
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
  // FontSize, BoxFontSize and logoSize are single fields shared by all kinds, not arrays by kind.
  // Save a kind only while its own look is loaded, or another design's sizes land under its keys.
  store->SetInt(keys::Template(K, "FontSize"), FontSize);
  store->SetInt(keys::Template(K, "BoxFontSize"), BoxFontSize);
  store->SetColor(keys::Template(K, "LogoColor"), LogoColors[at]);
  store->SetInt(keys::Template(K, "LogoSize"), logoSize);
  const cw::ui::Vec2 p = id < kComponentKinds ? LogoPosition(id) : LogoPositions[at];
  store->SetVector2(keys::Template(K, "LogoPosition"), {p.x, p.y});
  // Everything is stored by this point, so a null mark skips just the animation.
  if (auto& mark = DesignTemplateSavedImages[at]) store->StartCoroutine(store->BackupAnim(mark.get()));
  Play(ClickSound);
}

// --- the laptop -----------------------------------------------------------------------------------------

void CreationLook::SaveLaptopTemplate() {
  // Writes the part of the template particular to the laptop. The two font sizes and the logo's
  // colour, size and position are written by SaveDesignTemplate after this returns, and
  // ApplyLaptopTemplate reads both sets.
  store->SetInt(keys::Template(keys::kLaptop, "CompanyFontSize"), CompanyNameFontSize);
  store->SetInt(keys::Template(keys::kLaptop, "BackLogoSize"), laptopLogoSize);
  const std::vector<int>& values = host_.LaptopDesignValues();
  for (int i : LaptopDesignRange)
    if (static_cast<size_t>(i) < values.size()) store->SetInt(keys::Template(keys::kLaptop, "", i), values[static_cast<size_t>(i)]);
  store->SetFloat(keys::Template(keys::kLaptop, "CameraPosition"), LaptopCameraX);
  // The order of the sections is fixed: 0 the back logo, 1 the company name, 2 the name.
  // ApplyLaptopTemplate rebuilds the array in the same order.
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

void CreationLook::ApplyLaptopTemplate() {
  // Leaves before the flag is raised, so a design whose values don't match the laptop's keys one
  // for one is untouched and InInzializing isn't left set.
  if (host_.LaptopDesignValues().size() != LaptopKeys.size()) return;
  InInzializing = true;
  // A laptop template outlives a new game: its levels are taken as far as this game's research goes.
  for (int i : LaptopDesignRange) host_.SetLaptopLevel(i, store->GetInt(keys::Template(keys::kLaptop, "", i), 0));
  for (size_t c = 0; c < LaptopColors.size(); ++c) LaptopColors[c] = store->GetColor(keys::Template(keys::kLaptop, "Color", static_cast<int>(c)), {1, 1, 1, 1});
  FontSize = HeldFontSize(store->GetInt(keys::Template(keys::kLaptop, "FontSize"), 50));
  BoxFontSize = HeldFontSize(store->GetInt(keys::Template(keys::kLaptop, "BoxFontSize"), 50));
  CompanyNameFontSize = HeldFontSize(store->GetInt(keys::Template(keys::kLaptop, "CompanyFontSize"), 50));
  logoSize = store->GetInt(keys::Template(keys::kLaptop, "LogoSize"), 5);
  laptopLogoSize = store->GetInt(keys::Template(keys::kLaptop, "BackLogoSize"), 5);
  // Sections default to shown, so a store without a laptop template gives all three.
  LaptopSections = {store->GetBool(keys::Template(keys::kLaptop, "BackLogo"), true), store->GetBool(keys::Template(keys::kLaptop, "CompanyName"), true), store->GetBool(keys::Template(keys::kLaptop, "Name"), true)};
  for (size_t i = 0; i < LaptopSections.size() && i < DesignSectionToggles.size(); ++i)
    if (DesignSectionToggles[i]) DesignSectionToggles[i]->SetIsOn(LaptopSections[i], false);
  ShowDesignSections();
  const StoreVector2 back = store->GetVector2(keys::Template(keys::kLaptop, "BackLogoPosition"), {0, 0});
  const StoreVector2 box = store->GetVector2(keys::Template(keys::kLaptop, "LogoPosition"), {0, 0});
  // Slot 6 is the back logo and slot 7 the one under the plain logo keys. Both sizes and positions
  // are in place before UpdateLogoSize runs for either.
  LogoPositions[6] = {back.x, back.y};
  LogoPositions[7] = {box.x, box.y};
  UpdateLogoSize(6);
  UpdateLogoSize(7);
  LogoColors[6] = store->GetColor(keys::Template(keys::kLaptop, "BackLogoColor"), {1, 1, 1, 1});
  LogoColors[7] = store->GetColor(keys::Template(keys::kLaptop, "LogoColor"), {1, 1, 1, 1});
  // The name's colour lives in two places, its own field and slot 9, and the company name's
  // likewise in slot 8. Saving reads the fields and the palette icons below read the slots, so
  // both must be set together.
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
  host_.UpdateLaptopParametrs(0);
  host_.UpdateLaptopDesign();
}
