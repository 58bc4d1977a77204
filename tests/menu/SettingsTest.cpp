/*
 * Drives the start menu's settings through the menu fixture: a test opens the menu, presses
 * buttons or calls the settings script, then reads back the store, the texts and which objects are
 * active. Opening the menu again after Store().Save() plays the player's next visit, so that order
 * matters wherever something has to last. Values are often read with a fallback that differs from
 * the expected one, so a key that was not written fails the check. The two image picker tests need
 * no menu; they run a chooser program directly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Quality.h"
#include "platform/services/ImagePicker.h"
#include "store/LanguageController.h"
#include "support/MenuFixture.h"
#include "support/TestPictures.h"
#include "support/TempDir.h"

using namespace cw;
using cw::test::MenuFixture;
using cw::test::WriteBmp;

namespace {

using SettingsWindow = MenuFixture;

// Three visits in a row. The first offers the language and the tutorial and writes the defaults,
// the second shows the version 3.0 notice, the third shows neither notice nor tutorial. Each Save
// hands what one visit recorded to the next.
TEST_F(SettingsWindow, FirstRunThenTheOneTimeNoticeThenNeither) {
  OpenMenu();
  EXPECT_TRUE(Active("FirstLanguagePanel"));
  EXPECT_TRUE(Active("TrainingPanel"));
  EXPECT_EQ(Store().GetInt("Language", -1), 0);
  EXPECT_EQ(Store().GetInt("Autosave", -1), 0);
  EXPECT_EQ(Store().GetInt("AutosaveInterval", -1), 1);
  EXPECT_EQ(Store().GetInt("AnimSpeed", -1), 1);
  EXPECT_TRUE(Store().GetBool("Snow", false));
  Store().Save();
  OpenMenu();
  EXPECT_FALSE(Active("FirstLanguagePanel"));
  EXPECT_TRUE(Active("Version3_0Panel"));
  Store().Save();
  OpenMenu();
  EXPECT_FALSE(Active("Version3_0Panel"));
  EXPECT_FALSE(Active("TrainingPanel"));
}

// Clicks must go round the lists without leaving them, and values out of range must be brought
// back into range when the menu opens.
TEST_F(SettingsWindow, TheCyclesWrapAndSurviveEditedValues) {
  OpenMenu();
  SettingsScript& s = Settings();
  std::vector<int> intervals;
  for (int i = 0; i < 7; ++i) {
    s.OnAutosaveClick();
    intervals.push_back(Store().GetInt("AutosaveInterval", -1));
  }
  // The first run leaves the interval at 1. Five clicks reach 0, the sixth returns to 1 and the
  // seventh gives 3 again, so the cycle has six entries, matching the indices 0 to 5 checked
  // below.
  EXPECT_EQ(intervals, (std::vector<int>{3, 5, 10, 30, 0, 1, 3}));
  std::vector<int> speeds;
  for (int i = 0; i < 4; ++i) {
    s.OnAnimClickSpeed();
    speeds.push_back(Store().GetInt("AnimSpeed", -1));
  }
  // Three speeds, starting from 1: after 2 the next click gives 0.
  EXPECT_EQ(speeds, (std::vector<int>{2, 0, 1, 2}));
  // Values an edited save may hold.
  for (auto [autosave, anim] : {std::pair{17, -5}, std::pair{-9, 40}, std::pair{6, 3}}) {
    // The pairs lie far above and below the ranges, and 6 and 3 lie just one past the last valid
    // indices, 5 and 2.
    OpenMenuWith([&](StateStore& st) {
      st.SetInt("Autosave", autosave);
      st.SetInt("AnimSpeed", anim);
    });
    // Which valid value replaces a bad one is left open; the label has to agree with the index
    // that was stored.
    const int a = Store().GetInt("Autosave", -1), sp = Store().GetInt("AnimSpeed", -1);
    EXPECT_TRUE(a >= 0 && a <= 5) << autosave;
    EXPECT_TRUE(sp >= 0 && sp <= 2) << anim;
    EXPECT_EQ(TextOf("AutosaveText").text, Settings().AutosaveStrings[a]);
  }
}

// Goes from English to German (2), back to English (0) and on to Polish (8), checking that stored
// titles, shown labels, hidden labels and fonts follow without reopening the menu.
TEST_F(SettingsWindow, ALanguageChangeRewritesTitlesAndRelocalises) {
  OpenMenu();
  Click("FirstLanguageButton2");  // the first-run choice
  EXPECT_FALSE(Active("FirstLanguagePanel"));
  StateStore& st = Store();
  EXPECT_EQ(st.GetInt("Language", -1), 2);
  EXPECT_EQ(st.language, 2);
  EXPECT_EQ(st.GetString("RAMFontTitle", ""), "Textschrift");
  EXPECT_EQ(st.GetString("DiskBoxFontTitle", ""), "Textschrift");
  // GetCapString is given no language, so it answers in the one now chosen. Literal German texts
  // around it make sure that this language is the right one.
  EXPECT_EQ(st.GetString("RAMBoxFontTitle", ""), LanguageController::GetCapString("box_text_font"));
  EXPECT_EQ(st.GetString("LaptopKeypadBacklightValue2", ""), "Mehrfarbig");
  EXPECT_EQ(st.GetString("LaptopLogoBacklightValue0", ""), "Nein");
  int titles = 0;
  // The size test comes first because for a key under five characters k.size() - 5 would wrap
  // round and compare would throw. The count is exact, so a title key added or lost has to be
  // reflected here.
  for (auto& [k, v] : st.strings) titles += k.size() > 5 && k.compare(k.size() - 5, 5, "Title") == 0;
  EXPECT_EQ(titles, 97);
  EXPECT_EQ(TextOf("AutosaveText").text, LanguageController::GetCapString("every_day"));
  // The line above would hold in any language; this one pins the text to German by its first word.
  EXPECT_EQ(TextOf("AutosaveText").text.rfind("Jeden", 0), 0u);
  EXPECT_EQ(Init().ProgressStrings[3], "Prozessoren werden entfernt...");
  EXPECT_EQ(rt.Find("LanguageImage", true)->GetComponent<ui::Image>()->sprite, "Flags/lang-2");
  // The menu's fixed labels follow, shown ones and hidden ones alike.
  EXPECT_EQ(TextOf("PlayButtonText").text, "Spielen");
  EXPECT_EQ(TextOf("TrainingText").text, "Möchtest du zuerst das Tutorial spielen?");
  EXPECT_EQ(TextOf("TitleText").text, "Chipwright");
  // Back to English.
  Settings().SelectLanguage(0);
  EXPECT_EQ(st.GetString("RAMFontTitle", ""), "Text font");
  EXPECT_EQ(TextOf("PlayButtonText").text, "Play");
  EXPECT_EQ(TextOf("TrainingText").text, "Would you like to play the tutorial first?");
  rt.Find("SettingsPanel", true)->SetActive(true);
  rt.Frame(1.0f / 60);
  EXPECT_EQ(TextOf("QualityLabel").text, "Graphics quality");  // a panel opened for the first time
  // Polish changes the fonts at once, hidden panels included, and again at the next visit; the
  // save cards' titles follow the language at once too.
  Settings().SelectLanguage(8);
  EXPECT_EQ(TextOf("QualityLabel").font, "DejaVuSerif");
  EXPECT_EQ(TextOf("TrainingText").font, "DejaVuSerif");
  ASSERT_FALSE(st.SaveTitles.empty());
  EXPECT_EQ(st.SaveTitles[0]->text, LanguageController::GetCapString("main_save"));
  // Copied, because the title object's text is rewritten by the next language change.
  const std::string polishTitle = st.SaveTitles[0]->text;
  Settings().SelectLanguage(0);  // each text gets its own face back
  EXPECT_EQ(TextOf("QualityLabel").font, "DejaVuSans");
  EXPECT_NE(st.SaveTitles[0]->text, polishTitle);
  Settings().SelectLanguage(8);
  Store().Save();
  OpenMenu();
  EXPECT_EQ(TextOf("QualityLabel").font, "DejaVuSerif");
  EXPECT_EQ(TextOf("TrainingText").font, "DejaVuSerif");
}

// SetIsOn runs the same handlers as a tap, so the settings panel need not be open. Switching the
// snow off must also hide its object at once, not just store the choice.
TEST_F(SettingsWindow, TogglesStoreTheirState) {
  OpenMenu();
  auto* office = rt.Find("OfficeAnimToggle", true)->GetComponent<ui::Toggle>();
  EXPECT_TRUE(office->isOn);
  office->SetIsOn(false);
  EXPECT_EQ(Store().GetInt("OfficeAnim", -1), 0);
  auto* snow = rt.Find("SnowToggle", true)->GetComponent<ui::Toggle>();
  snow->SetIsOn(false);
  EXPECT_FALSE(Store().GetBool("Snow", true));
  EXPECT_FALSE(rt.Find("SnowObject", true)->activeSelf());
  rt.Find("AutosaveIconToggle", true)->GetComponent<ui::Toggle>()->SetIsOn(true);
  EXPECT_EQ(Store().GetInt("AutosaveIcon", 0), 1);
}

// Level 0 renders at half scale and level 2 at full scale. The panel is opened and given a second
// first, so that its button can be clicked.
TEST_F(SettingsWindow, QualityLevelsMapToRenderScale) {
  OpenMenu();
  Click("SettingsButton");
  rt.RunSeconds(1);
  Click("QualityButton0");
  EXPECT_EQ(CurrentQuality().renderScale, 0.5f);
  EXPECT_TRUE(rt.Find("QualityHighlight0", true)->activeSelf());
  EXPECT_FALSE(rt.Find("QualityHighlight2", true)->activeSelf());
  // An index of 9 must end at level 2; it is not ignored, since level 0 was in force before.
  Settings().OnQualityButtonClick(9);
  EXPECT_EQ(GetQualityLevel(), 2);
  EXPECT_EQ(CurrentQuality().renderScale, 1.0f);
}

// Opened addresses are recorded in click order. The store page is the address from the links file
// with the application's id appended; for the privacy policy just the opening is counted.
TEST_F(SettingsWindow, LinksComeFromTheLinksFile) {
  OpenMenu();
  Click("SettingsButton");
  rt.RunSeconds(1);
  Click("AppPageButton");
  Click("YouTubeButton");
  Click("PrivacyPolicyButton");
  ASSERT_EQ(urls->opened.size(), 3u);
  EXPECT_EQ(urls->opened[0], Settings().LinkAddress("store_page") + CW_APP_ID);
  EXPECT_EQ(urls->opened[1], Settings().LinkAddress("video_channel"));
  EXPECT_EQ(TextOf("VersionText").text, std::string("v") + CW_VERSION);
}

// Follows one picture from the picker to the stored logo, then tries a file that cannot be read as
// a picture.
TEST_F(SettingsWindow, ALogoFromAPictureIsABoundedCopyKeptOnlyForANewGame) {
  test::TempDir dir;
  WriteBmp(dir / "big.bmp", 2000, 1000);
  auto picker = std::make_unique<FixedImagePicker>();
  picker->path = dir / "big.bmp";
  SetPicker(std::move(picker));
  OpenMenu();
  Settings().ChangeLogo(-1);
  EXPECT_EQ(Settings().LogoId, 5);  // the last built-in logo
  Settings().GetImageFromGallery();
  // The picker's answer is taken up while frames run, so the result cannot be checked straight
  // after the call.
  rt.RunFrames(2);
  ASSERT_TRUE(Settings().fromGallery);
  EXPECT_FALSE(Store().GetInt("LogoFromGallery", 0));  // nothing stored before a new game
  EXPECT_EQ(Settings().path.find(dir.path), std::string::npos);  // never the player's own file
  Settings().SaveLogo();
  EXPECT_EQ(Store().GetInt("LogoFromGallery", 0), 1);
  const std::string stored = Store().GetString("LogoPath", "");
  EXPECT_EQ(stored, data->Root() + "/logo.png");
  const std::string png = *data->Read("/logo.png");
  // PNG header: width and height big-endian at bytes 16 and 20.
  auto be32 = [&](int at) {
    // The casts matter where char is signed: a byte of 0x80 or more would be sign-extended and
    // spoil the higher bits. Width 1024 is stored as 00 00 04 00, giving 4 << 8.
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // The longer side is brought down to 1024 and the other follows: 1000 * 1024 / 2000 = 512.
  EXPECT_EQ(be32(16), 1024);
  EXPECT_EQ(be32(20), 512);
  // A file that is no picture changes nothing.
  std::ofstream(dir / "note.png") << "not a picture";
  auto bad = std::make_unique<FixedImagePicker>();
  bad->path = dir / "note.png";
  SetPicker(std::move(bad));
  // The first picture had set fromGallery, so another logo is chosen before the bad file is tried.
  Settings().ChangeLogo(1);
  Settings().GetImageFromGallery();
  rt.RunFrames(2);
  EXPECT_FALSE(Settings().fromGallery);
  SetPicker(std::make_unique<ZenityImagePicker>());
}

TEST(ImagePicker, AMissingChooserMeansNoPicture) {
  ZenityImagePicker p;
  p.program = "/nonexistent/zenity";
  // Begin may fail at once or start something that ends without an answer; both are accepted, as
  // long as no path comes out.
  if (p.Begin())
    while (!p.Done()) {
    }
  EXPECT_FALSE(p.Result().has_value());
}

TEST(ImagePicker, TheChosenPathIsReadFromTheChooser) {
  // `echo` stands in for the chooser: it prints its arguments as one line and exits 0.
  ZenityImagePicker p;
  p.program = "echo";
  ASSERT_TRUE(p.Begin());
  while (!p.Done()) {
  }
  ASSERT_TRUE(p.Result().has_value());
  // Since echo repeats its arguments, this also fixes --file-selection as the first one passed to
  // the chooser.
  EXPECT_EQ(p.Result()->rfind("--file-selection", 0), 0u);
}

TEST_F(SettingsWindow, ANegativeAnimationSpeedSwitchesPanelsAtOnce) {
  OpenMenuWith([](StateStore& st) { st.SetInt("AnimSpeed", -3); });
  // Set a second time because opening the menu has already brought the -3 into range. No frame
  // runs before the checks, so the panel must switch within the call itself.
  Store().SetInt("AnimSpeed", -3);
  Anim().OpenBlack(rt.Find("SettingsPanel", true));
  EXPECT_TRUE(Active("SettingsPanel"));
  EXPECT_FALSE(Active("BlackHider"));
  // At speed 1 the cover fades in and out in about 0.8 s.
  Store().SetInt("AnimSpeed", 1);
  Anim().CloseBlack(rt.Find("SettingsPanel", true));
  EXPECT_TRUE(Active("BlackHider"));
  rt.RunSeconds(1.0);
  EXPECT_FALSE(Active("SettingsPanel"));
  EXPECT_FALSE(Active("BlackHider"));
}

}  // namespace
