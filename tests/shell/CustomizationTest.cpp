// The desktop's design: what a game with no stored design shows in each theme, the stored design
// read back with its bad values, the editor's sections and Confirm, and the picture picker.
#include "platform/services/ImagePicker.h"
#include "shell/AppsController.h"
#include "shell/CustomizationScript.h"
#include "shell/Themes.h"
#include "simulation/MainSceneFixture.h"
#include "support/TempDir.h"
#include "support/TestPictures.h"

namespace {

using cw::ui::Color;

// Runs the customization script inside a real game scene. Open enters the scene with the values
// that a test's prepare function put in the store, then keeps the script in c, and the tests call
// its methods directly. Results are read from the script's fields, from the images and texts it
// paints, and from the store after Confirm. The picture picker is set for the whole process, so
// Pick must run before the gallery click it answers, and TearDown puts the ordinary picker back.
struct Customization : MainSceneFixture {
  CustomizationScript* c = nullptr;
  // May be called several times in one test: each call enters the scene again and looks c up anew,
  // so pointers taken from the earlier scene must not be kept.
  void Open(const std::function<void(StateStore&)>& prepare = {}) {
    Enter(prepare);
    c = rt->FindObjectOfType<CustomizationScript>();
    ASSERT_NE(c, nullptr);
  }
  void TearDown() override {
    // Without this, a fixed picker left by Pick would go on answering for later tests in the same
    // process.
    cw::SetPicker(std::make_unique<cw::ZenityImagePicker>());
    MainSceneFixture::TearDown();
  }
  // The tolerance absorbs float rounding. The label tells which item failed, because the reported
  // line is the same for all callers.
  static void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5) << what;
  }
  // An empty path stands for a chooser closed without a choice. The path is set first because the
  // move gives the picker away.
  void Pick(const std::optional<std::string>& path) {
    auto picker = std::make_unique<cw::FixedImagePicker>();
    picker->path = path;
    cw::SetPicker(std::move(picker));
  }
};

TEST_F(Customization, WithNoStoredDesignEachThemeShowsItsDefaults) {
  for (int theme : {0, 1}) {
    SCOPED_TRACE(theme);
    Open([theme](StateStore& s) { s.SetInt("Theme", theme); });
    // Only the background's grey depends on the theme: 0.2 in theme 1, 0.4 in theme 0. The other
    // defaults below are the same in both.
    const float d = theme ? 0.2f : 0.4f;
    ExpectColor(c->BackgroundImage->color, {d, d, d, 1}, "background");
    EXPECT_EQ(c->BackgroundImage->sprite, "Wallpapers/texture-7");
    ASSERT_FALSE(c->Wallpapers.empty());
    for (auto& w : c->Wallpapers) {
      EXPECT_EQ(w->sprite, "Wallpapers/texture-2");
      ExpectColor(w->color, {0.15f, 0.15f, 0.15f, 1}, "wallpaper");
    }
    // Guards the [0] reads below: one empty list out of the four is enough to stop the test here.
    ASSERT_FALSE(c->StrokeImages.empty() || c->MenuElementImages.empty() || c->MenuTexts.empty() || c->MenuIcons.empty());
    ExpectColor(c->StrokeImages[0]->color, {1, 1, 1, 0}, "stroke");
    ExpectColor(c->MenuElementImages[0]->color, {1, 1, 1, 0.2f}, "menu element");
    ExpectColor(c->MenuTexts[0]->color, {1, 1, 1, 1}, "text");
    ExpectColor(c->MenuIcons[0]->color, {1, 1, 1, 1}, "icon");
    EXPECT_EQ(c->LightOfficePreview->activeSelf(), theme == 0);
    EXPECT_EQ(c->DarkOfficePreview->activeSelf(), theme == 1);
    // the game scene's theme sets the office camera's sky
    auto* themes = rt->FindObjectOfType<Themes>();
    ASSERT_TRUE(themes->camera);
    EXPECT_EQ(themes->camera->backgroundColor, themes->CameraBackgroundColors[static_cast<size_t>(theme)]);
  }
}

TEST_F(Customization, AStoredPictureThatCannotBeShownFallsBackToABuiltInTexture) {
  cw::test::TempDir dir;
  cw::test::WriteBmp(dir / "sunset.bmp", 40, 20);
  struct Case {
    int fromGallery;
    std::string path;
    int texture;
    std::string shown;
  } cases[] = {
      {1, dir / "sunset.bmp", 3, "file:" + dir / "sunset.bmp"},  // a readable picture shows
      {1, dir / "gone.png", 3, "Wallpapers/texture-3"},          // its file is gone
      {1, "Null", 4, "Wallpapers/texture-4"},                    // a pick that stored no path
      {0, "", 99, "Wallpapers/texture-9"},                       // indices are kept in range
      {0, "", -5, "Wallpapers/texture-0"},
  };
  // The same values go to background and wallpaper, so one expected sprite serves both. The case
  // of -5 shows that numbers are clamped, not wrapped: modulo ten, 99 would give 9 as well, but -5
  // would give 5 instead of 0.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.path + " " + std::to_string(k.texture));
    Open([&](StateStore& s) {
      s.SetInt("FromGallery", k.fromGallery);
      s.SetString("BGPath", k.path);
      s.SetInt("BGTexture", k.texture);
      s.SetInt("WallpaperFromGallery", k.fromGallery);
      s.SetString("WallpaperPath", k.path);
      s.SetInt("WallpaperTexture", k.texture);
    });
    EXPECT_EQ(c->BackgroundImage->sprite, k.shown);
    EXPECT_EQ(c->Wallpapers[0]->sprite, k.shown);
  }
}

TEST_F(Customization, TheEditorWalksTheSectionsAndConfirmStoresAndRepaints) {
  Open();
  auto* apps = rt->FindObjectOfType<AppsController>();
  // The app is really opened, so that the end of the test can see Confirm close it again.
  apps->OpenTargetApp(10, true);
  Frame(60);
  ASSERT_TRUE(Active("MenuThemesPanel"));
  c->OpenEditor();
  EXPECT_EQ(c->SelectedPanelId, 1);
  EXPECT_EQ(c->SectionTitleText->text, "Background picture");
  EXPECT_FALSE(c->PreviousButton->activeSelf());
  // the arrows wrap at both ends
  c->bgTextureId = 0;
  // There are ten textures, 0 to 9, so one step back from 0 lands on 9.
  c->SwitchTexture(-1);
  EXPECT_EQ(c->bgTextureId, 9);
  EXPECT_EQ(c->PreviewBackgroundImage->sprite, "Wallpapers/texture-9");
  c->SwitchTexture(1);
  EXPECT_EQ(c->bgTextureId, 0);
  // Leaves texture 1 chosen. It differs from the default 7, so finding 1 in the store later proves
  // that the choice was saved.
  c->SwitchTexture(1);

  c->SwitchPanel(1);  // the background's colour: green to 0.9
  EXPECT_TRUE(c->SelectColorPanel->activeSelf());
  EXPECT_FALSE(c->AlfaSlider->gameObject()->activeSelf());
  // The slider acts on the channel selected here, 0 for red and 1 for green, so the channel must
  // be chosen before the value is set.
  c->SelectColor(1);
  c->ColorSlider->SetValue(0.9f);
  c->SwitchPanel(1);
  c->SwitchPanel(1);  // icons and texts: the texts follow the icons' colour
  c->SelectColor(0);
  c->ColorSlider->SetValue(0.5f);
  c->AlfaSlider->SetValue(0.7f);
  // Green and blue keep the default 1; only red and alpha were moved.
  ExpectColor(c->PreviewMenuTexts[0]->color, {0.5f, 1, 1, 0.7f}, "preview text");
  // The walk began at 1 and has taken three steps, to 4; six more reach 10, the closing section.
  for (int i = 0; i < 6; ++i) c->SwitchPanel(1);
  ASSERT_EQ(c->SelectedPanelId, 10);
  EXPECT_TRUE(c->FinishPanel->activeSelf());
  EXPECT_FALSE(c->NextButton->activeSelf());

  c->Confirm();
  EXPECT_FLOAT_EQ(store->GetFloat("BGColorG", 0), 0.9f);
  // Getting the fallback -1 back means that no alpha was written.
  EXPECT_EQ(store->GetFloat("BGColorA", -1), -1);  // the background is always opaque
  EXPECT_EQ(store->GetInt("BGTexture", -1), 1);
  EXPECT_EQ(store->GetInt("FromGallery", -1), 0);
  // The wallpaper was never touched, yet its default 2 is stored: Confirm also writes sections the
  // player left alone.
  EXPECT_EQ(store->GetInt("WallpaperTexture", -1), 2);
  EXPECT_FLOAT_EQ(store->GetFloat("TextColorR", 0), 0.5f);
  EXPECT_FLOAT_EQ(store->GetFloat("TextColorA", 0), 0.7f);
  // the desktop took it: texts and icons alike, the background still opaque
  EXPECT_EQ(c->BackgroundImage->sprite, "Wallpapers/texture-1");
  // Red and blue are still theme 0's default 0.4; only green was edited.
  ExpectColor(c->BackgroundImage->color, {0.4f, 0.9f, 0.4f, 1}, "background");
  ExpectColor(c->MenuTexts[0]->color, {0.5f, 1, 1, 0.7f}, "desktop text");
  ExpectColor(c->MenuIcons[0]->color, {0.5f, 1, 1, 0.7f}, "desktop icon");
  EXPECT_TRUE(c->StartPanel->activeSelf());
  Frame(60);
  EXPECT_FALSE(Active("MenuThemesPanel"));
}

TEST_F(Customization, ACancelledPickKeepsTheBuiltInPictureAndAPickedOneIsACopy) {
  Open();
  c->OpenEditor();
  Pick(std::nullopt);  // the player closes the chooser
  c->GalleryClick(true);
  Frame(2);
  EXPECT_FALSE(c->bgFromGallery);
  // Nine steps lead from section 1 to section 10, where the player would confirm.
  for (int i = 0; i < 9; ++i) c->SwitchPanel(1);
  c->Confirm();
  EXPECT_EQ(store->GetInt("FromGallery", -1), 0);
  EXPECT_EQ(store->GetInt("BGTexture", -1), 7);
  EXPECT_EQ(c->BackgroundImage->sprite, "Wallpapers/texture-7");

  cw::test::TempDir dir;
  cw::test::WriteBmp(dir / "photo.bmp", 64, 32);
  Pick(dir / "photo.bmp");
  c->OpenEditor();
  c->GalleryClick(true);
  Frame(2);
  ASSERT_TRUE(c->bgFromGallery);
  EXPECT_EQ(c->BGPath.find(dir.path), std::string::npos);  // never the player's own file
  EXPECT_EQ(c->PreviewBackgroundImage->sprite, "file:" + c->BGPath);
  // A picked picture is shown in plain white, which leaves its own colours unchanged; the 0.4 grey
  // of the default background would darken it.
  ExpectColor(c->PreviewBackgroundImage->color, {1, 1, 1, 1}, "picked preview");
  // Exists takes a path relative to the data root, so the root is cut off the front.
  const std::string copy = c->BGPath.substr(ts.data->Root().size());
  EXPECT_TRUE(ts.data->Exists(copy));
  // a second pick replaces the first copy
  c->GalleryClick(true);
  Frame(2);
  // The new copy must have another name than the old one, or this path would still exist.
  EXPECT_FALSE(ts.data->Exists(copy));
  for (int i = 0; i < 9; ++i) c->SwitchPanel(1);
  c->Confirm();
  EXPECT_EQ(store->GetInt("FromGallery", -1), 1);
  EXPECT_EQ(store->GetString("BGPath", ""), c->BGPath);

  // Back to a built-in texture: stored as such, whatever came before.
  c->OpenEditor();
  // The texture number stayed at 7 while a picked picture was in use, so there is a built-in one
  // to return to.
  c->TextureClick();
  for (int i = 0; i < 9; ++i) c->SwitchPanel(1);
  c->Confirm();
  EXPECT_EQ(store->GetInt("FromGallery", -1), 0);
  EXPECT_EQ(c->BackgroundImage->sprite, "Wallpapers/texture-7");
}

}  // namespace
