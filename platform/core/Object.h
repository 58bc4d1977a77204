#pragma once
// Scene objects and components.
//
// A component is a class named after its feature:
//
//   class TimeController : public cw::Component {
//     CW_COMPONENT(TimeController)
//    public:
//     cw::Handle<cw::ui::Text> DateText;          // references to scene objects
//     void TimeScaleButton(int speed);             // operations
//     static void RegisterOps(cw::OpRegistrar<TimeController>& r) {
//       r.Add("TimeScaleButton", &TimeController::TimeScaleButton);
//     }
//     static void RegisterFields(cw::FieldRegistrar<TimeController>& r) {  // see Fields.h
//       r.Add("DateText", &TimeController::DateText);
//     }
//     void Start() override;                       // life-cycle steps it needs
//   };
//
// Life-cycle: Awake (when the object is first active; in a scene being built, after the whole scene
// exists), OnEnable, Start (before the first frame the component is active in), FixedUpdate (0.02 s
// steps), Update, LateUpdate, OnDisable, OnDestroy, and the application events.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace cw {

class GameObject;
class Scene;
class Runtime;
template <class C>
class OpRegistrar;
struct FieldTable;
template <class T>
const FieldTable* FieldTableOf();

#define CW_COMPONENT(Type)                                         \
 public:                                                           \
  static constexpr const char* kTypeName = #Type;                  \
  const char* TypeName() const override { return kTypeName; }      \
                                                                   \
 private:

class Component : public Trackable {
 public:
  Component() = default;
  ~Component() override;

  virtual const char* TypeName() const = 0;

  GameObject* gameObject() const { return object_; }
  Scene& scene() const;
  Runtime& runtime() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Among the components whose Start is due in the same frame, lower values start first;
  // equal values start in creation order.
  int startOrder = 0;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The runtime calls these only on components whose class overrides them (the frame loop never
  // visits the others).
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  enum FramePhase : uint8_t { kFixedUpdatePhase = 0, kUpdatePhase = 1, kLateUpdatePhase = 2 };
  // Which per-frame methods a component class overrides, found when it is compiled: a method that
  // only Component declares has type `void (Component::*)()`. One out of reach counts as overridden.
  template <class T>
  static constexpr uint8_t PhasesOf() {
    constexpr bool fixed = !requires { requires kBaseMethod<decltype(&T::FixedUpdate)>; };
    constexpr bool update = !requires { requires kBaseMethod<decltype(&T::Update)>; };
    constexpr bool late = !requires { requires kBaseMethod<decltype(&T::LateUpdate)>; };
    return static_cast<uint8_t>((fixed ? 1u << kFixedUpdatePhase : 0u) | (update ? 1u << kUpdatePhase : 0u) |
                                (late ? 1u << kLateUpdatePhase : 0u));
  }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // A class that overrides none of the life-cycle methods above (a transform, a mesh, a collider)
  // does nothing when it goes live or stops being live: switching its object on or off need not
  // visit it, so the walks skip the parts of the scene made only of such components. One that
  // starts a routine is followed from then on (its routines stop with its object).
  template <class T>
  static constexpr bool QuietOf() {
    constexpr bool quiet = requires {
      requires kBaseMethod<decltype(&T::Awake)>;
      requires kBaseMethod<decltype(&T::OnEnable)>;
      requires kBaseMethod<decltype(&T::Start)>;
      requires kBaseMethod<decltype(&T::OnDisable)>;
      requires kBaseMethod<decltype(&T::OnDestroy)>;
      requires kBaseMethod<decltype(&T::OnApplicationQuit)>;
      requires std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>;
      requires std::is_same_v<decltype(&T::OnApplicationFocus), void (Component::*)(bool)>;
    };
    return quiet && PhasesOf<T>() == 0;
  }

  // Routines and delayed calls belong to this component.
  RoutineHandle StartCoroutine(Routine r);
  void StopCoroutine(RoutineHandle& h);
  void StopAllCoroutines();
  uint64_t CallLater(float seconds, std::function<void()> fn);
  void CancelCall(uint64_t id);
  void CancelAllCalls();

  bool started() const { return started_; }
  uint64_t sequence() const { return seq_; }
  // The fields its class declares in RegisterFields (platform/core/Fields.h), or nullptr.
  const FieldTable* fieldTable() const { return fields_; }

 private:
  friend class GameObject;
  friend class Runtime;
  friend class RoutineScheduler;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool ranRoutines_ = false;  // a routine was started for it: switching it off has routines to stop
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable not since (never set on a quiet one)
  bool destroyed_ = false;
  bool quiet_ = false;  // QuietOf its class, and no routine started for it yet
  uint64_t seq_ = 0;
  const FieldTable* fields_ = nullptr;
  size_t regIndex_ = 0;
  size_t typeIndex_ = 0;  // its place among the runtime's components of its class
  // The per-frame methods the class overrides (bits of FramePhase), and the component's place in
  // each of the runtime's per-phase lists.
  uint8_t phases_ = 0;
  size_t phaseIndex_[3] = {0, 0, 0};
  template <class M>
  static constexpr bool kBaseMethod = std::is_same_v<M, void (Component::*)()>;
};

class GameObject : public Trackable {
 public:
  std::string name;

  GameObject(Scene* scene, std::string n);
  ~GameObject() override;

  Scene* scene() const { return scene_; }
  Runtime& runtime() const;

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool on);
  bool destroyed() const { return destroyed_; }

  GameObject* parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  GameObject* Child(size_t i) const { return children_[i].get(); }
  std::vector<GameObject*> Children() const;
  // Moves this object under another (nullptr: to the scene root). Keeps its components.
  void SetParent(GameObject* p);
  int SiblingIndex() const;
  void SetSiblingIndex(int i);
  // A child by name, or a descendant by slash path ("Panel/Title"); inactive ones included.
  GameObject* FindChild(const std::string& path) const;
  std::string Path() const;

  template <class T, class... A>
  T* AddComponent(A&&... args);
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (destroyed_ || (!includeInactive && !activeInHierarchy())) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Runtime;
  Component* AttachComponent(std::unique_ptr<Component> c, uint8_t phases, bool quiet);
  // Adds `n` to the followed-component count of this object and of every object above it.
  void AddFollowed(int64_t n);
  void PropagateActive();
  void SetSceneRecursive(Scene* s);
  std::unique_ptr<GameObject> DetachFromParent();

  Scene* scene_;
  GameObject* parent_ = nullptr;
  bool active_ = true;
  bool destroyed_ = false;
  // The components here and below that are not quiet (Component::QuietOf), destroyed ones until
  // they are freed: an activity walk skips a subtree where this is 0.
  uint32_t followed_ = 0;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Registers the component type's operations once, the first time one is added to an object.
void EnsureOpsRegistered(const char* typeName, void (*registerFn)());

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  if constexpr (requires(OpRegistrar<T>& r) { T::RegisterOps(r); }) {
    EnsureOpsRegistered(T::kTypeName, [] {
      OpRegistrar<T> r;
      T::RegisterOps(r);
    });
  }
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  c->fields_ = FieldTableOf<T>();
  return static_cast<T*>(AttachComponent(std::move(c), Component::PhasesOf<T>(), Component::QuietOf<T>()));
}

}  // namespace cw

#include "platform/core/Fields.h"  // NOLINT: after Component, which it needs whole
