#pragma once
// An object template (prefab): a recipe that builds an object under a parent. Copying the template
// runs the recipe; the new object's behaviours are created when the recipe returns.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Types.h"
#include "engine/scene/SceneManager.h"

namespace romp {

class Template {
 public:
  using Recipe = std::function<void(SceneObject& root)>;

  Template() = default;
  Template(std::string name, Recipe recipe, Vec3 position = Vec3(0.0f), Quat rotation = kIdentityQuat)
      : name_(std::move(name)), recipe_(std::move(recipe)), position_(position), rotation_(rotation) {}

  bool Valid() const { return static_cast<bool>(recipe_); }
  const std::string& Name() const { return name_; }
  Vec3 DefaultPosition() const { return position_; }
  Quat DefaultRotation() const { return rotation_; }

  // A copy at the template's default local position and rotation under parent (or in the scene root).
  SceneObject& Instantiate(Scene& scene, SceneObject* parent = nullptr) const {
    return Instantiate(scene, parent, position_, rotation_, false);
  }
  // A copy at the given world position and rotation.
  SceneObject& Instantiate(Scene& scene, const Vec3& worldPosition, const Quat& worldRotation,
                           SceneObject* parent = nullptr) const {
    return Instantiate(scene, parent, worldPosition, worldRotation, true);
  }

 private:
  SceneObject& Instantiate(Scene& scene, SceneObject* parent, const Vec3& pos, const Quat& rot,
                           bool world) const {
    return scene.Manager().Build([&]() -> SceneObject& {
      SceneObject& root = scene.CreateObject(name_, parent);
      if (world) {
        root.GetTransform().SetPositionAndRotation(pos, rot);
      } else {
        root.GetTransform().localPosition = pos;
        root.GetTransform().localRotation = rot;
      }
      if (recipe_) recipe_(root);
      return root;
    });
  }

  std::string name_;
  Recipe recipe_;
  Vec3 position_{0.0f};
  Quat rotation_ = kIdentityQuat;
};

}  // namespace romp
