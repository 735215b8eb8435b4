// The grenade chance.
#include "game/enemies/GrenadeLauncher.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/level/GamePlayScript.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"

// Draws a number on each entry and goes on only if the draw, the level clock and the player allow
// a throw; the grenade then appears at the player's position at once, without a flight from the
// soldier.
void GrenadeLauncher::onStateEnter(sl::Animator& animator, const sl::StateInfo& state) {
  (void)state;
  sl::Engine& e = animator.engine();
  if (oneIn <= 0) return;
  i = e.random().range(0, oneIn);
  // The remainder keeps the winning number inside 0 to oneIn - 1: 5 wins on 3, 2 on 1, 3 on 0, and
  // 1 wins every time.
  if (i != 3 % oneIn) return;
  if (const GamePlayScript* level = GamePlayScript::Instance(); level && level->clock() < earliestSeconds) return;
  sl::Object* player = e.findWithTag(tags::Player);
  if (!player) return;
  glm::vec3 at = player->position();
  if (Level_Selection::currentMode == 1) {
    auto* playerAnim = player->getComponent<sl::Animator>();
    if (!playerAnim || !playerAnim->getBool(params::IsHiding)) return;
  } else {
    at.y -= 0.5f;
  }
  if (ExplosiveGenerator) e.instantiate(ExplosiveGenerator, at, glm::quat(1, 0, 0, 0));
  animator.setTrigger(params::ThrowGrenade);
}

void GrenadeLauncher::onStateExit(sl::Animator& animator, const sl::StateInfo& state) {
  (void)state;
  if (auto* soldier = animator.getComponent<EnemyBehavior>()) soldier->StopAnim();
}
