// Particle hits on the player on foot and on the player's vehicle.
#include "game/enemies/ParticleDetection.h"

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "game/level/SceneContract.h"
#include "game/player/PlayerMovement.h"
#include "game/vehicle/MiniGun.h"
#include "game/vehicle/VehiclePlayer.h"

void ParticleDetection::start() { isDead = false; }

void ParticleDetection::onParticleCollision(sl::Object& other) {
  if (other.compareTag(tags::Player)) {
    auto* movement = other.getComponent<PlayerMovement>();
    if (!movement) return;
    if (movement->PlayerHealth > 0) {
      movement->reportHit(object().position(), true);
      movement->PlayerHealth -= HitDamage;
    }
    // Later hits of the same blast find the player dead already and play nothing more.
    if (movement->PlayerHealth <= 0 && !isDead) {
      isDead = true;
      if (auto* anim = other.getComponent<sl::Animator>()) anim->setTrigger(params::DeadP);
    }
  } else if (other.compareTag(tags::VehiclePlayer)) {
    auto* vehicle = other.getComponent<VehiclePlayer>();
    if (!vehicle || vehicle->PlayerHealth <= 0) return;
    vehicle->reportHit(object().position(), true);
    if (!MiniGun::isShieldAnim) vehicle->PlayerHealth -= HitDamage;
  }
}
