#pragma once
// Runs an animator controller on a character: named parameters drive transitions between states, and
// each frame the current state's bone clips pose the avatar's bones (and its property clip, if any,
// animates the object). Switched off, it leaves the bones alone, so a ragdoll can drive them.
//
//   auto& animator = character.AddComponent<Animator>(RunnerAnimatorController());
//   animator.SetAvatar(skin.avatar);
//   animator.SetFloat("Move", 0.7f);
//   animator.SetTrigger("Slide");
//   const int move = animator.ParameterId("Move");  // once; then every frame:
//   animator.SetFloat(move, 0.7f);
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

  // The same by index, for callers that set parameters every frame: ParameterId looks the name up once
  // (-1 when unknown). An index out of range or of another type is ignored (logged once).
  int ParameterId(std::string_view name) const;
  void SetFloat(int id, float value);
  float GetFloat(int id) const;
  void SetBool(int id, bool value);
  bool GetBool(int id) const;
  void SetTrigger(int id);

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
  // The pose of the last step (offsets from the rest pose), applied unless culled.
  const Pose& CurrentPose() const;

  // Whether bones are posed in runs that draw nothing.
  enum class CullingMode {
    AlwaysAnimate,         // every step poses the bones
    CullUpdateTransforms,  // headless, the states and times go on but the bones are left alone until the
                           // animator stops (switched off, disabled) or ApplyCurrentPose: then they take
                           // the pose the last step would have given them, so a ragdoll starts from it
  };
  CullingMode cullingMode = CullingMode::AlwaysAnimate;
  // Puts the current pose on the bones now, culled or not.
  void ApplyCurrentPose();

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
  int Param(int id, AnimatorController::Parameter::Type type, const char* use) const;
  bool Holds(const AnimatorController::Condition& c) const;
  bool HoldsFast(const AnimatorController::Condition& c) const;
  bool TryTransitions();
  void Enter(int state, float fade, float normalizedTime);
  void ResetState();
  float StateLength(const AnimatorController::State& s) const;
  float BlendValue(const AnimatorController::State& s) const;
  Pose SampleState(const AnimatorController::State& s, double normalizedTime, float blendValue) const;
  bool Culled() const;
  // Brings pose_ up to date with what the last step sampled.
  void RefreshPose() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::shared_ptr<const Avatar> avatar_;
  std::vector<float> values_;  // per controller parameter; bools and triggers as 0 or 1
  int state_ = -1;
  double normalizedTime_ = 0.0;
  mutable Pose pose_;  // pose of the last step
  // What the last step sampled, so a culled animator can make its pose when it is needed.
  struct Sampled {
    int state = -1;
    double normalizedTime = 0.0;
    float blendValue = 0.0f;
    float fade = -1.0f;  // share of the way from fadeFrom_, or -1 without a cross-fade
  } sampled_;
  mutable bool poseStale_ = false;  // pose_ is behind sampled_
  bool bonesStale_ = false;         // the bones are behind pose_ (culled)
  mutable Pose fadeFrom_;           // pose frozen at the start of the running cross-fade
  // A cross-fade that began while the pose was behind takes its starting pose from this sample when
  // the pose is first needed: a culled animator seldom needs it at all.
  mutable bool fadeFromPending_ = false;
  Sampled fadeFromSample_;
  float fadeDuration_ = 0.0f;  // 0 when no cross-fade runs
  float fadeElapsed_ = 0.0f;
  PropertyClipPlayback properties_;
  bool propertiesPending_ = false;  // the current state's property clip starts at the next step
  bool resetOnEnable_ = false;
};

}  // namespace romp
