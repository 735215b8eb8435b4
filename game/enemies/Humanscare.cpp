// Every frame of the state while the alert flag is up, the civilian's "shock" trigger fires.
#include "game/enemies/Humanscare.h"

#include "engine/animation/Animator.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/level/SceneContract.h"

void Humanscare::onStateUpdate(sl::Animator& animator, const sl::StateInfo&) {
  if (EnemyBehavior::IsPlayerFiring) animator.setTrigger(params::Shock);
}
