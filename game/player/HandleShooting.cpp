// Target marking, the firing loop, shot resolution and the ammunition counter.
#include "game/player/HandleShooting.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/ShotScenery.h"
#include "game/combat/ShotTarget.h"
#include "game/level/GamePlayScript.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"
#include "game/meta/GameSettings.h"
#include "game/meta/PrefKeys.h"
#include "game/player/CrosshairManager.h"
#include "game/player/FreeCameraLook.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerMovement.h"
#include "game/player/ShakeCamera.h"
#include "game/player/StatesManager.h"

// Turns the trigger state into shots. Each physics step reads states->shoot, marks what the muzzle
// ray meets, then runs the cadence of the selected gun, which calls RaycastShoot when a round
// leaves. A hit normally goes through the scenery effects to hitTarget, but a hit on the last
// enemy goes to startBulletCamera, where delayed calls and a routine play out the ending. The gun
// name and the flags are static and shared with other components, so awake() and start() reset
// them. states must be found before anything is marked or fired.
std::string HandleShooting::selectedGun = "rifle";
bool HandleShooting::isSniperEmpty = false;
bool HandleShooting::isSlowMoTrue = false;
bool HandleShooting::EndSlowMobullet = false;
void (*HandleShooting::startBulletCamera)(HandleShooting&, const sl::RaycastHit&) = nullptr;

namespace {
constexpr std::string_view kRifle = "rifle";
constexpr std::string_view kSniper = "sniper";
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

namespace {
// What each equipped model divides the difficulty by; a stored index outside the models uses
// the last entry.
constexpr std::array<float, 8> kSniperModelFactors = {1.0f, 1.5f, 1.75f, 3.5f, 3.0f, 4.0f, 5.0f, 5.0f};
constexpr std::array<float, 8> kRifleModelFactors = {1.0f, 1.5f, 1.75f, 2.25f, 3.0f, 4.0f, 6.0f, 15.0f};

// Only indexes 0 to 6 pick their own row; 7 and above, and negatives, take the last. With the
// rifle table and D = 9, index 3 gives 9 / 2.25 = 4 and index -1 gives 9 / 15 = 0.6.
float divisorFor(const std::array<float, 8>& factors, int modelIndex, float D) {
  const size_t i = modelIndex >= 0 && modelIndex < 7 ? static_cast<size_t>(modelIndex) : factors.size() - 1;
  return D / factors[i];
}
}  // namespace

float HandleShooting::sniperDivisorFor(int modelIndex, float D) {
  return divisorFor(kSniperModelFactors, modelIndex, D);
}

float HandleShooting::rifleDivisorFor(int modelIndex, float D) { return divisorFor(kRifleModelFactors, modelIndex, D); }

void HandleShooting::awake() {
  // The stored model indexes as they stand (0 when absent): an index no model has gets the
  // table's last row rather than a neighbour's divisor.
  const float D = Level_Selection::currentDifficulty;
  sniperDifficulties = sniperDivisorFor(prefs().getInt(prefkeys::sniper, 0), D);
  rifleDifficulties = rifleDivisorFor(prefs().getInt(prefkeys::rifle, 0), D);
  // Two of these are static and outlast the object, so a new player would otherwise inherit slow
  // motion from the previous one.
  isSlowMo = false;
  isSlowMoTrue = false;
  EndSlowMobullet = false;
  finishSlowMo = false;
  if (!startBulletCamera) startBulletCamera = &HandleShooting::beginBulletCamera;
}

void HandleShooting::start() {
  states = getComponent<StatesManager>();
  selectedGun = std::string(kRifle);
  // Magazine 0 is the rifle's with 30 rounds, magazine 1 the sniper's with one; the firing code
  // and InputManager index them that way.
  curBullets = {30, 1};
  isSniperEmpty = false;
}

void HandleShooting::update() {
  if (BulletsText) BulletsText->text = std::to_string(selectedGun == kSniper ? curBullets[1] : curBullets[0]);
  // A pause (time scale 0) is never overridden: the forcing waits for the resume.
  if (isSlowMoTrue && !EndSlowMobullet && engine().time().timeScale() != 0) {
    sl::Time& t = engine().time();
    // Written again each frame while the flag is up, so a resume from pause falls back into slow
    // motion. The fixed step shrinks with the scale: 0.02 × 0.02 = 0.0004.
    t.setTimeScale(0.02f);
    t.setFixedDeltaTime(t.timeScale() * 0.02f);
  }
}

void HandleShooting::fixedUpdate() {
  // Looked up again in case start() has not found it; markTarget() reads states without a check
  // and relies on the return below.
  if (!states) states = getComponent<StatesManager>();
  if (!states) return;
  const float dt = engine().time().deltaTime();
  // A dead player fires no more, even in the step before its input lets go.
  auto* movement = getComponent<PlayerMovement>();
  shoot = states->shoot && !(movement && movement->dead());
  markTarget();
  if (selectedGun == kRifle)
    fireRifle(dt);
  else if (selectedGun == kSniper)
    fireSniper(dt);
}

// ---- marking

void HandleShooting::setCrosshairColor(const glm::vec4& color) {
  sl::Object* images = CrossHair ? CrossHair->child(0) : nullptr;
  if (!images) return;
  for (int i = 0; i < 5; ++i)
    if (sl::Object* part = images->child(i))
      if (auto* image = part->getComponent<sl::ui::Image>()) image->color = color;
}

// Casts from the muzzle, not the camera, toward the look point InputManager stored, so something
// standing right in front of the weapon blocks the mark. The reach of 500 units is longer than the
// 100 of a shot.
void HandleShooting::markTarget() {
  if (!bulletSpawnPoint) return;
  const glm::vec3 from = bulletSpawnPoint->position();
  const glm::vec3 toward = states->lookHitPosition - from;
  sl::RaycastHit hit;
  sl::Object* panel = nullptr;
  bool enemy = false;
  // A look point on top of the muzzle has no direction, and normalizing a zero vector would give
  // NaN.
  if (glm::length(toward) > 1e-6f &&
      sl::PhysicsWorld::of(engine()).raycast(from, glm::normalize(toward), 500.0f, hit) && hit.object) {
    sl::Object& target = *hit.object;
    if (ShotTarget* aimed = aimedTargetOf(target)) {
      enemy = true;
      // Logged when the marked collider changes, not every step, so the log stays readable.
      sl::Object* marked = hit.collider ? &hit.collider->object() : &target;
      if (loggedMark_ != marked) sl::log::info(marked->name());
      loggedMark_ = marked;
      panel = aimed->healthDisplay();
    }
  }
  if (!enemy) loggedMark_.reset();
  if (enemy) {
    HealthCanvasTemp = panel;
    if (panel) panel->setActive(true);
    setCrosshairColor(hitTargetColor());
  } else {
    if (HealthCanvasTemp) HealthCanvasTemp->setActive(false);
    setCrosshairColor(kWhite);
  }
}

// ---- firing

void HandleShooting::ejectCasing() {
  if (!casingPrefab || !caseSpawn) return;
  sl::Object* casing = engine().instantiate(casingPrefab, caseSpawn->position(), caseSpawn->rotation());
  if (!casing) return;
  if (auto* body = casing->getComponent<sl::PhysicsBody>()) {
    body->addForce(glm::normalize(object().right()) * 2.0f + glm::vec3(0, 1, 0) * 1.3f, sl::ForceMode::Impulse);
    body->addRelativeTorque(casing->right() * 1.5f, sl::ForceMode::Impulse);
  }
}

void HandleShooting::fireRifle(float dt) {
  auto* anim = getComponent<sl::Animator>();
  if (!shoot) {
    timer = -1;
    if (anim) anim->setBool(params::IsFire, false);
    if (weaponAnim) weaponAnim->setBool(params::IsShooting, false);
    return;
  }
  if (timer > 0) {
    if (anim) anim->setBool(params::IsFire, true);
    timer -= dt;
    return;
  }
  // emptyGun survives a release, so an empty magazine noticed in one press can be refilled at the
  // start of the next. It stays set until a round is fired.
  if (curBullets[0] <= 0) {
    // The first empty interval only notices the empty magazine; the next one reloads.
    if (emptyGun) {
      if (anim) anim->setTrigger(params::Reload);
      curBullets[0] = 30;
    } else {
      emptyGun = true;
    }
    timer = fireRate;
    return;
  }
  if (weaponAnim) weaponAnim->setBool(params::IsShooting, true);
  if (anim) anim->setBool(params::IsFire, true);
  if (!muzzle.empty() && muzzle[0])
    if (auto* flash = muzzle[0]->getComponent<sl::ParticleSystem>()) flash->emit(1);
  emptyGun = false;
  ejectCasing();
  // Once the bullet camera has taken over, rounds are still spent and casings ejected, but no shot
  // is resolved.
  if (!finishSlowMo) RaycastShoot();
  curBullets[0] -= 1;
  timer = fireRate;
}

void HandleShooting::runCrosshairSelection(int index) {
  if (CrosshairManager* manager = CrosshairManager::GetInstance()) {
    manager->index = index;
    manager->start();
  }
}

void HandleShooting::fireSniper(float dt) {
  // Tested every step, with the trigger up too: the empty flag rises the step after the shot.
  if (curBullets[1] <= 0) isSniperEmpty = true;
  // The shot below lowers mouse1, which later brings a step through here and clears the wait; a
  // new press then need not sit out fireRate.
  if (!shoot) {
    timer = -1;
    return;
  }
  if (timer > 0) {
    timer -= dt;
    return;
  }
  if (curBullets[1] >= 1) {
    sl::log::info(curBullets[1]);
    emptyGun = false;
    if (!finishSlowMo) RaycastShoot();
    curBullets[1] -= 1;
    // One shot per press.
    if (auto* input = getComponent<InputManager>()) input->mouse1 = 0;
  } else if (emptyGun) {
    runCrosshairSelection(0);
    if (auto* anim = getComponent<sl::Animator>()) anim->setTrigger(params::Reload);
    curBullets[1] = 1;
  } else {
    emptyGun = true;
  }
  timer = fireRate;
}

// ---- one shot

void HandleShooting::RaycastShoot() {
  if (sl::Camera* cam = sl::Camera::main(engine()))
    if (auto* shake = cam->object().getComponentInParent<ShakeCamera>()) shake->positionShakeSpeed = 0.5f;

  if (!bulletSpawnPoint || !states) return;
  const glm::vec3 from = bulletSpawnPoint->position();
  const glm::vec3 toward = states->lookHitPosition - from;
  if (glm::length(toward) < 1e-6f) return;
  const glm::vec3 dir = glm::normalize(toward);
  sl::RaycastHit hit;
  // layerMask is the one InputManager::start stores in states; it leaves out the player's own
  // layer, so the ray does not end on the shooter.
  if (!sl::PhysicsWorld::of(engine()).raycast(from, dir, 100.0f, hit, states->layerMask)) return;
  if (!hit.collider || !hit.object) return;
  sl::Object& hitCollider = hit.collider->object();

  // The last soldier: the bullet camera takes the shot over, whether or not it would kill.
  if ((hitCollider.compareTag(tags::EnemyHead) || hitCollider.compareTag(tags::EnemyBody)) &&
      GamePlayScript::EnemiesRemainig <= 1)
    isSlowMo = true;
  // Returning here skips the tracer, the scenery effects and the damage; lastBullet deals the kill
  // later.
  if (isSlowMo) {
    if (startBulletCamera) startBulletCamera(*this, hit);
    return;
  }

  if (selectedGun == kRifle && bullet) {
    const glm::vec3 travel = glm::normalize(hit.point - from);
    sl::Object* tracer = engine().instantiate(bullet, from, bulletSpawnPoint->rotation());
    if (tracer) {
      tracer->setRotation(sl::lookRotation(travel));
      if (auto* body = tracer->getComponent<sl::PhysicsBody>()) {
        body->setRotation(sl::lookRotation(travel));
        body->setVelocity(travel * muzzleVelocity);
      }
    }
  }

  hitScenery(object(), hit, smokePArticle, bulletHole);
  // The civilian case applies only to a hit that no target took. There is no health to lose: one
  // hit switches the capsule off and sets the Die trigger.
  if (!hitTarget(hit) && hit.object->compareTag(tags::Humans)) {
    if (auto* capsule = hit.object->getComponent<sl::CapsuleCollider>()) capsule->setEnabled(false);
    sl::setTrigger(hit.object, params::Die);
  }
}

// Relies on RaycastShoot having checked hit.collider and hit.object. False means that no target
// was found or that it refused the shot, and the caller then tries the civilian case.
bool HandleShooting::hitTarget(const sl::RaycastHit& hit) {
  ShotTarget* target = shotTargetOf(*hit.object);
  if (!target) return false;
  Shot shot;
  const bool sniper = selectedGun == kSniper;
  shot.weapon = sniper ? ShotWeapon::Sniper : ShotWeapon::Rifle;
  shot.divisor = sniper ? sniperDifficulties : rifleDifficulties;
  shot.collider = &hit.collider->object();
  shot.object = hit.object;
  shot.point = hit.point;
  shot.effects = &smokePArticle;
  shot.crossHair = CrossHair.get();
  shot.banner = SpriteShot.get();
  return target->takeShot(shot);
}

// ---- the rest

void HandleShooting::onTriggerEnter(sl::Collider& other) {
  sl::PhysicsBody* body = other.attachedBody();
  // A bullet's collider may sit on a child, so the object with the body is judged and destroyed; a
  // collider without a body stands for itself.
  sl::Object& entering = body ? body->object() : other.object();
  if (entering.compareTag(tags::Bullet)) engine().destroy(&entering);
}

// ---- the bullet camera

void HandleShooting::beginBulletCamera(HandleShooting& self, const sl::RaycastHit& hit) {
  // Runs in place of the shot's damage. The delays lay out the sequence: flash off and health
  // refilled at 0.05 s, slow motion released at 0.25 s, the kill at 1 s, the level completed 2 s
  // after that.
  sl::Engine& e = self.engine();
  // A dead player's shot starts nothing.
  if (sl::Object* player = e.findWithTag(tags::Player))
    if (auto* movement = player->getComponent<PlayerMovement>(); movement && movement->dead()) return;
  if (!hit.collider || !self.bulletSpawnPoint) return;
  GamePlayScript* gc = GamePlayScript::Instance();
  if (gc)
    for (const auto& rig : gc->sensitvity)
      if (rig)
        if (auto* look = rig->getComponent<FreeCameraLook>()) look->setEnabled(false);
  // Stops both guns from resolving further shots, so the sequence cannot be started again by the
  // rounds that follow.
  self.finishSlowMo = true;
  sl::Object& colliderObject = hit.collider->object();
  const bool head = colliderObject.compareTag(tags::EnemyHead);
  self.startRoutine(
      self.lastBullet(head ? &colliderObject : hit.object, std::string(head ? tags::EnemyHead : tags::EnemyBody)));
  self.invoke("destroySlowMotion", 0.05f);
  if (self.flashSlowMotion) self.flashSlowMotion->object().setActive(true);
  isSlowMoTrue = true;
  const glm::vec3 from = self.bulletSpawnPoint->position();
  if (self.bulletS) {
    const glm::vec3 v = glm::normalize(hit.point - from) * self.muzzleVelocity / 2.0f;
    if (sl::Object* b = e.instantiate(self.bulletS, from, self.bulletSpawnPoint->rotation())) {
      b->setRotation(sl::lookRotation(v));
      if (auto* body = b->getComponent<sl::PhysicsBody>()) body->setVelocity(v);
    }
  }
  self.invoke("stopSlowMotion", 0.25f);
}

// Both parameters are taken by value because the coroutine outlives the call: a reference to the
// caller's temporary string would dangle after the first suspension. obj may be gone by the end of
// the wait, hence the test below.
sl::Routine HandleShooting::lastBullet(sl::Ref<sl::Object> obj, std::string name) {
  isSlowMo = false;
  co_await sl::WaitSeconds{1.0};
  // A soldier the bullet has already struck is dead and counted: its target does not take the
  // kill again.
  if (obj)
    if (ShotTarget* target = shotTargetOf(*obj)) {
      Shot shot;
      shot.weapon = ShotWeapon::CameraKill;
      shot.collider = obj.get();
      shot.object = obj.get();
      shot.part = name == tags::EnemyHead ? ShotPart::Head : ShotPart::Body;
      shot.point = obj->position();
      shot.banner = SpriteShot.get();
      target->takeShot(shot);
    }
  invoke("levelComplete", 2.0f);
}

void HandleShooting::levelComplete() {
  if (GamePlayScript* gc = GamePlayScript::Instance()) gc->LevelComplete();
}

// Ends only the forcing in update(); the time scale itself is not written here.
void HandleShooting::stopSlowMotion() { isSlowMoTrue = false; }

void HandleShooting::destroySlowMotion() {
  if (GamePlayScript* gc = GamePlayScript::Instance())
    if (gc->HUD[0]) gc->HUD[0]->setActive(false);
  // The living player is refilled so that it cannot die during the cinematic; a dead one stays dead.
  if (Level_Selection::currentMode == 1)
    if (sl::Object* player = engine().findWithTag(tags::Player))
      if (auto* movement = player->getComponent<PlayerMovement>(); movement && !movement->dead())
        movement->PlayerHealth = 100;
  if (flashSlowMotion) flashSlowMotion->object().setActive(false);
}

// These strings must match the ones passed to invoke(), or a delayed call finds no method.
bool HandleShooting::callOperation(std::string_view name) {
  return sl::dispatch(this, name,
                      {{"levelComplete", &HandleShooting::levelComplete},
                       {"stopSlowMotion", &HandleShooting::stopSlowMotion},
                       {"destroySlowMotion", &HandleShooting::destroySlowMotion}}) ||
         sl::Component::callOperation(name);
}
