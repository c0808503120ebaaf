#pragma once
// A node of a scene: name, layer, active flag, transform and components.
#include <cstdint>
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

  // Lookups by type keep what they found per object (until its components change), so a hot path
  // asking every frame pays for the casts once.
  template <class T>
  T* GetComponent() const {
    for (void* p : Found<T>()) {
      if (T* t = static_cast<T*>(p); t->IsAlive()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&out](T& t) { out.push_back(&t); });
    return out;
  }
  // Calls f(T&) for each live component of type T in component order, without a list to hold them.
  // f may add components (it sees the list as it is then).
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    for (size_t i = 0;; ++i) {
      const std::vector<void*>& found = Found<T>();  // again each time: f may have changed the lookups
      if (i >= found.size()) return;
      if (T* t = static_cast<T*>(found[i]); t->IsAlive()) f(*t);
    }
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
  // Whether any component is a behaviour: the physics reports pass by objects with none.
  bool HasBehaviour() const { return hasBehaviour_; }

  // A count that moves whenever any object anywhere is switched on or off, gains or loses a component,
  // is reparented, reordered among its siblings or destroyed, or a behaviour is enabled or disabled:
  // what the UI's pointer tests depend on besides the layout they see when drawing.
  static uint64_t HierarchyRevision();
  static void BumpHierarchyRevision();

  // Convenience: a descendant by '/'-separated name path.
  SceneObject* Find(std::string_view path) const;

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class ContactTracker;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    ForEachComponent<T>([&out](T& t) { out.push_back(&t); });
    for (Transform* child : transform_.Children()) child->Owner().CollectInChildren(out, includeInactive);
  }

  // One id per type, for the lookup cache: the address of a variable each type has its own of.
  template <class T>
  static const void* TypeId() {
    static const char id = 0;
    return &id;
  }
  struct Lookup {
    const void* type;
    std::vector<void*> found;  // the components that are a T, as T*, in component order
  };
  template <class T>
  const std::vector<void*>& Found() const {
    const void* type = TypeId<std::remove_cv_t<T>>();
    for (const Lookup& l : lookups_) {
      if (l.type == type) return l.found;
    }
    std::vector<void*> found;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(const_cast<std::remove_cv_t<T>*>(t));
    }
    lookups_.push_back(Lookup{type, std::move(found)});
    return lookups_.back().found;
  }
  // Called whenever components_ changes.
  void ComponentsChanged();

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
  // ActiveInHierarchy as of a hierarchy revision: every switch and every move of an object bumps the
  // revision after the change, so a kept answer is never read across one.
  mutable bool activeInHierarchy_ = false;
  mutable uint64_t activeRevision_ = ~uint64_t(0);
  bool runsWhilePaused_ = false;
  bool destroyQueued_ = false;
  bool hasBehaviour_ = false;
  // The physics reports that every behaviour here has shown it leaves empty; forgotten when a component
  // comes or goes.
  uint8_t reportSkips_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;
};

inline Transform& Component::GetTransform() const {
  return owner_->GetTransform();
}

}  // namespace romp
