#pragma once
// The desktop's looks: paints the desktop from the stored design when the game scene starts, and
// as the customisation app walks the player through ten sections with a live preview (the
// background picture and colour, menu elements, icons and texts, the inactive and the active
// button, the stroke, the wallpaper picture and colour, the finish). A picture is one of the
// built-in textures or a picture chosen with the picker; Confirm stores the design and repaints.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class AppsController;

class CustomizationScript : public cw::Component {
  CW_COMPONENT(CustomizationScript)
 public:
  static constexpr int kSections = 10;
  // Where the chosen pictures are copied in the data folder, at a bounded size.
  static constexpr int kMaxPictureSide = 1920;

  cw::Handle<cw::GameObject> StartPanel, SelectImagePanel, SelectColorPanel;
  std::array<cw::Handle<cw::ui::Image>, 3> SelectColorButtons{};
  std::array<cw::Handle<cw::ui::Text>, 3> SelectColorButtonTexts{};
  cw::Handle<cw::ui::Slider> ColorSlider;
  cw::Handle<cw::ui::Image> ColorSliderBG;
  cw::Handle<cw::ui::Slider> AlfaSlider;
  cw::Handle<cw::ui::Text> SectionTitleText;
  std::vector<std::string> SectionTitles;     // entry p: the title of section p (1..10)
  std::vector<std::string> SectionTitleKeys;  // their language keys
  cw::Handle<cw::GameObject> AppCanvas;
  cw::Handle<cw::ui::Image> TextureButton, GalleryButton;
  std::vector<cw::Handle<cw::GameObject>> SwitchTextureButtons;
  cw::Handle<cw::GameObject> NextButton, PreviousButton, FinishPanel;
  std::vector<std::string> Textures;  // sprite names of the built-in pictures
  cw::Handle<AppsController> appsController;

  // The desktop.
  std::vector<cw::Handle<cw::ui::Image>> MenuElementImages;
  std::vector<cw::Handle<cw::ui::Text>> MenuTexts;
  std::vector<cw::Handle<cw::ui::Image>> MenuIcons, StrokeImages;
  cw::Handle<cw::ui::Image> BackgroundImage;
  std::vector<cw::Handle<cw::ui::Image>> Wallpapers;

  // The preview.
  std::vector<cw::Handle<cw::ui::Image>> PreviewMenuElementImages;
  std::vector<cw::Handle<cw::ui::Text>> PreviewMenuTexts;
  std::vector<cw::Handle<cw::ui::Image>> PreviewMenuIcons;
  cw::Handle<cw::ui::Image> PreviewActiveButton;
  std::vector<cw::Handle<cw::ui::Image>> PreviewInactiveButtons;
  cw::Handle<cw::ui::Image> PreviewStrokeImage, PreviewBackgroundImage, WallpaperPreview;
  cw::Handle<cw::GameObject> DarkOfficePreview, LightOfficePreview;

  std::vector<cw::Handle<cw::ui::Image>> CurrentImages;
  int SelectedPanelId = 0;
  int SelectedColor = 0;  // 0 red, 1 green, 2 blue
  std::string BGPath, WallpaperPath;
  bool bgFromGallery = false, wallpaperFromGallery = false;
  int bgTextureId = 7, wallpaperTextureId = 2;
  cw::Handle<StateStore> store;

  void Start() override;

  void UpdateDesign();
  void OpenEditor();
  void SwitchPanel(int id);
  void SelectColor(int id);
  void ColorSliderChanged();
  void AlfaSliderChanged();
  void TextureClick();
  void GalleryClick(bool b);
  void SwitchTexture(int id);
  void GetImageFromGallery();
  void GetWallpearFromGallery();
  void Confirm();

  // The built-in texture at `index`, the nearest one when the index is out of range.
  std::string TextureAt(int index) const;
  bool picking() const { return picking_; }

  static void RegisterOps(cw::OpRegistrar<CustomizationScript>& r);
  static void RegisterFields(cw::FieldRegistrar<CustomizationScript>& r);

 private:
  bool wallpaperSection() const { return SelectedPanelId == 8; }
  cw::ui::Image* SectionPreview() const;
  // The sprite of a stored picture: the file when it is chosen and still readable, else the
  // built-in texture.
  std::string StoredPicture(const char* fromKey, const char* pathKey, const char* textureKey, int textureDefault) const;
  void ShowPanels(bool picture, bool colour);
  void ShowSelectors(bool on);
  cw::Routine WaitForPicture(bool wallpaper);
  bool picking_ = false;
  int pickCount_ = 0;
};
