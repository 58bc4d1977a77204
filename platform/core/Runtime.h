#pragma once
// The runtime: owns the services, the current scene, the objects kept across scene loads, the
// routines and delayed calls, and steps frames.
//
// A frame (Frame(dt)):
//   1. pending Start steps (by startOrder, then creation order)
//   2. fixed steps of exactly 0.02 s from an accumulator: FixedUpdate, then routines waiting on
//      FixedStep
//   3. pending Start steps again, Update, then routines waiting on NextFrame / WaitSeconds /
//      WaitUntil, then due delayed calls
//   4. LateUpdate, the async scene load, deferred destruction, the frame hooks (rendering)
//   5. routines waiting on EndOfFrame
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/services/Services.h"

namespace cw {

struct TimeInfo {
  float deltaTime = 0;
  double time = 0;  // frame time since the runtime started
  static constexpr float fixedDeltaTime = 0.02f;
  double fixedTime = 0;
  long long frameCount = 0;
  long long fixedStepCount = 0;
};

// The progress of an asynchronous scene load: 0 to 0.9 while the scene is built, 1 when it is
// active (isDone).
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(Runtime* rt) : rt_(rt) {}
  ~RoutineScheduler();
  RoutineHandle Start(Component* owner, Routine r);
  void Stop(const RoutineHandle& h);
  void StopOwnedBy(const Component* owner);
  void Resume(WaitKind kind);
  size_t Count() const;
  // Seconds until the next routine is due: 0 when one waits for a frame, a step or a condition;
  // `none` when none waits.
  double NextDue(double none) const;
  double Time() const;
  long long Frame() const;

  struct Entry;

 private:
  void Step(Entry& e);
  void Compact();
  Runtime* rt_;
  std::vector<std::shared_ptr<Entry>> entries_;
  bool deadEntries_ = false;  // an entry was killed since the last compaction
  int depth_ = 0;
  // The live entries that wait for a fixed step and for the end of a frame: a pass of either kind
  // with none of its kind waiting has nothing to resume, and looks at no entry.
  size_t fixedWaiting_ = 0, endWaiting_ = 0;
};

class Runtime {
 public:
  explicit Runtime(Services services, uint64_t seed = 1);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The most recently created runtime that still exists (for process-wide helpers).
  static Runtime* Current();

  // True the first time `what` is asked of this runtime, false ever after: what the game does once
  // a run (the splash at the menu's first start, a note logged once) is kept here rather than in
  // the process, so it belongs to the game that did it.
  bool FirstTime(std::string_view what) { return firstTimes_.emplace(what).second; }

  Services& services() { return services_; }
  Random& random() { return random_; }
  const TimeInfo& time() const { return time_; }
  Screen& screen() { return screen_; }
  int targetFrameRate = 60;
  // True while a window shows the scenes (the window backend sets it; false headless and while the
  // window is minimised): what only moves for the eye need not move without it.
  bool windowShown = false;

  // --- frames -------------------------------------------------------------------------------
  void Frame(float dt);
  void RunFrames(int n, float dt = 1.0f / 60.0f);
  void RunSeconds(double seconds, float dt = 1.0f / 60.0f);
  // Called once per frame after LateUpdate (the window backend draws here).
  std::vector<std::function<void()>> frameHooks;
  // False during the frame in which a scene became active: its objects have not started or
  // updated yet, so a window keeps the last picture (the loading screen) rather than drawing a
  // half-built scene. True from the new scene's first complete frame on.
  bool sceneSettled() const { return time_.frameCount > sceneActivatedFrame_; }

  // --- resting: the window sleeps while nothing needs frames ----------------------------------
  // A component with work in this frame that must go on in the next (a running clock, a falling
  // flake, a timed animation) asks for it here; without it, nothing in the frame loop needs a next
  // frame except routines, timers and pending starts, loads and destructions.
  void KeepAwake() { awake_ = true; }
  // Seconds of wall time the game can go without a frame after the last one, at most `limit`:
  // 0 when something asked for the next frame, else the time until the next routine, delayed
  // call or delayed destruction is due.
  double RestTime(double limit) const;

  // --- scenes ---------------------------------------------------------------------------------
  void RegisterScene(int buildIndex, const std::string& name, SceneBuildFn build);
  bool HasScene(const std::string& nameOrIndex) const;
  Scene* scene() const { return scene_.get(); }
  // Builds a scene with no builder (tests): it becomes the current scene.
  Scene& NewEmptyScene(const std::string& name = "Test", int buildIndex = -1);
  // Replaces the current scene at once. Returns false for an unknown scene.
  bool LoadScene(const std::string& nameOrIndex);
  bool LoadScene(int buildIndex) { return LoadScene(std::to_string(buildIndex)); }
  // Builds the next scene one builder step per frame, then replaces the current one.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) { return LoadSceneAsync(std::to_string(buildIndex)); }
  bool loading() const { return pending_ != nullptr; }
  // Builds a scene, runs its Awake/OnEnable steps; used by the loads.
  void FinishBuilding(Scene& s);

  // Objects kept across scene loads.
  void DontDestroyOnLoad(GameObject* o);
  Scene& persistent() { return *persistent_; }
  // Find by name or path in the current scene, then among the kept objects.
  GameObject* Find(const std::string& nameOrPath, bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    if (scene_)
      if (auto* t = scene_->FindObjectOfType<T>(includeInactive)) return t;
    return persistent_->FindObjectOfType<T>(includeInactive);
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    if (scene_) out = scene_->FindObjectsOfType<T>(includeInactive);
    auto more = persistent_->FindObjectsOfType<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
    return out;
  }

  // Instantiates a template under `parent` (or at the scene root) in the current scene.
  GameObject* Instantiate(const ObjectTemplate& t, GameObject* parent = nullptr);
  // Destroys at the end of this frame, or after `delay` seconds.
  void Destroy(GameObject* o, float delay = 0);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* o);

  // --- application events -------------------------------------------------------------------
  void SendPause(bool paused);
  void SendFocus(bool focused);
  void SendQuit();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- internals used by objects and components ------------------------------------------------
  RoutineScheduler& scheduler() { return scheduler_; }
  uint64_t CallLater(Component* owner, float seconds, std::function<void()> fn);
  void CancelCall(uint64_t id);
  void CancelCallsOf(const Component* owner);
  void OnComponentAttached(Component* c);
  void ActivationChanged(GameObject* root);
  void ComponentEnabledChanged(Component* c);
  // A quiet component that starts a routine: followed from now on, and live while it is active.
  void Follow(Component* c);
  void ReleaseComponent(Component* c);
  size_t LiveComponentCount() const;
  // Goes up whenever a component is added or released anywhere (an object made or destroyed).
  uint64_t componentChanges() const { return nextSeq_ + released_; }
  // Every component of the class named `type` (its TypeName) in the current scene and the kept
  // objects, active or not, in creation order: found from an index, never by walking the scene.
  std::vector<Component*> FindComponentsByTypeName(std::string_view type) const;

 private:
  struct SceneEntry {
    int index;
    std::string name;
    SceneBuildFn build;
  };
  struct Delayed {
    uint64_t id;
    double at;
    Handle<Component> owner;
    std::function<void()> fn;
  };
  struct PendingLoad {
    std::unique_ptr<Scene> scene;
    std::unique_ptr<SceneBuilder> builder;
    size_t next = 0;
    std::shared_ptr<AsyncOperation> op;
  };

  const SceneEntry* FindEntry(const std::string& nameOrIndex) const;
  void Activate(GameObject* o);
  void Activate(GameObject* o, bool active);
  void UpdateLiveness(Component* c);
  void RunStarts();
  template <class F>
  void ForEachLive(F&& f);
  template <class F>
  void ForEachInPhase(Component::FramePhase p, F&& f);
  void CompactLists();
  void RunDelayed();
  void StepPendingLoad();
  void SwapScene(std::unique_ptr<Scene> next);
  void DestroyScene(std::unique_ptr<Scene> s);
  void DestroyNow(GameObject* o);
  void RunDeferredDestroys();
  void TearDown(GameObject* o);

  Services services_;
  Random random_;
  TimeInfo time_;
  Screen screen_;
  RoutineScheduler scheduler_;
  std::vector<SceneEntry> sceneTable_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> persistent_;
  std::set<std::string, std::less<>> firstTimes_;
  long long sceneActivatedFrame_ = -1;
  std::unique_ptr<PendingLoad> pending_;
  std::vector<Component*> components_;  // creation order; null where one was released
  // The components whose class has FixedUpdate, Update or LateUpdate, in creation order (null
  // where one was released): the frame walks these, never the rest.
  std::vector<Component*> phaseLists_[3];
  // The components of each class by type name, in no order (each knows its place).
  std::unordered_map<std::string_view, std::vector<Component*>> byType_;
  size_t phaseHoles_[3] = {0, 0, 0};
  std::vector<Component*> startQueue_;
  std::vector<Delayed> delayed_;
  std::vector<std::pair<double, Handle<GameObject>>> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  double fixedAccumulator_ = 0;
  size_t holes_ = 0;
  uint64_t nextSeq_ = 0;
  uint64_t released_ = 0;
  uint64_t nextCallId_ = 0;
  bool quitRequested_ = false;
  bool inFrame_ = false;
  bool awake_ = false;
  std::string deferredLoad_;
  Runtime* previous_ = nullptr;
};

}  // namespace cw
