// The switch state's flag.
#include "game/player/switchBehaviorAnim.h"

#include "engine/animation/Animator.h"
#include "game/level/SceneContract.h"

// Raises the Switching flag on entry and lowers it on exit, so it follows the animation state
// rather than the input.
void switchBehaviorAnim::onStateEnter(sl::Animator& animator, const sl::StateInfo&) {
  animator.setBool(params::Switching, true);
}

void switchBehaviorAnim::onStateExit(sl::Animator& animator, const sl::StateInfo&) {
  animator.setBool(params::Switching, false);
}
