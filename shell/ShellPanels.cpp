#include "shell/ShellPanels.h"

using namespace cw;
using namespace cw::ui;

void BuildAppsPanels(Kit& k, AppsController& apps) {
  apps.BlackScreen = k.Screen("BlackScreen", {0, 0, 0, 0}).Get<Image>();
  apps.ClickSound = k.Sound(k.canvas, "ClickSound", "Sounds/click");
}

// A progress bar over everything while the start scene loads.
void BuildHelperPanels(Kit& k, VirtualHelper& helper) {
  Node loading = k.Screen("LoadScenePanel", palette::Desktop);
  helper.LoadScenePanel = loading.object;
  Node stack = loading.Child("LoadingStack").Size(600, 200).Column("LoadingColumn", 20).Centered();
  stack.Child("LoadingIcon").Size(84, 84).Image("Icons/hourglass", Rgb(0xFFFFFF, 0.85f)).Passive();
  ProgressNode bar = k.Progress(stack, "LoadingProgressBack", "LoadingProgressBar", {600, 14}, "", palette::DesktopLight,
                                palette::Accent);
  helper.LoadingProgressBar = bar.image();
  helper.LoadingProgressText = stack.Literal("LoadingProgressText", "0%", style::Light).Size(300, 40).Get<Text>();
}
