// Put on a civilian's animation states: once the alert is up, the civilian takes fright.
#pragma once

#include "engine/animation/StateBehaviour.h"

class Humanscare : public sl::StateBehaviour {
 public:
  void onStateUpdate(sl::Animator& animator, const sl::StateInfo& state) override;
};
