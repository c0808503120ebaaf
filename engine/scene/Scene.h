#pragma once
// A tree of scene objects and the per-scene systems that serve them.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSystem.h"

namespace romp {

class SceneManager;

class Scene {
 public:
  Scene(SceneManager& manager, std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& Name() const { return name_; }
  SceneManager& Manager() const { return manager_; }

  // A new object, active, at the parent's origin (or the world origin).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  const std::vector<SceneObject*>& RootObjects() const { return roots_; }
  size_t ObjectCount() const { return owned_.size(); }
  // A root object by name, then a '/'-separated path below it.
  SceneObject* Find(std::string_view path) const;

  template <class T>
  T& System() {
    if (T* found = FindSystem<T>()) return *found;
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    systems_.push_back(SystemEntry{SystemTypeId<T>(), owned.get()});
    systemOrder_.push_back(std::move(owned));
    return ref;
  }
  // Asked for many times a frame (the physics queries, the renderers): a scan of the few systems by a
  // per-type id, with no hashing of type names.
  template <class T>
  T* FindSystem() const {
    const void* type = SystemTypeId<T>();
    for (const SystemEntry& e : systems_) {
      if (e.type == type) return static_cast<T*>(e.system);
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<SceneSystem>>& Systems() const { return systemOrder_; }

  // Every component of type T in the scene, depth first.
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (SceneObject* r : roots_) {
      for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* FindFirst(bool includeInactive = false) const {
    for (SceneObject* r : roots_) {
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

 private:
  friend class SceneObject;
  friend class SceneManager;
  friend class Transform;

  void AddRoot(SceneObject* o);
  void RemoveRoot(SceneObject* o);
  std::unique_ptr<SceneObject> TakeOwnership(SceneObject* o);
  void GiveOwnership(std::unique_ptr<SceneObject> o);
  // Moves root and everything below it into another scene and tells their components.
  void MoveSubtreeTo(SceneObject& root, Scene& to);
  void DestroyAllObjects();

  SceneManager& manager_;
  std::string name_;
  std::unordered_map<SceneObject*, std::unique_ptr<SceneObject>> owned_;
  std::vector<SceneObject*> roots_;
  struct SystemEntry {
    const void* type;
    SceneSystem* system;
  };
  template <class T>
  static const void* SystemTypeId() {
    static const char id = 0;
    return &id;
  }
  std::vector<SystemEntry> systems_;
  std::vector<std::unique_ptr<SceneSystem>> systemOrder_;
};

}  // namespace romp
