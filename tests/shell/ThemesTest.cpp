// The start menu's theme switch: the stored theme flips, the colours follow, and a second start
// of the menu comes up in the stored theme.
#include "platform/ui/Sprites.h"
#include "shell/RandomColorChanger.h"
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

// The start screen's swatch: each time it shows it starts from a random colour, then wanders and
// turns back at the edges, always opaque.
TEST_F(MenuThemes, ARandomColourWandersWithinItsBounds) {
  OpenMenu();
  cw::GameObject* o = rt.scene()->CreateObject("Swatch");
  o->AddComponent<cw::ui::Image>();
  auto* changer = o->AddComponent<RandomColorChanger>();
  changer->max_change = 0.05f;  // large steps reach the edges often
  for (int run = 0; run < 3; ++run) {
    o->SetActive(false);
    o->SetActive(true);
    const cw::ui::Color start = changer->image->color;
    for (float v : {start.r, start.g, start.b}) {
      EXPECT_GE(v, 0.25f);
      EXPECT_LE(v, 0.75f);
    }
    float low = 1, high = 0;
    for (int step = 0; step < 400; ++step) {
      changer->FixedUpdate();
      const cw::ui::Color c = changer->image->color;
      for (float v : {c.r, c.g, c.b}) {
        low = std::min(low, v);
        high = std::max(high, v);
      }
      ASSERT_EQ(c.a, 1);
    }
    EXPECT_GE(low, 0.25f - 0.05f);
    EXPECT_LE(high, 0.75f + 0.05f);
    EXPECT_LT(low, 0.3f);  // it does reach both ends
    EXPECT_GT(high, 0.7f);
  }
}

}  // namespace
