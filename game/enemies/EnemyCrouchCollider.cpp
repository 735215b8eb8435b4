// The soldier's posture capsule.
#include "game/enemies/EnemyCrouchCollider.h"

#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"

void EnemyCrouchCollider::onStateEnter(sl::Animator& animator, const sl::StateInfo& state) {
  (void)state;
  auto* capsule = animator.getComponent<sl::CapsuleCollider>();
  if (!capsule) return;
  const float height = crouched ? crouchedHeight : standingHeight;
  capsule->setHeight(height);
  // A centre at half the height keeps the capsule's lower end at the feet: 0.76 for the standing
  // 1.52, 0.55 for the crouched 1.10.
  capsule->setCenter({0.0f, height / 2.0f, 0.0f});
}
