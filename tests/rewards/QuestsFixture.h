#pragma once
// A manager object with the store, the ledger and the daily quests, rows stamped from a small
// template, and a gem button that counts its refreshes; the time site is the test's.
#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/Audio.h"
#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/Build.h"
#include "rewards/DailyQuests.h"
#include "simulation/FinanceControlller.h"
#include "store/LanguageController.h"
#include "store/SaveFormat.h"
#include "store/StateStore.h"

class CountingGemButton : public cw::Component, public GemButtonHost {
  CW_COMPONENT(CountingGemButton)
 public:
  int updates = 0;
  void UpdateGemButton() override { ++updates; }
};

struct QuestsFixture : ::testing::Test {
  cw::TestServices ts;
  std::unique_ptr<cw::Runtime> rt;
  cw::RecordingAudio* audio = nullptr;
  StateStore* store = nullptr;
  DailyQuests* quests = nullptr;
  CountingGemButton* gemButton = nullptr;

  void SetUp() override {
    auto a = std::make_unique<cw::RecordingAudio>();
    audio = a.get();
    cw::SetAudioBackend(std::move(a));
    LanguageController::Reset();
    rt = std::make_unique<cw::Runtime>(std::move(ts.services));
    rt->NewEmptyScene();
  }
  void TearDown() override {
    rt.reset();
    cw::SetAudioBackend(nullptr);
    LanguageController::Reset();
  }

  static cw::GameObject* Row(cw::Scene& s, cw::GameObject* parent) {
    using cw::ui::Node;
    Node row(s.CreateObject("QuestRow", parent));
    auto* r = row.object->AddComponent<QuestRow>();
    r->Title = row.Child("Title").Label("").Get<cw::ui::Text>();
    r->Reward = row.Child("Reward").Label("").Get<cw::ui::Text>();
    r->ProgressText = row.Child("ProgressText").Label("").Get<cw::ui::Text>();
    r->ProgressBar = row.Child("ProgressBar").Fill(cw::ui::FillMethod::Horizontal, 0).Get<cw::ui::Image>();
    r->GetRewardImage = row.Child("GetRewardImage").Button().object;
    r->Checkmark = row.Child("Checkmark").Active(false).object;
    return row.object;
  }

  // Builds the manager; `prepare` fills the store before any component starts.
  void Enter(const std::function<void(StateStore&)>& prepare = {}) {
    cw::Scene& s = *rt->scene();
    cw::GameObject* m = s.CreateObject("Manager", nullptr, false);
    store = m->AddComponent<StateStore>();
    m->AddComponent<FinanceControlller>()->store = store;
    quests = m->AddComponent<DailyQuests>();
    gemButton = m->AddComponent<CountingGemButton>();
    quests->store = store;
    quests->appsController = gemButton;
    quests->QuestRowTemplate = Row;
    quests->QuestsParent = s.CreateObject("QuestsList");
    quests->RewardSound = s.CreateObject("RewardSound")->AddComponent<cw::AudioSource>();
    quests->RewardSound->clip = "Sounds/reward";
    quests->ErrorSound = s.CreateObject("ErrorSound")->AddComponent<cw::AudioSource>();
    quests->ErrorSound->clip = "Sounds/error";
    quests->NoConnectionPanel = s.CreateObject("NoConnectionPanel", nullptr, false);
    quests->DailyRewardPanel = s.CreateObject("DailyRewardPanel", nullptr, false);
    quests->NoGemsPanel = s.CreateObject("NoGemsPanel", nullptr, false);
    quests->DailyPriseGetRewardImage = s.CreateObject("DailyPriseGetRewardImage", nullptr, false);
    quests->TimeToUpdateText = cw::ui::Node::Create(s, "TimeToUpdateText").Label("").Get<cw::ui::Text>();
    for (int d = 0; d < 7; ++d) {
      quests->DailyRewardBackgrounds.emplace_back(cw::ui::Node::Create(s, "Day" + std::to_string(d)).Image("").Get<cw::ui::Image>());
      quests->DailyRewardCheckmarks.emplace_back(s.CreateObject("DayCheck" + std::to_string(d), nullptr, false));
      quests->DailyRewardCollectLabels.emplace_back(s.CreateObject("DayCollect" + std::to_string(d), nullptr, false));
    }
    m->SetActive(true);
    store->SetLong("Balance", 1'000'000);
    store->language = 0;
    LanguageController::UpdateLanguage();
    if (prepare) prepare(*store);
    Frame();
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) rt->Frame(1.0f / 60.0f);
  }
  // The time site answers the running fetch and the quests take it up.
  void Answer(std::optional<int64_t> t) {
    ASSERT_TRUE(ts.serverTime->busy);
    ts.serverTime->Answer(t);
    Frame();
  }
  // Exactly `n` more fixed steps.
  void FixedSteps(long long n) {
    const long long target = rt->time().fixedStepCount + n;
    while (rt->time().fixedStepCount < target) rt->Frame(0.02f);
    ASSERT_EQ(rt->time().fixedStepCount, target);
  }
  QuestRow* RowOf(int i) const { return quests->Quests[static_cast<size_t>(i)].get(); }
  bool Active(const cw::Handle<cw::GameObject>& o) const { return o && o->activeInHierarchy(); }
  template <class C>
  bool Active(const cw::Handle<C>& c) const {
    return c && c->gameObject()->activeInHierarchy();
  }
  int Plays(const std::string& clip) const { return audio->Count("play", clip); }
  // Sets every quest's counter to its target.
  void CompleteAll() {
    for (int i = 0; i < quests->QuestCount(); ++i)
      store->SetInt(quests->Keys[static_cast<size_t>(i)], quests->NeededValues[static_cast<size_t>(i)]);
  }
};

// Unix seconds of a UTC date and time.
inline int64_t Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return cw::DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

// With no time site the quests run on the machine's clock, here the test's.
struct MachineQuests : QuestsFixture {
  void SetUp() override {
    QuestsFixture::SetUp();
    rt->services().serverTime = std::make_unique<cw::MachineTime>([clock = ts.clock] { return clock->unix; });
  }
  void At(int64_t t) { ts.clock->unix = t; }
  // The machine's clock shows `t` while its boot clock of start `boot` reads `uptime` seconds.
  void At(int64_t t, const char* boot, int64_t uptime) {
    At(t);
    ts.clock->boot = cw::BootReading{boot, uptime};
  }
  // Enough fixed steps for the clock to read the machine once more.
  void NextMinute() { FixedSteps(DailyQuests::kStepsPerMinute); }
  // The clock reads the machine at the next fixed step, as when its minute is up.
  void ReadNow() {
    quests->timer = DailyQuests::kStepsPerMinute - 1;
    FixedSteps(1);
  }
  // The game quits and starts again on its saved store.
  void Restart() {
    const std::string text = store->SaveText();
    rt->NewEmptyScene();
    Enter([&](StateStore& s) {
      StateStore::SaveObject record;
      std::string error;
      ASSERT_TRUE(savefile::Read(text, record, error)) << error;
      s.FillMaps(record);
    });
    Frame();
  }
};
