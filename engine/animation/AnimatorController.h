// The definition of an animation state machine, shared by every Animator that plays it: parameters
// with defaults, states (length, speed, looping, pose clip, state callbacks, animation events),
// transitions between states or from any state, and the entry state. Content builds it in code:
//
//   auto c = std::make_shared<sl::AnimatorController>();
//   c->addBool("Raised").addTrigger("Swap");
//   c->state("Rest").pose(restClip);
//   c->state("Raised").pose(raisedClip);
//   c->state("Swap").length(2.0f).loop(false).pose(swapClip)
//       .behaviour<SwapFlag>().event(0.4f, "PlayTick");
//   c->transition("Rest", "Raised").when("Raised", true).blend(0.15f);
//   c->transition("Swap", "Rest").exitTime(1.0f).blend(0.2f);
//   c->anyState("Die").whenTrigger("Die");
//   animator->setController(c);
//
// A condition on a parameter that was not added declares it, with the type the condition implies
// and a zero default. States named by a transition exist from then on; validate() lists states
// that were named but never declared with state(), and other slips.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/animation/AnimationEventArg.h"
#include "engine/animation/PoseClip.h"
#include "engine/animation/StateBehaviour.h"

namespace sl {

class AnimatorController {
 public:
  enum class ParameterType { Bool, Int, Float, Trigger };
  enum class ConditionMode { IfTrue, IfFalse, Greater, Less, Equals, NotEquals };

  static const char* parameterTypeName(ParameterType type);

  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    bool defaultBool = false;  // bools and triggers
    int defaultInt = 0;
    float defaultFloat = 0.0f;
  };
  struct Condition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::IfTrue;
    float floatValue = 0.0f;  // threshold for float parameters
    int intValue = 0;         // threshold for int parameters
  };
  struct Event {
    float normalizedTime = 0.0f;  // 0..1 within one pass (one loop) of the state
    std::string operation;
    AnimationEventArg arg;
  };
  using BehaviourFactory = std::function<std::unique_ptr<StateBehaviour>()>;
  struct State {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    float speed = 1.0f;
    bool loop = false;
    std::shared_ptr<const PoseClip> clip;
    std::vector<BehaviourFactory> behaviours;
    std::vector<Event> events;
    std::vector<int> transitions;  // indices into transitions(), in the order they were added
    bool declared = false;         // made with state(), not only named by a transition
    bool lengthSet = false;
    bool loopSet = false;
  };
  struct Transition {
    int from = -1;  // -1: from any state
    int to = -1;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;             // normalized time of the source state
    float blend = 0.0f;                // seconds of pose blending
    bool canTransitionToSelf = false;  // any-state transitions only
  };

  class StateBuilder {
   public:
    StateBuilder(AnimatorController& c, int index) : c_(&c), index_(index) {}
    StateBuilder& length(float seconds);
    StateBuilder& speed(float speed);
    StateBuilder& loop(bool loop = true);
    // The pose clip this state plays. Length and looping follow the clip unless set explicitly.
    StateBuilder& pose(std::shared_ptr<const PoseClip> clip);
    // A state callback made afresh for each Animator from a copy of `args`.
    template <class T, class... Args>
    StateBuilder& behaviour(Args... args) {
      static_assert(std::is_base_of_v<StateBehaviour, T>, "state callbacks derive from StateBehaviour");
      return behaviour(
          BehaviourFactory([args...]() -> std::unique_ptr<StateBehaviour> { return std::make_unique<T>(args...); }));
    }
    StateBuilder& behaviour(BehaviourFactory factory);
    // Calls `operation` on the animator's object when the state's normalized time passes
    // `normalizedTime`, once per pass (once per loop of a looping state).
    StateBuilder& event(float normalizedTime, std::string operation, AnimationEventArg arg = {});
    int index() const { return index_; }

   private:
    State& s() const { return c_->states_[static_cast<size_t>(index_)]; }
    AnimatorController* c_;
    int index_;
  };

  class TransitionBuilder {
   public:
    TransitionBuilder(AnimatorController& c, int index) : c_(&c), index_(index) {}
    TransitionBuilder& when(std::string_view boolParameter, bool value);
    TransitionBuilder& whenTrigger(std::string_view trigger);
    // Comparisons: an integral value compares an int parameter, a floating one a float parameter.
    template <class T>
    TransitionBuilder& whenGreater(std::string_view p, T v) {
      return compare(p, ConditionMode::Greater, v);
    }
    template <class T>
    TransitionBuilder& whenLess(std::string_view p, T v) {
      return compare(p, ConditionMode::Less, v);
    }
    template <class T>
    TransitionBuilder& whenEquals(std::string_view p, T v) {
      return compare(p, ConditionMode::Equals, v);
    }
    template <class T>
    TransitionBuilder& whenNotEquals(std::string_view p, T v) {
      return compare(p, ConditionMode::NotEquals, v);
    }
    // Waits until the source state's normalized time reaches `normalizedTime` (for a looping
    // state: the frame it passes that point in any loop), together with the conditions.
    TransitionBuilder& exitTime(float normalizedTime);
    TransitionBuilder& blend(float seconds);
    TransitionBuilder& canTransitionToSelf(bool allowed = true);
    int index() const { return index_; }

   private:
    template <class T>
    TransitionBuilder& compare(std::string_view p, ConditionMode mode, T v) {
      static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "compare with a number");
      if constexpr (std::is_integral_v<T>)
        return addIntCondition(p, mode, static_cast<int>(v));
      else
        return addFloatCondition(p, mode, static_cast<float>(v));
    }
    TransitionBuilder& addIntCondition(std::string_view p, ConditionMode mode, int v);
    TransitionBuilder& addFloatCondition(std::string_view p, ConditionMode mode, float v);
    Transition& t() const { return c_->transitions_[static_cast<size_t>(index_)]; }
    AnimatorController* c_;
    int index_;
  };

  // ---- building
  AnimatorController& addBool(std::string_view name, bool value = false);
  AnimatorController& addInteger(std::string_view name, int value = 0);
  AnimatorController& addFloat(std::string_view name, float value = 0.0f);
  AnimatorController& addTrigger(std::string_view name);
  // Declares the state, or returns the builder of the one of that name.
  StateBuilder state(std::string_view name);
  TransitionBuilder transition(std::string_view from, std::string_view to);
  TransitionBuilder anyState(std::string_view to);
  // The state an animator starts in; without one, the first state declared.
  AnimatorController& defaultState(std::string_view name);

  // ---- reading
  const std::vector<Parameter>& parameters() const { return parameters_; }
  int findParameter(std::string_view name) const;
  const std::vector<State>& states() const { return states_; }
  int findState(std::string_view name) const;
  const std::vector<Transition>& transitions() const { return transitions_; }
  const std::vector<int>& anyStateTransitions() const { return anyState_; }
  int defaultStateIndex() const;
  // Problems found while building or now: undeclared states, parameters used with two types,
  // transitions that can never fire. Empty when all is well.
  std::vector<std::string> validate() const;

 private:
  int stateIndex(std::string_view name);
  int parameterIndex(std::string_view name, ParameterType type);
  Parameter& declare(std::string_view name, ParameterType type);
  int addTransition(int from, std::string_view to);

  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<int> anyState_;
  int defaultState_ = -1;
  std::vector<std::string> problems_;
};

}  // namespace sl
