/*
 * Owns a scene's objects in a map keyed by address, apart from the list of roots where searches
 * and teardown begin. Creation, moves between scenes and destruction have to keep the two in step.
 * Teardown destroys the objects through the manager and then frees the systems, newest first.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"

namespace romp {

Scene::Scene(SceneManager& manager, std::string name) : manager_(manager), name_(std::move(name)) {}

Scene::~Scene() {
  DestroyAllObjects();
  // Systems go after the objects: bodies leave the physics world before it is freed.
  systems_.clear();
  while (!systemOrder_.empty()) systemOrder_.pop_back();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* o = owned.get();
  owned_.emplace(o, std::move(owned));
  roots_.push_back(o);
  if (parent) o->GetTransform().SetParent(&parent->GetTransform(), false);
  return *o;
}

SceneObject* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (SceneObject* r : roots_) {
    if (r->name != head) continue;
    if (slash == std::string_view::npos) return r;
    // Names need not be unique: when the rest of the path is not found below this root, later
    // roots of the same name are tried.
    if (SceneObject* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::AddRoot(SceneObject* o) {
  if (std::find(roots_.begin(), roots_.end(), o) == roots_.end()) roots_.push_back(o);
}

void Scene::RemoveRoot(SceneObject* o) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
}

std::unique_ptr<SceneObject> Scene::TakeOwnership(SceneObject* o) {
  auto it = owned_.find(o);
  if (it == owned_.end()) return nullptr;
  std::unique_ptr<SceneObject> out = std::move(it->second);
  owned_.erase(it);
  RemoveRoot(o);
  return out;
}

void Scene::GiveOwnership(std::unique_ptr<SceneObject> o) {
  SceneObject* raw = o.get();
  owned_.emplace(raw, std::move(o));
}

void Scene::MoveSubtreeTo(SceneObject& root, Scene& to) {
  std::vector<SceneObject*> subtree;
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    for (Transform* c : o->GetTransform().Children()) stack.push_back(&c->Owner());
  }
  for (SceneObject* o : subtree) {
    // TakeOwnership also drops the object from this scene's roots, and nothing here adds it to the
    // other's; that is left to the caller.
    to.GiveOwnership(TakeOwnership(o));
    o->scene_ = &to;
  }
  // A second pass, so that OnSceneChanged finds the whole subtree already in its new scene.
  for (SceneObject* o : subtree) {
    for (auto& c : o->components_) c->OnSceneChanged(*this);
  }
}

// DestroyNow takes the root off roots_, which is what brings the loop to its end.
void Scene::DestroyAllObjects() {
  while (!roots_.empty()) manager_.DestroyNow(*roots_.back());
  owned_.clear();
}

}  // namespace romp
