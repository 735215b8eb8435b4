// The enemy drone's flight between its waypoints, its turn toward the player and its fire.
#include "game/enemies/DroneSys.h"

#include <array>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyGunfire.h"
#include "game/enemies/EnemyTargets.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"
#include "game/player/PlayerMovement.h"
#include "game/vehicle/VehiclePlayer.h"

// Flies an enemy between two waypoints while it faces the player and fires in bursts. Entering a
// waypoint's trigger picks the next destination and starts the routine that switches isAtPos on
// and off; update reads that flag as its permission to fire, not as a test of position. Each shot
// is a ray cast with a random aim error, and the level mode decides whether the player on foot or
// the vehicle is sought and hurt. Shots coming the other way enter through takeShot, which lowers
// the Health that update displays.
void DroneSys::start() {
  Player = engine().findWithTag(Level_Selection::currentMode == 1 ? tags::Player : tags::VehiclePlayer);
  rigid = getComponent<sl::PhysicsBody>();
  const std::vector<sl::Object*> waypoints = engine().findAllWithTag(tags::DroneWaypoint);
  if (!waypoints.empty()) waypoint1 = waypoints[0];
  if (waypoints.size() > 1) waypoint2 = waypoints[1];
  currentWaypoint = waypoint1;
  // One index from 0 to 3 is drawn and its colour copied over every slot, so fire can read slot 0
  // and the drone keeps one tracer colour for life.
  const glm::vec4 tracer = bulletsMaterial[static_cast<size_t>(engine().random().range(0, 4))];
  bulletsMaterial.fill(tracer);
  gunfire::findHealthDisplay(object(), EnemyHealthBar, EnemyFloatingHealth, healthCanvas);
}

void DroneSys::update() {
  if (Health < 0) {
    Health = 0;
    if (auto* box = getComponent<sl::BoxCollider>()) box->setEnabled(false);
  }
  gunfire::showHealth(Health, EnemyHealthBar.get(), EnemyFloatingHealth.get());
  const float dt = engine().time().deltaTime();
  if (Level_Selection::currentMode != 1) gunfire::settleVehicleShake(engine(), dt);
  if (currentWaypoint) {
    const glm::vec3 to = currentWaypoint->position() - object().position();
    const float step = 2.0f * dt;
    const float left = glm::length(to);
    // Snapping when the rest is within one step prevents overshooting, and also keeps a distance
    // of zero out of the division. At dt 0.02 the step is 0.04, so a drone 0.03 away lands exactly
    // on the waypoint.
    object().setPosition(left <= step ? currentWaypoint->position() : object().position() + to / left * step);
  }
  if (Player) {
    const glm::quat look = sl::lookRotation(Player->position() - object().position());
    const glm::quat from = rigid ? rigid->rotation() : object().rotation();
    // The clamp stops slerp from going past the target: dt 0.01 covers half the turn, and 0.02 or
    // more all of it.
    object().setRotation(glm::slerp(from, look, glm::clamp(dt * 50.0f, 0.0f, 1.0f)));
  }
  if (!isAtPos) return;
  sinceShot_ += dt;
  // The small tolerance lets a sum of frame times that rounds just short of the interval still
  // count. The reset to 0 drops any excess, so a long frame yields one shot, not several.
  if (sinceShot_ + 1e-5f < shotInterval) return;
  sinceShot_ = 0;
  fire();
}

void DroneSys::fire() {
  if (!Player || !BulletSpawnPoint || engine().time().deltaTime() <= 0) return;
  randomFire = gunfire::drawAimError(engine());
  sl::RaycastHit hit;
  if (!gunfire::cast(engine(), *BulletSpawnPoint, *Player, randomFire, hit)) return;
  sl::Object& struck = *hit.object;
  auto sound = [&] {
    // A sound still playing is left to finish instead of being restarted by each shot.
    if (auto* gun = getComponent<sl::AudioSource>(); gun && !gun->isPlaying()) gun->play();
  };
  if (Level_Selection::currentMode == 1) {
    auto* movement = struck.compareTag(tags::Player) ? struck.getComponent<PlayerMovement>() : nullptr;
    if (!movement || movement->PlayerHealth <= 0) return;
    gunfire::tracerAndFlash(engine(), bullets, bulletsMaterial[0], *BulletSpawnPoint, hit.point, MuzzleFlash.get());
    sound();
    // The struck object has already earned the tracer and sound; damage also needs the collider's
    // own object to carry the tag, so a hit on a differently tagged child collider costs no
    // health.
    if (hit.collider->object().compareTag(tags::Player))
      gunfire::hitPlayerOnFoot(engine(), *Player, 0, engine().random().range(1.0f, 2.0f), BulletSpawnPoint->position());
  } else {
    auto* vehicle = struck.compareTag(tags::VehiclePlayer) ? struck.getComponent<VehiclePlayer>() : nullptr;
    if (!vehicle || vehicle->PlayerHealth <= 0) return;
    gunfire::tracerAndFlash(engine(), bullets, bulletsMaterial[0], *BulletSpawnPoint, hit.point, MuzzleFlash.get());
    sound();
    if (hit.collider->object().compareTag(tags::VehiclePlayer))
      gunfire::hitPlayerVehicle(engine(), *Player, 1, engine().random().range(0.25f, 0.75f),
                                BulletSpawnPoint->position());
  }
}

void DroneSys::onTriggerEnter(sl::Collider& other) {
  if (!other.object().compareTag(tags::DroneWaypoint)) return;
  startRoutine(ShootingRandomization());
  // Without a second waypoint this can become null, and update then leaves the position alone.
  currentWaypoint = &other.object() == waypoint1.get() ? waypoint2 : waypoint1;
}

// Fire for w s, then silence for as long, w 2, 3 or 4 s drawn anew each round.
sl::Routine DroneSys::ShootingRandomization() {
  for (;;) {
    // One draw serves both waits, so a 3 makes a six-second round.
    const int w = engine().random().range(2, 5);
    isAtPos = true;
    co_await sl::WaitSeconds{static_cast<double>(w)};
    isAtPos = false;
    co_await sl::WaitSeconds{static_cast<double>(w)};
  }
}

// ---- shots

namespace {
// What one shot of a weapon takes off, divided by the weapon's divisor: rifle, sniper rifle,
// vehicle gun.
constexpr std::array<DamageRange, 3> kDamage = {{{5.0f, 15.0f}, {25.0f, 75.0f}, {5.0f, 15.0f}}};
}  // namespace

// A single point, the drone's own position, keeps the list from being empty.
std::vector<glm::vec3> DroneSys::aimPoints() const { return {object().position()}; }

bool DroneSys::takeShot(const Shot& shot) {
  bool destroyed = false;
  // A refused shot returns before destroyed is read, and the false result lets the weapon go on to
  // what else it may strike.
  if (!machineTakesShot(engine(), shot, tags::Drone, kDamage, healthCanvas.get(), Health, destroyed)) return false;
  if (destroyed) {
    // Its rotors stop.
    if (sl::Object* second = object().child(1))
      if (auto* anim = second->getComponent<sl::Animator>()) anim->setEnabled(false);
    blowUp(engine(), object(), Explosive, shot.point);
  }
  return true;
}
