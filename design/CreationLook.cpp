// The look pages of the wizards: the colour slots and the two colour pickers, the three shared font
// sizes, the logo sizes and places, the graphics card's backlight switch. The state lives here and
// in the studio's fields; the scene's icons, texts and logos show it when the wizards are built.
#include <algorithm>

#include "design/Creation.h"
#include "design/DragScript.h"

using namespace creation;
using cw::ui::Color;

namespace {
// The laptop's number for colours and font controls. The look panels know it as 6, and the logo
// arrays use 6 for its lid and 7 for its box.
constexpr int kLaptop = 7;
// Font sizes move in tens and are shown divided by ten, so the player sees 1 to 25; logo sizes
// move and show in ones.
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

// Rounds to a whole slider position: 0.5 becomes 128, which reads back as about 0.502. A colour
// can shift slightly once a slider is moved.
float ToSlider(float channel) { return std::round(std::clamp(channel, 0.0f, 1.0f) * 255); }
// A missing slider leaves its channel at the fallback, which the callers set to the current value.
float FromSlider(const cw::Handle<cw::ui::Slider>& s, float fallback) { return s ? std::clamp(s->value / 255, 0.0f, 1.0f) : fallback; }

// Opens a picker at `color`: its sliders (red, green, blue and, when it has four, alpha) and its
// preview start there, without their change events.
template <size_t N>
void OpenPicker(std::array<cw::Handle<cw::ui::Slider>, N>& sliders, cw::Handle<cw::ui::Image>& preview, cw::Handle<cw::GameObject>& panel,
                Color color) {
  const std::array<float, 4> channels{color.r, color.g, color.b, color.a};
  // A change event here would run the handler while the other sliders still stand at the previous
  // colour, and it would overwrite the colour being opened with that mixture.
  for (size_t i = 0; i < N; ++i)
    if (sliders[i]) sliders[i]->SetValue(ToSlider(channels[i]), false);
  if (preview) preview->color = color;
  if (panel) panel->SetActive(true);
}
}  // namespace

// Returns a view of the live colours, so writing through it changes the design. An unknown kind
// gives an empty view, which callers must test for before indexing.
std::span<Color> Creation::Colors(int kind) {
  if (kind == kLaptop) return LaptopColors;
  if (kind < 0 || kind >= kComponentKinds) return {};
  return DesignColors[static_cast<size_t>(kind)];
}

// --- the colour picker ---------------------------------------------------------------------------------

void Creation::OpenColorSelection(int kind, int id) {
  const std::span<Color> colors = Colors(kind);
  // Also keeps an unknown kind away from the kSlotIds lookup below.
  if (colors.empty()) return;
  int slot = -1;
  if (kind == kCpu || kind == kLaptop) {
    slot = id;
  } else {
    const auto& ids = kSlotIds[static_cast<size_t>(kind)];
    // The position in the row is the slot: in the second row, button 15 stands third and edits
    // slot 2.
    if (auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) slot = static_cast<int>(it - ids.begin());
  }
  // An unlisted id keeps the slot chosen before, but only while that slot is one of this kind's:
  // a slot from another kind's longer list would point past this kind's colours.
  if (slot < 0 && CurrentPalleteType == kind) slot = CurrentPalleteId;
  // The current choice is replaced only after this test, so a bad id leaves the earlier kind and
  // slot in force.
  if (slot < 0 || slot >= static_cast<int>(colors.size())) return;
  CurrentPalleteType = kind;
  CurrentPalleteId = slot;
  // The sliders and the preview start at the slot's colour, so a confirmation at once keeps it.
  PalleteColor = colors[static_cast<size_t>(slot)];
  PalleteColor.a = 1;
  OpenPicker(PalleteSliders, PalleteColorPreview, PalletePanel, PalleteColor);
}

// Reads all three sliders whichever one moved. Only the pending colour and the preview change; the
// design keeps its colour until SelectColor.
void Creation::PalleteSliderChanged() {
  PalleteColor = {FromSlider(PalleteSliders[0], PalleteColor.r), FromSlider(PalleteSliders[1], PalleteColor.g),
                  FromSlider(PalleteSliders[2], PalleteColor.b), 1};
  if (PalleteColorPreview) PalleteColorPreview->color = PalleteColor;
}

// The argument is not used: the target is the kind and slot remembered by OpenColorSelection.
void Creation::SelectColor(int) {
  Play(ColorSound);
  const std::span<Color> colors = Colors(CurrentPalleteType);
  // Without a valid slot nothing is changed and the panel stays open. An unknown kind ends here
  // too, as its list is empty.
  if (CurrentPalleteId < 0 || CurrentPalleteId >= static_cast<int>(colors.size())) return;
  colors[static_cast<size_t>(CurrentPalleteId)] = PalleteColor;
  if (CurrentPalleteType == kLaptop) {
    // A colour may have no icon; it is still set and the laptop still redrawn.
    if (static_cast<size_t>(CurrentPalleteId) < LaptopColorIcons.size() && LaptopColorIcons[static_cast<size_t>(CurrentPalleteId)])
      LaptopColorIcons[static_cast<size_t>(CurrentPalleteId)]->color = PalleteColor;
    UpdateLaptopDesign();
  } else {
    ShowColors(CurrentPalleteType);
    UpdateDesign(CurrentPalleteType);
  }
  if (PalletePanel) PalletePanel->SetActive(false);
}

// --- the transparent-colour picker ---------------------------------------------------------------------

void Creation::OpenAlfaPallete(int id) {
  // Ids below 6 are the components' logos, 6 and 7 the laptop's lid and box logos, 8 its company
  // name and 9 its own name.
  if (id < 0 || id >= static_cast<int>(LogoColors.size())) return;
  alfaPalleteId = id;
  // Alpha is kept here, unlike in the solid picker, since this one has a slider for it.
  AlfaPalleteColor = LogoColors[static_cast<size_t>(id)];
  OpenPicker(AlfaPalleteSliders, AlfaPalletePreview, AlfaPallete, AlfaPalleteColor);
}

void Creation::OnAlphaPalleteChange() {
  AlfaPalleteColor = {FromSlider(AlfaPalleteSliders[0], AlfaPalleteColor.r), FromSlider(AlfaPalleteSliders[1], AlfaPalleteColor.g),
                      FromSlider(AlfaPalleteSliders[2], AlfaPalleteColor.b), FromSlider(AlfaPalleteSliders[3], AlfaPalleteColor.a)};
  if (AlfaPalletePreview) AlfaPalletePreview->color = AlfaPalleteColor;
}

// Puts the pending colour into LogoColors and into whatever shows it: a logo image for the lower
// ids, a laptop text for the rest.
void Creation::SelectAlfaPalleteColor() {
  if (AlfaPallete) AlfaPallete->SetActive(false);
  Play(ColorSound);
  // The clamp keeps the remembered id inside the arrays indexed below.
  const auto id = static_cast<size_t>(std::clamp(alfaPalleteId, 0, static_cast<int>(LogoColors.size()) - 1));
  LogoColors[id] = AlfaPalleteColor;
  if (AlfaPalleteColorIcons[id]) AlfaPalleteColorIcons[id]->color = AlfaPalleteColor;
  if (id < LogoImages.size()) {
    if (LogoImages[id]) LogoImages[id]->color = AlfaPalleteColor;
    // A component's logo only needs its image recoloured; the laptop's logos also need the laptop
    // redrawn.
    if (id >= 6) UpdateLaptopDesign();
  } else {
    (id == 8 ? LaptopCompanyNameColor : LaptopNameColor) = AlfaPalleteColor;
    // The text colours live in their own fields besides LogoColors. Both must be set, because the
    // laptop's record and OpenLookPanel read the fields.
    cw::Handle<cw::ui::Text>& text = id == 8 ? LaptopCompanyText : LaptopNameText;
    if (text) text->color = AlfaPalleteColor;
    UpdateLaptopDesign();
  }
}

// --- font sizes --------------------------------------------------------------------------------------------

int& Creation::FontSizeField(int id) {
  // The size is returned by reference so that the buttons edit it in place. The controls listed
  // here share one field, so a size changed in one wizard is also the starting size in the others.
  if (id == 0 || id == 2 || id == 5 || id == 10) return FontSize;
  if (id == 9) return CompanyNameFontSize;
  return BoxFontSize;
}

// Only colours the buttons; the limits themselves are kept where the sizes are changed.
void Creation::PaintSizeButtons(cw::Handle<cw::ui::Image>& up, cw::Handle<cw::ui::Image>& down, bool upEnabled, bool downEnabled) {
  if (up) up->color = upEnabled ? EnabledColor : DisabledColor;
  if (down) down->color = downEnabled ? EnabledColor : DisabledColor;
}

// At the limit the click still sounds and the display is refreshed, but the size stays: 250 + 10
// is cut back to 250.
void Creation::UpFontSize(int id) {
  if (id < 0 || id >= static_cast<int>(FontSizeTexts.size())) return;
  Play(ClickSound);
  int& size = FontSizeField(id);
  size = std::min(size + 10, kMaxFont);
  UpdateFontSizeDesign(id);
}

void Creation::DownFontSize(int id) {
  if (id < 0 || id >= static_cast<int>(FontSizeTexts.size())) return;
  Play(ClickSound);
  int& size = FontSizeField(id);
  // The lower limit keeps the size positive: 10 - 10 would give 0 but stays 10.
  size = std::max(size - 10, kMinFont);
  UpdateFontSizeDesign(id);
}

// Brings one control's number, buttons and design in line with its field. It changes no size, so
// it can also be called just to refresh a page.
void Creation::UpdateFontSizeDesign(int id) {
  if (id < 0 || id >= static_cast<int>(FontSizeTexts.size())) return;
  const auto i = static_cast<size_t>(id);
  const int size = FontSizeField(id);
  // Whole division: a size of 120 shows as 12, and 125 would as well.
  if (FontSizeTexts[i]) FontSizeTexts[i]->text = std::to_string(size / 10);
  PaintSizeButtons(FontSizeUpButtons[i], FontSizeDownButtons[i], size < kMaxFont, size > kMinFont);
  // The kind whose texts take the size redraws them.
  static constexpr std::array<int, 12> kinds{kCpu, kCpu, kGpu, kGpu, kMotherboard, kRAM, kRAM, kPowerSupply, kDisk, kLaptop, kLaptop, kLaptop};
  // The kinds table is indexed by control id, so it needs an entry for every font control.
  if (kinds[i] != kLaptop) {
    UpdateDesign(kinds[i]);
    return;
  }
  // The laptop's names: the text and its glow 1.15 times the size tall, kept inside their bounds.
  if (id == 9 || id == 10) {
    auto& text = id == 9 ? LaptopCompanyText : LaptopNameText;
    auto& glow = id == 9 ? LaptopCompanyTextBacklight : LaptopNameTextBacklight;
    for (auto* t : {text.get(), glow.get()}) {
      if (!t) continue;
      t->fontSize = size;
      // Height follows the font: size 100 gives a text 115 tall. The width is left alone.
      if (auto* r = t->gameObject()->GetComponent<cw::ui::RectTransform>()) r->sizeDelta.y = 1.15f * static_cast<float>(size);
    }
    // Comes after the resize, so that the place is corrected for the new height.
    if (auto& h = id == 9 ? LaptopCompanyHandle : LaptopNameHandle) h->CorrectPosition();
  }
  // A batch (a new design) draws the laptop once at its end.
  if (!InInzializing) UpdateLaptopDesign();
}

// --- logos -----------------------------------------------------------------------------------------------

void Creation::UpLogoSize(int id) {
  if (id < 0 || id >= static_cast<int>(Logos.size())) return;
  // The lid's logo has a size of its own; all other logos, the laptop's box included, share
  // logoSize.
  int& size = id == 6 ? laptopLogoSize : logoSize;
  size = std::min(size + 1, kMaxLogo);
  UpdateLogoSize(id);
}

void Creation::DownLogoSize(int id) {
  if (id < 0 || id >= static_cast<int>(Logos.size())) return;
  int& size = id == 6 ? laptopLogoSize : logoSize;
  size = std::max(size - 1, kMinLogo);
  UpdateLogoSize(id);
}

// Applies the stored size to one logo, its glow, number and buttons. The other logos sharing the
// size are not touched until they are refreshed themselves.
void Creation::UpdateLogoSize(int id) {
  if (id < 0 || id >= static_cast<int>(Logos.size())) return;
  const auto i = static_cast<size_t>(id);
  int& size = id == 6 ? laptopLogoSize : logoSize;
  // The size is a reference, so an out-of-range value is corrected in the field itself, not just
  // on screen.
  size = std::clamp(size, kMinLogo, kMaxLogo);
  const float side = LogoSide(size);
  if (Logos[i]) Logos[i]->sizeDelta = {side, side};
  if (id == 6 && LaptopLogoBacklight) LaptopLogoBacklight->sizeDelta = {side, side};
  // The larger or smaller logo may no longer fit where it stood, so its place is corrected after
  // the new side is set.
  if (Handles[i]) Handles[i]->CorrectPosition();
  if (LogoSizeTexts[i]) LogoSizeTexts[i]->text = std::to_string(size);
  PaintSizeButtons(LogoSizeUpButtons[i], LogoSizeDownButtons[i], size < kMaxLogo, size > kMinLogo);
  // A batch (a new design, a template) draws the laptop once at its end.
  if (id >= 6 && !InInzializing) UpdateLaptopDesign();
}

// Puts the stored place and colour on the logo. The index is not checked and must be a valid logo.
void Creation::ShowLogo(int index) {
  const auto i = static_cast<size_t>(index);
  if (Logos[i]) Logos[i]->anchoredPosition = LogoPositions[i];
  if (Handles[i]) {
    Handles[i]->CorrectPosition();
    // The correction may have moved the logo, so the place is read back; otherwise the stored one
    // would differ from what is seen.
    if (Logos[i]) LogoPositions[i] = Logos[i]->anchoredPosition;
  }
  if (AlfaPalleteColorIcons[i]) AlfaPalleteColorIcons[i]->color = LogoColors[i];
  if (LogoImages[i]) LogoImages[i]->color = LogoColors[i];
}

// The logo in the scene takes precedence over the stored place, which serves when there is no
// logo. An id out of range is clamped to the nearest valid one.
cw::ui::Vec2 Creation::LogoPosition(int id) const {
  const auto i = static_cast<size_t>(std::clamp(id, 0, static_cast<int>(Logos.size()) - 1));
  return Logos[i] ? Logos[i]->anchoredPosition : LogoPositions[i];
}

// --- the graphics card's backlight ------------------------------------------------------------------------

void Creation::OnGpuRgbCheck() {
  if (GpuValues.size() <= 11) return;
  // Without a backlight level the box is switched back off and the design's value is left as it
  // was. The second argument suppresses the change event, which would otherwise call this method
  // again.
  if (store->GetInt("GpuBacklightLevel", 0) <= 0) {
    if (RgbCheckbox) RgbCheckbox->SetIsOn(false, false);
    return;
  }
  // A missing checkbox counts as off.
  GpuValues[11] = RgbCheckbox && RgbCheckbox->isOn ? 1 : 0;
  ShowValue(kGpu, 11);
  Paint(kGpu, 11, GpuValues[11] < store->GetInt("GpuBacklightLevel", 0), GpuValues[11] >= 1);
  UpdateDesign(kGpu);
  // During a batch the figures are not worked out for each single change.
  if (!InInzializing) Recompute(kGpu);
}

// Kinds 0 to 5 are the components and 6 is the laptop. The controls are filled from the current
// state before the panel is shown, so that it never appears with old values.
void Creation::OpenLookPanel(int kind) {
  if (kind < 0 || kind > 6 || !LookPanels[static_cast<size_t>(kind)]) return;
  Play(ClickSound);
  if (kind == 6) {
    // Controls 9, 10 and 11 are the laptop's company name, its own name and its box text.
    for (int id : {9, 10, 11}) UpdateFontSizeDesign(id);
    for (int id : {6, 7}) UpdateLogoSize(id);
    for (size_t c = 0; c < LaptopColorIcons.size() && c < LaptopColors.size(); ++c)
      if (LaptopColorIcons[c]) LaptopColorIcons[c]->color = LaptopColors[c];
    // The name colours may have been set in their own fields, so they are copied over first; the
    // picker opens from LogoColors and would otherwise start at an old colour.
    LogoColors[8] = LaptopCompanyNameColor;
    LogoColors[9] = LaptopNameColor;
    for (size_t i : {size_t{6}, size_t{7}, size_t{8}, size_t{9}})
      if (AlfaPalleteColorIcons[i]) AlfaPalleteColorIcons[i]->color = LogoColors[i];
  } else {
    const LookRow& row = LookRows[static_cast<size_t>(kind)];
    // A negative control means that the kind has no separate font size, only the one for its box.
    if (row.fontControl >= 0) UpdateFontSizeDesign(row.fontControl);
    UpdateFontSizeDesign(row.boxControl);
    UpdateLogoSize(kind);
    ShowColors(kind);
    if (AlfaPalleteColorIcons[static_cast<size_t>(kind)]) AlfaPalleteColorIcons[static_cast<size_t>(kind)]->color = LogoColors[static_cast<size_t>(kind)];
    if (kind == kGpu && RgbCheckbox && GpuValues.size() > 11) RgbCheckbox->SetIsOn(GpuValues[11] == 1, false);
  }
  LookPanels[static_cast<size_t>(kind)]->SetActive(true);
}

void Creation::CloseLookPanel(int kind) {
  if (kind < 0 || kind > 6 || !LookPanels[static_cast<size_t>(kind)]) return;
  Play(ClickSound);
  // An open picker would otherwise outlive its panel. A colour not yet confirmed is dropped, since
  // only the select methods apply it.
  CloseColorSelection();
  LookPanels[static_cast<size_t>(kind)]->SetActive(false);
}

void Creation::CloseColorSelection() {
  if (PalletePanel) PalletePanel->SetActive(false);
  if (AlfaPallete) AlfaPallete->SetActive(false);
}

// --- the laptop's back-cover sections -------------------------------------------------------------

// A section's editing page opens from its tab while the section is on; only the chosen tab's page
// is ever shown.
void Creation::SelectDesignSection(int id) {
  if (id < 0 || id > 2) return;
  const auto i = static_cast<size_t>(id);
  // The toggle in the scene decides when there is one; otherwise the stored state does.
  const bool on = i < DesignSectionToggles.size() && DesignSectionToggles[i] ? DesignSectionToggles[i]->isOn : LaptopSections[i];
  if (!on) return;
  Play(ClickSound);
  // Must be set before ShowDesignSections, which picks the page and the highlighted tab by it.
  LaptopSelectedSection = id;
  ShowDesignSections();
}

void Creation::ShowDesignSections() {
  for (size_t i = 0; i < LaptopSections.size(); ++i) {
    const bool on = LaptopSections[i];
    if (i < DesignSectionButtons.size() && DesignSectionButtons[i])
      DesignSectionButtons[i]->color = {1, 1, 1, static_cast<int>(i) == LaptopSelectedSection ? 0.4f : 0.2f};
    if (i < DesignSectionMoveButtons.size() && DesignSectionMoveButtons[i]) DesignSectionMoveButtons[i]->SetActive(on);
    // Both conditions are needed: when the selected section is off, no page is shown at all.
    if (i < DesignSections.size() && DesignSections[i]) DesignSections[i]->SetActive(on && static_cast<int>(i) == LaptopSelectedSection);
  }
}

// Binds each operation to a text name. The names are matched as text, so they must stay exactly as
// spelled, "OpenCpuColorSelecion" included, even if a method is renamed.
void Creation::RegisterLookOps(cw::OpRegistrar<Creation>& r) {
  r.Add("OpenLookPanel", &Creation::OpenLookPanel);
  r.Add("CloseLookPanel", &Creation::CloseLookPanel);
  r.Add("CloseColorSelection", &Creation::CloseColorSelection);
  r.Add("OpenCpuColorSelecion", &Creation::OpenCpuColorSelecion);
  r.Add("OpenGpuColorSelection", &Creation::OpenGpuColorSelection);
  r.Add("OpenMotherboardColorSelection", &Creation::OpenMotherboardColorSelection);
  r.Add("OpenRAMColorSelection", &Creation::OpenRAMColorSelection);
  r.Add("OpenPowerSupplyColorSelection", &Creation::OpenPowerSupplyColorSelection);
  r.Add("OpenDiskColorSelection", &Creation::OpenDiskColorSelection);
  r.Add("OpenLaptopColorSelection", &Creation::OpenLaptopColorSelection);
  r.Add("PalleteSliderChanged", &Creation::PalleteSliderChanged);
  r.Add("SelectColor", &Creation::SelectColor);
  r.Add("OpenAlfaPallete", &Creation::OpenAlfaPallete);
  r.Add("OnAlphaPalleteChange", &Creation::OnAlphaPalleteChange);
  r.Add("SelectAlfaPalleteColor", &Creation::SelectAlfaPalleteColor);
  r.Add("UpFontSize", &Creation::UpFontSize);
  r.Add("DownFontSize", &Creation::DownFontSize);
  r.Add("UpdateFontSizeDesign", &Creation::UpdateFontSizeDesign);
  r.Add("UpLogoSize", &Creation::UpLogoSize);
  r.Add("DownLogoSize", &Creation::DownLogoSize);
  r.Add("UpdateLogoSize", &Creation::UpdateLogoSize);
  r.Add("UpdateCpuColor", &Creation::UpdateCpuColor);
  r.Add("UpdateGpuDesign", &Creation::UpdateGpuDesign);
  r.Add("UpdateMotherboardDesign", &Creation::UpdateMotherboardDesign);
  r.Add("UpdateRAMDesign", &Creation::UpdateRAMDesign);
  r.Add("UpdatePowerSupplyDesign", &Creation::UpdatePowerSupplyDesign);
  r.Add("UpdateDiskDesign", &Creation::UpdateDiskDesign);
  r.Add("OnGpuRgbCheck", &Creation::OnGpuRgbCheck);
}
