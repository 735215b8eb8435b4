// A callback attached to an animation state. Each Animator gets its own instances (the controller
// holds factories), so a behaviour may keep per-animator fields.
//
// Per animator update a state's behaviours get exactly one of:
//   onStateEnter   the frame the state becomes current (entry state, play, or a transition);
//   onStateUpdate  every later frame the state stays current (not its entry or exit frame);
//   onStateExit    the frame a transition, play() or an any-state transition leaves it; the old
//                  state's onStateExit runs before the new state's onStateEnter.
// A disabled or inactive animator calls none of them.
#pragma once

namespace sl {

class Animator;
struct StateInfo;

class StateBehaviour {
 public:
  StateBehaviour() = default;
  virtual ~StateBehaviour() = default;
  StateBehaviour(const StateBehaviour&) = delete;
  StateBehaviour& operator=(const StateBehaviour&) = delete;

  virtual void onStateEnter(Animator& animator, const StateInfo& state) {
    (void)animator;
    (void)state;
  }
  virtual void onStateUpdate(Animator& animator, const StateInfo& state) {
    (void)animator;
    (void)state;
  }
  virtual void onStateExit(Animator& animator, const StateInfo& state) {
    (void)animator;
    (void)state;
  }
};

}  // namespace sl
