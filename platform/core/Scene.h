#pragma once
// A scene: the root objects of one screen of the game, with lookups by name and by type.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace cw {

class Scene {
 public:
  Scene(Runtime* rt, std::string name, int buildIndex);
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Runtime& runtime() const { return *rt_; }
  // True while the scene's builder runs: life-cycle calls wait until the whole scene exists.
  bool building() const { return building_; }

  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr, bool active = true);
  size_t RootCount() const { return roots_.size(); }
  GameObject* Root(size_t i) const { return roots_[i].get(); }

  // By name or slash path from a root ("Canvas/NewGamePanel/CompanyNameInput"). Active objects only
  // unless includeInactive; a path is resolved through inactive parents either way.
  GameObject* Find(const std::string& nameOrPath, bool includeInactive = false) const;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& r : roots_)
      if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& r : roots_) r->GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }

 private:
  friend class GameObject;
  friend class Runtime;
  void AdoptRoot(std::unique_ptr<GameObject> o);
  std::unique_ptr<GameObject> ReleaseRoot(GameObject* o);

  Runtime* rt_;
  std::string name_;
  int buildIndex_;
  bool building_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// Builds a scene's objects. A builder adds steps; a synchronous load runs them all at once, an
// asynchronous load runs one per frame and reports its progress.
class SceneBuilder {
 public:
  explicit SceneBuilder(Scene& s) : scene(s) {}
  Scene& scene;
  void Step(std::function<void(Scene&)> fn) { steps.push_back(std::move(fn)); }
  std::vector<std::function<void(Scene&)>> steps;
};

using SceneBuildFn = std::function<void(SceneBuilder&)>;

// An object subtree that can be instantiated many times (list rows, floating texts, models).
using ObjectTemplate = std::function<GameObject*(Scene&, GameObject* parent)>;

}  // namespace cw
