// The reload state's flags.
#include "game/player/reloadingbehaviorAnim.h"

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "game/level/SceneContract.h"
#include "game/player/HandleShooting.h"
#include "game/player/InputManager.h"

// Keeps the animator's Reloading flag true from entry to exit, which StatesManager copies every
// physics step. Entry also zeroes mouse2, so the aim request must be made anew after the reload.
void reloadingbehaviorAnim::onStateEnter(sl::Animator& animator, const sl::StateInfo&) {
  animator.setBool(params::Reloading, true);
  if (auto* input = animator.object().getComponent<InputManager>()) input->mouse2 = 0;
}

void reloadingbehaviorAnim::onStateExit(sl::Animator& animator, const sl::StateInfo&) {
  animator.setBool(params::Reloading, false);
  HandleShooting::isSniperEmpty = false;
}
