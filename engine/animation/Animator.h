#pragma once
// Runs an animator controller on a character: named parameters drive transitions between states, and
// each frame the current state's bone clips pose the avatar's bones (and its property clip, if any,
// animates the object). Switched off, it leaves the bones alone, so a ragdoll can drive them.
//
//   auto& animator = character.AddComponent<Animator>(RunnerAnimatorController());
//   animator.SetAvatar(skin.avatar);
//   animator.SetFloat("Move", 0.7f);
//   animator.SetTrigger("Slide");
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationBehaviour.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Pose.h"
#include "engine/animation/PropertyClipPlayback.h"

namespace romp {

class Avatar;

class Animator : public AnimationBehaviour {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  // The controller to run; setting it starts over in its default state with default parameters.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller_.get(); }

  // The bones to pose, kept alive by the animator as long as it uses them; null poses nothing. The next
  // step poses the new bones; the old ones stay as they are.
  void SetAvatar(std::shared_ptr<const Avatar> avatar);
  // The same for an avatar the caller keeps alive for as long as this animator may pose it.
  void SetAvatar(const Avatar* avatar);
  void SetAvatar(std::nullptr_t) { SetAvatar(std::shared_ptr<const Avatar>()); }
  const Avatar* GetAvatar() const { return avatar_.get(); }

  // Parameters by name. An unknown name or a parameter of another type is ignored (logged once); a
  // getter then reads 0 or false.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // Sets a trigger; it stays set until a transition that needs it fires (which clears it) or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Back to the default state at time 0, every parameter to its default, the bones to their rest pose.
  void Rebind();
  // Switches at once (no cross-fade) to the named state at normalisedTime (0 start, 1 one length).
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  // Switches to the named state, cross-fading the pose over duration seconds.
  void CrossFade(std::string_view stateName, float duration, float normalizedTime = 0.0f);

  // The current state's name (the destination during a cross-fade); empty without a controller.
  const std::string& CurrentStateName() const;
  // Normalised time in the current state: 0 at its start, 1 after one length, 2.5 halfway into a third loop.
  float CurrentNormalizedTime() const { return static_cast<float>(normalizedTime_); }
  // True while a cross-fade from the previous pose runs.
  bool IsInTransition() const { return fadeDuration_ > 0.0f; }
  // The pose applied at the last step (offsets from the rest pose).
  const Pose& CurrentPose() const { return pose_; }

  // Playback rate factor of every state (1 = as authored).
  float speed = 1.0f;
  // When false (the default), switching the animator or its object off and on again starts it over in
  // the default state with default parameters, as Rebind does (the bones are posed by the next step).
  bool keepStateOnDisable = false;

  // One frame: tries the transitions, moves the current state on by dt seconds, poses the bones.
  void Advance(float dt) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  const AnimatorController::State* Current() const;
  int Param(std::string_view name, AnimatorController::Parameter::Type type, const char* use) const;
  bool Holds(const AnimatorController::Condition& c) const;
  bool TryTransitions();
  void Enter(int state, float fade, float normalizedTime);
  void ResetState();
  float StateLength(const AnimatorController::State& s) const;
  Pose SampleState(const AnimatorController::State& s, double normalizedTime) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::shared_ptr<const Avatar> avatar_;
  std::vector<float> values_;  // per controller parameter; bools and triggers as 0 or 1
  int state_ = -1;
  double normalizedTime_ = 0.0;
  Pose pose_;                  // last applied pose
  Pose fadeFrom_;              // pose frozen at the start of the running cross-fade
  float fadeDuration_ = 0.0f;  // 0 when no cross-fade runs
  float fadeElapsed_ = 0.0f;
  PropertyClipPlayback properties_;
  bool propertiesPending_ = false;  // the current state's property clip starts at the next step
  bool resetOnEnable_ = false;
};

}  // namespace romp
