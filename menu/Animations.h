#pragma once
// The start scene's transitions: the splash at the first menu of a process, the black fade that
// switches panels, and the slide of the light/dark theme switch.
#include <array>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class Animations : public cw::Component {
  CW_COMPONENT(Animations)
 public:
  // The start scene's instance; reads empty once that scene is gone.
  static cw::Handle<Animations> instance;

  cw::Handle<StateStore> store;
  cw::Handle<cw::ui::Image> BlackHider;
  bool skip = false;
  cw::Handle<cw::AudioSource> ClickSound;
  bool inThemeAnim = false;
  cw::ui::Color DarkThemeBGColor{0.11f, 0.12f, 0.15f, 1};
  cw::ui::Color LightThemeBGColor{0.92f, 0.93f, 0.95f, 1};
  cw::Handle<cw::ui::RectTransform> ThemeSelector;
  cw::Handle<cw::ui::Image> Background;
  cw::Handle<cw::GameObject> SplashPanel;
  // How long the splash stays before it leaves the screen.
  float splashSeconds = 1.5f;

  void Awake() override;
  void Start() override;

  void OpenBlack(cw::GameObject* g);
  void CloseBlack(cw::GameObject* g);
  cw::Routine BlackTransition(std::vector<cw::Handle<cw::GameObject>> active,
                              std::vector<cw::Handle<cw::GameObject>> inactive);
  void SkipTransition() { skip = true; }
  void SwitchTheme();
  cw::Routine SwitchThemeEnum();

  static void RegisterOps(cw::OpRegistrar<Animations>& r);
  static void RegisterFields(cw::FieldRegistrar<Animations>& r);

 private:
  void PaintCover(float alpha);
  // Light minus dark, per channel.
  std::array<float, 3> themeDiff_{};
};
