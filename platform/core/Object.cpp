/*
 * Keeps the tree of scene objects and the state of their components, and tells the runtime when a
 * switch or a move changes what is active. An object is owned by its parent's child list or,
 * without a parent, by the scene's root list, and moves between them as a unique_ptr. Each object
 * also counts the followed components in its subtree, so attaching and moving must correct the
 * count on all objects above.
 */
#include "platform/core/Object.h"

#include <algorithm>
#include <set>

#include "platform/core/Runtime.h"

namespace cw {

// --- Component ---------------------------------------------------------------------------------

Component::~Component() = default;

// Both go through object_, which is null until the component is attached, so a constructor must
// not call them.
Scene& Component::scene() const { return *object_->scene(); }
Runtime& Component::runtime() const { return object_->runtime(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (object_) runtime().ComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return !destroyed_ && enabled_ && object_ && object_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine r) {
  if (destroyed_ || !object_ || !object_->activeInHierarchy()) {
    Log::Warning(std::string("Routine not started: the object of ") + TypeName() + " is inactive");
    return {};
  }
  // Once it has a routine, a quiet component must be counted as followed, or an activity walk
  // could skip its object and leave the routine running.
  if (quiet_) runtime().Follow(this);
  return runtime().scheduler().Start(this, std::move(r));
}

void Component::StopCoroutine(RoutineHandle& h) { h.Stop(); }
void Component::StopAllCoroutines() { runtime().scheduler().StopOwnedBy(this); }
uint64_t Component::CallLater(float seconds, std::function<void()> fn) {
  return runtime().CallLater(this, seconds, std::move(fn));
}
void Component::CancelCall(uint64_t id) { runtime().CancelCall(id); }
void Component::CancelAllCalls() { runtime().CancelCallsOf(this); }

// --- GameObject --------------------------------------------------------------------------------

GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene) {}
GameObject::~GameObject() = default;

Runtime& GameObject::runtime() const { return scene_->runtime(); }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_ || o->destroyed_) return false;
  return true;
}

void GameObject::SetActive(bool on) {
  if (active_ == on || destroyed_) return;
  active_ = on;
  runtime().ActivationChanged(this);
}

// A copy of the list, so the caller may move children while going through it; destroyed ones not
// yet freed are included.
std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> out;
  out.reserve(children_.size());
  for (auto& c : children_) out.push_back(c.get());
  return out;
}

void GameObject::AddFollowed(int64_t n) {
  for (GameObject* o = this; o; o = o->parent_) o->followed_ = static_cast<uint32_t>(o->followed_ + n);
}

// Hands ownership to the caller, who must store the object again or it is freed with its whole
// subtree. The count comes off the old ancestors while parent_ still leads to them.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  if (parent_) {
    if (followed_) parent_->AddFollowed(-static_cast<int64_t>(followed_));
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
    if (it == v.end()) return nullptr;
    auto self = std::move(*it);
    v.erase(it);
    parent_ = nullptr;
    return self;
  }
  return scene_->ReleaseRoot(this);
}

void GameObject::SetParent(GameObject* p) {
  if (p == parent_ || p == this) return;
  for (GameObject* a = p; a; a = a->parent_)
    if (a == this) return;  // no cycles
  // Activity depends on the parent chain, so it is read before the move and compared after: an
  // active object put under an inactive one goes from true to false, and the runtime is told.
  bool wasActive = activeInHierarchy();
  auto self = DetachFromParent();
  if (!self) return;
  if (p) {
    parent_ = p;
    // Every object holds its own scene pointer, so the whole subtree has to be switched.
    if (p->scene_ != scene_) SetSceneRecursive(p->scene_);
    p->children_.push_back(std::move(self));
    if (followed_) p->AddFollowed(followed_);
  } else {
    scene_->AdoptRoot(std::move(self));
  }
  if (wasActive != activeInHierarchy()) runtime().ActivationChanged(this);
}

void GameObject::PropagateActive() { runtime().ActivationChanged(this); }

int GameObject::SiblingIndex() const {
  if (!parent_) {
    for (size_t i = 0; i < scene_->RootCount(); ++i)
      if (scene_->Root(i) == this) return static_cast<int>(i);
    return 0;
  }
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto& v = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(v.begin(), v.end(), [this](auto& p) { return p.get() == this; });
  if (it == v.end()) return;
  auto self = std::move(*it);
  v.erase(it);
  // The object is already out of the list, so the index counts places among its siblings: for A,
  // B, C, moving A to 2 gives B, C, A, and any larger index does the same.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, std::move(self));
}

// Takes one path part per level: "Panel/Title" finds "Panel" here, then "Title" in it. The first
// live child with the name is followed with no way back, so a second "Panel" is never searched.
GameObject* GameObject::FindChild(const std::string& path) const {
  const GameObject* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (auto& c : cur->children_)
      if (!c->destroyed_ && c->name == part) {
        next = c.get();
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

std::string GameObject::Path() const {
  std::string p = name;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
  return p;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c, uint8_t phases, bool quiet) {
  Component* raw = c.get();
  raw->object_ = this;
  raw->phases_ = phases;
  // A component that resolves fields when it awakes is followed as well.
  raw->quiet_ = quiet && !(raw->fields_ && raw->fields_->anyFound);
  components_.push_back(std::move(c));
  if (!raw->quiet_) AddFollowed(1);
  // Comes last, so the runtime sees the component with its object, phases and quiet flag set and
  // already in the list.
  runtime().OnComponentAttached(raw);
  return raw;
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->SetSceneRecursive(s);
}

void EnsureOpsRegistered(const char* typeName, void (*registerFn)()) {
  static std::set<std::string> done;
  // The name is the key, so two types with the same kTypeName would get only the first one's
  // registration.
  if (done.insert(typeName).second) registerFn();
}

}  // namespace cw
