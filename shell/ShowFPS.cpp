#include "shell/ShowFPS.h"

#include <cmath>

#include "platform/core/Runtime.h"

void ShowFPS::RegisterFields(cw::FieldRegistrar<ShowFPS>& r) {
  r.Add("fpsButtons", &ShowFPS::fpsButtons);
  r.Add("fpsOnToggle", &ShowFPS::fpsOnToggle);
  r.Add("fpsText", &ShowFPS::fpsText);
}

void ShowFPS::Awake() {
  if (!store) store = StateStore::instance;
}

void ShowFPS::ApplyRate() {
  // A stored choice outside 0..2 (only the console can write one) leaves the frame rate alone.
  const int fps = store ? store->GetInt("Fps", 1) : 1;
  if (fps >= 0 && fps < static_cast<int>(kRates.size())) runtime().targetFrameRate = kRates[static_cast<size_t>(fps)];
}

void ShowFPS::Start() {
  ApplyRate();
  const int fps = store ? store->GetInt("Fps", 1) : 1;
  if (!fpsButtons.empty()) OnFpsButtonClick(fps);
  const bool on = store && store->GetInt("ShowFps", 0) != 0;
  if (fpsOnToggle) {
    fpsOnToggle->SetIsOn(on, false);
    OnFpsToggleValueChanged();
  }
  if (fpsText) fpsText->gameObject()->SetActive(on);
}

void ShowFPS::OnFpsButtonClick(int id) {
  // An id outside the buttons marks none of them.
  for (size_t i = 0; i < fpsButtons.size(); ++i)
    if (fpsButtons[i]) fpsButtons[i]->color = static_cast<int>(i) == id ? activeColor : nonActiveColor;
  if (!store) return;
  store->SetInt("Fps", id);
  ApplyRate();
}

void ShowFPS::OnFpsToggleValueChanged() {
  const bool on = fpsOnToggle && fpsOnToggle->isOn;
  if (fpsText) fpsText->gameObject()->SetActive(on);
  if (store) store->SetInt("ShowFps", on ? 1 : 0);
}

std::optional<int> ShowFPS::Rate(float smoothed) {
  if (!(smoothed > 0) || !std::isfinite(smoothed)) return std::nullopt;
  const double r = std::ceil(1.0 / smoothed);
  return r >= 1e6 ? 999999 : static_cast<int>(r);
}

void ShowFPS::Update() {
  deltaTime += (runtime().time().deltaTime - deltaTime) * 0.1f;
  if (!fpsText || !fpsText->gameObject()->activeInHierarchy()) return;
  auto rate = Rate(deltaTime);
  // The text changes only when the figure does, so a still picture stays still.
  if (!rate || *rate == shown_) return;
  shown_ = *rate;
  fpsText->text = std::to_string(*rate);
}
