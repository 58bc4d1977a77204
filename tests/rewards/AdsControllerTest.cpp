// Rewarded adverts: the retry schedule, the events of one advert in every order, the music under
// it, the listener's lifetime, and our stand-in network.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "support/TempDir.h"
#include "rewards/AdsController.h"
#include "rewards/LocalAdNetwork.h"

namespace {

// Counts the calls the controller makes and fires nothing by itself: a test plays the network's
// part through the stored `events`, so it can send them in whatever order and at whatever moment
// it wants.
class FakeNetwork : public cw::Component, public RewardedAdNetwork {
  CW_COMPONENT(FakeNetwork)
 public:
  RewardedAdEvents events;
  int handlerSets = 0, loads = 0, shows = 0;
  bool ready = false;
  // Held until SetUp calls it, which stands for the network finishing its start; the controller's
  // first load comes out of that call.
  std::function<void()> onInit;
  void SetSdkKey(const std::string&) override {}
  void Initialize(std::function<void()> fn) override { onInit = std::move(fn); }
  // Counted because a second InitializeRewardedAds must not register the handlers again.
  void SetRewardedHandlers(RewardedAdEvents e) override {
    ++handlerSets;
    events = std::move(e);
  }
  void LoadRewardedAd(const std::string&) override { ++loads; }
  // Only a test changes `ready`: neither a load nor a show touches it, so one test can show
  // several adverts in a row without loading between them.
  bool IsRewardedAdReady(const std::string&) const override { return ready; }
  void ShowRewardedAd(const std::string&) override { ++shows; }
};

class Requester : public cw::Component, public AdsListener {
  CW_COMPONENT(Requester)
 public:
  int rewards = 0;
  // Adds the flag itself, so Reward(true) counts one and Reward(false) counts nothing.
  void Reward(bool b) override { rewards += b; }
};

// The raw pointers are views into objects owned by the runtime's scene or, for `audio`, by the
// audio backend; none may be used after TearDown.
struct Adverts : ::testing::Test {
  cw::TestServices ts;
  std::unique_ptr<cw::Runtime> rt;
  cw::RecordingAudio* audio = nullptr;
  FakeNetwork* net = nullptr;
  AdsController* ads = nullptr;
  cw::AudioSource* music = nullptr;
  Requester* requester = nullptr;

  void SetUp() override {
    auto a = std::make_unique<cw::RecordingAudio>();
    // Taken before the move below, after which `a` is empty and the backend owns the recorder.
    audio = a.get();
    cw::SetAudioBackend(std::move(a));
    rt = std::make_unique<cw::Runtime>(std::move(ts.services));
    rt->NewEmptyScene();
    net = rt->scene()->CreateObject("Network")->AddComponent<FakeNetwork>();
    music = rt->scene()->CreateObject("MusicAudioSource")->AddComponent<cw::AudioSource>();
    music->clip = "Soundtracks/song";
    music->Play();
    requester = rt->scene()->CreateObject("Requester")->AddComponent<Requester>();
    // Created inactive so that the network, the notice and the error sound are all in place before
    // SetActive(true) lets the controller start.
    cw::GameObject* m = rt->scene()->CreateObject("Manager", nullptr, false);
    ads = m->AddComponent<AdsController>();
    ads->network = net;
    ads->AdsError = rt->scene()->CreateObject("AdsError", nullptr, false);
    ads->AdErrorText = rt->scene()->CreateObject("AdErrorText")->AddComponent<cw::ui::Text>();
    ads->ErrorSound = m->AddComponent<cw::AudioSource>();
    ads->ErrorSound->clip = "Sounds/error";
    m->SetActive(true);
    Frame();
    // Stops here if the controller never reached Initialize; calling an empty std::function would
    // throw instead of giving a readable failure.
    ASSERT_TRUE(net->onInit);
    net->onInit();
  }
  void TearDown() override {
    // The runtime goes first, so whatever its objects do to their sounds while they die still
    // finds the recording backend in place.
    rt.reset();
    cw::SetAudioBackend(nullptr);
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) rt->Frame(1.0f / 60.0f);
  }
  // The last pause or resume asked of the music, or "" when neither was.
  std::string LastMusicCall() const {
    // Searches from the newest call backwards, so the first match is the latest; calls of other
    // sources, such as the error sound, are passed over.
    for (auto it = audio->calls.rbegin(); it != audio->calls.rend(); ++it)
      if (it->source == music->id() && (it->what == "pause" || it->what == "resume")) return it->what;
    return "";
  }
  // Plays one network event by name, so that tables can list orders as strings. A misspelt name
  // fails the test rather than being skipped.
  void Fire(const std::string& event) {
    const AdInfo info{"unit", "fake", 0};
    if (event == "displayed") net->events.displayed("unit", info);
    else if (event == "revenue") net->events.revenuePaid("unit", info);
    else if (event == "clicked") net->events.clicked("unit", info);
    else if (event == "reward") net->events.receivedReward("unit", "gems", 1, info);
    else if (event == "hidden") net->events.hidden("unit", info);
    else if (event == "failed") net->events.failedToDisplay("unit", "broken", info);
    else if (event == "loaded") net->events.loaded("unit", info);
    else FAIL() << event;
  }
};

TEST_F(Adverts, FailedLoadsRetryAfterTwoToSixtyFourSecondsAndASuccessStartsOver) {
  EXPECT_EQ(net->loads, 1);
  // The wait doubles with each failure in a row and stops growing at 64 s; the repeated last value
  // checks that cap.
  for (float delay : {2.0f, 4.0f, 8.0f, 16.0f, 32.0f, 64.0f, 64.0f}) {
    const int loads = net->loads;
    net->events.loadFailed("unit", "no fill");
    // Brackets the due moment: with a delay of 8 s there is no new load at 7.9 s and exactly one
    // at 8.1 s.
    rt->RunSeconds(delay - 0.1);
    EXPECT_EQ(net->loads, loads) << delay;
    rt->RunSeconds(0.2);
    EXPECT_EQ(net->loads, loads + 1) << delay;
  }
  Fire("loaded");
  EXPECT_EQ(ads->retryAttempt, 0);
  net->events.loadFailed("unit", "no fill");
  // After a success the next wait is 2 s again, not 64 s. The retry itself leaves the attempt at
  // 1, since only a loaded advert sets it back to 0.
  rt->RunSeconds(2.1);
  EXPECT_EQ(ads->retryAttempt, 1);
}

TEST_F(Adverts, EveryOrderOfAnAdvertsEventsEndsWithTheMusicBackAndOneRewardAtMost) {
  struct Case {
    std::vector<std::string> events;
    int rewards, loads;
  };
  // The next advert is loaded when one is hidden or fails to display, not when its reward arrives:
  // a lone reward pays and brings the music back but asks for no load.
  const std::vector<Case> cases{
      {{"displayed", "revenue", "reward", "hidden"}, 1, 1},
      {{"displayed", "revenue", "clicked", "hidden", "reward"}, 1, 1},
      {{"displayed", "hidden"}, 0, 1},  // closed before its reward
      {{"failed"}, 0, 1},               // at once, during the fade-out
      {{"reward"}, 1, 0},
  };
  for (const Case& c : cases) {
    net->ready = true;
    // All rows share one fixture and its counters keep growing, so each row is measured as a
    // difference from these values.
    const int loads = net->loads, rewards = requester->rewards, shows = net->shows;
    ads->ShowRewardedAds(requester);
    EXPECT_EQ(net->shows, shows + 1);
    // Three frames are 0.05 s of a half-second fade, so the events arrive while the volume is
    // still falling.
    Frame(3);  // part of the way down
    for (const auto& e : c.events) Fire(e);
    // Longer than a whole fade down and a whole fade up together, 0.5 s each.
    rt->RunSeconds(1.2);
    EXPECT_EQ(requester->rewards, rewards + c.rewards) << c.events.front();
    EXPECT_EQ(net->loads, loads + c.loads) << c.events.front();
    EXPECT_EQ(LastMusicCall(), "resume") << c.events.front();
    // Compared exactly: the fade has to finish on its target, not merely near it.
    EXPECT_EQ(music->volume, 1.0f) << c.events.front();
  }
}

TEST_F(Adverts, TheMusicFadesOutInHalfASecondAndMusicThatWasSilentStaysSilent) {
  net->ready = true;
  ads->ShowRewardedAds(requester);
  rt->RunSeconds(0.25);
  EXPECT_NEAR(music->volume, 0.5f, 0.1f);
  // The pause waits for the end of the fade; pausing earlier would cut the music off while it can
  // still be heard.
  EXPECT_EQ(LastMusicCall(), "");
  rt->RunSeconds(0.3);
  EXPECT_EQ(music->volume, 0.0f);
  EXPECT_EQ(LastMusicCall(), "pause");
  Fire("hidden");
  rt->RunSeconds(0.25);
  EXPECT_NEAR(music->volume, 0.5f, 0.1f);
  rt->RunSeconds(0.3);
  EXPECT_EQ(music->volume, 1.0f);

  // Music already at volume 0 counts as not playing, so closing the advert must not fade it up to
  // full volume.
  music->SetVolume(0);
  ads->ShowRewardedAds(requester);
  Fire("hidden");
  rt->RunSeconds(1);
  EXPECT_EQ(music->volume, 0.0f);
  EXPECT_FALSE(ads->musicWasPlaying);
}

TEST_F(Adverts, TheRewardGoesToTheLastRequesterAndNoneWhenItIsGone) {
  auto* second = rt->scene()->CreateObject("Second")->AddComponent<Requester>();
  net->ready = true;
  ads->ShowRewardedAds(requester);
  // The second request replaces the first listener, so a single reward event pays `second` alone.
  ads->ShowRewardedAds(second);
  Fire("reward");
  EXPECT_EQ(requester->rewards, 0);
  EXPECT_EQ(second->rewards, 1);
  // The listener dies while the controller still refers to it; the next reward must notice that
  // and log it instead of calling a destroyed object.
  rt->DestroyImmediate(second->gameObject());
  cw::Log::Capture log;
  Fire("reward");
  EXPECT_TRUE(log.Contains("Listener is null"));
}

TEST_F(Adverts, WithNoAdvertReadyTheNoticeSaysNotLoadedAndNothingIsPaid) {
  // `ready` is still false here, so the request ends at the notice and never reaches the network's
  // show.
  ads->ShowRewardedAds(requester);
  EXPECT_TRUE(ads->AdsError->activeSelf());
  EXPECT_EQ(ads->AdErrorText->text, "Not loaded");
  EXPECT_EQ(audio->Count("play", "Sounds/error"), 1);
  EXPECT_EQ(net->shows, 0);
  EXPECT_EQ(requester->rewards, 0);
}

TEST_F(Adverts, HandlersAreSetOnceAndAGoneControllerIgnoresLateEvents) {
  ads->InitializeRewardedAds();
  EXPECT_EQ(net->handlerSets, 1);
  // One load from SetUp and one from the repeated initialisation, which asks for an advert again
  // though it leaves the handlers alone.
  EXPECT_EQ(net->loads, 2);
  net->ready = true;
  ads->ShowRewardedAds(requester);
  cw::Log::Capture log;
  rt->DestroyImmediate(ads->gameObject());
  EXPECT_TRUE(log.Contains("Ads controller instance destroyed"));
  EXPECT_FALSE(AdsController::instance);
  // The network sits on its own object and outlives the controller, so it still holds the
  // handlers. They must do nothing now: the reward is not paid, and "hidden" starts no third load.
  Fire("reward");
  Fire("hidden");
  EXPECT_EQ(requester->rewards, 0);
  EXPECT_EQ(net->loads, 2);
}

// Our stand-in network on its own: the order of its events and its never-ready setting.
struct LocalNetwork : ::testing::Test {
  cw::TestServices ts;
  std::unique_ptr<cw::Runtime> rt;
  LocalAdNetwork* local = nullptr;
  std::vector<std::string> seen;

  void SetUp() override {
    rt = std::make_unique<cw::Runtime>(std::move(ts.services));
    rt->NewEmptyScene();
    local = rt->scene()->CreateObject("Manager")->AddComponent<LocalAdNetwork>();
    local->AdvertPanel = rt->scene()->CreateObject("AdvertPanel", nullptr, false);
    local->AdvertSkipButton = rt->scene()->CreateObject("AdvertSkipButton", nullptr, false);
    RewardedAdEvents e;
    // Builds a handler that records its event's name. It serves the events that share this
    // signature; the three with other parameters are written out below.
    auto note = [this](const char* what) { return [this, what](const std::string&, const AdInfo&) { seen.push_back(what); }; };
    e.loaded = note("loaded");
    e.displayed = note("displayed");
    e.clicked = note("clicked");
    e.hidden = note("hidden");
    e.revenuePaid = note("revenue");
    e.loadFailed = [this](const std::string&, const std::string&) { seen.push_back("load failed"); };
    e.failedToDisplay = [this](const std::string&, const std::string&, const AdInfo&) { seen.push_back("failed"); };
    e.receivedReward = [this](const std::string&, const std::string&, int, const AdInfo&) { seen.push_back("reward"); };
    local->SetRewardedHandlers(e);
    local->Initialize({});
  }
};

TEST_F(LocalNetwork, AnAdvertRunsItsCountdownPaysAndThenOffersTheSkip) {
  // Nothing has been loaded yet, so this show gives the "failed" that opens the expected list.
  local->ShowRewardedAd("unit");
  local->LoadRewardedAd("unit");
  rt->RunSeconds(1.1);
  ASSERT_TRUE(local->IsRewardedAdReady("unit"));
  local->ShowRewardedAd("unit");
  EXPECT_TRUE(local->AdvertPanel->activeSelf());
  local->ClickAdvert();
  local->SkipAdvert();  // no skip before the countdown ends
  // The countdown takes five seconds: no skip button at 4.9 s, and there it is at 5.1 s.
  rt->RunSeconds(4.9);
  EXPECT_FALSE(local->AdvertSkipButton->activeSelf());
  rt->RunSeconds(0.2);
  EXPECT_TRUE(local->AdvertSkipButton->activeSelf());
  local->SkipAdvert();
  EXPECT_FALSE(local->AdvertPanel->activeSelf());
  // The early SkipAdvert left no trace: "hidden" appears once, after the reward.
  EXPECT_EQ(seen, (std::vector<std::string>{"failed", "loaded", "displayed", "revenue", "clicked", "reward", "hidden"}));
}

TEST_F(LocalNetwork, NeverReadyFailsEveryLoad) {
  local->neverReady = true;
  local->LoadRewardedAd("unit");
  // The same wait that makes an advert ready in the test above; here it ends in a reported
  // failure, which is what lets a controller schedule its retry.
  rt->RunSeconds(1.1);
  EXPECT_FALSE(local->IsRewardedAdReady("unit"));
  EXPECT_EQ(seen, std::vector<std::string>{"load failed"});
}

// The settings choose the network: ours, ours never ready, or none.
TEST(AdvertSettings, TheSettingsChooseOurNetworkItsNeverReadyModeOrNone) {
  struct Case {
    const char* json;
    bool opens;  // the advert shows once its load had time
    int failures;  // failed loads in a row after 3.5 s: the first after 1 s, its retry 2 s later
  };
  for (const Case& c : {Case{R"({"network": "local", "local_never_ready": false})", true, 0},
                        Case{R"({"network": "local", "local_never_ready": true})", false, 1},
                        Case{R"({"network": "none"})", false, 0}}) {
    cw::test::TempDir assets;
    std::filesystem::create_directories(assets / "Settings");
    // The temporary stream closes at the end of this statement, so the settings are complete on
    // disk before the services and the controller start.
    std::ofstream(assets / "Settings/ads.json") << c.json;
    cw::TestServices ts(assets.path);
    cw::Runtime rt(std::move(ts.services));
    rt.NewEmptyScene();
    cw::GameObject* m = rt.scene()->CreateObject("Manager", nullptr, false);
    auto* local = m->AddComponent<LocalAdNetwork>();
    local->AdvertPanel = rt.scene()->CreateObject("AdvertPanel", nullptr, false);
    // Unlike in the Adverts fixture, `network` is not assigned, so the choice is left to the
    // settings file.
    auto* ads = m->AddComponent<AdsController>();
    ads->AdsError = rt.scene()->CreateObject("AdsError", nullptr, false);
    m->SetActive(true);
    // With the never-ready network the first load fails at 1 s and the retry begins at 3 s, to
    // fail at 4 s; stopping at 3.5 s therefore sees one failure. With no network nothing is
    // loaded, so nothing fails.
    rt.RunSeconds(3.5);
    Requester* requester = rt.scene()->CreateObject("Requester")->AddComponent<Requester>();
    ads->ShowRewardedAds(requester);
    EXPECT_EQ(local->AdvertPanel->activeSelf(), c.opens) << c.json;
    // Exactly one of the two opens: the advert, or the notice that there is none.
    EXPECT_EQ(ads->AdsError->activeSelf(), !c.opens) << c.json;
    EXPECT_EQ(ads->retryAttempt, c.failures) << c.json;
  }
}

}  // namespace
