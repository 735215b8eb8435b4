// Building and checking animation state-machine definitions.
#include "engine/animation/AnimatorController.h"

#include "engine/core/Log.h"

namespace sl {
// ---- parameters

const char* AnimatorController::parameterTypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Int:
      return "int";
    case ParameterType::Float:
      return "float";
    case ParameterType::Trigger:
      return "trigger";
  }
  // Reached only when the value matches no case, so the messages built from this name still get
  // printable text.
  return "?";
}

// Finds or adds the parameter by name and hands it back for the caller to set the default. A
// parameter first created by a condition is found here too, so declarations and transitions can
// come in either order. Use the reference at once: adding another parameter may move the storage.
AnimatorController::Parameter& AnimatorController::declare(std::string_view name, ParameterType type) {
  const int i = findParameter(name);
  if (i >= 0) {
    Parameter& p = parameters_[static_cast<size_t>(i)];
    // The clash must be recorded before the type is overwritten, since the message prints the old
    // one.
    if (p.type != type)
      problems_.push_back(log::concat("parameter '", name, "' is declared as ",
                                      AnimatorController::parameterTypeName(p.type), " and again as ",
                                      AnimatorController::parameterTypeName(type)));
    // The latest declaration wins, but the index stays the same, so conditions that already refer
    // to this parameter remain attached to it.
    p.type = type;
    return p;
  }
  parameters_.push_back({std::string(name), type});
  return parameters_.back();
}

AnimatorController& AnimatorController::addBool(std::string_view name, bool value) {
  declare(name, ParameterType::Bool).defaultBool = value;
  return *this;
}
AnimatorController& AnimatorController::addInteger(std::string_view name, int value) {
  declare(name, ParameterType::Int).defaultInt = value;
  return *this;
}
AnimatorController& AnimatorController::addFloat(std::string_view name, float value) {
  declare(name, ParameterType::Float).defaultFloat = value;
  return *this;
}
AnimatorController& AnimatorController::addTrigger(std::string_view name) {
  // A trigger shares the bool default field and starts unset.
  declare(name, ParameterType::Trigger).defaultBool = false;
  return *this;
}

int AnimatorController::findParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

// A parameter a condition names: declared on first use, with a type check after that.
int AnimatorController::parameterIndex(std::string_view name, ParameterType type) {
  const int i = findParameter(name);
  if (i < 0) {
    parameters_.push_back({std::string(name), type});
    return static_cast<int>(parameters_.size()) - 1;
  }
  const ParameterType have = parameters_[static_cast<size_t>(i)].type;
  // Int and float may stand in for each other, so an integer parameter can be compared with a
  // float threshold. Bool and trigger are not interchangeable here: testing a bool with
  // whenTrigger() records a problem.
  const bool numeric = (have == ParameterType::Int || have == ParameterType::Float) &&
                       (type == ParameterType::Int || type == ParameterType::Float);
  if (have != type && !numeric)
    problems_.push_back(log::concat("a condition uses the ", AnimatorController::parameterTypeName(have),
                                    " parameter '", name, "' as a ", AnimatorController::parameterTypeName(type)));
  // A mismatch still returns the index, so the condition is kept and the clash surfaces only
  // through validate().
  return i;
}

// ---- states

int AnimatorController::findState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// Adds an undeclared placeholder for an unknown name, so transitions can point to states that are
// defined later. Callers keep the index rather than a reference, because adding a state may move
// the others.
int AnimatorController::stateIndex(std::string_view name) {
  const int i = findState(name);
  if (i >= 0) return i;
  State s;
  s.name = std::string(name);
  states_.push_back(std::move(s));
  return static_cast<int>(states_.size()) - 1;
}

AnimatorController::StateBuilder AnimatorController::state(std::string_view name) {
  const int i = stateIndex(name);
  // Only this marks a state as declared; validate() reports those that never get here. Calling it
  // again with the same name continues the same state.
  states_[static_cast<size_t>(i)].declared = true;
  return StateBuilder(*this, i);
}

AnimatorController& AnimatorController::defaultState(std::string_view name) {
  defaultState_ = stateIndex(name);
  return *this;
}

// An explicit default wins, then the first declared state in order of creation. After
// transition("A", "B") and state("B"), A has index 0 but is undeclared, so the result is 1. With
// nothing declared it is 0, and with no states -1.
int AnimatorController::defaultStateIndex() const {
  if (defaultState_ >= 0) return defaultState_;
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].declared) return static_cast<int>(i);
  return states_.empty() ? -1 : 0;
}

AnimatorController::StateBuilder& AnimatorController::StateBuilder::length(float seconds) {
  // Keeps the length above zero: length(0) stores 0.0001, as does a negative or NaN value.
  s().length = seconds > 1e-4f ? seconds : 1e-4f;
  s().lengthSet = true;
  return *this;
}
AnimatorController::StateBuilder& AnimatorController::StateBuilder::speed(float speed) {
  s().speed = speed;
  return *this;
}
AnimatorController::StateBuilder& AnimatorController::StateBuilder::loop(bool loop) {
  s().loop = loop;
  s().loopSet = true;
  return *this;
}
AnimatorController::StateBuilder& AnimatorController::StateBuilder::pose(std::shared_ptr<const PoseClip> clip) {
  State& st = s();
  st.clip = std::move(clip);
  if (st.clip) {
    // Explicit settings win in either call order: length(2) with a one-second clip gives 2 whether
    // it comes before or after pose(). A null clip leaves length and loop as they were.
    if (!st.lengthSet) st.length = st.clip->length();
    if (!st.loopSet) st.loop = st.clip->loop();
  }
  return *this;
}
AnimatorController::StateBuilder& AnimatorController::StateBuilder::behaviour(BehaviourFactory factory) {
  if (factory) s().behaviours.push_back(std::move(factory));
  return *this;
}
AnimatorController::StateBuilder& AnimatorController::StateBuilder::event(float normalizedTime, std::string operation,
                                                                          AnimationEventArg arg) {
  s().events.push_back({normalizedTime, std::move(operation), std::move(arg)});
  return *this;
}

// ---- transitions

int AnimatorController::addTransition(int from, std::string_view to) {
  Transition t;
  t.from = from;
  // This may add a state and so move the others; `from` stays usable because it is an index.
  t.to = stateIndex(to);
  transitions_.push_back(std::move(t));
  const int index = static_cast<int>(transitions_.size()) - 1;
  // A negative `from` means any state. The lists hold indexes into transitions_, in the order
  // added, which is the order of testing.
  if (from < 0)
    anyState_.push_back(index);
  else
    states_[static_cast<size_t>(from)].transitions.push_back(index);
  return index;
}

AnimatorController::TransitionBuilder AnimatorController::transition(std::string_view from, std::string_view to) {
  // Resolved before the target, so when both names are new the source gets the lower index.
  const int f = stateIndex(from);
  return TransitionBuilder(*this, addTransition(f, to));
}

AnimatorController::TransitionBuilder AnimatorController::anyState(std::string_view to) {
  return TransitionBuilder(*this, addTransition(-1, to));
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::when(std::string_view p, bool value) {
  Condition c;
  c.parameter = c_->parameterIndex(p, ParameterType::Bool);
  c.mode = value ? ConditionMode::IfTrue : ConditionMode::IfFalse;
  t().conditions.push_back(c);
  return *this;
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::whenTrigger(std::string_view p) {
  Condition c;
  c.parameter = c_->parameterIndex(p, ParameterType::Trigger);
  // The same mode as when(p, true); only the parameter's type marks it as a trigger.
  c.mode = ConditionMode::IfTrue;
  t().conditions.push_back(c);
  return *this;
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::addIntCondition(std::string_view p,
                                                                                              ConditionMode mode,
                                                                                              int v) {
  Condition c;
  c.parameter = c_->parameterIndex(p, ParameterType::Int);
  c.mode = mode;
  c.intValue = v;
  // Both number fields are filled because the parameter may turn out to be a float.
  c.floatValue = static_cast<float>(v);
  t().conditions.push_back(c);
  return *this;
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::addFloatCondition(std::string_view p,
                                                                                                ConditionMode mode,
                                                                                                float v) {
  Condition c;
  c.parameter = c_->parameterIndex(p, ParameterType::Float);
  c.mode = mode;
  c.floatValue = v;
  // The cast drops the fraction, so 2.7 becomes 2 here while floatValue keeps the full threshold.
  c.intValue = static_cast<int>(v);
  t().conditions.push_back(c);
  return *this;
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::exitTime(float normalizedTime) {
  // A separate flag is needed because 0 is itself a possible exit time.
  t().hasExitTime = true;
  t().exitTime = normalizedTime;
  return *this;
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::blend(float seconds) {
  t().blend = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::canTransitionToSelf(bool allowed) {
  t().canTransitionToSelf = allowed;
  return *this;
}

// ---- checks

std::vector<std::string> AnimatorController::validate() const {
  // Starts from a copy of the problems noted while building, so repeated calls give the same list.
  std::vector<std::string> out = problems_;
  if (states_.empty()) out.emplace_back("the controller has no states");
  for (const State& s : states_)
    if (!s.declared) out.push_back(log::concat("state '", s.name, "' is named by a transition but never declared"));
  for (const Transition& t : transitions_) {
    if (t.conditions.empty() && !t.hasExitTime) {
      // Any-state transitions have a negative source, which must not be used to index states_.
      const std::string from = t.from < 0 ? std::string("any state") : states_[static_cast<size_t>(t.from)].name;
      out.push_back(log::concat("the transition from ", from, " to '", states_[static_cast<size_t>(t.to)].name,
                                "' has neither a condition nor an exit time, so it never fires"));
    }
  }
  return out;
}

}  // namespace sl
