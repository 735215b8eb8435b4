// Put on the result banner's animation state: entering it marks the victory on the same
// state machine.
#pragma once

#include "engine/animation/StateBehaviour.h"

class ShotsSprite : public sl::StateBehaviour {
 public:
  void onStateEnter(sl::Animator& animator, const sl::StateInfo& state) override;
};
