// The enemy soldier: health display, alert, cover cycles and return fire.
#include "game/enemies/EnemyBehavior.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/services/PathFollower.h"
#include "engine/services/WaypointPath.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyGunfire.h"
#include "game/enemies/EnemyKinds.h"
#include "game/level/GamePlayScript.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"
#include "game/player/HandleShooting.h"
#include "game/player/IkHandler.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerMovement.h"
#include "game/player/ShakeCamera.h"
#include "game/vehicle/MiniGun.h"
#include "game/vehicle/VehiclePlayer.h"

namespace {

// A null parent gives a null child, so calls can be nested to walk several levels down without a
// test at each one.
sl::Object* childOf(sl::Object* o, int index) { return o ? o->child(index) : nullptr; }

// Searches upward from the main camera, since the shake sits on the camera or on a parent that
// carries it. The result is null without a main camera or such a parent, so callers test it.
ShakeCamera* sceneShake(sl::Engine& e) {
  sl::Camera* cam = sl::Camera::main(e);
  return cam ? cam->object().getComponentInParent<ShakeCamera>() : nullptr;
}

}  // namespace

// ---- shots and the death

namespace {
// What one shot of a weapon takes off a soldier, divided by the weapon's divisor; a sniper shot
// to the head kills outright.
struct SoldierDamage {
  // With divisor 1 a rifle shot takes 5 to 15 points, so a soldier at 100 stands at least six
  // hits; with divisor 2 the same shot takes 2.5 to 7.5.
  DamageRange body;
  DamageRange head;
  // Tested before a range is chosen, so the sniper row's head range of zeros is never rolled.
  bool headKills;
};
// Rifle, sniper rifle, vehicle gun.
constexpr std::array<SoldierDamage, 3> kSoldierDamage = {{
    {{5.0f, 15.0f}, {5.0f, 15.0f}, false},
    {{50.0f, 75.0f}, {0.0f, 0.0f}, true},
    {{10.0f, 15.0f}, {50.0f, 80.0f}, false},
}};
}  // namespace

// Returns false, with nothing changed, for a shot that struck no part of a soldier or struck one
// already dead; true means the shot was taken, whether or not it killed. The part is settled
// first, then the two bullet camera cases that kill outright, and last the weapons that roll
// damage.
bool EnemyBehavior::takeShot(const Shot& shot) {
  if (!shot.collider || !shot.object) return false;
  const sl::Object& struck = *shot.collider;
  const sl::Object& hitObject = *shot.object;
  // Which part the shot struck: the on-foot weapons read the struck collider; the vehicle gun's
  // ray may name the head by the hit object too; the bullet camera knows.
  bool head = false;
  switch (shot.weapon) {
    case ShotWeapon::Rifle:
    case ShotWeapon::Sniper:
      head = struck.compareTag(tags::EnemyHead);
      if (!head && !struck.compareTag(tags::EnemyBody)) return false;
      break;
    case ShotWeapon::VehicleGun:
      // The body test reads the hit object's tag alone, while the head may be named by either the
      // collider or the hit object.
      head = struck.compareTag(tags::EnemyHead) || hitObject.compareTag(tags::EnemyHead);
      if (!head && !hitObject.compareTag(tags::EnemyBody)) return false;
      break;
    case ShotWeapon::CameraBullet:
      break;
    case ShotWeapon::CameraKill:
      head = shot.part == ShotPart::Head;
      break;
  }
  // A killed soldier stays in the scene until its delayed removal and can be struck again.
  // Stopping here keeps Killed to one run per soldier, and with it the count of remaining enemies.
  if (!alive()) return false;

  if (shot.weapon == ShotWeapon::CameraKill) {
    // Certain: no damage roll, whatever the bullet did meanwhile to a soldier still standing.
    Health = 0;
    (head ? GamePlayScript::starHeadShot : GamePlayScript::starBodyShot) = 1;
    // The struck collider's object is handed on rather than the soldier, because for some kinds of
    // kill Killed destroys exactly what it is given.
    Killed(head ? KillPath::BulletCameraHead : KillPath::BulletCameraBody, *shot.collider, shot.banner);
    return true;
  }
  // This kill is also certain, but unlike CameraKill it shows the hit and its impact, and it
  // leaves both star flags as they were.
  if (shot.weapon == ShotWeapon::CameraBullet) {
    shot.showHit(healthCanvas.get());
    Health = 0;
    shot.impact(1);
    Killed(KillPath::BulletStrike, object(), shot.banner);
    return true;
  }

  (head ? GamePlayScript::starHeadShot : GamePlayScript::starBodyShot) = 1;
  shot.impact(1);
  shot.showHit(healthCanvas.get());
  const bool gun = shot.weapon == ShotWeapon::VehicleGun;
  // The row number must follow the order of kSoldierDamage. Both camera weapons have returned by
  // now, so only the rifle, the sniper rifle and the vehicle gun index the table.
  const SoldierDamage& d = kSoldierDamage[static_cast<size_t>(damageRow(shot.weapon))];
  sl::Random& random = engine().random();
  if (head && d.headKills) {
    Health = 0;
  } else {
    const DamageRange& range = head ? d.head : d.body;
    // Both ends of the range are divided before the roll. A vehicle gun head shot with divisor 2
    // takes 25 to 40 points, so a full 100 lasts three or four of them. Health may drop below 0
    // here; update() brings it back to 0.
    Health -= random.range(range.min / shot.divisor, range.max / shot.divisor);
  }
  if (alive()) return true;
  if (gun)
    Killed(head ? KillPath::GunHead : KillPath::GunBody, object(), shot.banner);
  else
    Killed(head ? KillPath::OnFootHead : KillPath::OnFootBody, *shot.object, shot.banner);
  return true;
}

// Expects Health to be at 0 or below already and does not check it, so each call counts as one
// more kill. What differs between kinds of kill comes from the killSteps entry: freezing,
// colliders, banner, sound, and what is destroyed and when.
void EnemyBehavior::Killed(KillPath path, sl::Object& struck, sl::Animator* banner) {
  const KillSteps& steps = killSteps(path);
  if (steps.freeze)
    if (auto* body = struck.getComponentInParent<sl::PhysicsBody>())
      body->setConstraints(sl::BodyConstraints::FreezeAll);
  if (steps.collidersOff) {
    // The capsule is sought from the struck object upward and the head's sphere downward, so the
    // search depends on which object the caller passed as struck.
    if (auto* capsule = struck.getComponentInParent<sl::CapsuleCollider>()) capsule->setEnabled(false);
    if (auto* sphere = struck.getComponentInChildren<sl::SphereCollider>()) sphere->setEnabled(false);
  }
  if (auto* a = struck.getComponentInParent<sl::Animator>()) a->setTrigger(params::Dead);
  // Lowered at the kill, not when the object is removed, so GenerateEnemies sees the new count
  // while the body is still lying there.
  GamePlayScript::EnemiesRemainig -= 1;
  if (banner && !steps.banner.empty()) banner->setTrigger(steps.banner);
  // The health display goes with the soldier.
  if (sl::Object* first = object().child(0)) first->setActive(false);
  // Removal waits destroyAfter, and until then the soldier's update() still runs and carries out
  // its own death steps. With destroyStruck set, only the struck object is removed.
  engine().destroy(steps.destroyStruck ? &struck : &object(), steps.destroyAfter);
  if (EnemyState == 2)
    if (auto* follower = object().getComponentInParent<sl::PathFollower>()) follower->stop();
  if (steps.headShotSound) {
    // The sound belongs to a separate object in the scene, so it does not depend on the soldier
    // that is about to be destroyed.
    if (sl::Object* sound = engine().find(names::HeadShotSound)) {
      auto* source = sound->getComponent<sl::AudioSource>();
      if (source) source->play();
      sl::log::info(source && source->clip ? source->clip->name() : std::string("no clip"));
    }
    sl::log::info(struck.tag(), ", ", Health);
  }
}

sl::Object* EnemyBehavior::laserSight() const { return childOf(muzzleFlash.get(), 1); }

namespace {
// The head: the first active descendant tagged as one (a head shot removes it).
const sl::Object* headOf(const sl::Object& body) {
  // Searches depth first and passes over an inactive child with everything under it, as nothing
  // below it can be active.
  for (const auto& ch : body.children()) {
    if (!ch->activeInHierarchy()) continue;
    if (ch->compareTag(tags::EnemyHead)) return ch.get();
    if (const sl::Object* h = headOf(*ch)) return h;
  }
  return nullptr;
}
}  // namespace

// The laser's visibility stands in for the posture, so this turns false as soon as closeLaser
// hides it.
bool EnemyBehavior::shooting() const {
  const sl::Object* laser = laserSight();
  return laser && laser->activeInHierarchy();
}

std::vector<glm::vec3> EnemyBehavior::aimPoints() const {
  // Without a head, where it would be.
  const sl::Object* head = headOf(object());
  // Heights are measured from the soldier's origin: at y = 2 a soldier without a head gives points
  // at 3.4 and 3.0.
  return {head ? head->position() : object().position() + glm::vec3(0.0f, 1.4f, 0.0f),
          object().position() + glm::vec3(0.0f, 1.0f, 0.0f)};
}

void EnemyBehavior::onEnable() {
  sl::Object* body = object().child(3);
  auto* slots = body ? body->getComponent<sl::MaterialSlots>() : nullptr;
  if (!slots) return;
  sl::Random& r = engine().random();
  // The integer range leaves out its upper end, so the picks are 0, 1 or 2 and stay inside the
  // three-element texture arrays.
  const auto legs = static_cast<size_t>(r.range(0, 3));
  const auto torso = static_cast<size_t>(r.range(0, 3));
  slots->setMainTexture(0, legsMaterial[legs]);
  slots->setMainTexture(1, bodyMaterial[torso]);
}

void EnemyBehavior::start() {
  anim = getComponent<sl::Animator>();
  rigid = getComponent<sl::PhysicsBody>();
  Player = engine().findWithTag(tags::Player);
  VPlayer = engine().findWithTag(tags::VehiclePlayer);
  // onAlert reads the behaviour class back from this animator parameter, not from the field, so
  // EnemyState has to be set before start() runs.
  if (anim) anim->setInteger(params::State, EnemyState);
  IsAleradyAlerted = false;
  isDead = false;
  // Yields 0 to 3, one of the four choices; the pick then holds for all of this soldier's visual
  // bullets.
  Bullet = BulletChoice[static_cast<size_t>(engine().random().range(0, 4))];
  gunfire::findHealthDisplay(object(), EnemyHealthBar, EnemyFloatingHealth, healthCanvas);
}

void EnemyBehavior::update() {
  if (!alive()) {
    // However the kill got there, at 0 or below: once, the soldier lies still where it fell,
    // lets shots through and ends its cover cycle.
    Health = 0;
    // isDead follows Health by up to a frame. It makes these steps run once and is the flag that
    // ends coverCycle.
    if (!isDead) {
      isDead = true;
      if (auto* capsule = getComponent<sl::CapsuleCollider>()) capsule->setEnabled(false);
      if (auto* body = getComponent<sl::PhysicsBody>()) body->setConstraints(sl::BodyConstraints::FreezeAll);
    }
  } else {
    // Drawn per frame but used per physics step, so several steps within one frame share the same
    // error. An aimSpread of 0.5 makes each component -0.5 or 0.
    randomFire = gunfire::drawAimError(engine()) * aimSpread;
  }
  // Also reached by a dead soldier, after Health was set to 0, so the bar ends empty and not at a
  // negative value.
  gunfire::showHealth(Health, EnemyHealthBar.get(), EnemyFloatingHealth.get());
}

// The laser follows the player even before the alert. The step that notices the alert only
// performs the reaction; turning and firing begin on the next one. Each way out calls decayShake,
// so the camera settles whatever the soldier is doing.
void EnemyBehavior::fixedUpdate() {
  aimLaser();
  if (!IsPlayerFiring) {
    decayShake();
    return;
  }
  if (!IsAleradyAlerted) {
    onAlert();
    IsAleradyAlerted = true;
    decayShake();
    return;
  }
  sl::Object* target = Level_Selection::currentMode == 1 ? Player.get() : VPlayer.get();
  if (target) {
    const glm::quat look = sl::lookRotation(target->position() - object().position());
    const glm::quat from = rigid ? rigid->rotation() : object().rotation();
    // With a physics step of 0.02 s the weight is 1 and the soldier faces the target at once; with
    // a slowed step of 0.0004 s it is 0.02 and the turn becomes gradual.
    const float weight = glm::clamp(engine().time().fixedDeltaTime() * 50.0f, 0.0f, 1.0f);
    const glm::quat turned = glm::slerp(from, look, weight);
    object().setRotation(turned);
    // The next step starts its turn from the body's rotation, so the body must get the same value
    // as the object.
    if (rigid) rigid->setRotation(turned);
  }
  // No return fire once the bullet camera has begun: at its slow scale a physics step is 50
  // times shorter, and a window open for the same game time would cast 50 times the rays.
  const auto* shooting = Player ? Player->getComponent<HandleShooting>() : nullptr;
  const bool cinematic = shooting && shooting->finishSlowMo;
  if (isFiringAtTheMoment && !cinematic) fire();
  decayShake();
}

void EnemyBehavior::aimLaser() {
  sl::Object* laser = laserSight();
  if (!laser || !Player || !BulletSpawnPoint) return;
  // Only the z distance counts: with the muzzle at z = 30 and the player at z = 10, point 0 goes
  // to z = 22, which is 2 past the player.
  if (auto* line = laser->getComponent<sl::LineRenderer>(); line && line->positionCount() > 0)
    line->setPosition(0, {0.0f, 0.0f, muzzleFlash->position().z - Player->position().z + 2.0f});
  // On foot the laser points 1.5 above the player's origin; in the other modes it points at the
  // origin itself.
  const glm::vec3 aim = Player->position() + glm::vec3(0, Level_Selection::currentMode == 1 ? 1.5f : 0.0f, 0);
  laser->setRotation(sl::lookRotation(aim - BulletSpawnPoint->position()));
}

// Casts one ray per call and applies its damage at once; the visual bullet is only decoration.
// Anything other than the player or the vehicle that the ray meets first stops the shot without
// effect.
void EnemyBehavior::fire() {
  if (!Player || !BulletSpawnPoint) return;
  sl::Random& r = engine().random();
  const glm::vec3 from = BulletSpawnPoint->position();
  const glm::vec3 aimPoint = Player->position() + glm::vec3(0, r.range(1.0f, 1.5f), 0);
  // The error is added before normalizing, so it shifts the point aimed at: an error of (-1, 0, 0)
  // misses that point by 1 m along x whether the player is 5 m or 50 m away.
  const glm::vec3 dir = aimPoint - from + randomFire;
  // A direction of almost no length cannot be normalized.
  if (glm::length(dir) < 1e-6f) return;
  sl::RaycastHit hit;
  // Trigger volumes (hide points) stand on the layer rays skip, so they do not stop shots.
  if (!sl::PhysicsWorld::of(engine()).raycast(from, glm::normalize(dir), 100.0f, hit)) return;
  if (!hit.collider || !hit.object || weapons == Weapon::Pistol) return;
  // Compares the tag of the collider's own object with that of the object reported as hit; they
  // differ when the ray met a part with a tag of its own.
  const bool own = hit.collider->object().compareTag(hit.object->tag());
  if (hit.object->compareTag(tags::Player)) {
    if (weapons == Weapon::Rifle) {
      spawnVisualBullet(from, hit.point);
      sl::log::info(hit.collider->object().name());
    }
    // Only a hit on the player's own collider counts (not on something it carries).
    if (own) hitPlayer(*hit.object);
  } else if (hit.object->compareTag(tags::VehiclePlayer)) {
    if (weapons == Weapon::Rifle) spawnVisualBullet(from, hit.point);
    if (own) hitVehicle();
  }
}

void EnemyBehavior::spawnVisualBullet(const glm::vec3& from, const glm::vec3& to) {
  if (!Bullet || !BulletSpawnPoint) return;
  // The bullet flies at 100 units a second, so over 50 units it arrives half a second after the
  // ray has already dealt its damage.
  const glm::vec3 v = glm::normalize(to - from) * 100.0f;
  if (sl::Object* b = engine().instantiate(Bullet, from, BulletSpawnPoint->rotation())) {
    b->setRotation(sl::lookRotation(v));
    if (auto* body = b->getComponent<sl::PhysicsBody>()) body->setVelocity(v);
  }
}

// Difficulty divides the damage, so a larger value is gentler: damage(5, 10) at difficulty 2 rolls
// 2.5 to 5. Zero or a negative value counts as 1.
float EnemyBehavior::damage(float min, float max) {
  const float d = Level_Selection::currentDifficulty > 0 ? Level_Selection::currentDifficulty : 1.0f;
  return engine().random().range(min / d, max / d);
}

void EnemyBehavior::hitVehicle() {
  auto* vehicle = VPlayer ? VPlayer->getComponent<VehiclePlayer>() : nullptr;
  // A vehicle already at 0 is left alone, so later rays do not schedule the failure again.
  if (!vehicle || vehicle->PlayerHealth <= 0) return;
  // The hit shows on the vehicle's screen, and where it came from, even when the shield takes it.
  sl::setTrigger(childOf(childOf(engine().find(names::Canvas), 1), 1), params::BloodSplatter);
  vehicle->reportHit(BulletSpawnPoint ? BulletSpawnPoint->position() : object().position());
  const bool sniper = weapons == Weapon::Sniper;
  if (!MiniGun::isShieldAnim) vehicle->PlayerHealth -= sniper ? damage(5, 10) : damage(0.05f, 0.5f);
  if (vehicle->PlayerHealth > 0) return;
  sl::log::info("dead");
  if (GamePlayScript* gc = GamePlayScript::Instance())
    gc->invoke("Levelfail", 5.0f);
  else
    invoke("LevelFail", 5.0f);
}

void EnemyBehavior::hitPlayer(sl::Object& target) {
  auto* movement = target.getComponent<PlayerMovement>();
  if (!movement || movement->PlayerHealth <= 0) return;
  // Each hit sets the shake speed to 0.5, and decayShake then eases it back towards 0.1.
  if (auto* shake = sceneShake(engine())) shake->positionShakeSpeed = 0.5f;
  const bool sniper = weapons == Weapon::Sniper;
  if (sniper) {
    GamePlayScript* gc = GamePlayScript::Instance();
    sl::setTrigger(childOf(gc ? gc->HUD[0].get() : nullptr, 1), params::BloodSplatter);
  } else {
    sl::setTrigger(childOf(childOf(engine().find(names::Canvas), 0), 1), params::BloodSplatter);
  }
  movement->reportHit(BulletSpawnPoint ? BulletSpawnPoint->position() : object().position());
  // A rifle hit is small because a ray is cast every physics step while the window is open: at
  // difficulty 1, 100 points last 50 to 100 hits.
  movement->PlayerHealth -= sniper ? damage(5, 10) : damage(1, 2);
  if (movement->PlayerHealth > 0) return;
  // The player's death: controls released, the fall played and the failure scheduled once (only
  // the hit that crosses 0 gets here). The failure is scheduled on the level controller so that
  // the soldier's own death within the delay does not drop it.
  if (auto* input = target.getComponent<InputManager>()) {
    input->mouse2 = 0;
    input->mouse1 = 0;
  }
  sl::log::info("dead");
  if (auto* ik = target.getComponent<IkHandler>()) ik->setEnabled(false);
  sl::setTrigger(&target, sniper ? params::DeadS : params::DeadR);
  if (GamePlayScript* gc = GamePlayScript::Instance())
    gc->invoke("Levelfail", 5.0f);
  else
    invoke("LevelFail", 5.0f);
}

void EnemyBehavior::decayShake() {
  if (Level_Selection::currentMode != 1) return;
  if (auto* shake = sceneShake(engine())) {
    // With a step of 0.02 s the weight is 0.1, so the speed goes 0.5, 0.46, 0.424 and on towards
    // 0.1. Every soldier in the scene applies this to the same camera, so the shake settles faster
    // the more of them there are.
    const float w = glm::clamp(engine().time().fixedDeltaTime() * 5.0f, 0.0f, 1.0f);
    shake->positionShakeSpeed += (0.1f - shake->positionShakeSpeed) * w;
  }
}

// Meant to run once per soldier, which fixedUpdate ensures through IsAleradyAlerted; a second call
// in state 1 would start another cover cycle beside the first. States other than 1 and 2 do not
// react.
void EnemyBehavior::onAlert() {
  if (!anim) return;
  const int state = anim->getInteger(params::State);
  if (state == 1) {
    anim->setTrigger(params::StartRunning);
    startRoutine(ForWalkState());
  } else if (state == 2) {
    anim->setTrigger(params::StartRunning);
    auto* follower = getComponent<sl::PathFollower>();
    if (!follower) return;
    const std::string current = follower->path() ? follower->path()->object().name() : std::string();
    follower->moveToPath = true;
    follower->setSpeed(3.0f);
    follower->loopMode = sl::PathFollower::LoopMode::Once;
    // Any path other than the first, or no path, leads to the first. The path is set before
    // startMoving so that the run begins on the new one.
    follower->setPathByName(current == PathName[0] ? PathName[1] : PathName[0]);
    follower->startMoving();
  }
}

// Sets only the animation flags; the firing window itself is opened and closed by PlayAnim and
// StopAnim. With the default walk values a full round lasts 4.5 to 10 s. isDead is read at the
// start of each round, so a death during a wait ends the cycle when that round is over.
sl::Routine EnemyBehavior::coverCycle(float coverMin, float coverMax, float shootMin, float shootMax) {
  while (!isDead) {
    if (anim) {
      anim->setBool(params::Cover, true);
      anim->setBool(params::IsShootingEnemy, false);
    }
    co_await sl::WaitSeconds{engine().random().range(coverMin, coverMax)};
    if (anim) {
      anim->setBool(params::Cover, false);
      anim->setBool(params::IsShootingEnemy, true);
    }
    co_await sl::WaitSeconds{engine().random().range(shootMin, shootMax)};
  }
}

sl::Routine EnemyBehavior::ForWalkState() {
  // The ranges are passed by value when the cycle starts, so changing the fields later does not
  // alter a cycle already running.
  return coverCycle(walkCover.x, walkCover.y, walkShooting.x, walkShooting.y);
}
sl::Routine EnemyBehavior::ForRunningState() {
  return coverCycle(runCover.x, runCover.y, runShooting.x, runShooting.y);
}

void EnemyBehavior::onTriggerEnter(sl::Collider& other) {
  // For a soldier in state 2 this is where the cover cycle begins, since onAlert only sends it
  // along its path.
  if (other.object().compareTag(tags::HidePoint)) startRoutine(ForRunningState());
}

void EnemyBehavior::PlayAnim() {
  if (sl::Animator* flash = muzzleFlash ? muzzleFlash->getComponent<sl::Animator>() : nullptr)
    flash->setBool(params::IsMuzzle, true);
  // Set outside the flash test, so a soldier without a flash animator still fires.
  isFiringAtTheMoment = true;
}

void EnemyBehavior::StopAnim() {
  isFiringAtTheMoment = false;
  if (sl::Animator* flash = muzzleFlash ? muzzleFlash->getComponent<sl::Animator>() : nullptr)
    flash->setBool(params::IsMuzzle, false);
}

void EnemyBehavior::closeLaser() {
  if (sl::Object* laser = laserSight()) laser->setActive(false);
}

void EnemyBehavior::GenerateEnemies() {
  // Both conditions matter: with 3 enemies remaining and one still standing nothing happens, and
  // new ones are requested only once that one has fallen.
  if (GamePlayScript::EnemiesRemainig < 1 || countLevelEnemies(engine()) > 0) return;
  if (sl::Object* scripts = engine().findWithTag(tags::Scripts))
    if (auto* gc = scripts->getComponent<GamePlayScript>()) gc->InstantiateEnemies();
}

void EnemyBehavior::takeLevelPaths(const sl::Object& levelPaths) {
  if (const sl::Object* p0 = levelPaths.child(0)) PathName[0] = p0->name();
  if (const sl::Object* p1 = levelPaths.child(1)) PathName[1] = p1->name();
  // Starting on the second path makes the first alert switch to the first one. onAlert compares
  // names, so the two path objects need different names.
  if (auto* follower = object().getComponent<sl::PathFollower>())
    if (const sl::Object* p1 = levelPaths.child(1)) follower->setPath(p1->getComponent<sl::WaypointPath>());
}

void EnemyBehavior::LevelFail() {
  // The controller is looked up anew, because this delayed call is scheduled only when there was
  // none at the time.
  if (GamePlayScript* gc = GamePlayScript::Instance()) gc->Levelfail();
}

void EnemyBehavior::Sounds(std::string_view gunName) {
  if (gunName != "sniper") return;
  if (sl::Object* o = engine().find("Audio Source Sniper"))
    if (auto* source = o->getComponent<sl::AudioSource>()) source->play();
  float health = 0;
  if (Level_Selection::currentMode == 1) {
    sl::Object* player = engine().findWithTag(tags::Player);
    if (auto* movement = player ? player->getComponent<PlayerMovement>() : nullptr) health = movement->PlayerHealth;
  } else {
    sl::Object* vehicle = engine().findWithTag(tags::VehiclePlayer);
    if (auto* v = vehicle ? vehicle->getComponent<VehiclePlayer>() : nullptr) health = v->PlayerHealth;
  }
  // This splatter goes with the sound of the shot and takes no health. A player at 5 or below, or
  // one not found, gets none.
  if (health > 5) sl::setTrigger(childOf(childOf(engine().find(names::Canvas), 1), 1), params::BloodSplatter);
}

bool EnemyBehavior::onAnimationEvent(std::string_view name, const sl::AnimationEventArg& arg) {
  if (name != "Sounds") return false;
  Sounds(arg.stringValue());
  return true;
}

void EnemyBehavior::DieSound() {
  if (auto* source = getComponent<sl::AudioSource>()) source->play();
}

// These strings are how delayed calls such as LevelFail and animation events reach the methods,
// private ones included, so a renamed entry breaks its callers without a compile error. Names not
// listed go to the base class.
bool EnemyBehavior::callOperation(std::string_view name) {
  return sl::dispatch(this, name,
                      {{"PlayAnim", &EnemyBehavior::PlayAnim},
                       {"StopAnim", &EnemyBehavior::StopAnim},
                       {"closeLaser", &EnemyBehavior::closeLaser},
                       {"GenerateEnemies", &EnemyBehavior::GenerateEnemies},
                       {"LevelFail", &EnemyBehavior::LevelFail},
                       {"WeaponSoundOff", &EnemyBehavior::WeaponSoundOff},
                       {"DieSound", &EnemyBehavior::DieSound}}) ||
         sl::Component::callOperation(name);
}
