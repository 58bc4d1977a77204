#pragma once
// The real start scene on test services, with a helper to write a previous game's save first.
#include <gtest/gtest.h>

#include <string>

#include "app/GameScenes.h"
#include "menu/Animations.h"
#include "menu/Initialization.h"
#include "menu/SettingsScript.h"
#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "store/StateStore.h"

namespace cw::test {

struct MenuFixture : ::testing::Test {
  TestServices ts;
  MemoryDataDir* data = ts.data;
  MemoryPreferences* prefs = ts.prefs;
  RecordingUrlOpener* urls = ts.urls;
  Runtime rt{std::move(ts.services)};

  MenuFixture() { RegisterGameScenes(rt); }

  // Loads the start scene and runs its start steps.
  void OpenMenu() {
    ASSERT_TRUE(rt.LoadScene(kMenuSceneName));
    rt.Frame(1.0f / 60);
  }
  GameObject* Manager() const { return rt.Find("Manager", true); }
  StateStore& Store() const { return *Manager()->GetComponent<StateStore>(); }
  Initialization& Init() const { return *Manager()->GetComponent<Initialization>(); }
  SettingsScript& Settings() const { return *Manager()->GetComponent<SettingsScript>(); }
  Animations& Anim() const { return *Manager()->GetComponent<Animations>(); }
  bool Active(const std::string& name) const {
    GameObject* o = rt.Find(name, true);
    return o && o->activeInHierarchy();
  }
  ui::Text& TextOf(const std::string& name) const { return *rt.Find(name, true)->GetComponent<ui::Text>(); }
  void Click(const std::string& name) {
    GameObject* o = rt.Find(name, true);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_TRUE(o->GetComponent<ui::Button>()->Click()) << name;
  }
  // Opens the menu on a store that `fill` wrote and saved, as a previous run would have left it.
  template <class F>
  void OpenMenuWith(F&& fill) {
    OpenMenu();
    fill(Store());
    Store().Save();
    OpenMenu();
  }
  bool InMainScene() const { return rt.scene() && rt.scene()->name() == kMainSceneName; }
};

}  // namespace cw::test
