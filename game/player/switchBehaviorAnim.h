// Put on the on-foot player's weapon-switch state: "Switching" is true while it plays.
#pragma once

#include "engine/animation/StateBehaviour.h"

class switchBehaviorAnim : public sl::StateBehaviour {
 public:
  void onStateEnter(sl::Animator& animator, const sl::StateInfo& state) override;
  void onStateExit(sl::Animator& animator, const sl::StateInfo& state) override;
};
