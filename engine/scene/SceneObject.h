#pragma once
// A node of a scene: name, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace romp {

class Scene;
class Behaviour;

class SceneObject : public Object {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  std::string name;

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene& GetScene() const { return *scene_; }

  // Layer 0..31; changing it tells the engine components at once.
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Keeps the behaviours of this object and of everything under it running while the game is paused
  // (SceneManager::SetPaused): a pause menu and its pages.
  void SetRunsWhilePaused(bool runs) { runsWhilePaused_ = runs; }
  // Marked so itself, or under an object that is.
  bool RunsWhilePaused() const;

  // Adds a component and, outside a scene build, creates it at once when the object is active.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) out.push_back(t);
    }
    return out;
  }
  // Depth first, parents before children, in sibling order; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children()) {
      if (T* t = child->Owner().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent()) {
      if (T* c = t->Owner().GetComponent<T>()) return c;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Convenience: a descendant by '/'-separated name path.
  SceneObject* Find(std::string_view path) const;

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.Children()) child->Owner().CollectInChildren(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component);
  int RootIndex() const;
  void SetRootIndex(int index);
  void BeforeReparent(Transform* newParent);
  void AfterReparent();
  void HierarchyActiveMaybeChanged(bool wasActive);
  void PropagateActive(bool active);

  Scene* scene_;
  Transform transform_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool runsWhilePaused_ = false;
  bool destroyQueued_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

inline Transform& Component::GetTransform() const {
  return owner_->GetTransform();
}

}  // namespace romp
