#pragma once
// Carries five of the player's settings into the tutorial, whose prepared save has settings of its
// own. Lives on the start scene's object "Training Settings" and survives scene loads from its
// start. There is one carrier for the whole process: the first one created stays, every later copy
// of the object removes itself at once, and both ends reach the carrier through `Carrier()`
// rather than by name, so they can never meet two different carriers.
#include <array>
#include <string>

#include "platform/core/Object.h"

class StateStore;

class TrainingSettings : public cw::Component {
  CW_COMPONENT(TrainingSettings)
 public:
  std::array<std::string, 5> keys{"ShowFps", "Language", "Music", "Sounds", "Theme"};
  std::array<int, 5> values{};

  // Remembers the five settings of `store` (absent: 1 for "Music" and "Sounds", 0 for the others).
  void SaveSettings(StateStore* store);
  // Writes the remembered settings into the prepared store, then switches the autosave, its icon,
  // auto-resume and animations off for the tutorial.
  void UpdateSettings(StateStore* store);

  // The process's carrier; null before the first start scene made one.
  static TrainingSettings* Carrier() { return carrier_.get(); }

  void Awake() override;
  void Start() override;

 private:
  static inline cw::Handle<TrainingSettings> carrier_;
};
