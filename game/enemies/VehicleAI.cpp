// The enemy vehicle's drive, turret and fire.
#include "game/enemies/VehicleAI.h"

#include <array>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/services/PathFollower.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyGunfire.h"
#include "game/enemies/EnemyTargets.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"
#include "game/player/PlayerMovement.h"
#include "game/vehicle/VehiclePlayer.h"

// Runs the enemy vehicle in two stages that share isAtPos and wheelsSpeed. Until it enters a stop
// volume, the physics step turns the wheels and aims the turret; the trigger then stops the path
// follower and starts a routine that flips isAtPos between fire and rest. While isAtPos is set,
// the physics step counts time and calls fire(), whose ray costs the player health when it strikes
// him. Shots at the vehicle come in through takeShot, and the next physics step shows the health
// they leave.
void VehicleAI::start() {
  _MiniGun = object().child(3);
  Player = engine().findWithTag(tags::Player);
  rigid = getComponent<sl::PhysicsBody>();
  const glm::vec4 tracer = bulletsMaterial[static_cast<size_t>(engine().random().range(0, 4))];
  // fire() reads entry 0 only, so the picked colour is copied over all four.
  bulletsMaterial.fill(tracer);
  gunfire::findHealthDisplay(object(), EnemyHealthBar, EnemyFloatingHealth, healthCanvas);
}

void VehicleAI::fixedUpdate() {
  if (Health < 0) {
    Health = 0;
    if (auto* box = getComponent<sl::BoxCollider>()) box->setEnabled(false);
  }
  gunfire::showHealth(Health, EnemyHealthBar.get(), EnemyFloatingHealth.get());
  if (Level_Selection::currentMode != 1) gunfire::settleVehicleShake(engine(), engine().time().fixedDeltaTime());
  if (_MiniGun && Player) {
    const glm::quat look = sl::lookRotation(Player->position() + glm::vec3(0, 1, 0) - _MiniGun->position());
    const glm::quat from = rigid ? rigid->rotation() : object().rotation();
    // The turn starts from the hull's rotation at each step, not from the turret's last one, so it
    // does not build up: with a step of 0.02 s the weight is 1 and the turret faces the player
    // outright, with 0.01 s it stays halfway.
    const float weight = glm::clamp(engine().time().fixedDeltaTime() * 50.0f, 0.0f, 1.0f);
    _MiniGun->setRotation(glm::slerp(from, look, weight));
  }
  // The rests between bursts come through here too; wheelsSpeed is 0 by then, so the turn is none
  // and the wheels stand still.
  if (!isAtPos) {
    const glm::quat turn = glm::angleAxis(glm::radians(wheelsSpeed), glm::vec3(1, 0, 0));
    for (const auto& wheel : wheels)
      if (wheel) wheel->setLocalRotation(wheel->localRotation() * turn);
    return;
  }
  sinceShot_ += engine().time().fixedDeltaTime();
  // The small margin absorbs rounding in the sum: with an interval of 0.1 and steps of 0.02, the
  // fifth step fires even if the sum falls just short of 0.1.
  if (sinceShot_ + 1e-5f < shotInterval) return;
  sinceShot_ = 0;
  fire();
}

void VehicleAI::fire() {
  if (!Player || !BulletSpawnPoint) return;
  randomFire = gunfire::drawAimError(engine());
  sl::RaycastHit hit;
  if (!gunfire::cast(engine(), *BulletSpawnPoint, *Player, randomFire, hit)) return;
  sl::Object& struck = *hit.object;
  const int overlay = Level_Selection::currentMode - 1;
  const float damage = engine().random().range(1.0f, 2.0f);
  auto sound = [&] {
    if (auto* gun = _MiniGun ? _MiniGun->getComponent<sl::AudioSource>() : nullptr; gun && !gun->isPlaying())
      gun->play();
  };
  if (struck.compareTag(tags::Player)) {
    auto* movement = struck.getComponent<PlayerMovement>();
    if (!movement || movement->PlayerHealth <= 0) return;
    gunfire::tracerAndFlash(engine(), bullets, bulletsMaterial[0], *BulletSpawnPoint, hit.point, MuzzleFlash.get());
    sound();
    // Tracer and sound need the tag on the struck object; damage also needs it on the object that
    // holds the collider hit.
    if (hit.collider->object().compareTag(tags::Player))
      gunfire::hitPlayerOnFoot(engine(), *Player, overlay, damage, BulletSpawnPoint->position());
  } else if (struck.compareTag(tags::VehiclePlayer)) {
    auto* vehicle = struck.getComponent<VehiclePlayer>();
    if (!vehicle || vehicle->PlayerHealth <= 0) return;
    gunfire::tracerAndFlash(engine(), bullets, bulletsMaterial[0], *BulletSpawnPoint, hit.point, MuzzleFlash.get());
    sound();
    if (hit.collider->object().compareTag(tags::VehiclePlayer))
      gunfire::hitPlayerVehicle(engine(), *Player, overlay, damage, BulletSpawnPoint->position());
  }
}

void VehicleAI::onTriggerEnter(sl::Collider& other) {
  // This tag belongs to the stop volume; shots find the vehicle by tags::EnemyVehicle instead.
  if (!other.object().compareTag(tags::VehicleAI)) return;
  wheelsSpeed = 0;
  isAtPos = true;
  if (auto* follower = getComponent<sl::PathFollower>()) follower->stop();
  startRoutine(ShootingRandomization());
}

// Fire for 7 to 9 s, rest 2 to 4 s (5 s less than the fire), and again, for the vehicle's life.
sl::Routine VehicleAI::ShootingRandomization() {
  for (;;) {
    const int w = engine().random().range(2, 5);
    isAtPos = true;
    co_await sl::WaitSeconds{static_cast<float>(w + 5)};
    isAtPos = false;
    co_await sl::WaitSeconds{static_cast<float>(w)};
  }
}

// ---- shots

namespace {
// What one shot of a weapon takes off, divided by the weapon's divisor: rifle, sniper rifle,
// vehicle gun.
constexpr std::array<DamageRange, 3> kDamage = {{{1.0f, 5.0f}, {15.0f, 30.0f}, {5.0f, 10.0f}}};
}  // namespace

std::vector<glm::vec3> VehicleAI::aimPoints() const { return {object().position() + glm::vec3(0.0f, 0.9f, 0.0f)}; }

bool VehicleAI::takeShot(const Shot& shot) {
  bool destroyed = false;
  if (!machineTakesShot(engine(), shot, tags::EnemyVehicle, kDamage, healthCanvas.get(), Health, destroyed))
    return false;
  if (destroyed) {
    blowUp(engine(), object(), Explosive, shot.point);
  }
  return true;
}
