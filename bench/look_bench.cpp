// The design studio's look in the game scene: a colour confirmed, a font size and a logo size
// stepped, each with the preview's redraw, and one frame of a logo drag (the pointer's move with
// the layout it sees and the handle's clamp).
#include <benchmark/benchmark.h>

#include "StudioScene.h"

#include "app/GameScenes.h"
#include "design/Creation.h"
#include "design/MainSceneUIAnimations.h"
#include "shell/AppsController.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/UiSystem.h"
#include "store/StateStore.h"
#include "technology/TechnologyTables.h"

namespace {

// The studio's scene with the graphics card's wizard open on its look.
struct Studio : bench::StudioScene {
  Studio() {
    auto* apps = rt.FindObjectOfType<AppsController>();
    apps->Download(1);
    rt.RunFrames(200);
    apps->OpenApp(1);
    rt.RunFrames(60);
    wizards->OpenGpuCreation();
    rt.RunFrames(3);
    creation->OpenLookPanel(creation::kGpu);
  }
};

void BM_ColorChangeWithRedraw(benchmark::State& state) {
  Studio st;
  float red = 0;
  for (auto _ : state) {
    st.creation->OpenGpuColorSelection(12);
    red = red > 250 ? 0 : red + 5;
    st.creation->look.PalleteSliders[0]->SetValue(red, false);
    st.creation->PalleteSliderChanged();
    st.creation->SelectColor(0);
    benchmark::DoNotOptimize(st.creation->look.DesignColors[creation::kGpu][1]);
  }
}
BENCHMARK(BM_ColorChangeWithRedraw)->Unit(benchmark::kMicrosecond);

void BM_FontSizeChangeWithRedraw(benchmark::State& state) {
  Studio st;
  bool up = true;
  for (auto _ : state) {
    if (up) st.creation->UpFontSize(2);
    else st.creation->DownFontSize(2);
    up = !up;
    benchmark::DoNotOptimize(st.creation->look.FontSize);
  }
}
BENCHMARK(BM_FontSizeChangeWithRedraw)->Unit(benchmark::kMicrosecond);

void BM_LogoSizeChangeWithRedraw(benchmark::State& state) {
  Studio st;
  bool up = true;
  for (auto _ : state) {
    if (up) st.creation->UpLogoSize(creation::kGpu);
    else st.creation->DownLogoSize(creation::kGpu);
    st.creation->UpdateGpuDesign();
    up = !up;
    benchmark::DoNotOptimize(st.creation->look.logoSize);
  }
}
BENCHMARK(BM_LogoSizeChangeWithRedraw)->Unit(benchmark::kMicrosecond);

// One move of a drag held on the graphics card's logo: the UI system lays the scene out and hands
// the move to the logo's handle, which follows the pointer within the card.
void BM_LogoDragFrame(benchmark::State& state) {
  Studio st;
  cw::ui::UiSystem ui{st.rt};
  ui.SetScreenSize(1280, 720);
  ui.Update();
  const cw::ui::Vec2 at = ui.CanvasToScreen(st.creation->look.Logos[creation::kGpu]->worldRect.center());
  ui.PointerDown(0, at);
  ui.PointerMove(0, {at.x + 20, at.y});  // past the threshold: the drag begins
  float dx = 0;
  for (auto _ : state) {
    dx = dx > 60 ? -60 : dx + 3;
    ui.PointerMove(0, {at.x + dx, at.y + dx / 2});
    benchmark::DoNotOptimize(st.creation->look.Logos[creation::kGpu]->anchoredPosition);
  }
  ui.PointerUp(0, at);
}
BENCHMARK(BM_LogoDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
