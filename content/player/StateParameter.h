// An animation-state callback that holds a float parameter at a value while its state plays and
// puts it back to 0 when the state ends: the player's reload, switch and roll release the hands
// from the weapon through "LeftHandIKWeightOverride".
#pragma once

#include <string>

#include "engine/animation/StateBehaviour.h"

namespace content {

class StateParameter : public sl::StateBehaviour {
 public:
  StateParameter(std::string parameter, float value) : parameter_(std::move(parameter)), value_(value) {}

  void onStateEnter(sl::Animator& animator, const sl::StateInfo& state) override;
  void onStateExit(sl::Animator& animator, const sl::StateInfo& state) override;

 private:
  std::string parameter_;
  float value_;
};

}  // namespace content
