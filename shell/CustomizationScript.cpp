/*
 * Paints the desktop from the design kept in the StateStore, and runs the editor that changes that
 * design. UpdateDesign reads only the store, while the editor works on the preview images:
 * SwitchPanel points CurrentImages at the images of the current section, the sliders write their
 * colours straight into those images, and the texture and gallery methods set the sprite of the
 * section's preview. The preview is therefore the working copy of the colours, and nothing reaches
 * the store until Confirm reads it back, writes the keys and calls UpdateDesign. A picked picture
 * takes a longer path, through a coroutine that waits for the chooser and copies the file into the
 * data folder.
 */
#include "shell/CustomizationScript.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/services/ImageHeader.h"
#include "platform/services/ImagePicker.h"
#include "shell/AppsController.h"
#include "store/LanguageController.h"

using cw::ui::Color;

namespace {

constexpr Color kChosen{0, 0.67f, 1, 1};
constexpr Color kNotChosen{0.3f, 0.3f, 0.3f, 1};
constexpr Color kSelectorIdle{0.85f, 0.85f, 0.85f, 1};
// Both tables are indexed by SelectedColor (0 red, 1 green, 2 blue). The strong shade marks the
// chosen button, the slider's fill and handle, and the labels of the buttons not chosen; the pale
// one colours the bar behind the slider.
constexpr Color kStrong[3] = {{1, 0.2f, 0.2f, 1}, {0.2f, 1, 0.2f, 1}, {0.2f, 0.2f, 1, 1}};
constexpr Color kPale[3] = {{1, 0.5f, 0.5f, 1}, {0.5f, 1, 0.5f, 1}, {0.5f, 0.5f, 1, 1}};
constexpr Color kWhite{1, 1, 1, 1};

// The stored colour `prefix` + R, G, B (and A), each with its default.
Color StoredColor(const StateStore& s, const std::string& prefix, Color d, bool alpha = true) {
  // Without `alpha` the result is fully opaque, whatever alpha the default carries or the store
  // holds.
  return {s.GetFloat(keys::Channel(prefix, 'R'), d.r), s.GetFloat(keys::Channel(prefix, 'G'), d.g), s.GetFloat(keys::Channel(prefix, 'B'), d.b),
          alpha ? s.GetFloat(keys::Channel(prefix, 'A'), d.a) : 1.0f};
}
void StoreColorKeys(StateStore& s, const std::string& prefix, Color c, bool alpha = true) {
  s.SetFloat(keys::Channel(prefix, 'R'), c.r);
  s.SetFloat(keys::Channel(prefix, 'G'), c.g);
  s.SetFloat(keys::Channel(prefix, 'B'), c.b);
  // Without `alpha` an A key already in the store keeps its value.
  if (alpha) s.SetFloat(keys::Channel(prefix, 'A'), c.a);
}

// Replaces the whole colour, alpha included, and passes over handles that are empty.
template <class T>
void Paint(const std::vector<cw::Handle<T>>& items, Color c) {
  for (auto& i : items)
    if (i) i->color = c;
}
// Stands for a whole group, whose images the sliders set alike. A group with no live item gives
// opaque white, which Confirm would then store.
template <class T>
Color FirstColor(const std::vector<cw::Handle<T>>& items) {
  for (auto& i : items)
    if (i) return i->color;
  return kWhite;
}
// Any index but 0 and 1 means blue, so callers check the range 0 to 2 first.
float Channel(const Color& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : c.b; }
void SetChannel(Color& c, int i, float v) { (i == 0 ? c.r : i == 1 ? c.g : c.b) = v; }

void Show(const cw::Handle<cw::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
template <class T>
void ShowOwner(const cw::Handle<T>& c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

// A picked picture is copied into the data folder under a name used once per run (the window
// keeps a picture it has drawn by its name), and the copy the design no longer names goes.
constexpr const char* kPicturePrefix = "/desktop-";
// Starts again at 0 in each run, so WaitForPicture also skips names that earlier runs left in the
// folder.
int g_pictureSerial = 0;

// True when the path begins with the data folder's root and the prefix. Every deletion asks this
// first, so an empty path or a file from elsewhere is never deleted.
bool OurPicture(const std::string& path, const std::string& root) {
  return path.rfind(root + kPicturePrefix, 0) == 0;
}

}  // namespace

void CustomizationScript::RegisterFields(cw::FieldRegistrar<CustomizationScript>& r) {
  r.Add("StartPanel", &CustomizationScript::StartPanel);
  r.Add("SelectImagePanel", &CustomizationScript::SelectImagePanel);
  r.Add("SelectColorPanel", &CustomizationScript::SelectColorPanel);
  r.Add("SelectColorButtons", &CustomizationScript::SelectColorButtons);
  r.Add("SelectColorButtonTexts", &CustomizationScript::SelectColorButtonTexts);
  r.Add("ColorSlider", &CustomizationScript::ColorSlider);
  r.Add("ColorSliderBG", &CustomizationScript::ColorSliderBG);
  r.Add("AlfaSlider", &CustomizationScript::AlfaSlider);
  r.Add("SectionTitleText", &CustomizationScript::SectionTitleText);
  r.Add("AppCanvas", &CustomizationScript::AppCanvas);
  r.Add("TextureButton", &CustomizationScript::TextureButton);
  r.Add("GalleryButton", &CustomizationScript::GalleryButton);
  r.Add("SwitchTextureButtons", &CustomizationScript::SwitchTextureButtons);
  r.Add("NextButton", &CustomizationScript::NextButton);
  r.Add("PreviousButton", &CustomizationScript::PreviousButton);
  r.Add("FinishPanel", &CustomizationScript::FinishPanel);
  r.Add("appsController", &CustomizationScript::appsController);
  r.Add("MenuElementImages", &CustomizationScript::MenuElementImages);
  r.Add("MenuTexts", &CustomizationScript::MenuTexts);
  r.Add("MenuIcons", &CustomizationScript::MenuIcons);
  r.Add("StrokeImages", &CustomizationScript::StrokeImages);
  r.Add("BackgroundImage", &CustomizationScript::BackgroundImage);
  r.Add("Wallpapers", &CustomizationScript::Wallpapers);
  r.Add("PreviewMenuElementImages", &CustomizationScript::PreviewMenuElementImages);
  r.Add("PreviewMenuTexts", &CustomizationScript::PreviewMenuTexts);
  r.Add("PreviewMenuIcons", &CustomizationScript::PreviewMenuIcons);
  r.Add("PreviewActiveButton", &CustomizationScript::PreviewActiveButton);
  r.Add("PreviewInactiveButtons", &CustomizationScript::PreviewInactiveButtons);
  r.Add("PreviewStrokeImage", &CustomizationScript::PreviewStrokeImage);
  r.Add("PreviewBackgroundImage", &CustomizationScript::PreviewBackgroundImage);
  r.Add("WallpaperPreview", &CustomizationScript::WallpaperPreview);
  r.Add("DarkOfficePreview", &CustomizationScript::DarkOfficePreview);
  r.Add("LightOfficePreview", &CustomizationScript::LightOfficePreview);
}

// The strings are what callers by name use, so a renamed method must keep its string or the
// callers must change with it. The same holds for the field names above.
void CustomizationScript::RegisterOps(cw::OpRegistrar<CustomizationScript>& r) {
  r.Add("UpdateDesign", &CustomizationScript::UpdateDesign);
  r.Add("OpenEditor", &CustomizationScript::OpenEditor);
  r.Add("SwitchPanel", &CustomizationScript::SwitchPanel);
  r.Add("SelectColor", &CustomizationScript::SelectColor);
  r.Add("ColorSliderChanged", &CustomizationScript::ColorSliderChanged);
  r.Add("AlfaSliderChanged", &CustomizationScript::AlfaSliderChanged);
  r.Add("TextureClick", &CustomizationScript::TextureClick);
  r.Add("GalleryClick", &CustomizationScript::GalleryClick);
  r.Add("SwitchTexture", &CustomizationScript::SwitchTexture);
  r.Add("GetImageFromGallery", &CustomizationScript::GetImageFromGallery);
  r.Add("GetWallpearFromGallery", &CustomizationScript::GetWallpearFromGallery);
  r.Add("Confirm", &CustomizationScript::Confirm);
}

void CustomizationScript::Start() {
  if (!store) store = gameObject()->GetComponent<StateStore>();
  // Titles stand at the index of their section, so an empty key leaves an empty title in its place
  // instead of moving the later ones up.
  SectionTitles.assign(SectionTitleKeys.size(), "");
  for (size_t p = 0; p < SectionTitleKeys.size(); ++p)
    if (!SectionTitleKeys[p].empty()) SectionTitles[p] = LanguageController::GetCapString(SectionTitleKeys[p]);
  UpdateDesign();
}

std::string CustomizationScript::TextureAt(int index) const {
  // An empty list has to leave here: the upper bound below would be -1, under the lower bound 0,
  // which std::clamp does not allow.
  if (Textures.empty()) return "";
  return Textures[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(Textures.size()) - 1))];
}

// Reads the header again on each call, since the file may have gone or changed after it was
// stored. A picture that fails falls through to the built-in index, which Confirm leaves alone
// when it stores a picked one, so the last built-in choice comes back.
std::string CustomizationScript::StoredPicture(const char* fromKey, const char* pathKey, const char* textureKey,
                                               int textureDefault) const {
  if (store->GetInt(fromKey, 0) != 0) {
    const std::string path = store->GetString(pathKey, "Null");
    std::string why;
    auto info = cw::ReadImageHeader(path, &why);
    if (info && cw::ImageSizeAllowed(*info)) return cw::FileSpriteName(path);
    cw::Log::Warning(std::string("The desktop picture ") + path + " cannot be shown (" + (info ? "too large" : why) +
                     "); the built-in picture is used");
  }
  const int index = store->GetInt(textureKey, textureDefault);
  // Only warns; TextureAt does the clamping. With 10 textures a stored 12 shows number 9, and a
  // stored -1 shows number 0.
  if (index < 0 || index >= static_cast<int>(Textures.size()))
    cw::Log::Warning(std::string(textureKey) + " " + std::to_string(index) + " names no built-in picture; the nearest is used");
  return TextureAt(index);
}

// Safe to repeat: it derives everything from the store and keeps no state of its own. Start and
// Confirm both call it.
void CustomizationScript::UpdateDesign() {
  if (!store) return;
  const int theme = store->Get(keys::Theme, 0);
  // This grey is only the default for channels the store lacks; once Confirm has written BGColor,
  // the theme no longer affects the background's colour.
  const float d = theme != 0 ? 0.2f : 0.4f;
  if (BackgroundImage) BackgroundImage->color = StoredColor(*store, "BGColor", {d, d, d, 1}, false);
  Show(LightOfficePreview, theme == 0);
  Show(DarkOfficePreview, theme != 0);

  // The default alpha of 0 keeps the stroke invisible until a design has been stored.
  Paint(StrokeImages, StoredColor(*store, "StrokeColor", {1, 1, 1, 0}));
  // Texts and icons share one stored colour, which is why section 4 of the editor changes both.
  const Color text = StoredColor(*store, "TextColor", {1, 1, 1, 1});
  Paint(MenuTexts, text);
  Paint(MenuIcons, text);
  Paint(MenuElementImages, StoredColor(*store, "MenuElementsColor", {1, 1, 1, 0.2f}));

  if (BackgroundImage) BackgroundImage->sprite = StoredPicture("FromGallery", "BGPath", "BGTexture", 7);
  const std::string wallpaper = StoredPicture("WallpaperFromGallery", "WallpaperPath", "WallpaperTexture", 2);
  const Color tint = store->GetColor("WallpaperColor", {0.15f, 0.15f, 0.15f, 1});
  for (auto& w : Wallpapers) {
    if (!w) continue;
    w->sprite = wallpaper;
    w->color = tint;
  }
}

void CustomizationScript::OpenEditor() {
  Show(StartPanel, false);
  // SwitchPanel adds to this number, so it must start from 0 to reach section 1. Left at 10 by an
  // earlier visit, it would become 11 and show the finish again.
  SelectedPanelId = 0;
  SwitchPanel(1);
}

void CustomizationScript::ShowPanels(bool picture, bool colour) {
  Show(SelectImagePanel, picture);
  Show(SelectColorPanel, colour);
}

void CustomizationScript::ShowSelectors(bool on) {
  ShowOwner(ColorSlider, on);
  for (auto& b : SelectColorButtons) ShowOwner(b, on);
}

// `id` is a step added to the current section, not a section's number: 1 goes forward, -1 back.
// Most cases set only what differs from the sections beside them, so the steps must be single
// ones; a jump would leave panels or CurrentImages from the section it came from.
void CustomizationScript::SwitchPanel(int id) {
  SelectedPanelId += id;
  if (SectionTitleText && SelectedPanelId >= 0 && SelectedPanelId < static_cast<int>(SectionTitles.size()))
    SectionTitleText->text = SectionTitles[static_cast<size_t>(SelectedPanelId)];
  switch (SelectedPanelId) {
    case 1:
      // TextureClick and GalleryClick go by SelectedPanelId, which is already updated here.
      // GalleryClick(false) shows the picture picked earlier without opening the chooser.
      CurrentImages = {PreviewBackgroundImage};
      if (bgFromGallery) GalleryClick(false);
      else TextureClick();
      Show(PreviousButton, false);
      Show(NextButton, true);
      ShowOwner(PreviewBackgroundImage, true);
      ShowPanels(true, false);
      break;
    case 2:
      CurrentImages = {PreviewBackgroundImage};
      Show(PreviousButton, true);
      ShowPanels(false, true);
      // The background's alpha is never stored, so it has no slider. Hiding it here also covers
      // the step back from section 3.
      ShowOwner(AlfaSlider, false);
      break;
    case 3:
      CurrentImages = PreviewMenuElementImages;
      // Sections 4 to 6 rely on this slider, and on the colour panel shown in section 2, staying
      // visible.
      ShowOwner(AlfaSlider, true);
      break;
    case 4:
      CurrentImages = PreviewMenuIcons;
      break;
    case 5:
      CurrentImages = PreviewInactiveButtons;
      break;
    case 6:
      CurrentImages = {PreviewActiveButton};
      break;
    case 7:
      CurrentImages = {PreviewStrokeImage};
      // The lines from here on undo section 8 when the player steps back from it; coming from
      // section 6 they change little.
      ShowOwner(AlfaSlider, true);
      ShowPanels(false, true);
      ShowOwner(WallpaperPreview, false);
      ShowOwner(PreviewBackgroundImage, true);
      break;
    case 8:
      CurrentImages = {WallpaperPreview};
      if (wallpaperFromGallery) GalleryClick(false);
      else TextureClick();
      ShowOwner(WallpaperPreview, true);
      ShowOwner(PreviewBackgroundImage, false);
      ShowPanels(true, false);
      break;
    case 9:
      // CurrentImages is left as section 8 set it, so the sliders here tint the wallpaper. The
      // lines below also undo the finish when the player steps back from section 10.
      ShowOwner(AlfaSlider, false);
      ShowPanels(false, true);
      Show(NextButton, true);
      Show(FinishPanel, false);
      ShowSelectors(true);
      break;
    default:
      // The finish, section 10. Any number without a case of its own ends up here too.
      Show(FinishPanel, true);
      Show(NextButton, false);
      ShowSelectors(false);
      break;
  }
  // Must follow the switch: it loads the colour slider from the new CurrentImages, and the next
  // line does the same for alpha. Otherwise the sliders would still show the last section's
  // values.
  SelectColor(SelectedColor);
  if (AlfaSlider) AlfaSlider->SetValue(FirstColor(CurrentImages).a, false);
}

// Clears all three buttons first and then marks one, so no earlier choice stays lit. An id outside
// 0 to 2 leaves none marked, and ColorSliderChanged then does nothing.
void CustomizationScript::SelectColor(int id) {
  SelectedColor = id;
  for (size_t i = 0; i < 3; ++i) {
    if (SelectColorButtons[i]) SelectColorButtons[i]->color = kSelectorIdle;
    if (SelectColorButtonTexts[i]) SelectColorButtonTexts[i]->color = kStrong[i];
  }
  if (id < 0 || id > 2) return;
  const auto i = static_cast<size_t>(id);
  if (ColorSlider) {
    if (ColorSlider->fillRect)
      if (auto* fill = ColorSlider->fillRect->gameObject()->GetComponent<cw::ui::Image>()) fill->color = kStrong[i];
    if (ColorSlider->handleRect)
      if (auto* handle = ColorSlider->handleRect->gameObject()->GetComponent<cw::ui::Image>()) handle->color = kStrong[i];
  }
  if (ColorSliderBG) ColorSliderBG->color = kPale[i];
  if (SelectColorButtons[i]) SelectColorButtons[i]->color = kStrong[i];
  if (SelectColorButtonTexts[i]) SelectColorButtonTexts[i]->color = kWhite;
  if (ColorSlider) ColorSlider->SetValue(Channel(FirstColor(CurrentImages), id), false);
}

// Writes one channel and leaves the others: with green chosen and the slider at 0.5, an image of
// (1, 0, 0) becomes (1, 0.5, 0).
void CustomizationScript::ColorSliderChanged() {
  if (SelectedColor < 0 || SelectedColor > 2 || !ColorSlider) return;
  for (auto& img : CurrentImages)
    if (img) SetChannel(img->color, SelectedColor, ColorSlider->value);
  // Section 4 edits the icons, but Confirm takes TextColor from the preview's texts, so they have
  // to follow each change.
  if (SelectedPanelId == 4) Paint(PreviewMenuTexts, FirstColor(CurrentImages));
}

void CustomizationScript::AlfaSliderChanged() {
  if (!AlfaSlider) return;
  for (auto& img : CurrentImages)
    if (img) img->color.a = AlfaSlider->value;
  if (SelectedPanelId == 4) Paint(PreviewMenuTexts, FirstColor(CurrentImages));
}

cw::ui::Image* CustomizationScript::SectionPreview() const {
  return (wallpaperSection() ? WallpaperPreview : PreviewBackgroundImage).get();
}

void CustomizationScript::TextureClick() {
  if (TextureButton) TextureButton->color = kChosen;
  if (GalleryButton) GalleryButton->color = kNotChosen;
  (wallpaperSection() ? wallpaperFromGallery : bgFromGallery) = false;
  // A step of 0 keeps the index and only puts the built-in texture back on the preview. The picked
  // path is kept as well, so GalleryClick can return to it.
  SwitchTexture(0);
  for (auto& b : SwitchTextureButtons) Show(b, true);
}

// Goes round at both ends: with 10 textures, 9 plus 1 gives 0 and 0 minus 1 gives 9. A larger step
// that overshoots also lands on the first or last one, without carrying the rest over.
void CustomizationScript::SwitchTexture(int id) {
  int& index = wallpaperSection() ? wallpaperTextureId : bgTextureId;
  index += id;
  const int n = static_cast<int>(Textures.size());
  if (index >= n) index = 0;
  if (index < 0) index = n - 1;
  if (auto* preview = SectionPreview()) preview->sprite = TextureAt(index);
}

void CustomizationScript::GalleryClick(bool b) {
  if (GalleryButton) GalleryButton->color = kChosen;
  if (TextureButton) TextureButton->color = kNotChosen;
  // The section counts as "from the gallery" only once it has a picture: a cancelled first pick
  // keeps the built-in texture rather than storing a picture that does not exist.
  const bool wallpaper = wallpaperSection();
  const std::string& path = wallpaper ? WallpaperPath : BGPath;
  if (!path.empty()) {
    (wallpaper ? wallpaperFromGallery : bgFromGallery) = true;
    if (auto* preview = SectionPreview()) preview->sprite = cw::FileSpriteName(path);
  }
  // SwitchPanel passes false when it enters a section, so that walking through the sections does
  // not open the chooser.
  if (b) {
    if (wallpaper) GetWallpearFromGallery();
    else GetImageFromGallery();
  }
  for (auto& s : SwitchTextureButtons) Show(s, false);
}

void CustomizationScript::GetImageFromGallery() {
  // The background and the wallpaper share picking_, so only one pick runs at a time. It is tested
  // first, so Begin is not called again during a pick.
  if (picking_ || !cw::Picker().Begin()) return;  // no chooser: as a cancelled pick
  picking_ = true;
  StartCoroutine(WaitForPicture(false));
}

void CustomizationScript::GetWallpearFromGallery() {
  if (picking_ || !cw::Picker().Begin()) return;
  picking_ = true;
  StartCoroutine(WaitForPicture(true));
}

// Takes the section as an argument because the player may have moved to another one by the time
// the chooser is done.
cw::Routine CustomizationScript::WaitForPicture(bool wallpaper) {
  co_await cw::WaitUntil{[] { return cw::Picker().Done(); }};
  // Cleared before the early exits below, or a cancelled or failed pick would block all later
  // ones.
  picking_ = false;
  auto chosen = cw::Picker().Result();
  if (!chosen || chosen->empty()) co_return;
  auto& data = *runtime().services().data;
  std::string name;
  // If "/desktop-background-1.png" is left from an earlier run, the first background picked now
  // becomes number 2.
  do {
    name = std::string(kPicturePrefix) + (wallpaper ? "wallpaper-" : "background-") + std::to_string(++g_pictureSerial) + ".png";
  } while (data.Exists(name));
  auto copy = cw::CopyImageBounded(*chosen, data, name, kMaxPictureSide);
  // Nothing has been changed yet, so a failed copy leaves the former picture, path and flag in
  // force.
  if (!copy.ok) {
    cw::Log::Warning("The chosen picture cannot be used on the desktop: " + copy.error);
    co_return;
  }
  std::string& field = wallpaper ? WallpaperPath : BGPath;
  // the previous pick that nothing stores goes
  const std::string stored = store ? store->GetString(wallpaper ? "WallpaperPath" : "BGPath", "") : "";
  // A stored picture must stay, since the desktop uses it until the player confirms; Confirm
  // removes it later. Cutting off the root gives the name that the data folder expects. This comes
  // before the assignment below, which overwrites the old path.
  if (!field.empty() && field != stored && OurPicture(field, data.Root())) data.Delete(field.substr(data.Root().size()));
  field = data.Root() + name;
  (wallpaper ? wallpaperFromGallery : bgFromGallery) = true;
  if (cw::ui::Image* preview = (wallpaper ? WallpaperPreview : PreviewBackgroundImage).get()) {
    preview->sprite = cw::FileSpriteName(field);
    // Drops a tint given to the former picture; the player can set a new one in the next section.
    preview->color = kWhite;
  }
}

void CustomizationScript::Confirm() {
  if (!store) return;
  auto& data = *runtime().services().data;
  // Read before the keys are overwritten, for the clean-up near the end. There an old file goes
  // only if neither BGPath nor WallpaperPath names it, so a picture still held for GalleryClick
  // survives even when a built-in texture is stored.
  const std::string oldBG = store->GetString("BGPath", ""), oldWallpaper = store->GetString("WallpaperPath", "");

  if (PreviewBackgroundImage) StoreColorKeys(*store, "BGColor", PreviewBackgroundImage->color, false);
  StoreColorKeys(*store, "MenuElementsColor", FirstColor(PreviewMenuElementImages));
  if (PreviewStrokeImage) StoreColorKeys(*store, "StrokeColor", PreviewStrokeImage->color);
  StoreColorKeys(*store, "TextColor", FirstColor(PreviewMenuTexts));
  if (PreviewActiveButton) StoreColorKeys(*store, "ActiveButtonColor", PreviewActiveButton->color);
  StoreColorKeys(*store, "InactiveButtonColor", FirstColor(PreviewInactiveButtons));

  // The flag decides which key UpdateDesign reads, so only that key is written and the other keeps
  // its old value.
  if (bgFromGallery && !BGPath.empty()) {
    store->SetInt("FromGallery", 1);
    store->SetString("BGPath", BGPath);
  } else {
    store->SetInt("FromGallery", 0);
    store->SetInt("BGTexture", bgTextureId);
  }
  if (wallpaperFromGallery && !WallpaperPath.empty()) {
    store->SetInt("WallpaperFromGallery", 1);
    store->SetString("WallpaperPath", WallpaperPath);
  } else {
    store->SetInt("WallpaperFromGallery", 0);
    store->SetInt("WallpaperTexture", wallpaperTextureId);
  }
  if (WallpaperPreview) store->SetColor("WallpaperColor", WallpaperPreview->color);

  // a chosen picture the design has left behind goes
  for (const std::string* old : {&oldBG, &oldWallpaper})
    if (*old != BGPath && *old != WallpaperPath && OurPicture(*old, data.Root())) data.Delete(old->substr(data.Root().size()));

  if (appsController && AppCanvas) appsController->CloseApp(AppCanvas.get());
  // Puts the app back on its start screen for the next opening.
  Show(StartPanel, true);
  Show(FinishPanel, false);
  ShowOwner(WallpaperPreview, false);
  Show(PreviousButton, false);
  // Comes last, because it paints from the keys written above and not from the preview.
  UpdateDesign();
}
