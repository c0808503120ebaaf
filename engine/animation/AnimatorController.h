#pragma once
// The states, transitions and parameters of an animator, built in code and shared by every animator
// that uses it:
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddFloat("Move");
//   c->AddBool("Jump");
//   c->AddState("Locomotion").BlendBy("Move", {{0.0f, idle}, {1.0f, run}});
//   c->AddState("Jump").Clip(jump);
//   c->AddTransition("Locomotion", "Jump", 0.1f).WhenTrue("Jump");
//   c->AddTransition("Jump", "Locomotion", 0.15f).WhenFalse("Jump");
//
// The first state added is the default one. References returned by the Add calls stay valid.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/BoneClip.h"
#include "engine/animation/PropertyClip.h"

namespace romp {

class AnimatorController {
 public:
  static constexpr int kAnyState = -1;  // the source of a transition that may leave any state

  struct Parameter {
    enum class Type { Float, Bool, Trigger };
    std::string name;
    Type type = Type::Float;
    float defaultValue = 0.0f;  // bools and triggers: 0 false, 1 true
  };

  struct Condition {
    enum class Mode {
      Greater,  // float parameter > threshold
      Less,     // float parameter < threshold
      True,     // bool parameter set
      False,    // bool parameter clear
      Trigger,  // trigger set; consumed when the transition fires
    };
    std::string parameter;
    Mode mode = Mode::True;
    float threshold = 0.0f;
    mutable int index = -1;  // the parameter's index once found (a parameter keeps its index for good)
  };

  struct BlendChild {
    float threshold = 0.0f;  // value of the blend parameter at which this clip plays alone
    std::shared_ptr<const BoneClip> clip;
  };

  struct State {
    std::string name;
    std::shared_ptr<const BoneClip> clip;            // a single bone clip, or
    std::string blendParameter;                      // a blend of children by this float parameter
    std::vector<BlendChild> blend;                   // sorted by threshold
    std::shared_ptr<const PropertyClip> properties;  // optional tracks and events played with the state
    float speed = 1.0f;                              // playback rate factor
    bool loop = true;                                // false: holds the last frame at normalised time 1
    mutable int blendIndex = -1;                     // blendParameter's index once found

    // A single clip; the state loops as the clip does.
    State& Clip(std::shared_ptr<const BoneClip> c);
    // Children blended by a float parameter; each pair of neighbours cross-fades linearly between their
    // thresholds, and all share one normalised time so steps stay in phase.
    State& BlendBy(std::string parameter, std::vector<BlendChild> children);
    // Tracks and events to play along; a state without a bone clip takes its length from these, and
    // loops as the clip does.
    State& Properties(std::shared_ptr<const PropertyClip> p);
    State& Speed(float s);
    State& Loop(bool l);
  };

  struct Transition {
    int from = kAnyState;               // state index, or kAnyState; fixed once added
    int to = 0;                         // state index; -1 when it named no state (then it never fires)
    std::vector<Condition> conditions;  // all must hold
    float exitTime = -1.0f;             // when >= 0, also waits until the source's normalised time reaches it
    float duration = 0.0f;              // cross-fade of the pose, seconds
    float offset = 0.0f;                // normalised time at which the destination starts
    bool canTransitionToSelf = false;   // any-state transitions only: may restart the current state

    Transition& WhenGreater(std::string parameter, float threshold);
    Transition& WhenLess(std::string parameter, float threshold);
    Transition& WhenTrue(std::string parameter);
    Transition& WhenFalse(std::string parameter);
    Transition& WhenTrigger(std::string parameter);
    Transition& AfterExitTime(float normalizedTime);
    Transition& StartAt(float normalizedTime);
    Transition& ToSelf(bool allowed);
  };

  // Parameters; adding a name twice replaces the first.
  AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f);
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddTrigger(std::string name);

  // A state; a second state of the same name replaces the first's contents.
  State& AddState(std::string name);
  // A transition between named states, cross-fading over duration seconds. Transitions are tried in the
  // order they were added, any-state ones first.
  Transition& AddTransition(std::string_view from, std::string_view to, float duration = 0.0f);
  Transition& AddAnyStateTransition(std::string_view to, float duration = 0.0f);
  // The state an animator starts in and rebinds to (the first state added unless set).
  void SetDefaultState(std::string_view name);

  const std::deque<Parameter>& Parameters() const { return parameters_; }
  const std::deque<State>& States() const { return states_; }
  const std::deque<Transition>& Transitions() const { return transitions_; }
  // Indices into Transitions(), in the order they were added: the any-state ones, and those leaving
  // one state (none for a state no transition leaves).
  const std::vector<int>& AnyStateTransitions() const { return anyStateTransitions_; }
  const std::vector<int>& TransitionsFrom(int state) const {
    if (state < 0 || static_cast<size_t>(state) >= transitionsFrom_.size()) return NoTransitions();
    return transitionsFrom_[static_cast<size_t>(state)];
  }
  int DefaultState() const { return states_.empty() ? -1 : defaultState_; }
  // Index of the named parameter or state, or -1.
  int ParameterIndex(std::string_view name) const;
  int StateIndex(std::string_view name) const;
  // The parameter a condition tests or a blend follows, or -1: looked up by name once, then kept.
  // Asked for every condition of every animator every frame: in the header.
  int ParameterOf(const Condition& c) const {
    if (c.index < 0) c.index = ParameterIndex(c.parameter);
    return c.index;
  }
  int BlendParameterOf(const State& s) const {
    if (s.blendIndex < 0) s.blendIndex = ParameterIndex(s.blendParameter);
    return s.blendIndex;
  }

 private:
  static const std::vector<int>& NoTransitions();
  AnimatorController& AddParameter(std::string name, Parameter::Type type, float defaultValue);

  std::deque<Parameter> parameters_;
  std::deque<State> states_;
  std::deque<Transition> transitions_;
  std::vector<int> anyStateTransitions_;
  std::vector<std::vector<int>> transitionsFrom_;  // by source state
  std::map<std::string, int, std::less<>> parameterIndex_;
  std::map<std::string, int, std::less<>> stateIndex_;
  int defaultState_ = 0;
};

}  // namespace romp
