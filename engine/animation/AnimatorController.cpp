/*
 * Builds the graph of states, transitions and parameters that animators play. The chained setters
 * fill in one state or transition, while the Add calls store entries in deques and link them by
 * index. State names are resolved when a transition is added or the default is set, so the states
 * must exist by then; parameter names in conditions are kept as text and looked up later. An index
 * stays valid for good, because adding a name again overwrites its entry in place.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace romp {

using State = AnimatorController::State;
using Transition = AnimatorController::Transition;
using Condition = AnimatorController::Condition;

State& State::Clip(std::shared_ptr<const BoneClip> c) {
  clip = std::move(c);
  // A state plays either one clip or a blend, so setting one clears the other.
  blend.clear();
  blendParameter.clear();
  // This overwrites an earlier Loop() call, so an override has to follow, as in
  // Clip(c).Loop(false). A null clip leaves loop as it was.
  if (clip) loop = clip->Loop();
  return *this;
}

State& State::BlendBy(std::string parameter, std::vector<BlendChild> children) {
  clip.reset();
  blendParameter = std::move(parameter);
  // The cached index belongs to the previous parameter name; without this reset BlendParameterOf
  // would keep returning it.
  blendIndex = -1;
  blend = std::move(children);
  blend.erase(std::remove_if(blend.begin(), blend.end(), [](const BlendChild& c) { return !c.clip; }),
              blend.end());
  // Thresholds given as 1, 0, 0.5 end up as 0, 0.5, 1; equal ones keep the order they were given
  // in.
  std::stable_sort(blend.begin(), blend.end(),
                   [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
  loop = true;
  return *this;
}

State& State::Properties(std::shared_ptr<const PropertyClip> p) {
  properties = std::move(p);
  // A bone clip or blend set earlier keeps its say over looping; one set afterwards overwrites the
  // value taken here.
  if (properties && !clip && blend.empty()) loop = properties->Loop();
  return *this;
}

State& State::Speed(float s) {
  speed = s;
  return *this;
}

State& State::Loop(bool l) {
  loop = l;
  return *this;
}

Transition& Transition::WhenGreater(std::string parameter, float threshold) {
  conditions.push_back({std::move(parameter), Condition::Mode::Greater, threshold});
  return *this;
}
Transition& Transition::WhenLess(std::string parameter, float threshold) {
  conditions.push_back({std::move(parameter), Condition::Mode::Less, threshold});
  return *this;
}
Transition& Transition::WhenTrue(std::string parameter) {
  conditions.push_back({std::move(parameter), Condition::Mode::True, 0.0f});
  return *this;
}
Transition& Transition::WhenFalse(std::string parameter) {
  conditions.push_back({std::move(parameter), Condition::Mode::False, 0.0f});
  return *this;
}
Transition& Transition::WhenTrigger(std::string parameter) {
  conditions.push_back({std::move(parameter), Condition::Mode::Trigger, 0.0f});
  return *this;
}
Transition& Transition::AfterExitTime(float normalizedTime) {
  // Raised to at least 0 because a negative exitTime means there is no exit time to wait for.
  exitTime = std::max(normalizedTime, 0.0f);
  return *this;
}
Transition& Transition::StartAt(float normalizedTime) {
  offset = std::max(normalizedTime, 0.0f);
  return *this;
}
Transition& Transition::ToSelf(bool allowed) {
  canTransitionToSelf = allowed;
  return *this;
}

AnimatorController& AnimatorController::AddParameter(std::string name, Parameter::Type type,
                                                     float defaultValue) {
  if (auto it = parameterIndex_.find(name); it != parameterIndex_.end()) {
    // Overwriting in place keeps the index, so conditions and blends that have already cached it
    // stay correct.
    parameters_[static_cast<size_t>(it->second)] = {std::move(name), type, defaultValue};
    return *this;
  }
  // The size before the push is the new entry's index. The map copies the name here, before the
  // next line moves it away.
  parameterIndex_.emplace(name, static_cast<int>(parameters_.size()));
  parameters_.push_back({std::move(name), type, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
  return AddParameter(std::move(name), Parameter::Type::Float, defaultValue);
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  return AddParameter(std::move(name), Parameter::Type::Bool, defaultValue ? 1.0f : 0.0f);
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
  return AddParameter(std::move(name), Parameter::Type::Trigger, 0.0f);
}

State& AnimatorController::AddState(std::string name) {
  if (auto it = stateIndex_.find(name); it != stateIndex_.end()) {
    State& s = states_[static_cast<size_t>(it->second)];
    // Transitions hold the state's index, so those added earlier now lead to or from the new
    // contents.
    s = State{};
    s.name = std::move(name);
    return s;
  }
  stateIndex_.emplace(name, static_cast<int>(states_.size()));
  states_.push_back(State{});
  states_.back().name = std::move(name);
  return states_.back();
}

Transition& AnimatorController::AddTransition(std::string_view from, std::string_view to, float duration) {
  Transition t;
  t.from = StateIndex(from);
  t.to = StateIndex(to);
  t.duration = std::max(duration, 0.0f);
  if (t.from < 0 || t.to < 0) {
    Log::Error("animator transition \"" + std::string(from) + "\" -> \"" + std::string(to) +
               "\" names a state that does not exist; it will never fire");
    t.to = -1;
    // StateIndex reports a missing name as -1, which equals kAnyState; left alone, a misspelt
    // source would read as any state.
    if (t.from < 0) t.from = -2;  // matches no state, and is not the any-state source
  }
  if (t.from >= 0) {
    // Grows only as far as needed: with one list present, a first transition from state 3 makes
    // four, and those for 1 and 2 are empty.
    if (transitionsFrom_.size() <= static_cast<size_t>(t.from)) transitionsFrom_.resize(size_t(t.from) + 1);
    transitionsFrom_[static_cast<size_t>(t.from)].push_back(static_cast<int>(transitions_.size()));
  }
  transitions_.push_back(std::move(t));
  return transitions_.back();
}

Transition& AnimatorController::AddAnyStateTransition(std::string_view to, float duration) {
  Transition t;
  t.from = kAnyState;
  t.to = StateIndex(to);
  t.duration = std::max(duration, 0.0f);
  if (t.to < 0)
    Log::Error("animator transition to \"" + std::string(to) + "\": no such state; it will never fire");
  anyStateTransitions_.push_back(static_cast<int>(transitions_.size()));
  transitions_.push_back(std::move(t));
  return transitions_.back();
}

void AnimatorController::SetDefaultState(std::string_view name) {
  const int i = StateIndex(name);
  // An unknown name leaves the earlier default in place.
  if (i < 0) {
    Log::Error("animator default state \"" + std::string(name) + "\": no such state");
    return;
  }
  defaultState_ = i;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
  auto it = parameterIndex_.find(name);
  return it == parameterIndex_.end() ? -1 : it->second;
}

const std::vector<int>& AnimatorController::NoTransitions() {
  // Static because TransitionsFrom hands it out by reference, so it has to outlive the call.
  static const std::vector<int> kNone;
  return kNone;
}

int AnimatorController::StateIndex(std::string_view name) const {
  auto it = stateIndex_.find(name);
  return it == stateIndex_.end() ? -1 : it->second;
}

}  // namespace romp
