// The start menu's theme switch: the stored theme flips, the colours follow, and a second start
// of the menu comes up in the stored theme.
#include "platform/ui/Sprites.h"
#include "shell/Themes.h"
#include "support/MenuFixture.h"

namespace {

using MenuThemes = cw::test::MenuFixture;

TEST_F(MenuThemes, TheSwitchStoresTheThemeAndRecoloursTheMenu) {
  OpenMenu();
  rt.Find("SplashPanel", true)->SetActive(false);
  rt.Find("FirstLanguagePanel", true)->SetActive(false);
  auto& anim = Anim();
  auto* background = rt.Find("Background", true)->GetComponent<cw::ui::Image>();
  auto* title = &TextOf("TitleText");
  EXPECT_EQ(background->color, anim.LightThemeBGColor);
  Click("ThemeSwitch");
  rt.RunSeconds(1.2, 1.0f / 60);
  EXPECT_EQ(Store().GetInt("Theme", 0), 1);
  EXPECT_EQ(background->color, anim.DarkThemeBGColor);
  EXPECT_EQ(title->color, cw::ui::palette::TextLight);

  Store().Save();
  OpenMenu();  // the next start of the menu applies the stored theme
  EXPECT_EQ(rt.Find("Background", true)->GetComponent<cw::ui::Image>()->color, Anim().DarkThemeBGColor);
  auto* themes = Manager()->GetComponent<Themes>();
  themes->SwitchTheme();
  EXPECT_EQ(Store().GetInt("Theme", -1), 0);
  EXPECT_EQ(TextOf("TitleText").color, cw::ui::palette::TitleBar);

  EXPECT_FALSE(rt.quitRequested());
  Click("QuitButton");
  EXPECT_TRUE(rt.quitRequested());
}

}  // namespace
