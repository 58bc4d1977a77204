/*
 * Moves five integer settings from one store to another by way of an array that outlives scene
 * loads. SaveSettings has to run before UpdateSettings, which otherwise writes 0 for all five.
 */
#include "store/TrainingSettings.h"

#include "platform/core/Runtime.h"
#include "store/StateStore.h"

void TrainingSettings::SaveSettings(StateStore* store) {
  for (size_t i = 0; i < keys.size(); ++i)
    values[i] = store->GetInt(keys[i], keys[i] == "Music" || keys[i] == "Sounds" ? 1 : 0);
}

void TrainingSettings::UpdateSettings(StateStore* store) {
  for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], values[i], false);
  store->Set(keys::AutosaveIcon, 0);
  store->Set(keys::AutoResuming, 0);
  store->Set(keys::AutosaveInterval, 0);
  store->Set(keys::AnimSpeed, 0);
}

void TrainingSettings::Awake() {
  auto& rt = runtime();
  if (carrier_ && carrier_.get() != this) {
    rt.Destroy(gameObject());
    return;
  }
  carrier_ = this;
}

void TrainingSettings::Start() {
  // Persists the carrier alone, so a duplicate that still got here would go with its scene.
  if (carrier_.get() == this) runtime().DontDestroyOnLoad(gameObject());
}
