// Put on the on-foot player's reload states: while one plays, "Reloading" is true and the aim
// request is dropped; when it ends the sniper rifle is usable again.
#pragma once

#include "engine/animation/StateBehaviour.h"

class reloadingbehaviorAnim : public sl::StateBehaviour {
 public:
  void onStateEnter(sl::Animator& animator, const sl::StateInfo& state) override;
  void onStateExit(sl::Animator& animator, const sl::StateInfo& state) override;
};
