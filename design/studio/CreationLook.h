#pragma once
// The look of a design and its templates: the colour slots of every kind and the two colour
// pickers, the three shared font sizes, the logos' sizes, colours and places, the laptop's colours,
// lid sections, camera place and lid names, each kind's look panel with its "saved" mark, and the
// template each kind keeps of its look. The studio owns it and forwards its operations; the scene's
// icons, texts and logos show it when the wizards are built.
//
// The files: CreationLook.cpp (pickers, sizes, logos, look panels, defaults), CreationTemplates.cpp
// (the templates kept in the store), CreationLookPanels.cpp (the look panels and the pickers).
#include <array>
#include <span>
#include <vector>

#include "design/CreationTables.h"
#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class DragScript;

class CreationLook {
 public:
  using Color = cw::ui::Color;
  using ImageList = std::vector<cw::Handle<cw::ui::Image>>;

  // What the look asks of the studio that owns it: the design in progress it dresses and redraws,
  // and the laptop's characteristics its template keeps.
  class Host {
   public:
    virtual std::vector<int>& Values(int kind) = 0;
    // Parameter id of kind at `level`, as far as the research goes.
    virtual void SetLevel(int kind, int id, int level) = 0;
    // Redraws kind's preview (0 to 5) from its design.
    virtual void UpdateDesign(int kind) = 0;
    virtual void Recompute(int kind) = 0;
    // The graphics card's backlight follows its switch.
    virtual void OnGpuRgbCheck() = 0;
    virtual void UpdateLaptopDesign() = 0;
    virtual void UpdateLaptopParametrs(int charId) = 0;
    // The laptop's chosen levels (empty until its first reset), and characteristic id set to
    // `level` as far as the research goes.
    virtual const std::vector<int>& LaptopDesignValues() const = 0;
    virtual void SetLaptopLevel(int id, int level) = 0;

   protected:
    ~Host() = default;
  };
  // What the look shares with the component that owns it: the owner (the scene's controls call its
  // operations), the store, the click sound, the flag of a batch of steps and the step buttons'
  // colours (a step that can be taken, and one that cannot; the studio's window sets them).
  struct Shared {
    cw::Component& owner;
    Host& host;
    cw::Handle<StateStore>& store;
    cw::Handle<cw::AudioSource>& ClickSound;
    bool& InInzializing;
    const Color& EnabledColor;
    const Color& DisabledColor;
  };
  explicit CreationLook(Shared shared);
  CreationLook(const CreationLook&) = delete;
  CreationLook& operator=(const CreationLook&) = delete;

  cw::Component& owner() const { return owner_; }

  // Appearance index: kinds 0 to 5, the laptop's back cover 6, the laptop's box 7; the colour
  // pickers' indices 8 and 9 are the laptop's company and product name.
  int logoSize = 5, laptopLogoSize = 5;
  int FontSize = 10, BoxFontSize = 10, CompanyNameFontSize = 10;
  std::array<int, 2> additionalCpuBoxColorValues{};
  std::array<std::vector<Color>, creation::kComponentKinds> DesignColors{};
  std::array<Color, 10> LogoColors{};
  std::array<cw::ui::Vec2, 8> LogoPositions{};
  std::vector<Color> CpuDefaultColors, GpuDefaultColors, MotherboardDefaultColors, RAMDefaultColors,
      PowerSupplyDefaultColors, DiskDeafultColors;
  // The colour picker: the kind (0 to 5, the laptop 7) and slot it edits, and its colour.
  int CurrentPalleteType = 0, CurrentPalleteId = 0;
  Color PalleteColor{1, 1, 1, 1};
  // The transparent-colour picker: the element (logo 0 to 7, 8 and 9 the laptop's names).
  int alfaPalleteId = 0;
  Color AlfaPalleteColor{1, 1, 1, 1};

  // The nine laptop colour slots: body, two back-cover layers, keyboard, its symbols, three box
  // layers, box text.
  std::array<Color, 9> LaptopColors{};
  std::array<Color, 9> LaptopDefaultColors{};
  // Back-cover sections shown (logo, company name, product name) and the camera's horizontal place.
  std::array<bool, 3> LaptopSections{true, true, true};
  float LaptopCameraX = 0;
  // The lid's product and company names: colours and heights, and where a new design puts them.
  static constexpr Color kLaptopLidTextColor{0.17f, 0.18f, 0.21f, 1};
  static constexpr float kLaptopNameY = -120, kLaptopCompanyNameY = 120;
  Color LaptopNameColor = kLaptopLidTextColor, LaptopCompanyNameColor = kLaptopLidTextColor;
  float LaptopNameYPosition = kLaptopNameY, LaptopCompanyNameYPosition = kLaptopCompanyNameY;
  // The back cover's section switches; their tabs in the look panel, their editing pages and what
  // moves each element on the cover (its drag handle), three each; the tab chosen last.
  std::vector<cw::Handle<cw::ui::Toggle>> DesignSectionToggles;
  ImageList DesignSectionButtons;
  std::vector<cw::Handle<cw::GameObject>> DesignSections, DesignSectionMoveButtons;
  int LaptopSelectedSection = 0;

  // --- scene references (empty when the wizards are not built) --------------------------------------
  // Per appearance index: colour icons, logos, their images and palette icons.
  std::array<ImageList, creation::kComponentKinds> ColorIcons{};
  ImageList LaptopColorIcons;
  std::array<cw::Handle<cw::ui::RectTransform>, 8> Logos{};
  std::array<cw::Handle<cw::ui::Image>, 8> LogoImages{};
  std::array<cw::Handle<DragScript>, 8> Handles{};
  std::array<cw::Handle<cw::ui::Text>, 8> LogoSizeTexts{};
  std::array<cw::Handle<cw::ui::Image>, 8> LogoSizeUpButtons{}, LogoSizeDownButtons{};
  cw::Handle<cw::ui::RectTransform> LaptopLogoBacklight;
  std::array<cw::Handle<cw::ui::Image>, 10> AlfaPalleteColorIcons{};
  // The laptop's names on the lid, their glow copies and handles.
  cw::Handle<cw::ui::Text> LaptopCompanyText, LaptopNameText, LaptopCompanyTextBacklight, LaptopNameTextBacklight;
  cw::Handle<DragScript> LaptopCompanyHandle, LaptopNameHandle, LaptopLogoHandle;
  // The twelve font-size controls (ids in UpFontSize).
  std::array<cw::Handle<cw::ui::Text>, 12> FontSizeTexts{};
  std::array<cw::Handle<cw::ui::Image>, 12> FontSizeUpButtons{}, FontSizeDownButtons{};
  // The pickers: `PalletePanel` with red, green and blue, `AlfaPallete` with alpha as well (0 to 255).
  cw::Handle<cw::GameObject> PalletePanel, AlfaPallete;
  std::array<cw::Handle<cw::ui::Slider>, 3> PalleteSliders{};
  std::array<cw::Handle<cw::ui::Slider>, 4> AlfaPalleteSliders{};
  cw::Handle<cw::ui::Image> PalleteColorPreview, AlfaPalletePreview;
  cw::Handle<cw::ui::Toggle> RgbCheckbox;
  // By wizard index (laptop 6): the first page's template switch.
  std::array<cw::Handle<cw::ui::Toggle>, 8> DesignTemplateToggles{};
  // By kind index (laptop 7): the "saved" mark beside each template button.
  std::array<cw::Handle<cw::ui::Image>, 8> DesignTemplateSavedImages{};
  // Each wizard's look panel, over its pages (the laptop's at 6).
  std::array<cw::Handle<cw::GameObject>, 7> LookPanels{};
  cw::Handle<cw::AudioSource> ColorSound;

  // --- the pickers ------------------------------------------------------------------------------------
  // The colour slots of a kind (0 to 5, the laptop 7).
  std::span<Color> Colors(int kind);
  // Opens the colour picker on the slot of kind's colour button id.
  void OpenColorSelection(int kind, int id);
  void PalleteSliderChanged();
  void SelectColor(int id);
  void OpenAlfaPallete(int id);
  void OnAlphaPalleteChange();
  void SelectAlfaPalleteColor();
  // Closes either colour picker without taking its colour.
  void CloseColorSelection();

  // --- sizes, logos, the look panels ---------------------------------------------------------------
  // Font size of control id: 0, 2, 5, 10 `FontSize`; 9 `CompanyNameFontSize`; the others `BoxFontSize`.
  void UpFontSize(int id);
  void DownFontSize(int id);
  void UpdateFontSizeDesign(int id);
  // The size field that font-size control id changes.
  int& FontSizeField(int id);
  // A font size as the size controls hold it, 10 to 250 (a saved template may hold any number).
  static int HeldFontSize(int size);
  void UpLogoSize(int id);
  void DownLogoSize(int id);
  // Makes logo id a square of 20 x its size and keeps it inside its bounds.
  void UpdateLogoSize(int id);
  // A logo of size s is a square of 20 × s interface units, in the studio and in the record.
  static float LogoSide(int size) { return 20.0f * static_cast<float>(size); }
  // Logo id's position on its preview (where the player dragged it).
  cw::ui::Vec2 LogoPosition(int id) const;
  // Logo `index` at its place, kept inside its bounds, in its colour.
  void ShowLogo(int index);
  // The colour icons of a kind as its slots have them.
  void ShowColors(int kind);
  // A new design's look of a kind: its default sizes, logo and colours.
  void ApplyAppearanceDefaults(int kind);
  // The look panel of a kind over its wizard's pages (its sizes and colours shown as they are).
  void OpenLookPanel(int kind);
  void CloseLookPanel(int kind);
  // The laptop's back-cover section `id` chosen in the look panel, and the sections' move buttons
  // and editing pages as the switches and the chosen tab have them.
  void SelectDesignSection(int id);
  void ShowDesignSections();

  // --- templates -------------------------------------------------------------------------------------
  // The look the kind's template keeps, onto the design in progress.
  void ApplyTemplate(int kind);
  // Saves the look of kind index id (0 to 5, the laptop 7) as the kind's template.
  void SaveDesignTemplate(int id);
  // The laptop's look (lid sections, texts, colours, camera) from its template, and back.
  void ApplyLaptopTemplate();
  void SaveLaptopTemplate();

  // The look's scene fields, declared as the owner's (`r` adds a field of this part by name).
  template <class R>
  static void RegisterFields(R& r) {
    r.Add("LaptopColorIcons", &CreationLook::LaptopColorIcons);
    r.AddSparse("Logos", &CreationLook::Logos);
    r.AddSparse("LogoImages", &CreationLook::LogoImages);
    r.AddSparse("Handles", &CreationLook::Handles);
    r.Add("LogoSizeTexts", &CreationLook::LogoSizeTexts);
    r.Add("LogoSizeUpButtons", &CreationLook::LogoSizeUpButtons);
    r.Add("LogoSizeDownButtons", &CreationLook::LogoSizeDownButtons);
    r.AddSparse("AlfaPalleteColorIcons", &CreationLook::AlfaPalleteColorIcons);
    r.Add("LaptopCompanyHandle", &CreationLook::LaptopCompanyHandle);
    r.Add("LaptopNameHandle", &CreationLook::LaptopNameHandle);
    r.Add("FontSizeTexts", &CreationLook::FontSizeTexts);
    r.Add("FontSizeUpButtons", &CreationLook::FontSizeUpButtons);
    r.Add("FontSizeDownButtons", &CreationLook::FontSizeDownButtons);
    r.Add("PalletePanel", &CreationLook::PalletePanel);
    r.Add("AlfaPallete", &CreationLook::AlfaPallete);
    r.Add("PalleteSliders", &CreationLook::PalleteSliders);
    r.Add("AlfaPalleteSliders", &CreationLook::AlfaPalleteSliders);
    r.Add("PalleteColorPreview", &CreationLook::PalleteColorPreview);
    r.Add("AlfaPalletePreview", &CreationLook::AlfaPalletePreview);
    r.Add("RgbCheckbox", &CreationLook::RgbCheckbox);
    r.AddSparse("DesignTemplateToggles", &CreationLook::DesignTemplateToggles);
    r.AddSparse("DesignTemplateSavedImages", &CreationLook::DesignTemplateSavedImages);
    r.Add("LookPanels", &CreationLook::LookPanels);
    r.Add("ColorSound", &CreationLook::ColorSound);
    r.Add("DesignSectionToggles", &CreationLook::DesignSectionToggles);
  }

 private:
  void Play(cw::Handle<cw::AudioSource>& sound);
  void PaintSizeButtons(cw::Handle<cw::ui::Image>& up, cw::Handle<cw::ui::Image>& down, bool upEnabled, bool downEnabled);
  cw::Component& owner_;
  Host& host_;
  cw::Handle<StateStore>& store;
  cw::Handle<cw::AudioSource>& ClickSound;
  bool& InInzializing;

 public:
  const Color& EnabledColor;
  const Color& DisabledColor;
};
