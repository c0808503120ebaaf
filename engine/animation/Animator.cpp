/*
 * Runs a state machine over a shared controller and turns its current state into a bone pose.
 * Setters write parameters into values_; Advance tests transitions against them, moves the state's
 * time on, steps the property clip and records in sampled_ what the pose depends on. The pose
 * itself is built from that record by RefreshPose, at once or, for a culled animator, when
 * something first asks for it. Transitions, Play and CrossFade switch state through Enter, which
 * also sets up the fade. ResetState must run whenever the controller changes, because values_,
 * state_ and sampled_ hold indices and sizes that belong to it.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Avatar.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace romp {

using Controller = AnimatorController;
using Type = AnimatorController::Parameter::Type;

namespace {

const char* TypeName(Type t) {
  switch (t) {
    case Type::Float:
      return "float";
    case Type::Bool:
      return "bool";
    case Type::Trigger:
      return "trigger";
  }
  return "?";
}

// Where in its cycle (looping) or along its length (not looping) a normalised time falls, 0..1.
double Phase(double normalizedTime, bool loop) {
  // Bad or negative times read as the start. A time of 2.5 gives 0.5 when looping and 1.0 when
  // not; a looping time of exactly 1.0 wraps to 0.
  if (!std::isfinite(normalizedTime) || normalizedTime < 0.0) return 0.0;
  if (!loop) return std::min(normalizedTime, 1.0);
  return normalizedTime - std::floor(normalizedTime);
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  ResetState();
}

// The shared_ptr made here has a use count of 0 but a non-null pointer, so tests of avatar_ still
// pass and nothing is deleted when it goes.
void Animator::SetAvatar(const Avatar* avatar) {
  // Not owned: an empty owner with the pointer.
  SetAvatar(std::shared_ptr<const Avatar>(std::shared_ptr<const Avatar>(), avatar));
}

void Animator::SetAvatar(std::shared_ptr<const Avatar> avatar) {
  avatar_ = std::move(avatar);
  // A fade from the old body's pose would mean nothing on the new one.
  fadeDuration_ = 0.0f;
}

// Null without a controller or before a state is entered, so callers test the result instead of
// state_.
const AnimatorController::State* Animator::Current() const {
  if (!controller_ || state_ < 0 || state_ >= static_cast<int>(controller_->States().size())) return nullptr;
  return &controller_->States()[static_cast<size_t>(state_)];
}

const std::string& Animator::CurrentStateName() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNone;
  const auto* s = Current();
  return s ? s->name : kNone;
}

// Gives an index that is valid in values_ and of the wanted type, or -1, which the accessors turn
// into doing nothing or reading 0 or false. The log key for an unknown name leaves out the
// accessor, so SetFloat and GetFloat on the same bad name share one message; the key for a wrong
// type includes it.
int Animator::Param(std::string_view name, Type type, const char* use) const {
  if (!controller_) return -1;
  const int i = controller_->ParameterIndex(name);
  if (i < 0) {
    Log::Once(LogLevel::Warning, "animator-param:" + std::string(name),
              "animator: no parameter \"" + std::string(name) + "\" (" + use + " ignored)");
    return -1;
  }
  const Type actual = controller_->Parameters()[static_cast<size_t>(i)].type;
  if (actual != type) {
    Log::Once(LogLevel::Warning, "animator-param-type:" + std::string(name) + ":" + use,
              "animator: parameter \"" + std::string(name) + "\" is a " + TypeName(actual) + ", not a " +
                  TypeName(type) + " (" + use + " ignored)");
    return -1;
  }
  return i;
}

int Animator::Param(int id, Type type, const char* use) const {
  if (!controller_) return -1;
  const auto& params = controller_->Parameters();
  if (id < 0 || id >= static_cast<int>(params.size()) || params[static_cast<size_t>(id)].type != type) {
    Log::Once(LogLevel::Warning, std::string("animator-param-id:") + use + ":" + std::to_string(id),
              "animator: no " + std::string(TypeName(type)) + " parameter at index " + std::to_string(id) +
                  " (" + use + " ignored)");
    return -1;
  }
  return id;
}

int Animator::ParameterId(std::string_view name) const {
  return controller_ ? controller_->ParameterIndex(name) : -1;
}

void Animator::SetFloat(int id, float value) {
  const int i = Param(id, Type::Float, "SetFloat");
  // NaN or infinity is stored as 0, so it cannot spread into blend weights and state lengths.
  if (i >= 0) values_[static_cast<size_t>(i)] = std::isfinite(value) ? value : 0.0f;
}

float Animator::GetFloat(int id) const {
  const int i = Param(id, Type::Float, "GetFloat");
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}

void Animator::SetBool(int id, bool value) {
  const int i = Param(id, Type::Bool, "SetBool");
  if (i >= 0) values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(int id) const {
  const int i = Param(id, Type::Bool, "GetBool");
  return i >= 0 && values_[static_cast<size_t>(i)] > 0.5f;
}

void Animator::SetTrigger(int id) {
  const int i = Param(id, Type::Trigger, "SetTrigger");
  if (i >= 0) values_[static_cast<size_t>(i)] = 1.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int i = Param(name, Type::Float, "SetFloat");
  if (i >= 0) values_[static_cast<size_t>(i)] = std::isfinite(value) ? value : 0.0f;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = Param(name, Type::Float, "GetFloat");
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int i = Param(name, Type::Bool, "SetBool");
  if (i >= 0) values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = Param(name, Type::Bool, "GetBool");
  return i >= 0 && values_[static_cast<size_t>(i)] > 0.5f;
}

void Animator::SetTrigger(std::string_view name) {
  const int i = Param(name, Type::Trigger, "SetTrigger");
  if (i >= 0) values_[static_cast<size_t>(i)] = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = Param(name, Type::Trigger, "ResetTrigger");
  if (i >= 0) values_[static_cast<size_t>(i)] = 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const int i = Param(name, Type::Trigger, "IsTriggerSet");
  return i >= 0 && values_[static_cast<size_t>(i)] > 0.5f;
}

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->ParameterIndex(name) >= 0;
}

// Leaves pose_ and the bones as they are; Rebind clears those as well. Clearing sampled_ and the
// fade drops state indices that may belong to a previous controller.
void Animator::ResetState() {
  values_.clear();
  sampled_ = {};
  poseStale_ = false;
  bonesStale_ = false;
  state_ = -1;
  normalizedTime_ = 0.0;
  fadeDuration_ = 0.0f;
  fadeElapsed_ = 0.0f;
  properties_.Stop();
  propertiesPending_ = false;
  if (!controller_) return;
  // Keeps one value per controller parameter, in the same order, which lets a parameter index be
  // used on values_ without a further check.
  for (const auto& p : controller_->Parameters()) values_.push_back(p.defaultValue);
  if (controller_->DefaultState() >= 0) Enter(controller_->DefaultState(), 0.0f, 0.0f);
}

void Animator::Rebind() {
  ResetState();
  pose_ = Pose();
  poseStale_ = false;
  bonesStale_ = false;
  if (avatar_) avatar_->RestorePose();
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  CrossFade(stateName, 0.0f, normalizedTime);
}

// Naming the state that is already current restarts it, since canTransitionToSelf is tested only
// for any-state transitions. A duration of 0 or less switches at once.
void Animator::CrossFade(std::string_view stateName, float duration, float normalizedTime) {
  if (!controller_) return;
  const int i = controller_->StateIndex(stateName);
  if (i < 0) {
    Log::Once(LogLevel::Warning, "animator-state:" + std::string(stateName),
              "animator: no state \"" + std::string(stateName) + "\" to play");
    return;
  }
  Enter(i, duration, normalizedTime);
}

// The state must be a valid index in controller_, as Current() is dereferenced at the end. Without
// an avatar there is no pose to fade, so the switch is immediate and IsInTransition stays false.
void Animator::Enter(int state, float fade, float normalizedTime) {
  if (fade > 0.0f && avatar_) {
    // Kept for later only when the pose it would be is one sample of one state, without a fade of its own.
    if (poseStale_ && sampled_.fade < 0.0f && controller_ && sampled_.state >= 0 &&
        sampled_.state < static_cast<int>(controller_->States().size())) {
      fadeFromPending_ = true;
      fadeFromSample_ = sampled_;
    } else {
      // When a running fade is interrupted, the last step's mixed pose is frozen here as the new
      // start, so the bones don't jump.
      RefreshPose();
      fadeFrom_ = pose_;
      fadeFromPending_ = false;
    }
    fadeDuration_ = fade;
    fadeElapsed_ = 0.0f;
  } else {
    fadeDuration_ = 0.0f;
  }
  state_ = state;
  normalizedTime_ = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 0.0;
  properties_.Stop();
  // Started by the next step, not here, so building an object never has a clip overwrite what the
  // builder sets after adding the animator.
  propertiesPending_ = Current()->properties != nullptr;
}

// Seconds that one unit of normalised time takes before speed factors. A state with nothing to
// play counts as 1 second.
float Animator::StateLength(const AnimatorController::State& s) const {
  float length = 1.0f;
  if (s.clip) {
    length = s.clip->Length();
  } else if (!s.blend.empty()) {
    // The blend's cycle is the weighted cycle of its children, so a walk speeds up smoothly into a run.
    const float v = BlendValue(s);
    const auto& b = s.blend;
    if (v <= b.front().threshold) {
      length = b.front().clip->Length();
    } else if (v >= b.back().threshold) {
      length = b.back().clip->Length();
    } else {
      for (size_t i = 0; i + 1 < b.size(); ++i) {
        // Thresholds are expected in ascending order. The first upper bound above v picks the
        // pair, so v is at or above the lower one and the two differ. With lengths of 1.0 s at
        // threshold 0 and 0.6 s at threshold 1, v = 0.5 gives 0.8 s.
        if (v < b[i + 1].threshold) {
          const float w = InverseLerp(b[i].threshold, b[i + 1].threshold, v);
          length = LerpUnclamped(b[i].clip->Length(), b[i + 1].clip->Length(), w);
          break;
        }
      }
    }
  } else if (s.properties && s.properties->Length() > 0.0f) {
    length = s.properties->Length();
  }
  // Advance divides by this length, so it must stay above zero even for an empty clip.
  return std::max(length, 0.001f);
}

float Animator::BlendValue(const AnimatorController::State& s) const {
  if (s.blend.empty()) return 0.0f;
  const int p = controller_->BlendParameterOf(s);
  return p >= 0 ? values_[static_cast<size_t>(p)] : 0.0f;
}

// The blend value is passed in, not read from values_, because a postponed pose must use the
// parameter as it was at the step that was sampled.
Pose Animator::SampleState(const AnimatorController::State& s, double normalizedTime, float v) const {
  const float phase = static_cast<float>(Phase(normalizedTime, s.loop));
  if (s.clip) return s.clip->SampleClamped(phase * s.clip->Length());
  if (s.blend.empty()) return Pose();
  const auto& b = s.blend;
  // Both clips of a blend are read at the same phase, not the same second: at phase 0.25 a 1.0 s
  // clip is read at 0.25 s and a 0.6 s clip at 0.15 s.
  auto sample = [phase](const AnimatorController::BlendChild& c) {
    return c.clip->SampleClamped(phase * c.clip->Length());
  };
  if (v <= b.front().threshold) return sample(b.front());
  if (v >= b.back().threshold) return sample(b.back());
  for (size_t i = 0; i + 1 < b.size(); ++i) {
    if (v < b[i + 1].threshold) {
      return Pose::Lerp(sample(b[i]), sample(b[i + 1]), InverseLerp(b[i].threshold, b[i + 1].threshold, v));
    }
  }
  return sample(b.back());
}

bool Animator::Holds(const AnimatorController::Condition& c) const {
  const int i = controller_->ParameterOf(c);
  if (i < 0) {
    Log::Once(LogLevel::Warning, "animator-condition:" + c.parameter,
              "animator: a transition tests the unknown parameter \"" + c.parameter + "\"");
    return false;
  }
  const float v = values_[static_cast<size_t>(i)];
  using Mode = AnimatorController::Condition::Mode;
  switch (c.mode) {
    case Mode::Greater:
      return v > c.threshold;
    case Mode::Less:
      return v < c.threshold;
    case Mode::True:
      // True and False compare the stored number with 0.5 whatever the parameter's type; the
      // Trigger mode alone checks the type.
      return v > 0.5f;
    case Mode::False:
      return v <= 0.5f;
    case Mode::Trigger:
      return controller_->Parameters()[static_cast<size_t>(i)].type == Type::Trigger && v > 0.5f;
  }
  return false;
}

// Holds, with the common cases in line: a parameter already found, and a trigger that is not set.
inline bool Animator::HoldsFast(const AnimatorController::Condition& c) const {
  using Mode = AnimatorController::Condition::Mode;
  // A condition without a stored index takes the full path, which also reports an unknown
  // parameter.
  if (c.index < 0) return Holds(c);
  const float v = values_[static_cast<size_t>(c.index)];
  // A trigger also needs its parameter to be one: asked only when it is set.
  if (c.mode == Mode::Trigger) return v > 0.5f && Holds(c);
  switch (c.mode) {
    case Mode::Greater:
      return v > c.threshold;
    case Mode::Less:
      return v < c.threshold;
    case Mode::True:
      return v > 0.5f;
    case Mode::False:
      return v <= 0.5f;
    case Mode::Trigger:
      break;
  }
  return Holds(c);
}

bool Animator::TryTransitions() {
  // Each frame of every animator: only the transitions that can leave the current state are tried.
  const auto& transitions = controller_->Transitions();
  // Any-state transitions are tried before the current state's own, and within a list the first
  // that passes wins.
  for (int pass = 0; pass < 2; ++pass) {
    const bool anyState = pass == 0;
    for (const int index :
         anyState ? controller_->AnyStateTransitions() : controller_->TransitionsFrom(state_)) {
      const auto& t = transitions[static_cast<size_t>(index)];
      if (t.to < 0) continue;
      if (anyState ? t.from != Controller::kAnyState : t.from != state_) continue;
      // Without this, an any-state transition on a bool that stays true would restart its own
      // target at every step.
      if (anyState && t.to == state_ && !t.canTransitionToSelf) continue;
      // The time counts whole loops and is not wrapped, so an exit time of 0.75 still passes at
      // 2.1. A negative exit time means no wait.
      if (t.exitTime >= 0.0f && normalizedTime_ < t.exitTime) continue;
      // A transition without conditions passes here and depends on its exit time alone.
      if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                       [this](const auto& c) { return HoldsFast(c); }))
        continue;
      // Triggers are cleared only once the whole transition has passed, so one that fails on
      // another condition leaves them set for later.
      for (const auto& c : t.conditions) {
        if (c.mode == AnimatorController::Condition::Mode::Trigger) {
          values_[static_cast<size_t>(controller_->ParameterOf(c))] = 0.0f;
        }
      }
      Enter(t.to, t.duration, t.offset);
      // Stopping here allows one transition per step, and state_ no longer matches the list being
      // walked.
      return true;
    }
  }
  return false;
}

void Animator::Advance(float dt) {
  if (!Current()) return;
  // The result is never negative, so a negative dt or speed holds the animation still instead of
  // running it backwards.
  dt = std::isfinite(dt) ? std::max(dt * speed, 0.0f) : 0.0f;
  // Transitions come before the time moves, so they see the time reached by the previous step, and
  // a newly entered state receives this step's dt.
  TryTransitions();

  const AnimatorController::State* s = Current();
  const float length = StateLength(*s);
  const double step = static_cast<double>(dt) * s->speed;
  // With dt 0.2, a state speed of 0.5 and a length of 2 s, step is 0.1 s and the time grows by
  // 0.05.
  normalizedTime_ += step / length;
  if (fadeDuration_ > 0.0f) {
    // The fade follows the animator's speed but not the state's. A 0.2 s fade stepped by 0.1 s is
    // halfway after one step and over after the second.
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) fadeDuration_ = 0.0f;
  }

  if (s->properties) {
    const int state = state_;
    if (propertiesPending_) {
      propertiesPending_ = false;
      // The state's time already includes this step; start where it was.
      properties_.Start(s->properties, Owner(), (normalizedTime_ - step / length) * length, s->loop);
    }
    // The predicate remembers the state this step began in, so it turns false as soon as an event
    // disables the animator or switches state.
    properties_.Advance(step, [this, state] { return IsActiveAndEnabled() && state_ == state; });
    // An event may have switched the animator off or moved it to another state.
    if (!IsActiveAndEnabled()) return;
    // Read again so that the blend value below belongs to the state an event may have entered,
    // matching state_ and normalizedTime_.
    s = Current();
  }

  if (avatar_) {
    // Everything the pose depends on is copied now, because parameters and state can change before
    // a culled animator builds it.
    sampled_ = {state_, normalizedTime_, BlendValue(*s),
                fadeDuration_ > 0.0f ? fadeElapsed_ / fadeDuration_ : -1.0f};
    poseStale_ = true;
    bonesStale_ = true;
    if (!Culled()) ApplyCurrentPose();
  }
}

bool Animator::Culled() const {
  return cullingMode == CullingMode::CullUpdateTransforms && Renderer::Current().Headless();
}

// Const because CurrentPose calls it; it writes only the mutable cache. If no valid state was
// sampled, the previous pose_ is kept.
void Animator::RefreshPose() const {
  if (!poseStale_) return;
  poseStale_ = false;
  if (!controller_ || sampled_.state < 0 ||
      sampled_.state >= static_cast<int>(controller_->States().size())) {
    return;
  }
  Pose p = SampleState(controller_->States()[static_cast<size_t>(sampled_.state)], sampled_.normalizedTime,
                       sampled_.blendValue);
  if (sampled_.fade >= 0.0f) {
    // The postponed starting pose is sampled once and then kept for the rest of the fade. If the
    // fade ends before a pose is needed, this work is skipped.
    if (fadeFromPending_) {
      fadeFromPending_ = false;
      fadeFrom_ = SampleState(controller_->States()[static_cast<size_t>(fadeFromSample_.state)],
                              fadeFromSample_.normalizedTime, fadeFromSample_.blendValue);
    }
    // A fade of 0.25 is a quarter of the way from the frozen pose to the current state's.
    p = Pose::Lerp(fadeFrom_, p, sampled_.fade);
  }
  pose_ = p;
}

const Pose& Animator::CurrentPose() const {
  RefreshPose();
  return pose_;
}

void Animator::ApplyCurrentPose() {
  RefreshPose();
  bonesStale_ = false;
  if (avatar_) avatar_->ApplyPose(pose_);
}

void Animator::OnEnable() {
  // The flag is set only by OnDisable, so parameters and states set before the first enable
  // survive it.
  if (!resetOnEnable_) return;
  resetOnEnable_ = false;
  ResetState();
}

void Animator::OnDisable() {
  // A culled animator's bones still hold an old pose: give them the last one before leaving them.
  if (bonesStale_) ApplyCurrentPose();
  // The reset waits for OnEnable, so state and parameters can still be read while the animator is
  // off, but parameters set meanwhile are lost when it comes back on.
  if (!keepStateOnDisable) resetOnEnable_ = true;
}

}  // namespace romp
