/*
 * Builds the design editor's window and connects `CustomizationScript` to what it repaints.
 * `BuildCustomizationApp` lays out a miniature desktop, the controls and a start screen, storing
 * their images, texts and objects in the script, whose ops the controls call by name.
 * `WireDesktopDesign` collects the same kinds of parts from the real desktop. It reads
 * `appsController`, which `BuildCustomizationApp` sets, so the app names are included only if the
 * window is built first.
 */
#include "shell/CustomizationApp.h"

#include "shell/AppsController.h"
#include "shell/RandomColorChanger.h"

namespace shell {

using namespace cw::ui;

namespace {

// Gives the names `texture-0` to `texture-9`; texture 7 is asked for by number below, so the count
// has to stay above 7.
constexpr int kTextures = 10;
constexpr Color kEditorBack = Rgb(0x1B2436);
constexpr Color kCard = Rgb(0x26334D);
constexpr Color kMuted = Rgb(0xB4C0D6);

// A slider from 0 to 1, 400 wide across the middle of its band; `op` follows its value.
SliderNode ChannelSlider(const Kit& k, Node band, const std::string& name, CustomizationScript& c, const std::string& op) {
  SliderNode s = k.Slider(band, name, 40, Rgb(0x3A4A6B), "ui/circle", 0, 1, 0);
  s.At({0.5f, 0.5f}, 0, 0, 400, 40);
  // With whole numbers on, a range from 0 to 1 would leave just its two ends to choose from.
  s.slider()->wholeNumbers = false;
  s.Values(&c, op);
  return s;
}

// The size counts where a row lays the button out; callers outside a row place it again with `At`.
// A long translation shrinks to size 12 at the least.
ButtonNode EditorButton(Node parent, const std::string& name, const std::string& key, Color fill, Vec2 size) {
  ButtonNode b = parent.Button(name, key, ButtonLook{}.Fill(fill).Label(TextStyle{21, palette::TextLight}.Bold().Shrink(12)));
  b.Size(size.x, size.y);
  return b;
}

// The miniature desktop the editor paints: background and wallpaper, three app tiles with icons
// and names, a window with an active and two inactive buttons, a taskbar with its stroke, and
// the office in the light or the dark theme.
void BuildPreview(const Kit& k, Node area, CustomizationScript& c) {
  // The mask cuts off whatever reaches past the 640 by 360 frame.
  Node frame = area.Child("Preview").At({0, 0.5f}, 50, 0, 640, 360).Pivot({0, 0.5f}).Image("", Rgb(0x000000)).Masked();
  Node back = frame.Child("PreviewBackgroundImage").Stretch().Image(c.TextureAt(c.bgTextureId), {0.4f, 0.4f, 0.4f, 1}).Passive();
  // The texture is one whole picture, so it is stretched as such and not cut into borders and a
  // middle, as the panel sprites are.
  back.Get<Image>()->sliced = false;
  c.PreviewBackgroundImage = back.Get<Image>();
  // Lies over the background in the same rectangle and starts hidden, so the background is what
  // shows at first.
  Node wall = frame.Child("WallpaperPreview").Stretch().Image(c.TextureAt(c.wallpaperTextureId), {0.15f, 0.15f, 0.15f, 1}).Passive().Active(false);
  wall.Get<Image>()->sliced = false;
  c.WallpaperPreview = wall.Get<Image>();

  // These are app indices, used for both the icon and the name key, so a tile's picture and label
  // can't disagree.
  const int apps[3] = {0, 2, 18};  // the app store, research and music
  for (int i = 0; i < 3; ++i) {
    // Tiles start at 24, 120 and 216. Each is 80 wide, which leaves gaps of 16, and the labels are
    // 96 wide, the same as the step, so neighbours touch but don't overlap.
    Node tile = frame.Child("PreviewTile" + std::to_string(i)).At({0, 1}, 24 + i * 96.0f, -24, 80, 80).Pivot({0, 1}).Image("ui/panel-small", {1, 1, 1, 0.2f}).Passive();
    c.PreviewMenuElementImages.push_back(tile.Get<Image>());
    Node icon = tile.Child("PreviewIcon").Stretch(14).Image(apps::Icon(apps[i]), {1, 1, 1, 1}).Passive();
    c.PreviewMenuIcons.push_back(icon.Get<Image>());
    Node label = k.Label(tile, "PreviewText", "app." + std::string(apps::kKeys[static_cast<size_t>(apps[i])]), TextStyle{14, {1, 1, 1, 1}})
                     .At({0.5f, 0}, 0, -4, 96, 22)
                     .Pivot({0.5f, 1});
    c.PreviewMenuTexts.push_back(label.Get<Text>());
  }

  // a window with its buttons
  Node window = frame.Child("PreviewWindow").At({1, 1}, -24, -24, 250, 170).Pivot({1, 1}).Image("ui/panel-small", {1, 1, 1, 0.2f}).Passive();
  // Joins the three tiles in one list, and the taskbar is added last, making five translucent
  // surfaces that can be coloured together.
  c.PreviewMenuElementImages.push_back(window.Get<Image>());
  Node buttons = window.Column("PreviewButtons", 10, {24, 24, 20, 20});
  c.PreviewActiveButton = buttons.Child("PreviewActiveButton").Height(36).Image("ui/panel-small", Rgb(0x2F80ED)).Passive().Get<Image>();
  for (int i = 0; i < 2; ++i)
    c.PreviewInactiveButtons.push_back(buttons.Child("PreviewInactiveButton" + std::to_string(i)).Height(36).Image("ui/panel-small", Rgb(0x5A6A8A)).Passive().Get<Image>());

  // the office in the theme's colours, on the window
  Node light = frame.Child("LightOfficePreview").At({1, 0}, -24, 70, 96, 72).Pivot({1, 0}).Image("ui/panel-small", Rgb(0xDCE6F5)).Passive();
  light.Child("Office").Stretch(12).Image("Icons/office", Rgb(0x33476E)).Passive();
  c.LightOfficePreview = light.object;
  Node dark = frame.Child("DarkOfficePreview").At({1, 0}, -24, 70, 96, 72).Pivot({1, 0}).Image("ui/panel-small", Rgb(0x141B2A)).Passive();
  dark.Child("Office").Stretch(12).Image("Icons/office", Rgb(0x9FB6DA)).Passive();
  c.DarkOfficePreview = dark.object;

  Node taskbar = frame.Child("PreviewTaskbar").Bottom(46).Image("", {1, 1, 1, 0.2f}).Passive();
  c.PreviewMenuElementImages.push_back(taskbar.Get<Image>());
  // Fully transparent at first, so the stroke is unseen until it gets a colour with some alpha.
  c.PreviewStrokeImage = taskbar.Child("PreviewStrokeImage").Top(3).Image("", {1, 1, 1, 0}).Passive().Get<Image>();
}

// The editor's controls on the right: the section's title, the picture or the colour panel, and
// the way through the sections.
void BuildControls(const Kit& k, Node area, CustomizationScript& c) {
  Node side = area.Child("EditorSide").At({1, 0.5f}, -50, 0, 500, 480).Pivot({1, 0.5f}).Image("ui/panel-small", kCard);
  c.SectionTitleText = side.Literal("SectionTitleText", "", TextStyle{28, palette::TextLight}.Bold().Shrink(14)).Top(60, 20).Get<Text>();

  // The picture, colour and finish panels share this inset, so one replaces another in place, and
  // only this one starts shown. The 96 above clears the title, which ends at 80, and the 96 below
  // clears the row of section buttons, which ends at 82.
  Node picture = side.Child("SelectImagePanel").Inset(24, 24, 96, 96);
  Node modes = picture.Row("PictureModes", 56, 16).Top(56, 10);
  // The blue fill marks the chosen mode and the grey the other one. The images are kept so that
  // these colours can be swapped.
  c.TextureButton = EditorButton(modes, "TextureButton", "customization_texture", {0, 0.67f, 1, 1}, {200, 56}).Calls(&c, "TextureClick").Get<Image>();
  c.GalleryButton = EditorButton(modes, "GalleryButton", "customization_gallery", {0.3f, 0.3f, 0.3f, 1}, {200, 56}).Calls(&c, "GalleryClick", {true}).Get<Image>();
  Node arrows = picture.Row("TextureArrows", 64, 120).Top(64, 110);
  // The step goes to `SwitchTexture` as its argument, -1 back and 1 forward. Both arrows are kept
  // in one list, so they can be shown or hidden together.
  for (auto [name, icon, step] : {std::tuple{"PreviousTextureButton", "Icons/arrow-left", -1}, std::tuple{"NextTextureButton", "Icons/arrow-right", 1}})
    c.SwitchTextureButtons.push_back(k.IconButton(arrows, name, icon, palette::Accent, 64).Calls(&c, "SwitchTexture", {step}).object);
  c.SelectImagePanel = picture.object;

  Node colour = side.Child("SelectColorPanel").Inset(24, 24, 96, 96).Active(false);
  Node selectors = colour.Row("ColorSelectors", 52, 14).Top(52, 6);
  const char* keys[3] = {"customization_red", "customization_green", "customization_blue"};
  // i is the colour channel: 0 red, 1 green, 2 blue. It is the argument of `SelectColor` and the
  // index of both arrays, so the order of the keys matters.
  for (int i = 0; i < 3; ++i) {
    ButtonNode b = EditorButton(selectors, "SelectColorButton" + std::to_string(i), keys[i], {0.85f, 0.85f, 0.85f, 1}, {130, 52});
    b.Calls(&c, "SelectColor", {i});
    c.SelectColorButtons[static_cast<size_t>(i)] = b.Get<Image>();
    c.SelectColorButtonTexts[static_cast<size_t>(i)] = b.text();
  }
  // One slider serves all three channels, whichever is selected.
  SliderNode colourSlider = ChannelSlider(k, colour.Child("ColorSliderRow").Top(40, 86), "ColorSlider", c, "ColorSliderChanged");
  c.ColorSlider = colourSlider.slider();
  // The track is found by the slider's name with "Track" added, so renaming the slider means
  // changing this string too.
  c.ColorSliderBG = colourSlider.object->FindChild("ColorSliderTrack")->GetComponent<Image>();
  SliderNode alpha = ChannelSlider(k, colour.Child("AlfaRow").Top(40, 180), "AlfaSlider", c, "AlfaSliderChanged");
  c.AlfaSlider = alpha.slider();
  // its label above it, shown and hidden with it
  k.Label(alpha, "AlfaLabel", "customization_alpha", TextStyle{18, kMuted}).At({0.5f, 1}, 0, 6, 400, 30).Pivot({0.5f, 0});
  c.SelectColorPanel = colour.object;

  Node finish = side.Child("FinishPanel").Inset(24, 24, 96, 96).Active(false);
  k.Label(finish, "FinishText", "customization_finish_text", TextStyle{22, palette::TextLight}).Top(150, 10);
  EditorButton(finish, "ConfirmButton", "customization_confirm", palette::Good, {300, 60}).Calls(&c, "Confirm").At({0.5f, 0}, 0, 20, 300, 60);
  c.FinishPanel = finish.object;

  Node ways = side.Child("SectionWays").Bottom(60, 22);
  c.PreviousButton = EditorButton(ways, "PreviousButton", "back", palette::DesktopLight, {200, 56}).Calls(&c, "SwitchPanel", {-1}).At({0, 0.5f}, 24, 0, 200, 56).object;
  // Hidden at first, as there is no section before the first one to go back to.
  c.PreviousButton->SetActive(false);
  c.NextButton = EditorButton(ways, "NextButton", "next", palette::Accent, {200, 56}).Calls(&c, "SwitchPanel", {1}).At({1, 0.5f}, -24, 0, 200, 56).object;
}

// The app's first screen: what it does, and the way into the editor.
void BuildStartPanel(const Kit& k, Node area, CustomizationScript& c) {
  // Opaque, as large as the window and added last, so it covers the preview and the controls,
  // which are already built behind it.
  Node start = area.Child("StartPanel").Stretch().Image("", kEditorBack);
  Node swatch = start.Child("ColorSwatch").At({0.5f, 0.5f}, 0, 120, 150, 150).Image("ui/circle", {0.5f, 0.5f, 0.5f, 1}).Passive();
  swatch.object->AddComponent<RandomColorChanger>();
  swatch.Child("SwatchIcon").Stretch(36).Image("Apps/customization", palette::TextLight).Passive();
  k.Label(start, "StartText", "customization_intro", TextStyle{26, palette::TextLight}).At({0.5f, 0.5f}, 0, -20, 900, 90);
  EditorButton(start, "StartEditorButton", "customization_begin", palette::Accent, {340, 64}).Calls(&c, "OpenEditor").At({0.5f, 0.5f}, 0, -140, 340, 64);
  c.StartPanel = start.object;
}

}  // namespace

// Run this once, after the desktop and its taskbar buttons exist: it takes in what it finds at
// that moment, and its lists are appended to, so a second run would enter everything twice.
void WireDesktopDesign(cw::GameObject* desktop, CustomizationScript& c) {
  cw::GameObject* background = desktop->scene()->Find("DesktopBackground", true);
  // The background object is optional; without it `BackgroundImage` is left unset.
  if (background) {
    Node picture = Node(background).Child("BackgroundImage").Stretch().Image(c.TextureAt(7), {0.4f, 0.4f, 0.4f, 1}).Passive();
    picture.Get<Image>()->sliced = false;
    c.BackgroundImage = picture.Get<Image>();
  }
  // Either object may be absent, but one that is found must have an `Image`, which is used without
  // a check.
  for (const char* bar : {"Desktop", "Taskbar"})
    if (cw::GameObject* o = desktop->scene()->Find(bar, true)) {
      auto* image = o->GetComponent<Image>();
      image->sliced = false;
      c.Wallpapers.push_back(image);
    }
  if (cw::GameObject* taskbar = desktop->FindChild("Taskbar")) {
    Node stroke = Node(taskbar).Child("TaskbarStroke").Top(3).Image("", {1, 1, 1, 0}).Passive();
    c.StrokeImages.push_back(stroke.Get<Image>());
    for (auto* b : taskbar->GetComponentsInChildren<Button>(true)) {
      auto* image = b->gameObject()->GetComponent<Image>();
      // Only round buttons follow the menu colour; a button with another sprite, or with no image,
      // keeps its own look and its icon is left out too.
      if (!image || image->sprite != "ui/circle") continue;
      c.MenuElementImages.push_back(image);
      if (cw::GameObject* icon = b->gameObject()->FindChild("Icon"))
        if (auto* i = icon->GetComponent<Image>()) c.MenuIcons.push_back(i);
    }
    if (cw::GameObject* clock = taskbar->FindChild("TimeText")) c.MenuTexts.push_back(clock->GetComponent<Text>());
  }
  // The handles are taken as they are now, so the app slots must have been built before this.
  if (c.appsController)
    for (auto& t : c.appsController->AppTitles) c.MenuTexts.push_back(t);
}

void BuildCustomizationApp(const Kit& k, cw::GameObject* window, CustomizationScript& c, AppsController& apps) {
  c.appsController = &apps;
  // The panel is read from the array here, so entry 10 has to be filled before this call.
  c.AppCanvas = apps.AppPanels[10];
  // The names are listed before `BuildPreview` runs, because that asks the script for its
  // textures.
  for (int i = 0; i < kTextures; ++i) c.Textures.push_back("Wallpapers/texture-" + std::to_string(i));
  // Sections count from 1, so the list has one entry more than there are sections and index 3
  // holds `customization_section.3`. Index 0 only keeps the numbering straight.
  c.SectionTitleKeys.assign(CustomizationScript::kSections + 1, "");
  for (int p = 1; p <= CustomizationScript::kSections; ++p) c.SectionTitleKeys[static_cast<size_t>(p)] = "customization_section." + std::to_string(p);

  Node area(window);
  area.Image("", kEditorBack);
  BuildPreview(k, area, c);
  BuildControls(k, area, c);
  BuildStartPanel(k, area, c);
}

}  // namespace shell
