#pragma once
// A bare runner body for animation tests: the bone tree the runner clips expect, no meshes.
#include "engine/animation/Avatar.h"
#include "engine/scene/Scene.h"
#include "game/core/RunnerBone.h"

namespace romp::test {

struct CharacterFixture {
  SceneObject* root = nullptr;
  Avatar avatar;

  // Builds Runner -> Body -> {Head -> Eyes, arms with forearms, legs} under parent and binds the avatar.
  void Build(Scene& scene, SceneObject* parent = nullptr) {
    root = &scene.CreateObject("Runner", parent);
    SceneObject& body = Bone(scene, "Body", *root, Vec3(0.0f, 0.9f, 0.0f));
    SceneObject& head = Bone(scene, "Head", body, Vec3(0.0f, 0.6f, 0.0f));
    Bone(scene, "Eyes", head, Vec3(0.0f, 0.1f, 0.3f));
    SceneObject& leftArm = Bone(scene, "LeftArm", body, Vec3(-0.45f, 0.25f, 0.0f));
    Bone(scene, "LeftForeArm", leftArm, Vec3(0.0f, -0.3f, 0.0f));
    SceneObject& rightArm = Bone(scene, "RightArm", body, Vec3(0.45f, 0.25f, 0.0f));
    Bone(scene, "RightForeArm", rightArm, Vec3(0.0f, -0.3f, 0.0f));
    Bone(scene, "LeftLeg", body, Vec3(-0.2f, -0.5f, 0.0f));
    Bone(scene, "RightLeg", body, Vec3(0.2f, -0.5f, 0.0f));
    avatar.BindByName(root->GetTransform(), RunnerBoneNames());
  }

  Transform& Get(RunnerBone bone) const { return *avatar.Get(bone); }

 private:
  static SceneObject& Bone(Scene& scene, const char* name, SceneObject& parent, Vec3 position) {
    SceneObject& o = scene.CreateObject(name, &parent);
    o.GetTransform().localPosition = position;
    return o;
  }
};

}  // namespace romp::test
