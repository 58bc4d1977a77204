// The menu's backdrop, its snow, the game's name, the theme switch and the fades.
#include "menu/MenuEffects.h"
#include "menu/MenuPanels.h"
#include "shell/ScreenScalers.h"

using namespace cw;
using namespace cw::ui;

void BuildBackdrop(Kit& k, Animations& anim, Themes& themes, SettingsScript& settings) {
  using namespace palette;
  Node background = k.Screen("Background", anim.LightThemeBGColor, true);
  CoverScreen(background, k.canvas.object);
  anim.Background = background.Get<Image>();
  themes.AddImage(anim.Background.get(), anim.LightThemeBGColor, anim.DarkThemeBGColor);

  // The snow drifts over the background, behind everything else; the flakes move themselves.
  Node snow = k.canvas.Child("SnowObject").Size(1280, 720).Active(false);  // the fall reads its own size
  snow.Add<SnowFall>();
  settings.SnowObject = snow.object;
  for (int i = 0; i < 36; ++i) {
    const float size = 14.0f + static_cast<float>((i * 7) % 17);
    snow.Child("Snowflake" + std::to_string(i)).Size(size, size).Image("Effects/snow", Rgb(0x9FB6DA, 0.6f + 0.04f * static_cast<float>(i % 10))).Passive();
  }

  // the game's name in the upper left
  Node title = k.canvas.Literal("TitleText", "Chipwright", MenuText(56, TitleBar, TextAlign::MiddleLeft).Bold());
  title.At({0, 1}, 30, -30, 560, 80);
  themes.AddText(title.Get<ui::Text>(), TitleBar, TextLight);

  // the light/dark switch in the upper right corner: a track with a round knob
  Node track = k.canvas.Child("ThemeSwitch").At({1, 1}, -30, -43, 200, 54).Image("ui/pill", TitleBar).Calls(&anim, "SwitchTheme");
  track.Literal("ThemeSun", "☀", MenuText(26, Warning)).At({0, 0.5f}, 2, 0, 46, 46);
  track.Literal("ThemeMoon", "☾", MenuText(26, TextLight)).At({1, 0.5f}, -2, 0, 46, 46);
  // the way out of the game, beside the switch
  Node quit = k.canvas.Child("QuitButton").At({1, 1}, -250, -43, 54, 54).Image("ui/circle", TitleBar).Calls(&themes, "QuitApp");
  quit.Child("QuitIcon").Stretch(13).Image("Icons/exit", TextLight).Passive();
  // the knob slides between the two ends; the switch moves it by its offset from the middle
  Node knob = track.Child("ThemeSelector").Pos(-75, 0).Size(44, 44).Image("ui/circle", TextLight).Passive();
  anim.ThemeSelector = knob.rect;
}

// The black cover of the fades and the splash, on top of everything.
void BuildFades(Kit& k, Animations& anim, SettingsScript& settings) {
  // The fade covers the whole window, the design's box stretched to the screen's shape.
  // A tap on it finishes the fade at once.
  Node hider = k.Screen("BlackHider", {0, 0, 0, 0}).Calls(&anim, "SkipTransition");
  hider.Get<Button>()->transitionTint = false;
  hider.At({0.5f, 0.5f}, 0, 0, 1280, 720);
  auto* stretch = hider.object->AddComponent<RectTransformScaler>();
  if (auto* c = k.canvas.object->GetComponent<Canvas>()) stretch->box = c->referenceResolution;
  anim.BlackHider = hider.Get<Image>();
  Node splash = k.Screen("SplashPanel", Rgb(0x0E1626)).Calls(&settings, "ClosePanel", {"SplashPanel"});
  Node stack = splash.Child("SplashStack").Size(900, 260).Column("SplashColumn").Centered();
  stack.Child("SplashMark").Size(120, 120).Image("Logos/logo-0").Passive();
  stack.Literal("SplashTitle", "Chipwright", MenuText(72, palette::TextLight).Bold()).Size(900, 100);
  stack.Literal("SplashTagline", "2012 — 2035", MenuText(24, palette::TextMuted)).Size(900, 40);
  anim.SplashPanel = splash.object;
}
