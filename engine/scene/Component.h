#pragma once
// A part attached to a scene object. Engine components (bodies, colliders, renderers) override the
// attach and state hooks; game code derives from Behaviour instead.
#include "engine/scene/Object.h"

namespace romp {

class SceneObject;
class Transform;
class Scene;
class Behaviour;

class Component : public Object {
 public:
  ~Component() override = default;

  SceneObject& Owner() const { return *owner_; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  // This component as a Behaviour, or null: for hot paths that would otherwise dynamic_cast.
  Behaviour* AsBehaviour() const { return behaviour_; }

 protected:
  // Called once, right after the component is attached to its object.
  virtual void OnAttach() {}
  // The object became active or inactive in the hierarchy.
  virtual void OnActiveChanged(bool /*activeInHierarchy*/) {}
  // The object's layer changed.
  virtual void OnLayerChanged() {}
  // The object moved to another scene (objects that survive loads move to the persistent scene).
  virtual void OnSceneChanged(Scene& /*from*/) {}
  // Called once before the component is freed (its object destroyed, or the component removed).
  virtual void OnRemove() {}

 private:
  friend class SceneObject;
  friend class Scene;
  friend class SceneManager;
  friend class Behaviour;
  SceneObject* owner_ = nullptr;
  Behaviour* behaviour_ = nullptr;
};

}  // namespace romp
