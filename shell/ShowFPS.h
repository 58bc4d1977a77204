#pragma once
// The frame-rate choice (`Fps`: 0, 1, 2 for 30, 60, 120 frames per second; the window paces its
// frames by it) and the frames-per-second counter (`ShowFps`). A ShowFPS without buttons or
// toggle only applies the stored choice and shows or hides its counter.
#include <array>
#include <optional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class ShowFPS : public cw::Component {
  CW_COMPONENT(ShowFPS)
 public:
  static constexpr std::array<int, 3> kRates{30, 60, 120};

  cw::ui::Color activeColor{1, 1, 1, 1}, nonActiveColor{1, 1, 1, 1};
  std::vector<cw::Handle<cw::ui::Image>> fpsButtons;  // index = `Fps`
  cw::Handle<cw::ui::Toggle> fpsOnToggle;
  cw::Handle<cw::ui::Text> fpsText;
  float deltaTime = 0;  // the smoothed frame time
  cw::Handle<StateStore> store;

  void OnFpsButtonClick(int id);
  void OnFpsToggleValueChanged();
  // The counter's figure for a smoothed frame time: nothing until a frame has taken any time.
  static std::optional<int> Rate(float smoothed);

  static void RegisterOps(cw::OpRegistrar<ShowFPS>& r) {
    r.Add("OnFpsButtonClick", &ShowFPS::OnFpsButtonClick);
    r.Add("OnFpsToggleValueChanged", &ShowFPS::OnFpsToggleValueChanged);
  }
  static void RegisterFields(cw::FieldRegistrar<ShowFPS>& r);
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ApplyRate();
  int shown_ = -1;
};
