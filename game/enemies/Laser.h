// Animation-state callback of the soldier's shooting state: the laser sight shows while the
// state runs; leaving it hides the sight and closes the soldier's firing window.
#pragma once

#include "engine/animation/StateBehaviour.h"

class Laser : public sl::StateBehaviour {
 public:
  void onStateEnter(sl::Animator& animator, const sl::StateInfo& state) override;
  void onStateExit(sl::Animator& animator, const sl::StateInfo& state) override;
};
