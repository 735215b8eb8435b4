// Put on the animation state that plays when the player dies: entering it starts the level's
// delayed failure.
#pragma once

#include "engine/animation/StateBehaviour.h"

class Panelsmanager : public sl::StateBehaviour {
 public:
  bool isComplete = false;

  void onStateEnter(sl::Animator& animator, const sl::StateInfo& state) override;
};
