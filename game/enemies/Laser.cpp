// The laser sight's state callback.
#include "game/enemies/Laser.h"

#include "engine/animation/Animator.h"
#include "game/enemies/EnemyBehavior.h"

// Switches the laser sight with the state, reaching it through the EnemyBehavior beside the
// animator, so nothing is kept here; a soldier without a sight still has its firing stopped on
// exit.
void Laser::onStateEnter(sl::Animator& animator, const sl::StateInfo& state) {
  (void)state;
  if (auto* soldier = animator.getComponent<EnemyBehavior>())
    if (sl::Object* laser = soldier->laserSight()) laser->setActive(true);
}

void Laser::onStateExit(sl::Animator& animator, const sl::StateInfo& state) {
  (void)state;
  auto* soldier = animator.getComponent<EnemyBehavior>();
  if (!soldier) return;
  if (sl::Object* laser = soldier->laserSight()) laser->setActive(false);
  soldier->StopAnim();
}
