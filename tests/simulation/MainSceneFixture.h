#pragma once
// Builds the game scene on a store the test prepares, then steps frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/GameScenes.h"
#include "platform/audio/Audio.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/Ui.h"
#include "rewards/AdsController.h"
#include "shell/AppsController.h"
#include "simulation/FinanceControlller.h"
#include "simulation/TimeController.h"
#include "store/LanguageController.h"
#include "store/StateStore.h"

struct MainSceneFixture : ::testing::Test {
  cw::TestServices ts;
  std::unique_ptr<cw::Runtime> rt;
  cw::RecordingAudio* audio = nullptr;
  StateStore* store = nullptr;
  TimeController* clock = nullptr;
  FinanceControlller* ledger = nullptr;
  int language = 0;  // the language the scene is entered in

  void SetUp() override {
    auto a = std::make_unique<cw::RecordingAudio>();
    audio = a.get();
    cw::SetAudioBackend(std::move(a));
    rt = std::make_unique<cw::Runtime>(std::move(ts.services), 11);
    cw::RegisterGameScenes(*rt);
  }
  void TearDown() override {
    rt.reset();
    cw::SetAudioBackend(nullptr);
  }

  // Loads the game scene; `prepare` fills the store before any component starts. By default the
  // company has money, so the scene does not open on the bankruptcy panel, and the game is under
  // way (its first start, which hires the first staff, is behind it).
  void Enter(const std::function<void(StateStore&)>& prepare = {}) {
    rt->LoadScene("MainScene");
    store = StateStore::instance.get();
    ASSERT_NE(store, nullptr);
    store->SetLong("Balance", 1'000'000);
    store->SetInt("SearchEmployeesAmount", 10);
    if (store->language != language) {
      store->language = language;
      LanguageController::UpdateLanguage();
    }
    if (prepare) prepare(*store);
    clock = rt->FindObjectOfType<TimeController>();
    ledger = rt->FindObjectOfType<FinanceControlller>();
    Frame();
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) rt->Frame(1.0f / 60.0f);
  }
  // Frames until the clock has played `days` more days (it must be running).
  void RunDays(int days) {
    const int target = clock->totalDays + days;
    for (int guard = 0; clock->totalDays < target && guard < 200 * days + 200; ++guard) Frame();
    ASSERT_EQ(clock->totalDays, target);
  }
  bool Active(const char* name) const {
    cw::GameObject* o = rt->Find(name, true);
    return o && o->activeInHierarchy();
  }
  // By name, or "Object/Child" from a named object.
  cw::GameObject* Named(const std::string& name) const {
    auto slash = name.find('/');
    cw::GameObject* o = rt->Find(name.substr(0, slash), true);
    if (o && slash != std::string::npos) o = o->FindChild(name.substr(slash + 1));
    return o;
  }
  std::string TextOf(const char* name) const {
    cw::GameObject* o = Named(name);
    auto* t = o ? o->GetComponent<cw::ui::Text>() : nullptr;
    return t ? t->text : std::string("<no text ") + name + ">";
  }
  // Opens app `id` as its desktop icon does and waits out the fade.
  void OpenApp(int id) {
    rt->FindObjectOfType<AppsController>()->OpenTargetApp(id, true);
    Frame(90);
  }
  void Click(const char* name) { ASSERT_TRUE(rt->Find(name, true)->GetComponent<cw::ui::Button>()->Click()) << name; }
  int Sounds(const std::string& clip) const { return audio->Count("play", clip); }
};
