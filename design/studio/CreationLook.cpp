// The look pages of the wizards: the colour slots and the two colour pickers, the three shared font
// sizes, the logo sizes and places, the look panels and the laptop's lid sections, and a new
// design's default look.
#include "design/studio/CreationLook.h"

#include <algorithm>
#include <cmath>

#include "design/DragScript.h"
#include "design/studio/Kinds.h"
#include "design/studio/WizardParts.h"

using namespace creation;
using cw::ui::Color;
using cw::ui::Rgb;

namespace {
constexpr int kLaptop = 7;
constexpr int kMinFont = 10, kMaxFont = 250, kMinLogo = 1, kMaxLogo = 15;

// A colour button's id -> the slot it edits; an id not listed here leaves the slot as it was.
// The button ids by slot (-1: none); the processor's and the laptop's ids are their slots.
constexpr std::array<std::array<int, 7>, kComponentKinds> kSlotIds{{
    {0, 1, 2, 3, 4, 5, -1},
    {11, 12, 15, 18, 19, 20, 21},
    {10, 11, 12, 14, -1, -1, -1},
    {8, 9, 10, 13, 14, 15, 16},
    {7, 8, 9, 11, -1, -1, -1},
    {5, 6, 7, 9, -1, -1, -1},
}};

float ToSlider(float channel) { return std::round(std::clamp(channel, 0.0f, 1.0f) * 255); }
float FromSlider(const cw::Handle<cw::ui::Slider>& s, float fallback) { return s ? std::clamp(s->value / 255, 0.0f, 1.0f) : fallback; }

// Opens a picker at `color`: its sliders (red, green, blue and, when it has four, alpha) and its
// preview start there, without their change events.
template <size_t N>
void OpenPicker(std::array<cw::Handle<cw::ui::Slider>, N>& sliders, cw::Handle<cw::ui::Image>& preview, cw::Handle<cw::GameObject>& panel,
                Color color, bool overLaptop) {
  const std::array<float, 4> channels{color.r, color.g, color.b, color.a};
  for (size_t i = 0; i < N; ++i)
    if (sliders[i]) sliders[i]->SetValue(ToSlider(channels[i]), false);
  if (preview) preview->color = color;
  if (!panel) return;
  // One picker serves every wizard: it reaches the side of the one it opens over, so none of the
  // look page beneath shows (or takes a tap) between the two.
  if (auto* rect = panel->GetComponent<cw::ui::RectTransform>())
    rect->anchorMax.x = overLaptop ? design::parts::kLaptopSplit : design::parts::kComponentSplit;
  panel->SetActive(true);
}
}  // namespace

CreationLook::CreationLook(Shared shared)
    : owner_(shared.owner), host_(shared.host), store(shared.store), ClickSound(shared.ClickSound), InInzializing(shared.InInzializing),
      EnabledColor(shared.EnabledColor), DisabledColor(shared.DisabledColor) {
  // The default looks, slot by slot (see the colour tables above): a silver processor lid with a
  // dark marking on a blue box; a black card with grey fans; memory sticks; a black power supply;
  // boxes in the studio's blues and greys.
  CpuDefaultColors = {Rgb(0xC9CDD2), Rgb(0x30343A), Rgb(0x1D4E89), Rgb(0x2E7D4F), Rgb(0xD4A93C), Rgb(0xFFFFFF)};
  GpuDefaultColors = {Rgb(0x25282D), Rgb(0x474C55), Rgb(0xD8DCE2), Rgb(0xE0E3E8), Rgb(0x3A8DDE), Rgb(0x1B1D21), Rgb(0xFFFFFF)};
  MotherboardDefaultColors = {Rgb(0x2B2F36), Rgb(0x1F5E3A), Rgb(0xC9CDD2), Rgb(0xFFFFFF)};
  RAMDefaultColors = {Rgb(0x1E6B45), Rgb(0x2B2F36), Rgb(0xE9ECEF), Rgb(0x30343A), Rgb(0x3A8DDE), Rgb(0xD4A93C), Rgb(0xFFFFFF)};
  PowerSupplyDefaultColors = {Rgb(0x2B2F36), Rgb(0x5A606B), Rgb(0xE0E3E8), Rgb(0xFFFFFF)};
  DiskDeafultColors = {Rgb(0xE9ECEF), Rgb(0x1D4E89), Rgb(0xB8BEC6), Rgb(0x30343A)};
  // A silver laptop with a dark keyboard and light symbols, in a white box with a blue band.
  LaptopDefaultColors = {Rgb(0xC3C8CF), Rgb(0x9CA3AD), Rgb(0x6F7782), Rgb(0x2B2F36), Rgb(0xE9ECEF),
                         Rgb(0xF4F5F7), Rgb(0x3A8DDE), Rgb(0x1F3B5C), Rgb(0x1B1D21)};
  LaptopColors = LaptopDefaultColors;
  for (int k = 0; k < kComponentKinds; ++k) DesignColors[static_cast<size_t>(k)] = {};
  LogoColors.fill({0, 0, 0, 1});
  LogoColors[8] = LogoColors[9] = kLaptopLidTextColor;
}

void CreationLook::Play(cw::Handle<cw::AudioSource>& sound) {
  if (sound) sound->Play();
}

std::span<Color> CreationLook::Colors(int kind) {
  if (kind == kLaptop) return LaptopColors;
  if (kind < 0 || kind >= kComponentKinds) return {};
  return DesignColors[static_cast<size_t>(kind)];
}

// --- the colour picker ---------------------------------------------------------------------------------

void CreationLook::OpenColorSelection(int kind, int id) {
  const std::span<Color> colors = Colors(kind);
  if (colors.empty()) return;
  int slot = -1;
  if (kind == kCpu || kind == kLaptop) {
    slot = id;
  } else {
    const auto& ids = kSlotIds[static_cast<size_t>(kind)];
    if (auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) slot = static_cast<int>(it - ids.begin());
  }
  // An unlisted id keeps the slot chosen before, but only while that slot is one of this kind's:
  // a slot from another kind's longer list would point past this kind's colours.
  if (slot < 0 && CurrentPalleteType == kind) slot = CurrentPalleteId;
  if (slot < 0 || slot >= static_cast<int>(colors.size())) return;
  CurrentPalleteType = kind;
  CurrentPalleteId = slot;
  // The sliders and the preview start at the slot's colour, so a confirmation at once keeps it.
  PalleteColor = colors[static_cast<size_t>(slot)];
  PalleteColor.a = 1;
  OpenPicker(PalleteSliders, PalleteColorPreview, PalletePanel, PalleteColor, kind == kLaptop);
}

void CreationLook::PalleteSliderChanged() {
  PalleteColor = {FromSlider(PalleteSliders[0], PalleteColor.r), FromSlider(PalleteSliders[1], PalleteColor.g),
                  FromSlider(PalleteSliders[2], PalleteColor.b), 1};
  if (PalleteColorPreview) PalleteColorPreview->color = PalleteColor;
}

void CreationLook::SelectColor(int) {
  Play(ColorSound);
  const std::span<Color> colors = Colors(CurrentPalleteType);
  if (CurrentPalleteId < 0 || CurrentPalleteId >= static_cast<int>(colors.size())) return;
  colors[static_cast<size_t>(CurrentPalleteId)] = PalleteColor;
  if (CurrentPalleteType == kLaptop) {
    if (static_cast<size_t>(CurrentPalleteId) < LaptopColorIcons.size() && LaptopColorIcons[static_cast<size_t>(CurrentPalleteId)])
      LaptopColorIcons[static_cast<size_t>(CurrentPalleteId)]->color = PalleteColor;
    host_.UpdateLaptopDesign();
  } else {
    ShowColors(CurrentPalleteType);
    host_.UpdateDesign(CurrentPalleteType);
  }
  if (PalletePanel) PalletePanel->SetActive(false);
}

// --- the transparent-colour picker ---------------------------------------------------------------------

void CreationLook::OpenAlfaPallete(int id) {
  if (id < 0 || id >= static_cast<int>(LogoColors.size())) return;
  alfaPalleteId = id;
  AlfaPalleteColor = LogoColors[static_cast<size_t>(id)];
  // Logos 6 and 7 and the names 8 and 9 are the laptop's.
  OpenPicker(AlfaPalleteSliders, AlfaPalletePreview, AlfaPallete, AlfaPalleteColor, id >= 6);
}

void CreationLook::OnAlphaPalleteChange() {
  AlfaPalleteColor = {FromSlider(AlfaPalleteSliders[0], AlfaPalleteColor.r), FromSlider(AlfaPalleteSliders[1], AlfaPalleteColor.g),
                      FromSlider(AlfaPalleteSliders[2], AlfaPalleteColor.b), FromSlider(AlfaPalleteSliders[3], AlfaPalleteColor.a)};
  if (AlfaPalletePreview) AlfaPalletePreview->color = AlfaPalleteColor;
}

void CreationLook::SelectAlfaPalleteColor() {
  if (AlfaPallete) AlfaPallete->SetActive(false);
  Play(ColorSound);
  const auto id = static_cast<size_t>(std::clamp(alfaPalleteId, 0, static_cast<int>(LogoColors.size()) - 1));
  LogoColors[id] = AlfaPalleteColor;
  if (AlfaPalleteColorIcons[id]) AlfaPalleteColorIcons[id]->color = AlfaPalleteColor;
  if (id < LogoImages.size()) {
    if (LogoImages[id]) LogoImages[id]->color = AlfaPalleteColor;
    if (id >= 6) host_.UpdateLaptopDesign();
  } else {
    (id == 8 ? LaptopCompanyNameColor : LaptopNameColor) = AlfaPalleteColor;
    cw::Handle<cw::ui::Text>& text = id == 8 ? LaptopCompanyText : LaptopNameText;
    if (text) text->color = AlfaPalleteColor;
    host_.UpdateLaptopDesign();
  }
}

// --- font sizes --------------------------------------------------------------------------------------------

int& CreationLook::FontSizeField(int id) {
  if (id == 0 || id == 2 || id == 5 || id == 10) return FontSize;
  if (id == 9) return CompanyNameFontSize;
  return BoxFontSize;
}

int CreationLook::HeldFontSize(int size) { return std::clamp(size, kMinFont, kMaxFont); }

void CreationLook::PaintSizeButtons(cw::Handle<cw::ui::Image>& up, cw::Handle<cw::ui::Image>& down, bool upEnabled, bool downEnabled) {
  if (up) up->color = upEnabled ? EnabledColor : DisabledColor;
  if (down) down->color = downEnabled ? EnabledColor : DisabledColor;
}

void CreationLook::UpFontSize(int id) {
  if (id < 0 || id >= static_cast<int>(FontSizeTexts.size())) return;
  Play(ClickSound);
  int& size = FontSizeField(id);
  size = std::min(size + 10, kMaxFont);
  UpdateFontSizeDesign(id);
}

void CreationLook::DownFontSize(int id) {
  if (id < 0 || id >= static_cast<int>(FontSizeTexts.size())) return;
  Play(ClickSound);
  int& size = FontSizeField(id);
  size = std::max(size - 10, kMinFont);
  UpdateFontSizeDesign(id);
}

void CreationLook::UpdateFontSizeDesign(int id) {
  if (id < 0 || id >= static_cast<int>(FontSizeTexts.size())) return;
  const auto i = static_cast<size_t>(id);
  const int size = FontSizeField(id);
  if (FontSizeTexts[i]) FontSizeTexts[i]->text = std::to_string(size / 10);
  PaintSizeButtons(FontSizeUpButtons[i], FontSizeDownButtons[i], size < kMaxFont, size > kMinFont);
  // The kind whose texts take the size redraws them.
  static constexpr std::array<int, 12> kinds{kCpu, kCpu, kGpu, kGpu, kMotherboard, kRAM, kRAM, kPowerSupply, kDisk, kLaptop, kLaptop, kLaptop};
  if (kinds[i] != kLaptop) {
    host_.UpdateDesign(kinds[i]);
    return;
  }
  // The laptop's names: the text and its glow 1.15 times the size tall, kept inside their bounds.
  if (id == 9 || id == 10) {
    auto& text = id == 9 ? LaptopCompanyText : LaptopNameText;
    auto& glow = id == 9 ? LaptopCompanyTextBacklight : LaptopNameTextBacklight;
    for (auto* t : {text.get(), glow.get()}) {
      if (!t) continue;
      t->fontSize = size;
      if (auto* r = t->gameObject()->GetComponent<cw::ui::RectTransform>()) r->sizeDelta.y = 1.15f * static_cast<float>(size);
    }
    if (auto& h = id == 9 ? LaptopCompanyHandle : LaptopNameHandle) h->CorrectPosition();
  }
  // A batch (a new design) draws the laptop once at its end.
  if (!InInzializing) host_.UpdateLaptopDesign();
}

// --- logos -----------------------------------------------------------------------------------------------

void CreationLook::UpLogoSize(int id) {
  if (id < 0 || id >= static_cast<int>(Logos.size())) return;
  int& size = id == 6 ? laptopLogoSize : logoSize;
  size = std::min(size + 1, kMaxLogo);
  UpdateLogoSize(id);
}

void CreationLook::DownLogoSize(int id) {
  if (id < 0 || id >= static_cast<int>(Logos.size())) return;
  int& size = id == 6 ? laptopLogoSize : logoSize;
  size = std::max(size - 1, kMinLogo);
  UpdateLogoSize(id);
}

void CreationLook::UpdateLogoSize(int id) {
  if (id < 0 || id >= static_cast<int>(Logos.size())) return;
  const auto i = static_cast<size_t>(id);
  int& size = id == 6 ? laptopLogoSize : logoSize;
  size = std::clamp(size, kMinLogo, kMaxLogo);
  const float side = LogoSide(size);
  if (Logos[i]) Logos[i]->sizeDelta = {side, side};
  if (id == 6 && LaptopLogoBacklight) LaptopLogoBacklight->sizeDelta = {side, side};
  if (Handles[i]) Handles[i]->CorrectPosition();
  if (LogoSizeTexts[i]) LogoSizeTexts[i]->text = std::to_string(size);
  PaintSizeButtons(LogoSizeUpButtons[i], LogoSizeDownButtons[i], size < kMaxLogo, size > kMinLogo);
  // A batch (a new design, a template) draws the laptop once at its end.
  if (id >= 6 && !InInzializing) host_.UpdateLaptopDesign();
}

void CreationLook::ShowLogo(int index) {
  const auto i = static_cast<size_t>(index);
  if (Logos[i]) Logos[i]->anchoredPosition = LogoPositions[i];
  if (Handles[i]) {
    Handles[i]->CorrectPosition();
    if (Logos[i]) LogoPositions[i] = Logos[i]->anchoredPosition;
  }
  if (AlfaPalleteColorIcons[i]) AlfaPalleteColorIcons[i]->color = LogoColors[i];
  if (LogoImages[i]) LogoImages[i]->color = LogoColors[i];
}

cw::ui::Vec2 CreationLook::LogoPosition(int id) const {
  const auto i = static_cast<size_t>(std::clamp(id, 0, static_cast<int>(Logos.size()) - 1));
  return Logos[i] ? Logos[i]->anchoredPosition : LogoPositions[i];
}

// --- the look panels ------------------------------------------------------------------------------------

void CreationLook::OpenLookPanel(int kind) {
  if (kind < 0 || kind > 6 || !LookPanels[static_cast<size_t>(kind)]) return;
  Play(ClickSound);
  if (kind == 6) {
    for (int id : {9, 10, 11}) UpdateFontSizeDesign(id);
    for (int id : {6, 7}) UpdateLogoSize(id);
    for (size_t c = 0; c < LaptopColorIcons.size() && c < LaptopColors.size(); ++c)
      if (LaptopColorIcons[c]) LaptopColorIcons[c]->color = LaptopColors[c];
    LogoColors[8] = LaptopCompanyNameColor;
    LogoColors[9] = LaptopNameColor;
    for (size_t i : {size_t{6}, size_t{7}, size_t{8}, size_t{9}})
      if (AlfaPalleteColorIcons[i]) AlfaPalleteColorIcons[i]->color = LogoColors[i];
  } else {
    const LookRow& row = LookRows[static_cast<size_t>(kind)];
    if (row.fontControl >= 0) UpdateFontSizeDesign(row.fontControl);
    UpdateFontSizeDesign(row.boxControl);
    UpdateLogoSize(kind);
    ShowColors(kind);
    if (AlfaPalleteColorIcons[static_cast<size_t>(kind)]) AlfaPalleteColorIcons[static_cast<size_t>(kind)]->color = LogoColors[static_cast<size_t>(kind)];
    if (kind == kGpu && RgbCheckbox && host_.Values(kGpu).size() > 11) RgbCheckbox->SetIsOn(host_.Values(kGpu)[11] == 1, false);
  }
  LookPanels[static_cast<size_t>(kind)]->SetActive(true);
}

void CreationLook::CloseLookPanel(int kind) {
  if (kind < 0 || kind > 6 || !LookPanels[static_cast<size_t>(kind)]) return;
  Play(ClickSound);
  CloseColorSelection();
  LookPanels[static_cast<size_t>(kind)]->SetActive(false);
}

void CreationLook::CloseColorSelection() {
  if (PalletePanel) PalletePanel->SetActive(false);
  if (AlfaPallete) AlfaPallete->SetActive(false);
}

// --- the laptop's back-cover sections -------------------------------------------------------------

// A section's editing page opens from its tab while the section is on; only the chosen tab's page
// is ever shown.
void CreationLook::SelectDesignSection(int id) {
  if (id < 0 || id > 2) return;
  const auto i = static_cast<size_t>(id);
  const bool on = i < DesignSectionToggles.size() && DesignSectionToggles[i] ? DesignSectionToggles[i]->isOn : LaptopSections[i];
  if (!on) return;
  Play(ClickSound);
  LaptopSelectedSection = id;
  ShowDesignSections();
}

void CreationLook::ShowDesignSections() {
  for (size_t i = 0; i < LaptopSections.size(); ++i) {
    const bool on = LaptopSections[i];
    if (i < DesignSectionButtons.size() && DesignSectionButtons[i])
      DesignSectionButtons[i]->color = {1, 1, 1, static_cast<int>(i) == LaptopSelectedSection ? 0.4f : 0.2f};
    if (i < DesignSectionMoveButtons.size() && DesignSectionMoveButtons[i]) DesignSectionMoveButtons[i]->SetActive(on);
    if (i < DesignSections.size() && DesignSections[i]) DesignSections[i]->SetActive(on && static_cast<int>(i) == LaptopSelectedSection);
  }
}

// --- a new design's look --------------------------------------------------------------------------------

void CreationLook::ApplyAppearanceDefaults(int kind) {
  // The name and box font sizes: 10 below the default, then one raise.
  const LookRow& row = LookRows[static_cast<size_t>(kind)];
  if (row.fontControl >= 0) {
    FontSize = row.fontSize - 10;
    UpFontSize(row.fontControl);
  }
  BoxFontSize = row.boxFontSize - 10;
  UpFontSize(row.boxControl);
  logoSize = 5;
  UpdateLogoSize(kind);
  LogoPositions[static_cast<size_t>(kind)] = {kind == kCpu ? CpuLogoX : 0.0f, 0};
  LogoColors[static_cast<size_t>(kind)] = {0, 0, 0, 1};
  if (kind != kMotherboard) ShowLogo(kind);
  std::array<const std::vector<Color>*, kComponentKinds> defaults{&CpuDefaultColors, &GpuDefaultColors, &MotherboardDefaultColors,
                                                                  &RAMDefaultColors, &PowerSupplyDefaultColors, &DiskDeafultColors};
  DesignColors[static_cast<size_t>(kind)] = *defaults[static_cast<size_t>(kind)];
  ShowColors(kind);
  if (kind == kCpu && ColorSound) ColorSound->Stop();
}

void CreationLook::ShowColors(int kind) {
  auto& icons = ColorIcons[static_cast<size_t>(kind)];
  const auto& colors = DesignColors[static_cast<size_t>(kind)];
  for (size_t i = 0; i < icons.size() && i < colors.size(); ++i)
    if (icons[i]) icons[i]->color = colors[i];
}

