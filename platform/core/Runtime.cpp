/*
 * Runs the game frame by frame: Frame advances the clock, then runs starts, fixed steps, updates,
 * routines, delayed calls, scene loads and deferred destroys in a fixed order. Changes of activity
 * go through UpdateLiveness, which turns them into Awake, OnEnable and OnDisable and queues Start.
 * While a scene is building this is held back, until FinishBuilding resolves the fields and
 * activates the roots. Callbacks may create or destroy objects during a walk, so component lists
 * are walked by index, released slots become null, and due work is moved out of its queue before
 * it runs.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace cw {

namespace {
Runtime* g_current = nullptr;
constexpr double kMaxDeltaTime = 1.0 / 3.0;  // a stalled frame never runs more than this much time
}  // namespace

// --- routines ------------------------------------------------------------------------------------

struct RoutineScheduler::Entry {
  // The entry owns this outermost frame. A child awaited as a temporary lives in its parent's
  // frame, so destroying top takes the whole chain with it.
  Routine::handle_type top{};
  Handle<Component> owner;
  const Component* ownerRaw = nullptr;
  RoutineScheduler* scheduler = nullptr;
  bool running = false;
  bool dead = false;
  // What the innermost routine waits for, copied when it suspended: the passes of a frame decide
  // from the entry alone which routines are due, without reaching into each routine's frame.
  Routine::handle_type leaf{};
  WaitKind wait = WaitKind::None;
  long long suspendFrame = 0;
  double resumeAt = 0;
  WaitKind counted = WaitKind::None;  // the scheduler's waiting count it stands in

  // Moves the entry to the scheduler's count of `k` (from the one it stood in).
  void Count(WaitKind k) {
    // Resume skips a whole pass when its count is zero, so each change of wait has to come through
    // here; a move from FixedStep to EndOfFrame lowers one count and raises the other.
    if (k == counted || !scheduler) return;
    if (counted == WaitKind::FixedStep) --scheduler->fixedWaiting_;
    else if (counted == WaitKind::EndOfFrame) --scheduler->endWaiting_;
    counted = k;
    if (k == WaitKind::FixedStep) ++scheduler->fixedWaiting_;
    else if (k == WaitKind::EndOfFrame) ++scheduler->endWaiting_;
  }

  Routine::handle_type Leaf() const {
    auto h = top;
    while (h.promise().child) h = h.promise().child;
    return h;
  }
  void Suspended() {
    leaf = Leaf();
    const auto& p = leaf.promise();
    wait = p.wait;
    suspendFrame = p.suspendFrame;
    resumeAt = p.resumeAt;
    Count(wait);
  }
  // A running routine is only marked, since destroying its frame would free its locals while it
  // executes; Step calls Kill again once resume returns. Clearing top keeps a repeated call from
  // destroying the frame twice.
  void Kill() {
    dead = true;
    Count(WaitKind::None);
    if (scheduler) scheduler->deadEntries_ = true;
    if (!running && top) {
      top.destroy();
      top = {};
    }
  }
};

double SchedulerTime(RoutineScheduler* s) { return s ? s->Time() : 0.0; }
long long SchedulerFrame(RoutineScheduler* s) { return s ? s->Frame() : 0; }

bool RoutineHandle::IsRunning() const {
  auto e = std::static_pointer_cast<RoutineScheduler::Entry>(entry_.lock());
  return e && !e->dead;
}

void RoutineHandle::Stop() {
  if (auto e = std::static_pointer_cast<RoutineScheduler::Entry>(entry_.lock())) e->scheduler->Stop(*this);
  entry_.reset();
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) {
    e->running = false;
    e->Kill();
  }
}

double RoutineScheduler::Time() const { return rt_->time().time; }
long long RoutineScheduler::Frame() const { return rt_->time().frameCount; }

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (auto& e : entries_) n += !e->dead;
  return n;
}

// Only a timed wait has a known end; any other kind needs the next frame, so the answer is 0. At
// time 10 with resumeAt 10.4 and `none` 1, the result is 0.4.
double RoutineScheduler::NextDue(double none) const {
  const double now = Time();
  double next = none;
  for (auto& e : entries_) {
    if (e->dead || !e->top) continue;
    if (e->wait != WaitKind::Seconds) return 0;
    next = std::min(next, std::max(0.0, e->resumeAt - now));
  }
  return next;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine r) {
  if (!r.valid()) return {};
  auto e = std::make_shared<Entry>();
  if (owner) owner->ranRoutines_ = true;
  e->top = r.release();
  // Set before the first step, because the awaiters read the clock through it and a child copies
  // it from its parent.
  e->top.promise().scheduler = this;
  e->owner = owner;
  e->ownerRaw = owner;
  e->scheduler = this;
  entries_.push_back(e);
  RoutineHandle handle{std::weak_ptr<void>(e)};
  ++depth_;
  Step(*e);
  --depth_;
  return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& h) {
  if (auto e = std::static_pointer_cast<Entry>(h.entry().lock())) e->Kill();
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  for (auto& e : entries_)
    if (!e->dead && e->ownerRaw == owner) e->Kill();
}

void RoutineScheduler::Step(Entry& e) {
  Component* owner = e.owner.get();
  // An owner that is gone or inactive ends the routine here, so a start on an inactive object or
  // without an owner gives a handle that reads as not running.
  if (e.dead || !owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
    e.Kill();
    return;
  }
  auto leaf = e.Leaf();
  leaf.promise().wait = WaitKind::None;
  e.wait = WaitKind::None;
  e.Count(WaitKind::None);
  e.running = true;
  leaf.resume();
  e.running = false;
  // A child's exception is rethrown in its parent by await_resume, so one that nobody catches ends
  // up in the outermost promise.
  if (e.top.promise().error) {
    try {
      std::rethrow_exception(e.top.promise().error);
    } catch (const std::exception& ex) {
      Log::Error(std::string("Routine of ") + e.ownerRaw->TypeName() + " failed: " + ex.what());
    } catch (...) {
      Log::Error(std::string("Routine of ") + e.ownerRaw->TypeName() + " failed");
    }
    e.dead = true;
  }
  if (e.top.done()) e.dead = true;
  // Also completes a Kill made while the routine ran, whose frame is destroyed only now.
  if (e.dead) e.Kill();
  else e.Suspended();
}

void RoutineScheduler::Resume(WaitKind phase) {
  if ((phase == WaitKind::FixedStep && fixedWaiting_ == 0) || (phase == WaitKind::EndOfFrame && endWaiting_ == 0)) return;
  ++depth_;
  // The count is taken up front, so a routine started during this pass is not resumed by it.
  const size_t n = entries_.size();
  const double now = Time();
  const long long frame = Frame();
  for (size_t i = 0; i < n; ++i) {
    // Entries started meanwhile may move the list, never the entries: none is dropped before the
    // outermost pass ends.
    Entry* e = entries_[i].get();
    if (e->dead || e->running) continue;
    bool due = false;
    switch (phase) {
      case WaitKind::FixedStep: due = e->wait == WaitKind::FixedStep; break;
      case WaitKind::EndOfFrame: due = e->wait == WaitKind::EndOfFrame; break;
      default:
        // A routine that suspended in frame 12 has suspendFrame 12 and is due from frame 13 on.
        // The default case also serves timed and predicate waits, which have no pass of their own.
        if (e->wait == WaitKind::NextFrame) due = e->suspendFrame < frame;
        else if (e->wait == WaitKind::Seconds) due = now + 1e-6 >= e->resumeAt;
        else if (e->wait == WaitKind::Until) {
          const auto& until = e->leaf.promise().until;
          due = !until || until();
        }
        break;
    }
    if (due) Step(*e);
  }
  --depth_;
  if (depth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  if (!deadEntries_) return;
  deadEntries_ = false;
  // One killed while it ran is killed again when it returns, and goes then.
  std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->dead && !e->running; });
}

// --- runtime -------------------------------------------------------------------------------------

Runtime::Runtime(Services services, uint64_t seed)
    : services_(std::move(services)), random_(seed), scheduler_(this) {
  previous_ = g_current;
  g_current = this;
  persistent_ = std::make_unique<Scene>(this, "DontDestroyOnLoad", -1);
}

Runtime::~Runtime() {
  // Scenes are torn down while the scheduler and component lists still exist, because TearDown
  // works on both.
  if (pending_) DestroyScene(std::move(pending_->scene));
  pending_.reset();
  DestroyScene(std::move(scene_));
  DestroyScene(std::move(persistent_));
  if (g_current == this) g_current = previous_;
}

Runtime* Runtime::Current() { return g_current; }

void Runtime::RegisterScene(int buildIndex, const std::string& name, SceneBuildFn build) {
  sceneTable_.push_back({buildIndex, name, std::move(build)});
}

const Runtime::SceneEntry* Runtime::FindEntry(const std::string& nameOrIndex) const {
  for (auto& e : sceneTable_)
    if (e.name == nameOrIndex || std::to_string(e.index) == nameOrIndex) return &e;
  return nullptr;
}

bool Runtime::HasScene(const std::string& nameOrIndex) const { return FindEntry(nameOrIndex) != nullptr; }

Scene& Runtime::NewEmptyScene(const std::string& name, int buildIndex) {
  auto s = std::make_unique<Scene>(this, name, buildIndex);
  Scene& ref = *s;
  SwapScene(std::move(s));
  return ref;
}

bool Runtime::LoadScene(const std::string& nameOrIndex) {
  const SceneEntry* e = FindEntry(nameOrIndex);
  if (!e) {
    Log::Error("No scene named " + nameOrIndex);
    return false;
  }
  if (inFrame_) {  // never pull the scene away under a running component: load after LateUpdate
    // A later request in the same frame overwrites this one; true means accepted, not loaded.
    deferredLoad_ = nameOrIndex;
    return true;
  }
  auto s = std::make_unique<Scene>(this, e->name, e->index);
  SceneBuilder b(*s);
  // Set before the build function runs, so no component awakes in a half-built scene;
  // FinishBuilding clears it.
  s->building_ = true;
  e->build(b);
  for (auto& step : b.steps) step(*s);
  SwapScene(std::move(s));
  return true;
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(const std::string& nameOrIndex) {
  const SceneEntry* e = FindEntry(nameOrIndex);
  auto op = std::make_shared<AsyncOperation>();
  if (!e) {
    Log::Error("No scene named " + nameOrIndex);
    op->isDone = true;
    return op;
  }
  if (pending_) {
    Log::Warning("A scene is loading already; " + nameOrIndex + " waits for nothing");
    return pending_->op;
  }
  pending_ = std::make_unique<PendingLoad>();
  pending_->scene = std::make_unique<Scene>(this, e->name, e->index);
  pending_->scene->building_ = true;
  pending_->builder = std::make_unique<SceneBuilder>(*pending_->scene);
  e->build(*pending_->builder);
  pending_->op = op;
  return op;
}

void Runtime::StepPendingLoad() {
  if (!pending_) return;
  auto& steps = pending_->builder->steps;
  // One step runs per frame. With three steps progress reads 0.3, 0.6, 0.9, and the fourth frame
  // swaps the scene in.
  if (pending_->next < steps.size()) {
    steps[pending_->next++](*pending_->scene);
    pending_->op->progress = 0.9f * static_cast<float>(pending_->next) / static_cast<float>(steps.size());
    return;
  }
  // Taken out of pending_ first, so an Awake in the new scene can begin another asynchronous load.
  auto done = std::move(pending_);
  done->op->progress = 0.9f;
  SwapScene(std::move(done->scene));
  done->op->progress = 1.0f;
  done->op->isDone = true;
}

void Runtime::SwapScene(std::unique_ptr<Scene> next) {
  // scene_ is already empty while the old objects get OnDestroy, so Find from those callbacks sees
  // only persistent objects. The old scene is gone before the new one awakes.
  DestroyScene(std::move(scene_));
  scene_ = std::move(next);
  sceneActivatedFrame_ = inFrame_ ? time_.frameCount : time_.frameCount - 1;
  FinishBuilding(*scene_);
}

namespace {
// Fills the found fields of every component under `o`, active or not, once the whole scene (or a
// made copy of a template) exists: a component on a hidden panel is called before it ever awakes.
void ResolveAll(GameObject* o) {
  for (auto& c : o->components()) ResolveFields(*c, false);
  for (size_t i = 0; i < o->ChildCount(); ++i) ResolveAll(o->Child(i));
}
}  // namespace

void Runtime::FinishBuilding(Scene& s) {
  s.building_ = false;
  // Two passes: the fields are resolved before the first Awake, which may call into any other
  // component. Roots are walked by index because Awake may add more.
  for (size_t i = 0; i < s.roots_.size(); ++i) ResolveAll(s.roots_[i].get());
  for (size_t i = 0; i < s.roots_.size(); ++i) Activate(s.roots_[i].get());
}

void Runtime::DestroyScene(std::unique_ptr<Scene> s) {
  if (!s) return;
  while (!s->roots_.empty()) DestroyNow(s->roots_.back().get());
}

// Climbs to the root first, so the whole tree that `o` belongs to moves along with it.
void Runtime::DontDestroyOnLoad(GameObject* o) {
  while (o->parent()) o = o->parent();
  if (o->scene() == persistent_.get()) return;
  auto self = o->DetachFromParent();
  if (self) persistent_->AdoptRoot(std::move(self));
}

GameObject* Runtime::Find(const std::string& nameOrPath, bool includeInactive) const {
  if (scene_)
    if (auto* o = scene_->Find(nameOrPath, includeInactive)) return o;
  return persistent_->Find(nameOrPath, includeInactive);
}

GameObject* Runtime::Instantiate(const ObjectTemplate& t, GameObject* parent) {
  Scene& s = parent ? *parent->scene() : *scene_;
  // A template that instantiates another finds the flag already set, so the inner call leaves
  // resolving and activating to the outermost one, which covers the finished tree.
  bool was = s.building_;
  s.building_ = true;
  GameObject* o = t(s, parent);
  s.building_ = was;
  if (o && !was) {
    ResolveAll(o);  // a row made under a hidden list has its references all the same
    Activate(o);
  }
  return o;
}

void Runtime::Destroy(GameObject* o, float delay) {
  if (!o) return;
  // Even with no delay the object lives until RunDeferredDestroys comes round in a frame. The
  // handle reads null if it is destroyed sooner.
  destroyQueue_.push_back({time_.time + delay, Handle<GameObject>(o)});
}

void Runtime::Destroy(Component* c) {
  if (c) componentDestroyQueue_.push_back(Handle<Component>(c));
}

void Runtime::DestroyImmediate(GameObject* o) {
  if (o) DestroyNow(o);
}

void Runtime::TearDown(GameObject* o) {
  // Set first, so a callback that destroys this object again is turned away by DestroyNow.
  o->destroyed_ = true;
  for (auto& c : o->components_) {
    if (c->destroyed_) continue;
    if (c->live_) {
      c->live_ = false;
      c->OnDisable();
    }
    if (c->ranRoutines_) scheduler_.StopOwnedBy(c.get());
    CancelCallsOf(c.get());
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    ReleaseComponent(c.get());
  }
  for (size_t i = 0; i < o->children_.size(); ++i) TearDown(o->children_[i].get());
  o->Invalidate();
}

void Runtime::DestroyNow(GameObject* o) {
  if (o->destroyed_) return;
  TearDown(o);
  auto self = o->DetachFromParent();  // freed here
}

void Runtime::RunDeferredDestroys() {
  if (!componentDestroyQueue_.empty()) {
    // Moved out because callbacks may queue more; those wait for the next run.
    auto q = std::move(componentDestroyQueue_);
    for (auto& h : q) {
      Component* c = h.get();
      if (!c || c->destroyed_) continue;
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
      scheduler_.StopOwnedBy(c);
      CancelCallsOf(c);
      if (c->awoken_) c->OnDestroy();
      c->destroyed_ = true;
      ReleaseComponent(c);
      c->Invalidate();
      // The follow count is lowered before the erase, which frees `c`.
      auto& v = c->object_->components_;
      if (!c->quiet_) c->object_->AddFollowed(-1);
      std::erase_if(v, [c](auto& p) { return p.get() == c; });
    }
  }
  if (destroyQueue_.empty()) return;
  std::vector<Handle<GameObject>> due;
  std::erase_if(destroyQueue_, [&](auto& e) {
    if (e.first <= time_.time + 1e-6) {
      due.push_back(e.second);
      return true;
    }
    return !e.second;
  });
  // Destroyed only after the sweep, because callbacks may add to destroyQueue_. Each handle is
  // read again since an object may have gone with its parent earlier in this loop.
  for (auto& h : due)
    if (auto* o = h.get()) DestroyNow(o);
}

// --- component bookkeeping ---------------------------------------------------------------------------

void Runtime::OnComponentAttached(Component* c) {
  c->seq_ = ++nextSeq_;
  // The component remembers its slot in each list, so its release can go straight to it. A phases_
  // value of 5 enters it in phase lists 0 and 2.
  c->regIndex_ = components_.size();
  components_.push_back(c);
  auto& same = byType_[c->TypeName()];
  c->typeIndex_ = same.size();
  same.push_back(c);
  for (int p = 0; p < 3; ++p)
    if (c->phases_ & (1u << p)) {
      c->phaseIndex_[p] = phaseLists_[p].size();
      phaseLists_[p].push_back(c);
    }
  Scene* s = c->gameObject()->scene();
  if (s && !s->building_) UpdateLiveness(c);
}

void Runtime::ReleaseComponent(Component* c) {
  ++released_;
  if (c->regIndex_ < components_.size() && components_[c->regIndex_] == c) {
    // Nulled, not erased, so a walk in progress keeps its indexes; CompactLists closes the gaps
    // later.
    components_[c->regIndex_] = nullptr;
    ++holes_;
  }
  for (int p = 0; p < 3; ++p) {
    auto& list = phaseLists_[p];
    if ((c->phases_ & (1u << p)) && c->phaseIndex_[p] < list.size() && list[c->phaseIndex_[p]] == c) {
      list[c->phaseIndex_[p]] = nullptr;
      ++phaseHoles_[p];
    }
  }
  std::erase(startQueue_, c);
  if (auto it = byType_.find(c->TypeName()); it != byType_.end()) {
    auto& same = it->second;
    if (c->typeIndex_ < same.size() && same[c->typeIndex_] == c) {
      // The last entry fills the gap: releasing A from A, B, C leaves C, B. The order is lost,
      // which is why FindComponentsByTypeName sorts by seq_.
      same[c->typeIndex_] = same.back();
      same[c->typeIndex_]->typeIndex_ = c->typeIndex_;
      same.pop_back();
    }
  }
}

std::vector<Component*> Runtime::FindComponentsByTypeName(std::string_view type) const {
  std::vector<Component*> out;
  auto it = byType_.find(type);
  if (it == byType_.end()) return out;
  for (Component* c : it->second) {
    if (c->destroyed_ || c->gameObject()->destroyed()) continue;
    Scene* s = c->gameObject()->scene();
    if (s && (s == scene_.get() || s == persistent_.get())) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](Component* a, Component* b) { return a->seq_ < b->seq_; });
  return out;
}

size_t Runtime::LiveComponentCount() const {
  size_t n = 0;
  for (auto* c : components_) n += c && (c->quiet_ ? c->isActiveAndEnabled() : c->live_);
  return n;
}

void Runtime::Follow(Component* c) {
  // Must be cleared before UpdateLiveness, which would return at once; the followed count is what
  // lets Activate's walks reach the component.
  c->quiet_ = false;
  c->gameObject()->AddFollowed(1);
  Scene* s = c->gameObject()->scene();
  if (s && !s->building_) UpdateLiveness(c);
}

void Runtime::UpdateLiveness(Component* c) {
  if (c->quiet_) return;
  bool should = !c->destroyed_ && c->enabled_ && c->gameObject()->activeInHierarchy();
  if (should && !c->live_) {
    if (!c->awoken_) {
      // Marked before the call, so a change of activity inside Awake does not awake it twice.
      c->awoken_ = true;
      ResolveFields(*c, true);
      c->Awake();
      // Awake may have disabled or destroyed its own component, which then goes no further here.
      if (c->destroyed_ || !c->enabled_ || !c->gameObject()->activeInHierarchy()) return;
    }
    c->live_ = true;
    c->OnEnable();
    // Start is only queued and runs from Frame. A component disabled before then loses its turn
    // and is queued again on its next enable.
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      startQueue_.push_back(c);
    }
  } else if (!should && c->live_) {
    c->live_ = false;
    c->OnDisable();
    // Disabling a component leaves its routines going; deactivating its object ends them.
    if (c->ranRoutines_ && !c->gameObject()->activeInHierarchy()) scheduler_.StopOwnedBy(c);
  }
}

void Runtime::Activate(GameObject* o) {
  if (!o->destroyed_ && o->followed_) Activate(o, o->activeInHierarchy());
}

// `active` is o's activity in the hierarchy. An office room holds a thousand objects, so the walk
// passes it down instead of asking every component, and touches only what has to change. Should a
// callback switch objects on or off meanwhile, its own walk brings their subtree in line, and
// UpdateLiveness checks the hierarchy itself before it changes anything.
void Runtime::Activate(GameObject* o, bool active) {
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if ((active && !c->destroyed_ && c->enabled_) != c->live_) UpdateLiveness(c);
  }
  for (size_t i = 0; i < o->children_.size(); ++i) {
    GameObject* child = o->children_[i].get();
    // Nothing below an object switched off by itself is live: that went with the walk that switched it off.
    // Below an object of quiet components only, nothing is followed.
    if (child->active_ && !child->destroyed_ && child->followed_) Activate(child, active);
  }
}

void Runtime::ActivationChanged(GameObject* root) {
  Scene* s = root->scene();
  if (!s || s->building_) return;
  Activate(root);
}

void Runtime::ComponentEnabledChanged(Component* c) {
  Scene* s = c->gameObject()->scene();
  if (s && !s->building_) UpdateLiveness(c);
}

void Runtime::RunStarts() {
  // Repeats until the queue stays empty, so a component made by one Start gets its own Start in
  // the same call.
  while (!startQueue_.empty()) {
    auto batch = std::move(startQueue_);
    startQueue_.clear();
    std::stable_sort(batch.begin(), batch.end(), [](Component* a, Component* b) {
      return a->startOrder != b->startOrder ? a->startOrder < b->startOrder : a->seq_ < b->seq_;
    });
    // ReleaseComponent clears startQueue_ but cannot reach this moved batch, so handles guard
    // against a component destroyed by an earlier Start.
    std::vector<Handle<Component>> handles(batch.begin(), batch.end());
    for (auto& h : handles) {
      Component* c = h.get();
      if (!c) continue;
      // Cleared even when Start is skipped, or a later enable would not queue it again.
      c->startQueued_ = false;
      if (c->started_ || !c->live_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

template <class F>
void Runtime::ForEachLive(F&& f) {
  // Components added by a callback are not called in this walk, and an index stays good when the
  // vector grows.
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->live_ && c->started_) f(c);
  }
}

template <class F>
void Runtime::ForEachInPhase(Component::FramePhase p, F&& f) {
  // Components added meanwhile wait for the next frame; those released meanwhile leave a null.
  const auto& list = phaseLists_[p];
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && c->live_ && c->started_) f(c);
  }
}

// Drops released slots once in a while so the walks stay short.
void Runtime::CompactLists() {
  auto compact = [](std::vector<Component*>& list, size_t& holes, auto&& reindex) {
    // Waits for more than 32 holes that also make up over half the list: 33 of 60 compacts, 40 of
    // 100 does not.
    if (holes <= 32 || holes * 2 <= list.size()) return;
    std::erase(list, nullptr);
    holes = 0;
    // The stored slots must follow the move, or ReleaseComponent would not find the component and
    // would leave its pointer in the list.
    for (size_t i = 0; i < list.size(); ++i) reindex(list[i], i);
  };
  compact(components_, holes_, [](Component* c, size_t i) { c->regIndex_ = i; });
  for (int p = 0; p < 3; ++p)
    compact(phaseLists_[p], phaseHoles_[p], [p](Component* c, size_t i) { c->phaseIndex_[p] = i; });
}

// --- delayed calls -----------------------------------------------------------------------------

uint64_t Runtime::CallLater(Component* owner, float seconds, std::function<void()> fn) {
  uint64_t id = ++nextCallId_;
  // RunDelayed drops a call whose owner is gone, so one made without an owner is not run.
  delayed_.push_back({id, time_.time + seconds, Handle<Component>(owner), std::move(fn)});
  return id;
}

void Runtime::CancelCall(uint64_t id) {
  std::erase_if(delayed_, [id](const Delayed& d) { return d.id == id; });
}

void Runtime::CancelCallsOf(const Component* owner) {
  std::erase_if(delayed_, [owner](const Delayed& d) { return d.owner.get() == owner || !d.owner; });
}

void Runtime::RunDelayed() {
  // Due calls leave the list before any of them runs, because they may add to delayed_ or cancel
  // in it. One added with no delay waits for the next RunDelayed.
  std::vector<Delayed> due;
  std::erase_if(delayed_, [&](Delayed& d) {
    if (d.at <= time_.time + 1e-6) {
      due.push_back(std::move(d));
      return true;
    }
    return false;
  });
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.at < b.at; });
  for (auto& d : due)
    if (d.owner) d.fn();
}

// --- frames --------------------------------------------------------------------------------------

void Runtime::Frame(float dt) {
  if (dt < 0) dt = 0;
  if (dt > kMaxDeltaTime) dt = static_cast<float>(kMaxDeltaTime);
  time_.deltaTime = dt;
  time_.time += dt;
  time_.frameCount++;
  inFrame_ = true;
  awake_ = false;

  RunStarts();
  fixedAccumulator_ += dt;
  // With a fixed step of 0.02 and 0.05 saved up, two steps run and 0.01 carries over; the 1e-9
  // keeps rounding from losing a step.
  while (fixedAccumulator_ + 1e-9 >= TimeInfo::fixedDeltaTime) {
    fixedAccumulator_ -= TimeInfo::fixedDeltaTime;
    time_.fixedTime += TimeInfo::fixedDeltaTime;
    time_.fixedStepCount++;
    ForEachInPhase(Component::kFixedUpdatePhase, [](Component* c) { c->FixedUpdate(); });
    scheduler_.Resume(WaitKind::FixedStep);
  }
  // Components made during the fixed steps get Start before the updates, which pass over anything
  // not started.
  RunStarts();
  ForEachInPhase(Component::kUpdatePhase, [](Component* c) { c->Update(); });
  scheduler_.Resume(WaitKind::NextFrame);
  RunDelayed();
  ForEachInPhase(Component::kLateUpdatePhase, [](Component* c) { c->LateUpdate(); });
  StepPendingLoad();
  if (!deferredLoad_.empty()) {
    std::string next = std::move(deferredLoad_);
    deferredLoad_.clear();
    // LoadScene would only defer again while inFrame_ is set; the component walks of the update
    // phases are over at this point.
    inFrame_ = false;
    LoadScene(next);
    inFrame_ = true;
  }
  RunDeferredDestroys();
  for (auto& hook : frameHooks) hook();
  scheduler_.Resume(WaitKind::EndOfFrame);
  inFrame_ = false;
  CompactLists();
}

double Runtime::RestTime(double limit) const {
  // Work that the next frame would take up at once leaves no time to rest. Otherwise the nearest
  // due time wins: limit 0.5, a call due in 0.2 and a destroy in 0.3 give 0.2.
  if (awake_ || !startQueue_.empty() || pending_ || !deferredLoad_.empty() || !componentDestroyQueue_.empty()) return 0;
  double rest = scheduler_.NextDue(limit);
  for (auto& d : delayed_) rest = std::min(rest, d.at - time_.time);
  for (auto& d : destroyQueue_) rest = std::min(rest, d.first - time_.time);
  return std::clamp(rest, 0.0, limit);
}

void Runtime::RunFrames(int n, float dt) {
  for (int i = 0; i < n; ++i) Frame(dt);
}

void Runtime::RunSeconds(double seconds, float dt) {
  // Rounded, not cut: 1 second at a float dt of 1/60 divides to just under 60, which still has to
  // give 60 frames.
  long long frames = static_cast<long long>(std::llround(seconds / dt));
  for (long long i = 0; i < frames; ++i) Frame(dt);
}

// --- application events --------------------------------------------------------------------------

void Runtime::SendPause(bool paused) {
  ForEachLive([paused](Component* c) { c->OnApplicationPause(paused); });
}
void Runtime::SendFocus(bool focused) {
  ForEachLive([focused](Component* c) { c->OnApplicationFocus(focused); });
}
void Runtime::SendQuit() {
  ForEachLive([](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace cw
