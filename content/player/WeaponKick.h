// An animation-state callback for the rifle's firing state: each pass of the state plays the
// shot on the rifle's audio source and kicks the model in hand back a little, so the sound and
// the recoil keep the rifle's cadence.
#pragma once

#include "engine/animation/StateBehaviour.h"

namespace content {

class WeaponKick : public sl::StateBehaviour {
 public:
  void onStateEnter(sl::Animator& animator, const sl::StateInfo& state) override;
  void onStateUpdate(sl::Animator& animator, const sl::StateInfo& state) override;
  void onStateExit(sl::Animator& animator, const sl::StateInfo& state) override;

 private:
  void shot(sl::Animator& animator);
  void pose(sl::Animator& animator, float kick);
  int passes_ = 0;
};

}  // namespace content
