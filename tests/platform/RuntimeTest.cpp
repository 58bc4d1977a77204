/*
 * Drives a Runtime frame by frame with small components that log or count their calls, and
 * compares those records with the expected order. RuntimeFixture owns the log and the runtime; the
 * components reach the log through the global g_log and Note. The tests cover the life cycle of
 * objects and scenes, fixed steps, routines and delayed calls, handles, lookups, operations called
 * by name, declared fields and random numbers. Times are chosen against fifty fixed steps a
 * second, so one step is 0.02 s. Tests often clear the log midway, so each comparison covers only
 * the calls since then.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"

using namespace cw;

namespace {

// Points at the running fixture's log and is null otherwise, in which case Note does nothing.
std::vector<std::string>* g_log = nullptr;
void Note(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

// Logs the one-time and on/off calls by tag but only counts the per-frame ones, which keeps the
// expected logs short. The tag is read at the moment of the call, so it must be set before the
// object becomes active.
class Probe : public Component {
  CW_COMPONENT(Probe)
 public:
  std::string tag;
  int updates = 0, fixed = 0;
  void Awake() override { Note(tag + ".Awake"); }
  void OnEnable() override { Note(tag + ".OnEnable"); }
  void Start() override { Note(tag + ".Start"); }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixed; }
  void OnDisable() override { Note(tag + ".OnDisable"); }
  void OnDestroy() override { Note(tag + ".OnDestroy"); }
};

struct RuntimeFixture : ::testing::Test {
  TestServices ts;
  std::unique_ptr<Runtime> rt;
  std::vector<std::string> log;
  void SetUp() override {
    // Set before the runtime exists, so that no call is missed.
    g_log = &log;
    rt = std::make_unique<Runtime>(std::move(ts.services), 7);
  }
  void TearDown() override {
    // The runtime goes first because tearing it down can still call into components that write to
    // the log. Only then is the pointer cleared, before the fixture's log itself disappears.
    rt.reset();
    g_log = nullptr;
  }
  // The object starts inactive so that tag and startOrder are in place before Awake can run;
  // SetActive then wakes it. While a scene is still being built, that waking is put off until the
  // build ends.
  Probe* Add(Scene& s, const std::string& tag, int order = 0) {
    GameObject* o = s.CreateObject(tag, nullptr, false);
    auto* p = o->AddComponent<Probe>();
    p->tag = tag;
    p->startOrder = order;
    o->SetActive(true);
    return p;
  }
};

TEST_F(RuntimeFixture, SceneAwakesEverythingBeforeAnyStartAndOrdersStarts) {
  rt->RegisterScene(0, "Menu", [this](SceneBuilder& b) {
    b.Step([this](Scene& s) {
      Add(s, "Settings", 0);
      Add(s, "Initialization", -1);  // created later, starts first
      Note("built");
    });
  });
  ASSERT_TRUE(rt->LoadScene("Menu"));
  // "built" comes first: activating objects inside a build step awakes nothing yet. Afterwards
  // each object gets Awake and OnEnable together, in creation order.
  EXPECT_EQ(log, (std::vector<std::string>{"built", "Settings.Awake", "Settings.OnEnable", "Initialization.Awake",
                                           "Initialization.OnEnable"}));
  log.clear();
  rt->Frame(0.016f);
  // Start waits for the first frame and follows startOrder, so -1 runs before 0 despite being
  // created later.
  EXPECT_EQ(log, (std::vector<std::string>{"Initialization.Start", "Settings.Start"}));
}

TEST_F(RuntimeFixture, FixedStepsRunFiftyPerSecondWhateverTheFrameTime) {
  // The frame lengths lie on both sides of the 0.02 s step: at 1/144 many frames run no step, at
  // 0.3 one frame has to run several.
  for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 144, 0.05f, 0.3f}) {
    auto& s = rt->NewEmptyScene();
    auto* p = Add(s, "p");
    rt->Frame(0);  // starts
    long long before = rt->time().fixedStepCount;
    double t0 = rt->time().time;
    rt->RunSeconds(2.0, dt);
    // Uses the time that really passed, not 2.0, as frames of 0.3 s do not add up to exactly two
    // seconds. The tolerance of one step allows for the part of a step carried over between
    // frames.
    double expected = (rt->time().time - t0) * 50;
    EXPECT_NEAR(static_cast<double>(rt->time().fixedStepCount - before), expected, 1.0) << "dt " << dt;
    EXPECT_NEAR(p->fixed, expected, 1) << "dt " << dt;
  }
}

TEST_F(RuntimeFixture, DeactivationDisablesAndReactivationDoesNotRestart) {
  auto& s = rt->NewEmptyScene();
  auto* p = Add(s, "p");
  rt->Frame(0.01f);
  p->gameObject()->SetActive(false);
  rt->Frame(0.01f);
  p->gameObject()->SetActive(true);
  rt->Frame(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.OnDisable", "p.OnEnable"}));
  // Three frames ran, but the object was inactive during the second.
  EXPECT_EQ(p->updates, 2);
}

TEST_F(RuntimeFixture, InactiveObjectIsNotAwokenUntilActivated) {
  auto& s = rt->NewEmptyScene();
  GameObject* parent = s.CreateObject("parent", nullptr, false);
  // The child is active by itself, yet stays asleep because its parent is not. That also leaves
  // time to set the tag after the component is added.
  auto* p = s.CreateObject("child", parent)->AddComponent<Probe>();
  p->tag = "child";
  rt->Frame(0.01f);
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  rt->Frame(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.Start"}));
}

// Switches objects off from its OnEnable, in the middle of an activation walk.
class Switcher : public Component {
  CW_COMPONENT(Switcher)
 public:
  std::vector<GameObject*> off;
  // Logs first, so the record shows the walk had reached this object before it switched the others
  // off.
  void OnEnable() override {
    Note("switch");
    for (GameObject* o : off) o->SetActive(false);
  }
};

TEST_F(RuntimeFixture, ActivationFollowsObjectsSwitchedOffDuringTheWalk) {
  auto& s = rt->NewEmptyScene();
  GameObject* root = s.CreateObject("root", nullptr, false);
  auto* sw = s.CreateObject("first", root)->AddComponent<Switcher>();
  auto probe = [&](const std::string& tag, GameObject* parent, bool active = true) {
    auto* p = s.CreateObject(tag, parent, active)->AddComponent<Probe>();
    p->tag = tag;
    return p;
  };
  Probe* later = probe("later", root);                       // switched off before the walk gets there
  Probe* below = probe("below", later->gameObject());        // under it
  Probe* hidden = probe("hidden", root, false);              // off by itself all along
  Probe* deep = probe("deep", hidden->gameObject());
  Probe* kept = probe("kept", root);
  sw->off = {later->gameObject()};
  root->SetActive(true);
  // later and below were switched off before the walk reached them, so they get no call at all,
  // not even an Awake followed by OnDisable.
  EXPECT_EQ(log, (std::vector<std::string>{"switch", "kept.Awake", "kept.OnEnable"}));
  for (Probe* p : {later, below, hidden, deep}) EXPECT_FALSE(p->isActiveAndEnabled()) << p->tag;
  EXPECT_TRUE(kept->isActiveAndEnabled());

  // Switched on again, the subtree that was off by itself comes alive; switching the root off from
  // inside the walk leaves nothing after it alive.
  log.clear();
  sw->off = {root};
  root->SetActive(false);
  // Switched on under an inactive root, these change only their own state and nothing is called
  // yet.
  later->gameObject()->SetActive(true);
  hidden->gameObject()->SetActive(true);
  root->SetActive(true);
  // OnDisable comes from switching the root off directly. In the next activation the Switcher
  // turns the root off again before kept is reached, so kept gets no OnEnable.
  EXPECT_EQ(log, (std::vector<std::string>{"kept.OnDisable", "switch"}));
  for (Probe* p : {later, below, hidden, deep, kept}) EXPECT_FALSE(p->isActiveAndEnabled()) << p->tag;
  // With nothing left to switch off, the same activation reaches all five probes.
  sw->off.clear();
  root->SetActive(true);
  for (Probe* p : {later, below, hidden, deep, kept}) EXPECT_TRUE(p->isActiveAndEnabled()) << p->tag;
}

// The frame walks only the classes with per-frame methods, found through any base class.
class Ticker : public Component {
  CW_COMPONENT(Ticker)
 public:
  std::string tag;
  // Destroyed from inside this object's LateUpdate, then cleared, so that it happens once and no
  // dead pointer stays behind.
  Ticker* destroyNext = nullptr;
  void LateUpdate() override {
    Note(tag);
    if (destroyNext) rt().DestroyImmediate(destroyNext->gameObject());
    destroyNext = nullptr;
  }
  Runtime& rt() { return runtime(); }
};
// Adds no method of its own: its LateUpdate has to be found through the base class.
class InheritedTicker : public Ticker {
  CW_COMPONENT(InheritedTicker)
};
class Quiet : public Component {
  CW_COMPONENT(Quiet)
};

// PhasesOf gives one bit per per-frame method the class overrides. Probe also overrides Awake,
// Start and others, but those add no bit.
TEST(FramePhasesTest, OnlyOverriddenMethodsCountWhereverTheyAreDeclared) {
  EXPECT_EQ(Component::PhasesOf<Quiet>(), 0);
  EXPECT_EQ(Component::PhasesOf<Ticker>(), 1 << Component::kLateUpdatePhase);
  EXPECT_EQ(Component::PhasesOf<InheritedTicker>(), 1 << Component::kLateUpdatePhase);
  EXPECT_EQ(Component::PhasesOf<Probe>(), (1 << Component::kUpdatePhase) | (1 << Component::kFixedUpdatePhase));
}

class Pauser : public Component {
  CW_COMPONENT(Pauser)
 public:
  void OnApplicationPause(bool) override {}
};

// Quiet is the stricter test. One life cycle method of any kind is enough to fail it, be it only
// OnEnable, as in Switcher, or OnApplicationPause, as in Pauser.
TEST(FramePhasesTest, QuietClassesOverrideNoLifeCycleMethod) {
  EXPECT_TRUE(Component::QuietOf<Quiet>());
  EXPECT_FALSE(Component::QuietOf<Probe>());
  EXPECT_FALSE(Component::QuietOf<Switcher>());
  EXPECT_FALSE(Component::QuietOf<InheritedTicker>());
  EXPECT_FALSE(Component::QuietOf<Pauser>());
}

// Leaves every tenth of 120 objects, twelve in all, then removes two more in different ways. The
// other ten must still run in the order they were created.
TEST_F(RuntimeFixture, PerFrameMethodsRunInCreationOrderThroughReleasesAndCompaction) {
  auto& s = rt->NewEmptyScene();
  std::vector<Ticker*> all;
  for (int i = 0; i < 120; ++i) {
    GameObject* o = s.CreateObject("t" + std::to_string(i));
    o->AddComponent<Quiet>();
    Ticker* t = i % 2 ? o->AddComponent<InheritedTicker>() : o->AddComponent<Ticker>();
    t->tag = std::to_string(i);
    all.push_back(t);
  }
  // most go, so the lists are compacted; the survivors keep their order and their slots
  for (int i = 0; i < 120; ++i)
    if (i % 10 != 0) rt->DestroyImmediate(all[static_cast<size_t>(i)]->gameObject());
  // Starts the survivors and runs them once; that output is not part of the comparison.
  rt->Frame(0.01f);
  log.clear();
  rt->DestroyImmediate(all[30]->gameObject());  // a survivor released after the compaction
  all[0]->destroyNext = all[50];                // one released by another's method mid-walk
  rt->Frame(0.01f);
  // 30 was gone before the frame. 50 was destroyed by the LateUpdate of 0, before the walk came to
  // it, so it must be skipped without disturbing those after it.
  EXPECT_EQ(log, (std::vector<std::string>{"0", "10", "20", "40", "60", "70", "80", "90", "100", "110"}));
  // one added during the frame runs from its first started frame
  log.clear();
  Ticker* late = s.CreateObject("late")->AddComponent<Ticker>();
  late->tag = "late";
  rt->Frame(0.01f);
  EXPECT_EQ(log.back(), "late");
}

// --- routines ---------------------------------------------------------------------------------

Routine Steps(std::vector<std::string>& out, Runtime& rt) {
  // Runs inside StartCoroutine, up to the first co_await. Each later line records the frame in
  // which that wait ended.
  out.push_back("begin@" + std::to_string(rt.time().frameCount));
  co_await NextFrame;
  out.push_back("next@" + std::to_string(rt.time().frameCount));
  co_await EndOfFrame;
  out.push_back("eof@" + std::to_string(rt.time().frameCount));
  co_await FixedStep;
  out.push_back("fixed@" + std::to_string(rt.time().frameCount));
  co_await WaitSeconds(0.5f);
  out.push_back("seconds@" + std::to_string(rt.time().frameCount));
}

Routine Child(std::vector<std::string>& out) {
  out.push_back("child-begin");
  co_await NextFrame;
  out.push_back("child-end");
}

Routine Parent(std::vector<std::string>& out, bool& flag) {
  // Runs the child as part of this routine, which goes on in the same frame in which the child
  // ends.
  co_await Child(out);
  out.push_back("after-child");
  // The condition reads the caller's variable by reference, so that variable must outlive the
  // routine.
  co_await WaitUntil([&] { return flag; });
  out.push_back("flag");
}

TEST_F(RuntimeFixture, RoutinesWaitForEachKindOfStep) {
  auto& s = rt->NewEmptyScene();
  auto* p = Add(s, "p");
  rt->Frame(0.1f);  // frame 1
  std::vector<std::string> out;
  p->StartCoroutine(Steps(out, *rt));
  EXPECT_EQ(out, (std::vector<std::string>{"begin@1"}));
  rt->Frame(0.01f);  // frame 2: next frame, then end of frame
  EXPECT_EQ(out, (std::vector<std::string>{"begin@1", "next@2", "eof@2"}));
  rt->Frame(0.01f);  // 0.02 accumulated: one fixed step
  EXPECT_EQ(out.back(), "fixed@3");
  // The wait of 0.5 s began in frame 3 and needs fifty frames of 0.01 s. After 49 it is frame 52
  // and the routine still waits; the next frame, 53, resumes it.
  rt->RunFrames(49, 0.01f);  // 0.49 s later: not yet
  EXPECT_EQ(out.back(), "fixed@3");
  rt->Frame(0.01f);
  EXPECT_EQ(out.back(), "seconds@53");
}

Routine EachFixedStep(int& n) {
  for (;;) {
    co_await FixedStep;
    // Counted after the wait, so n is the number of steps seen and stays 0 when the routine has
    // only been started.
    ++n;
  }
}
Routine EachFrameEnd(int& n) {
  for (;;) {
    co_await EndOfFrame;
    ++n;
  }
}

// Routines stopped, twice over or with their object, leave the others that wait for the same kind
// of step running, and routines started later are resumed as well.
TEST_F(RuntimeFixture, StoppedRoutinesLeaveTheOthersOfTheirStepRunning) {
  auto& s = rt->NewEmptyScene();
  auto* p = Add(s, "p");
  auto* q = Add(s, "q");
  rt->Frame(0.01f);
  int fa = 0, fb = 0, ea = 0, eb = 0, fc = 0, ec = 0;
  auto hfa = p->StartCoroutine(EachFixedStep(fa));
  auto hea = p->StartCoroutine(EachFrameEnd(ea));
  q->StartCoroutine(EachFixedStep(fb));
  q->StartCoroutine(EachFrameEnd(eb));
  // At fifty steps a second this frame holds one fixed step and, like any frame, one end, so each
  // of the four counters rises by one.
  rt->Frame(0.02f);
  EXPECT_EQ((std::array{fa, fb, ea, eb}), (std::array{1, 1, 1, 1}));
  // The second Stop acts on a routine that has already ended, and must not remove another one
  // waiting for the same step.
  for (auto* h : {&hfa, &hea}) {
    h->Stop();
    h->Stop();
  }
  rt->Frame(0.02f);
  // Only q's routines moved on.
  EXPECT_EQ((std::array{fa, fb, ea, eb}), (std::array{1, 2, 1, 2}));
  // Switching q off ends its routines for good: fb and eb stay at 2 after it is switched on again,
  // while the two new ones count normally.
  q->gameObject()->SetActive(false);
  rt->Frame(0.02f);
  q->gameObject()->SetActive(true);
  p->StartCoroutine(EachFixedStep(fc));
  p->StartCoroutine(EachFrameEnd(ec));
  rt->Frame(0.02f);
  EXPECT_EQ((std::array{fa, fb, ea, eb, fc, ec}), (std::array{1, 2, 1, 2, 1, 1}));
}

TEST_F(RuntimeFixture, NestedRoutineAndConditionWait) {
  auto& s = rt->NewEmptyScene();
  auto* p = Add(s, "p");
  rt->Frame(0.01f);
  std::vector<std::string> out;
  bool flag = false;
  auto h = p->StartCoroutine(Parent(out, flag));
  // StartCoroutine ran through the parent into the child, up to the child's first wait, before it
  // returned.
  EXPECT_EQ(out, (std::vector<std::string>{"child-begin"}));
  rt->Frame(0.01f);
  EXPECT_EQ(out, (std::vector<std::string>{"child-begin", "child-end", "after-child"}));
  rt->RunFrames(3, 0.01f);
  // Three frames with the flag still false leave the routine waiting, not ended.
  EXPECT_TRUE(h.IsRunning());
  flag = true;
  rt->Frame(0.01f);
  EXPECT_EQ(out.back(), "flag");
  EXPECT_FALSE(h.IsRunning());
}

Routine Forever(int& n) {
  for (;;) {
    // Counted before the wait, so n is already 1 when StartCoroutine returns.
    ++n;
    co_await NextFrame;
  }
}

TEST_F(RuntimeFixture, RoutinesStopOnDeactivationDestructionAndByHandle) {
  auto& s = rt->NewEmptyScene();
  auto* a = Add(s, "a");
  auto* b = Add(s, "b");
  auto* c = Add(s, "c");
  rt->Frame(0.01f);
  int na = 0, nb = 0, nc = 0;
  auto ha = a->StartCoroutine(Forever(na));
  auto hb = b->StartCoroutine(Forever(nb));
  auto hc = c->StartCoroutine(Forever(nc));
  rt->RunFrames(2, 0.01f);
  // One run at the start and one in each of two frames.
  EXPECT_EQ(na, 3);
  a->gameObject()->SetActive(false);
  // Destroy takes effect at the end of the next frame, unlike the other two ways of stopping here,
  // which act at once.
  rt->Destroy(b->gameObject());
  hc.Stop();
  rt->RunFrames(3, 0.01f);
  EXPECT_EQ(na, 3);
  EXPECT_EQ(nb, 4);  // destroyed at the end of that frame, after its routine ran once more
  EXPECT_EQ(nc, 3);
  EXPECT_FALSE(ha.IsRunning());
  EXPECT_FALSE(hb.IsRunning());
  EXPECT_FALSE(hc.IsRunning());
  // Disabling only the component keeps its routines, as reactivating does not restart old ones.
  a->gameObject()->SetActive(true);
  rt->Frame(0.01f);
  EXPECT_EQ(na, 3);
}

// Walks skip the parts made of quiet components only; what they hold that is not quiet still
// follows its objects, wherever it is moved, and a quiet component's routine stops with its object.
TEST_F(RuntimeFixture, QuietSubtreesKeepWhatIsBelowThemInStep) {
  auto& s = rt->NewEmptyScene();
  auto quiet = [&](const std::string& name, GameObject* parent) {
    GameObject* o = s.CreateObject(name, parent);
    o->AddComponent<Quiet>();
    return o;
  };
  GameObject* a = quiet("a", nullptr);
  GameObject* b = quiet("b", nullptr);
  GameObject* deep = quiet("deep", quiet("mid", a));
  // Created inactive, so that the tag is set before Awake runs.
  auto* p = s.CreateObject("p", deep, false)->AddComponent<Probe>();
  p->tag = "p";
  p->gameObject()->SetActive(true);
  rt->Frame(0.01f);
  a->SetActive(false);
  a->SetActive(true);
  // p hears of the change although a, mid and deep above it hold nothing but quiet components.
  EXPECT_EQ(log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.OnDisable", "p.OnEnable"}));

  // Moved under b: a's walks no longer reach it, b's do; then destroyed, nothing more is called.
  log.clear();
  // Both parents are active, so the move itself calls nothing on p.
  p->gameObject()->SetParent(b);
  a->SetActive(false);
  a->SetActive(true);
  b->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"p.OnDisable"}));
  b->SetActive(true);
  // Destroys only the component; its object stays under b. The frame after it completes the
  // removal, and the log is cleared because that may still make calls.
  rt->Destroy(p);
  rt->Frame(0.01f);
  log.clear();
  b->SetActive(false);
  b->SetActive(true);
  EXPECT_TRUE(log.empty());
  const size_t live = rt->LiveComponentCount();  // the quiet ones count while they are active

  // A quiet component has no OnDisable to react with, so its routine has to be stopped by the
  // runtime when an object above is switched off.
  auto* q = deep->GetComponent<Quiet>();
  int n = 0;
  auto h = q->StartCoroutine(Forever(n));
  rt->Frame(0.01f);
  EXPECT_TRUE(h.IsRunning());
  a->SetActive(false);
  rt->Frame(0.01f);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(rt->LiveComponentCount(), live - 3);  // a, mid and deep
}

TEST_F(RuntimeFixture, DelayedCallsRunOnceAndCanBeCancelled) {
  auto& s = rt->NewEmptyScene();
  auto* p = Add(s, "p");
  auto* gone = Add(s, "gone");
  rt->Frame(0.01f);
  int fired = 0, cancelled = 0, orphan = 0;
  p->CallLater(0.1f, [&] { ++fired; });
  uint64_t id = p->CallLater(0.1f, [&] { ++cancelled; });
  gone->CallLater(0.1f, [&] { ++orphan; });
  p->CancelCall(id);
  rt->DestroyImmediate(gone->gameObject());
  // 0.05 s, half of the delay. The ten frames after that take the total to 0.15 s, past it.
  rt->RunFrames(5, 0.01f);
  EXPECT_EQ(fired, 0);
  rt->RunFrames(10, 0.01f);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(orphan, 0);
}

TEST_F(RuntimeFixture, HandlesReadEmptyAfterDestruction) {
  auto& s = rt->NewEmptyScene();
  auto* p = Add(s, "p");
  GameObject* child = s.CreateObject("child", p->gameObject());
  Handle<Probe> hp(p);
  Handle<GameObject> hc(child);
  // The delay outlasts the first frame of 0.01 s, so the handle still reads the probe then. Five
  // more frames reach 0.06 s and the object is gone.
  rt->Destroy(p->gameObject(), 0.05f);
  rt->Frame(0.01f);
  EXPECT_TRUE(hp);
  rt->RunFrames(5, 0.01f);
  EXPECT_FALSE(hp);
  // The child is destroyed along with its parent, and a handle to it empties as well.
  EXPECT_FALSE(hc);
  EXPECT_EQ(hp.get(), nullptr);
  EXPECT_EQ(s.Find("p", true), nullptr);
  EXPECT_EQ(log.back(), "p.OnDestroy");
}

// The four build steps run while the old scene keeps going. The new scene replaces it only when
// complete, and one further frame must pass before it counts as settled.
TEST_F(RuntimeFixture, AsyncLoadReportsProgressAndReplacesTheOldScene) {
  int built = 0;
  rt->RegisterScene(1, "MainScene", [&](SceneBuilder& b) {
    for (int i = 0; i < 4; ++i)
      b.Step([&, i](Scene& s) {
        ++built;
        if (i == 3) {
          Add(s, "main");
        }
      });
  });
  auto& old = rt->NewEmptyScene("Menu", 0);
  Handle<Probe> oldProbe(Add(old, "menu"));
  rt->Frame(0.01f);
  auto op = rt->LoadSceneAsync("MainScene");
  std::vector<float> progress;
  // what a window would draw at the end of each frame: only a scene that has run a whole frame
  struct Drawn {
    bool settled;
    int updates;
  };
  std::vector<Drawn> drawn;
  // Records whether the scene is settled and how often its probe was updated; -1 means the scene
  // has no active probe.
  rt->frameHooks.push_back([&] {
    auto* p = rt->scene()->FindObjectOfType<Probe>();
    drawn.push_back({rt->sceneSettled(), p ? p->updates : -1});
  });
  // The bound of 20 frames turns a load that never finishes into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 20 && !op->isDone; ++i) {
    rt->Frame(0.01f);
    progress.push_back(op->progress);
    if (!op->isDone) {
      EXPECT_TRUE(oldProbe) << "the old scene lives until the new one is ready";
    }
  }
  ASSERT_TRUE(op->isDone);
  EXPECT_FALSE(drawn.back().settled);  // the new scene came in this frame: not drawn yet
  EXPECT_EQ(drawn.back().updates, 0);
  rt->Frame(0.01f);
  EXPECT_TRUE(drawn.back().settled);  // its first complete frame
  EXPECT_EQ(drawn.back().updates, 1);
  // The hook refers to a local variable of this test, while the runtime lives on until TearDown.
  rt->frameHooks.pop_back();
  // The last two entries are the frame of the change and the first complete one after it, both
  // checked above.
  for (size_t i = 0; i + 2 < drawn.size(); ++i) EXPECT_TRUE(drawn[i].settled) << i;  // the old one drew throughout
  EXPECT_EQ(built, 4);
  EXPECT_FALSE(oldProbe);
  EXPECT_EQ(rt->scene()->name(), "MainScene");
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // Progress rests at 0.9 in the frame before the change and reaches 1 with it.
  EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_NE(rt->Find("main"), nullptr);
}

TEST_F(RuntimeFixture, KeptObjectsSurviveSceneLoads) {
  rt->RegisterScene(0, "A", [](SceneBuilder&) {});
  auto& s = rt->NewEmptyScene();
  auto* keep = Add(s, "keep");
  auto* drop = Add(s, "drop");
  rt->DontDestroyOnLoad(keep->gameObject());
  Handle<Probe> hk(keep), hd(drop);
  rt->LoadScene("A");
  EXPECT_TRUE(hk);
  EXPECT_FALSE(hd);
  // A lookup through the runtime also finds kept objects, though the loaded scene is empty.
  EXPECT_EQ(rt->FindObjectOfType<Probe>(), keep);
}

// The driver's `call` finds components by class name from the runtime's index: the current scene
// and the kept objects, inactive ones too, never the destroyed or a scene that was left.
TEST_F(RuntimeFixture, ComponentsByTypeNameFollowCreationAndDestruction) {
  rt->RegisterScene(0, "A", [](SceneBuilder& b) {
    // Left inactive, to show that the index lists it all the same.
    b.Step([](Scene& s) { s.CreateObject("inA", nullptr, false)->AddComponent<Probe>()->tag = "a"; });
  });
  auto& s = rt->NewEmptyScene();
  auto* keep = Add(s, "keep");
  auto* drop = Add(s, "drop");
  auto* gone = Add(s, "gone");
  rt->DontDestroyOnLoad(keep->gameObject());
  EXPECT_EQ(rt->FindComponentsByTypeName("Probe").size(), 3u);
  rt->DestroyImmediate(gone->gameObject());
  EXPECT_EQ(rt->FindComponentsByTypeName("Probe"), (std::vector<Component*>{keep, drop}));
  EXPECT_TRUE(rt->FindComponentsByTypeName("NoSuchType").empty());
  rt->LoadScene("A");
  auto found = rt->FindComponentsByTypeName("Probe");
  ASSERT_EQ(found.size(), 2u);
  // The kept object was created first and still comes before the new scene's own.
  EXPECT_EQ(found[0], keep);
  EXPECT_EQ(static_cast<Probe*>(found[1])->tag, "a");
}

TEST_F(RuntimeFixture, LookupsByNamePathAndType) {
  auto& s = rt->NewEmptyScene();
  GameObject* canvas = s.CreateObject("Canvas");
  GameObject* panel = s.CreateObject("Panel", canvas, false);
  GameObject* input = s.CreateObject("Input", panel);
  input->AddComponent<Probe>()->tag = "in";
  EXPECT_EQ(s.Find("Input"), nullptr);  // inactive parent
  EXPECT_EQ(s.Find("Input", true), input);
  EXPECT_EQ(s.Find("Canvas/Panel/Input", true), input);
  // By default the search passes over components on objects that are not active; the one below
  // includes them.
  EXPECT_EQ(s.FindObjectsOfType<Probe>().size(), 0u);
  EXPECT_EQ(s.FindObjectsOfType<Probe>(true).size(), 1u);
  EXPECT_EQ(input->Path(), "Canvas/Panel/Input");
}

// The template adds its component to an active parent in a live scene, yet sets the tag
// afterwards. Instantiate therefore holds Awake back until the template returns.
TEST_F(RuntimeFixture, InstantiatedTemplateAwakesAfterItIsComplete) {
  auto& s = rt->NewEmptyScene();
  rt->Frame(0.01f);
  ObjectTemplate row = [](Scene& sc, GameObject* parent) {
    GameObject* o = sc.CreateObject("Row", parent);
    o->AddComponent<Probe>()->tag = "row";
    Note("made");
    return o;
  };
  GameObject* list = s.CreateObject("List");
  rt->Instantiate(row, list);
  rt->Instantiate(row, list);
  EXPECT_EQ(list->ChildCount(), 2u);
  // Each copy is awake before the next is made, without waiting for a frame.
  EXPECT_EQ(log, (std::vector<std::string>{"made", "row.Awake", "row.OnEnable", "made", "row.Awake", "row.OnEnable"}));
}

// --- operations ---------------------------------------------------------------------------------

class Speed : public Component {
  CW_COMPONENT(Speed)
 public:
  int speed = 0;
  std::string label;
  GameObject* target = nullptr;
  void TimeScaleButton(int s) { speed = s; }
  // Multiplied by ten so that the fraction shows: "1.5" gives "15", where a value cut to 1 would
  // give "10".
  void Label(std::string l, float f) { label = l + ":" + std::to_string(static_cast<int>(f * 10)); }
  void Target(GameObject* o) { target = o; }
  static void RegisterOps(OpRegistrar<Speed>& r) {
    r.Add("TimeScaleButton", &Speed::TimeScaleButton);
    r.Add("Label", &Speed::Label);
    r.Add("Target", &Speed::Target);
  }
};

TEST_F(RuntimeFixture, OperationsAreCalledByNameWithTypedArguments) {
  auto& s = rt->NewEmptyScene();
  auto* sp = s.CreateObject("Manager")->AddComponent<Speed>();
  auto& reg = OpRegistry::Global();
  reg.Call(*sp, "TimeScaleButton", {"2"});
  EXPECT_EQ(sp->speed, 2);
  reg.Call(*sp, "Label", {"x", "1.5"});
  EXPECT_EQ(sp->label, "x:15");
  reg.Call(*sp, "Target", {"Manager"});
  EXPECT_EQ(sp->target, sp->gameObject());
  // A text that is not a number, too few arguments, an unknown operation and an unknown object all
  // end in the same kind of error.
  EXPECT_THROW(reg.Call(*sp, "TimeScaleButton", {"fast"}), OpError);
  EXPECT_THROW(reg.Call(*sp, "TimeScaleButton", {}), OpError);
  EXPECT_THROW(reg.Call(*sp, "Nope", {}), OpError);
  EXPECT_THROW(reg.Call(*sp, "Target", {"Missing"}), OpError);
}

// --- declared fields ----------------------------------------------------------------------------

class Wired : public Component {
  CW_COMPONENT(Wired)
 public:
  Handle<Speed> clock;            // found: own object, else the scene
  Handle<Probe> probe;            // own object only
  Handle<GameObject> panel;       // set by a builder
  std::vector<Handle<GameObject>> rows;  // three, the first unused
  std::array<Handle<GameObject>, 3> icons;  // some slots empty on purpose
  Handle<Speed> clockAtAwake;
  // Keeps what clock held during Awake, which shows whether it was filled before that call.
  void Awake() override { clockAtAwake = clock; }
  static void RegisterFields(FieldRegistrar<Wired>& r) {
    r.Find("clock", &Wired::clock);
    r.Own("probe", &Wired::probe);
    r.Add("panel", &Wired::panel);
    // Exactly three entries are wanted, and those from index 1 on must be set.
    r.Add("rows", &Wired::rows, 3, 1);
    // Gaps are allowed, but at least one entry must hold something.
    r.AddSparse("icons", &Wired::icons);
  }
};

TEST_F(RuntimeFixture, DeclaredFieldsAreFoundBeforeAwakeAndReportedWhenNotWired) {
  Wired* hidden = nullptr;
  Wired* own = nullptr;
  Speed* sceneClock = nullptr;
  Speed* ownClock = nullptr;
  GameObject* panel = nullptr;
  rt->RegisterScene(0, "Game", [&](SceneBuilder& b) {
    b.Step([&](Scene& s) {
      panel = s.CreateObject("Panel");
      sceneClock = s.CreateObject("Manager")->AddComponent<Speed>();
      s.CreateObject("Other")->AddComponent<Probe>();  // never taken by an Own field elsewhere
      // On an inactive panel: never awoken, but filled once the scene exists.
      hidden = s.CreateObject("Hidden", panel, false)->AddComponent<Wired>();
      GameObject* o = s.CreateObject("Own");
      own = o->AddComponent<Wired>();
      ownClock = o->AddComponent<Speed>();  // added after it: still found first
      o->AddComponent<Probe>();
      own->panel = panel;
      own->rows = {nullptr, s.CreateObject("Row1"), s.CreateObject("Row2")};
      own->icons[1] = s.CreateObject("Icon1");
    });
  });
  // Started before the load so that it catches whatever is logged while the scene awakes.
  Log::Capture capture;
  ASSERT_TRUE(rt->LoadScene("Game"));
  EXPECT_EQ(hidden->clock.get(), sceneClock);
  // Another object in the scene has a Probe, but an Own field does not look there.
  EXPECT_FALSE(hidden->probe);
  EXPECT_EQ(own->clock.get(), ownClock);
  EXPECT_EQ(own->clockAtAwake.get(), ownClock);
  EXPECT_TRUE(own->probe);
  EXPECT_TRUE(UnwiredFields(*own).empty());
  // The hidden one names each field with nothing behind it (only once it awakes is it logged).
  EXPECT_EQ(UnwiredFields(*hidden), (std::vector<std::string>{"Wired.probe", "Wired.panel", "Wired.rows", "Wired.icons"}));
  EXPECT_EQ(capture.Count("Wired.probe"), 0);
  // Awakes it for the first time, and only now is the empty field logged.
  hidden->gameObject()->SetActive(true);
  EXPECT_EQ(capture.Count("Wired.probe found nothing"), 1);
  // A destroyed target, a list of the wrong size and a list entry gone all count as unwired.
  rt->DestroyImmediate(own->rows[2].get());
  own->icons[1].reset();
  EXPECT_EQ(UnwiredFields(*own), (std::vector<std::string>{"Wired.rows", "Wired.icons"}));
  // Two entries instead of three, though the required one is set, so rows still counts as unwired.
  // The icon set next makes that array good again.
  own->rows = {nullptr, panel};
  own->icons[0] = panel;
  EXPECT_EQ(UnwiredFields(*own), (std::vector<std::string>{"Wired.rows"}));
  // One object stood behind panel, a row and an icon, so all three fields go empty together. The
  // hidden component was its child and must not be used after this.
  rt->DestroyImmediate(panel);
  EXPECT_EQ(UnwiredFields(*own), (std::vector<std::string>{"Wired.panel", "Wired.rows", "Wired.icons"}));
}

// A component whose state lives in a plain part it owns declares the part's fields as its own.
class WithPart : public Component {
  CW_COMPONENT(WithPart)
 public:
  struct Part {
    Handle<Speed> clock;
    Handle<GameObject> panel;
    std::array<Handle<GameObject>, 2> marks;
  } part;
  static void RegisterFields(FieldRegistrar<WithPart>& r) {
    // The first pointer leads to the part and the second to the field inside it; the reported name
    // is still "WithPart.clock", without the part.
    r.Find("clock", &WithPart::part, &Part::clock);
    r.Add("panel", &WithPart::part, &Part::panel);
    r.AddSparse("marks", &WithPart::part, &Part::marks);
  }
};

TEST_F(RuntimeFixture, APartsFieldsAreFoundAndReportedAsTheComponents) {
  WithPart* w = nullptr;
  Speed* clock = nullptr;
  rt->RegisterScene(0, "Game", [&](SceneBuilder& b) {
    b.Step([&](Scene& s) {
      clock = s.CreateObject("Manager")->AddComponent<Speed>();
      w = s.CreateObject("Studio")->AddComponent<WithPart>();
    });
  });
  ASSERT_TRUE(rt->LoadScene("Game"));
  // Found in the scene, because the component's own object has no Speed.
  EXPECT_EQ(w->part.clock.get(), clock);
  EXPECT_EQ(UnwiredFields(*w), (std::vector<std::string>{"WithPart.panel", "WithPart.marks"}));
  w->part.panel = rt->scene()->CreateObject("Panel");
  // One of the two marks is enough for the sparse array.
  w->part.marks[1] = w->part.panel;
  EXPECT_TRUE(UnwiredFields(*w).empty());
}

// A sibling that only some scenes hold: where it is absent nothing is logged, though the scene
// check still names the empty field; where it is there it is found as any other.
class Partner : public Component {
  CW_COMPONENT(Partner)
 public:
  Handle<Probe> probe;
  static void RegisterFields(FieldRegistrar<Partner>& r) { r.OwnWhereThere("probe", &Partner::probe); }
};

TEST_F(RuntimeFixture, AFieldThatMayStayEmptyFindsNothingInSilence) {
  Partner* alone = nullptr;
  Partner* paired = nullptr;
  rt->RegisterScene(0, "Game", [&](SceneBuilder& b) {
    b.Step([&](Scene& s) {
      alone = s.CreateObject("Alone")->AddComponent<Partner>();
      GameObject* o = s.CreateObject("Paired");
      paired = o->AddComponent<Partner>();
      o->AddComponent<Probe>();
      s.CreateObject("Elsewhere")->AddComponent<Probe>();  // not on its object: not taken
    });
  });
  Log::Capture capture;
  ASSERT_TRUE(rt->LoadScene("Game"));
  EXPECT_FALSE(alone->probe);
  EXPECT_EQ(capture.Count("Partner.probe"), 0);
  EXPECT_EQ(UnwiredFields(*alone), std::vector<std::string>{"Partner.probe"});
  EXPECT_TRUE(paired->probe);
  EXPECT_TRUE(UnwiredFields(*paired).empty());
}

// --- random -------------------------------------------------------------------------------------

TEST(RandomTest, IntegerRangeExcludesUpperRealRangeIncludesBoth) {
  Random r(42);
  // Start on the wrong sides of the range, so the first draw replaces both.
  int lo = 100, hi = -100;
  for (int i = 0; i < 20000; ++i) {
    int v = r.Range(0, 5);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 4);
  // An empty range gives its lower bound.
  EXPECT_EQ(r.Range(3, 3), 3);
  EXPECT_EQ(r.Range(-5, -4), -5);
  for (int i = 0; i < 1000; ++i) {
    // Float arguments pick the real-valued range, where the upper bound itself may come up.
    float f = r.Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
  }
  // Both ends of [0, 1] are reachable: the top draw maps to exactly 1.
  EXPECT_EQ(static_cast<float>(0xFFFFFFFFu >> 8) / 16777215.0f, 1.0f);
  // Equal seeds must give equal sequences.
  Random a(9), b(9);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
