/*
 * Owns the root objects of a scene and finds objects under them by name or slash path. A new
 * object goes to its parent or to the root list, and whole trees pass between scenes by moving
 * their ownership. Searches take the roots in list order, and the first match wins.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace cw {

Scene::Scene(Runtime* rt, std::string name, int buildIndex) : rt_(rt), name_(std::move(name)), buildIndex_(buildIndex) {}
Scene::~Scene() = default;

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent, bool active) {
  auto obj = std::make_unique<GameObject>(this, name);
  obj->active_ = active;
  GameObject* raw = obj.get();
  // A child takes its parent's scene, which may differ from the one this was called on.
  if (parent) {
    raw->scene_ = parent->scene_;
    raw->parent_ = parent;
    parent->children_.push_back(std::move(obj));
  } else {
    roots_.push_back(std::move(obj));
  }
  return raw;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> o) {
  if (o->scene_ != this) o->SetSceneRecursive(this);
  o->parent_ = nullptr;
  roots_.push_back(std::move(o));
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* o) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [o](auto& p) { return p.get() == o; });
  if (it == roots_.end()) return nullptr;
  // Moved out before the slot is erased: erasing first would destroy the object.
  auto self = std::move(*it);
  roots_.erase(it);
  return self;
}

// Parent before children. An inactive object hides its whole subtree unless includeInactive is
// set.
static GameObject* FindByName(GameObject* o, const std::string& name, bool includeInactive) {
  if (o->destroyed() || (!includeInactive && !o->activeSelf())) return nullptr;
  if (o->name == name) return o;
  for (size_t i = 0; i < o->ChildCount(); ++i)
    if (auto* f = FindByName(o->Child(i), name, includeInactive)) return f;
  return nullptr;
}

GameObject* Scene::Find(const std::string& nameOrPath, bool includeInactive) const {
  if (nameOrPath.empty()) return nullptr;
  auto slash = nameOrPath.find('/');
  if (slash != std::string::npos) {
    std::string rootName = nameOrPath.substr(0, slash);
    // Roots may share a name, so a path that fails under one is tried under the next.
    for (auto& r : roots_) {
      if (r->destroyed() || r->name != rootName) continue;
      if (auto* f = r->FindChild(nameOrPath.substr(slash + 1)))
        if (includeInactive || f->activeInHierarchy()) return f;
    }
    return nullptr;
  }
  for (auto& r : roots_)
    if (auto* f = FindByName(r.get(), nameOrPath, includeInactive)) return f;
  return nullptr;
}

}  // namespace cw
