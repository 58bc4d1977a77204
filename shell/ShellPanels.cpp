#include "shell/ShellPanels.h"

using namespace cw;
using namespace cw::ui;

// Over everything: the black cover of the fades, and the picture the scene starts behind.
void BuildAppsPanels(Kit& k, AppsController& apps) {
  // A tap on the fade finishes it at once.
  Node hider = k.Screen("BlackTransitionHider", {0, 0, 0, 0}).Calls(&apps, "Skip");
  hider.Get<Button>()->transitionTint = false;
  apps.BlackTransitionHider = hider.Get<Image>();
  apps.ClickSound = k.Sound(k.canvas, "ClickSound", "Sounds/click");
  Node loading = k.Screen("LoadingImage", palette::Desktop).Passive();
  loading.Child("LoadingIcon").Size(96, 96).Image("Icons/monitor", Rgb(0xFFFFFF, 0.6f)).Passive();
  apps.LoadingImage = loading.Get<Image>();
}

// A progress bar over everything while the start scene loads.
void BuildHelperPanels(Kit& k, VirtualHelper& helper) {
  // The desktop's exit asks first: one stray tap must not end the session.
  QuestionNode leave =
      k.Question("LeaveGame", {620, 280}, "Icons/exit", Tone::Warning, &helper, "MainMenu", "StayInGame", "leave_game_question");
  helper.LeaveGamePanel = leave.panel.object;
  helper.LeaveGameText = leave.text.Get<TextLanguage>();
  Node loading = k.Screen("LoadScenePanel", palette::Desktop);
  helper.LoadScenePanel = loading.object;
  Node stack = loading.Child("LoadingStack").Size(600, 200).Column("LoadingColumn", 20).Centered();
  stack.Child("LoadingIcon").Size(84, 84).Image("Icons/hourglass", Rgb(0xFFFFFF, 0.85f)).Passive();
  ProgressNode bar = k.Progress(stack, "LoadingProgressBack", "LoadingProgressBar", {600, 14}, "", palette::DesktopLight,
                                palette::Accent);
  helper.LoadingProgressBar = bar.image();
  helper.LoadingProgressText = stack.Literal("LoadingProgressText", "0%", style::Light).Size(300, 40).Get<Text>();
}
