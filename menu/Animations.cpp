/*
 * Plays the start scene's timed visuals: the one-time splash, the black fade that hides a panel
 * switch, and the slide between light and dark. Awake sets up the store, the colour differences
 * and the static instance that the later calls depend on. OpenBlack and CloseBlack both run
 * BlackTransition, which darkens the cover, switches the objects while it is opaque and clears it
 * again, and a tap cuts that short through the shared skip flag. SwitchTheme moves knob and
 * background for about a second and then hands the change to the Themes component.
 */
#include "menu/Animations.h"

#include "platform/core/ComponentCalls.h"
#include "platform/core/Runtime.h"

cw::Handle<Animations> Animations::instance;

void Animations::RegisterFields(cw::FieldRegistrar<Animations>& r) {
  r.Add("BlackHider", &Animations::BlackHider);
  r.Add("ClickSound", &Animations::ClickSound);
  r.Add("ThemeSelector", &Animations::ThemeSelector);
  r.Add("Background", &Animations::Background);
  r.Add("SplashPanel", &Animations::SplashPanel);
}

// The menu's builders bind taps by these texts, "SkipTransition" on the cover and "SwitchTheme" on
// the track, so a rename must be made on both sides.
void Animations::RegisterOps(cw::OpRegistrar<Animations>& r) {
  r.Add("OpenBlack", &Animations::OpenBlack);
  r.Add("CloseBlack", &Animations::CloseBlack);
  r.Add("SkipTransition", &Animations::SkipTransition);
  r.Add("SwitchTheme", &Animations::SwitchTheme);
}

void Animations::Awake() {
  if (SplashPanel) {
    if (!runtime().FirstTime("menu splash")) {
      runtime().Destroy(SplashPanel.get());
    } else {
      SplashPanel->SetActive(true);
      // The callback holds its own handle and checks it, because the panel may be gone before the
      // 1.5 seconds are over.
      cw::Handle<cw::GameObject> splash = SplashPanel;
      CallLater(splashSeconds, [splash] {
        if (splash) splash->SetActive(false);
      });
    }
  }
  if (!store) store = gameObject()->GetComponent<StateStore>();
  // Taken once here; a later change of either colour field does not reach the slide. With the
  // defaults red differs by 0.81 (0.92 - 0.11).
  themeDiff_ = {LightThemeBGColor.r - DarkThemeBGColor.r, LightThemeBGColor.g - DarkThemeBGColor.g,
                LightThemeBGColor.b - DarkThemeBGColor.b};
  instance = this;
}

void Animations::Start() {
  if (ThemeSelector && store && store->Get(keys::Theme, 0) == 1) ThemeSelector->anchoredPosition = {75, 0};
}

void Animations::OpenBlack(cw::GameObject* g) { StartCoroutine(BlackTransition({g}, {})); }
void Animations::CloseBlack(cw::GameObject* g) { StartCoroutine(BlackTransition({}, {g})); }

void Animations::PaintCover(float alpha) {
  if (BlackHider) BlackHider->color = {0, 0, 0, alpha};
}

namespace {
void Switch(const std::vector<cw::Handle<cw::GameObject>>& on, const std::vector<cw::Handle<cw::GameObject>>& off) {
  for (auto& o : on)
    if (o) o->SetActive(true);
  for (auto& o : off)
    if (o) o->SetActive(false);
}
}  // namespace

cw::Routine Animations::BlackTransition(std::vector<cw::Handle<cw::GameObject>> active,
                                        std::vector<cw::Handle<cw::GameObject>> inactive) {
  skip = false;
  if (ClickSound) ClickSound->Play();
  // A speed of 0 or less (an edited save may hold a negative one) switches at once: a fade that
  // never moves would leave the menu behind the cover for good.
  auto speed = [this] { return store ? store->Get(keys::AnimSpeed, 1) : 1; };
  // A missing setting reads as 0 here, so the panels switch without a fade.
  if ((store ? store->Get(keys::AnimSpeed, 0) : 0) <= 0 || !BlackHider) {
    Switch(active, inactive);
    co_return;
  }
  BlackHider->gameObject()->SetActive(true);
  float alpha = 0;
  while (alpha < 1) {
    if (skip || speed() <= 0) break;
    co_await cw::EndOfFrame;
    // At speed 1 the cover needs 0.4 seconds to turn black, at speed 2 it needs 0.2. The setting
    // is read again each frame, so a change takes hold in mid-fade.
    alpha += 2.5f * static_cast<float>(speed()) * runtime().time().deltaTime;
    PaintCover(alpha);
  }
  // A skipped fade stops at a partial alpha; full black is painted before the panels change.
  PaintCover(1);
  Switch(active, inactive);
  co_await cw::EndOfFrame;
  // skip is still set after a tap in the first half, so it also drops this extra frame and the
  // whole fade back.
  if (!skip) co_await cw::EndOfFrame;
  while (alpha > 0) {
    if (skip || speed() <= 0) break;
    co_await cw::EndOfFrame;
    alpha -= 2.5f * static_cast<float>(speed()) * runtime().time().deltaTime;
    PaintCover(alpha);
  }
  PaintCover(0);
  if (BlackHider) BlackHider->gameObject()->SetActive(false);
  skip = false;
}

void Animations::SwitchTheme() {
  // The slide works in relative moves from the theme it read at its start, so a second run
  // alongside it would push knob and colours off course.
  if (inThemeAnim) return;
  inThemeAnim = true;
  StartCoroutine(SwitchThemeEnum());
}

cw::Routine Animations::SwitchThemeEnum() {
  const int theme = store ? store->Get(keys::Theme, 0) : 0;
  // Units per second: the knob covers the 150 from -75 to 75 in one second, or the same way back.
  const float speed = theme == 0 ? 150.0f : -150.0f;
  const float dir = theme == 0 ? -1.0f : 1.0f;  // toward dark the colours fall
  float t = 0;
  while (t <= 1) {
    float dt = runtime().time().deltaTime;
    if (ThemeSelector) ThemeSelector->anchoredPosition.x += speed * dt;
    if (Background) {
      Background->color.r += dir * themeDiff_[0] * dt;
      Background->color.g += dir * themeDiff_[1] * dt;
      Background->color.b += dir * themeDiff_[2] * dt;
    }
    co_await cw::NextFrame;
    t += runtime().time().deltaTime;
  }
  // The last frame carries the knob slightly past its end, so it is set exactly: 150 * 0.5 = 75
  // for dark, -75 for light.
  if (ThemeSelector) ThemeSelector->anchoredPosition.x = speed * 0.5f;
  cw::CallOnObject(gameObject(), "Themes", "SwitchTheme");
  inThemeAnim = false;
}
