// Sets the victory flag of its own state machine.
#include "game/level/ShotsSprite.h"

#include "engine/animation/Animator.h"
#include "game/level/SceneContract.h"

void ShotsSprite::onStateEnter(sl::Animator& animator, const sl::StateInfo&) {
  animator.setBool(params::IsVictory, true);
}
