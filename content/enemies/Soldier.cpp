// The soldier template.
#include "content/enemies/Soldier.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "content/MeshPart.h"
#include "content/animation/PoseLibrary.h"
#include "content/audio/SoundBank.h"
#include "content/effects/RimLight.h"
#include "content/enemies/Difficulty.h"
#include "content/enemies/Grenade.h"
#include "content/enemies/HealthDisplay.h"
#include "content/player/BodyParts.h"
#include "content/player/ShotEffects.h"
#include "content/player/WeaponModels.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialSlots.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/PathFollower.h"
#include "engine/services/WaypointPath.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/EnemyCrouchCollider.h"
#include "game/enemies/GrenadeLauncher.h"
#include "game/enemies/Laser.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"

namespace content {
namespace {

using B = sl::HumanBone;

// Idle until alerted, then runs, takes cover ("Cover") and rises to shoot ("IsShooting");
// "ThrowGrenade" plays the throw; "Dead" drops the soldier from any state. The shooting state
// differs by weapon: its events open and close the firing window.
std::shared_ptr<const sl::AnimatorController> buildSoldierController(EnemyBehavior::Weapon weapon) {
  auto c = std::make_shared<sl::AnimatorController>();
  c->addInteger(params::State)
      .addTrigger(params::StartRunning)
      .addBool(params::Cover)
      .addBool(params::IsShootingEnemy)
      .addTrigger(params::ThrowGrenade)
      .addTrigger(params::Dead);
  // Each posture fits the body capsule under the head.
  c->state("Idle").pose(PoseLibrary::idle()).behaviour<EnemyCrouchCollider>(false);
  c->state("Run").pose(PoseLibrary::run()).behaviour<EnemyCrouchCollider>(false);
  c->state("Walk").pose(PoseLibrary::walk()).behaviour<EnemyCrouchCollider>(false);
  // Crouched behind cover the soldier may lob a grenade at a hiding player.
  c->state("Cover")
      .pose(PoseLibrary::crouch())
      .behaviour<EnemyCrouchCollider>(true)
      .behaviour<GrenadeLauncher>(grenadeTemplate());
  // Risen to shoot, the laser sight showing.
  auto shoot = c->state("Shoot");
  shoot.pose(PoseLibrary::fire()).loop(true).behaviour<EnemyCrouchCollider>(false).behaviour<Laser>();
  switch (weapon) {
    case EnemyBehavior::Weapon::Rifle:
    case EnemyBehavior::Weapon::Pistol:
      // Each second-long pass fires one short burst (the window open from 0.30 to 0.42 of the
      // pass: six rays at the normal step, a quarter or so of them on a player who stands in the
      // open). A pistol's rays do no harm.
      shoot.length(1.0f).event(0.30f, "PlayAnim").event(0.42f, "StopAnim");
      break;
    case EnemyBehavior::Weapon::Sniper:
      // One aimed shot per pass of 1.6 s, late in it: the laser gives the player time to duck.
      // The window spans three physics steps.
      shoot.length(1.6f).event(0.62f, "PlayAnim").event(0.62f, "Sounds", "sniper").event(0.66f, "StopAnim");
      break;
  }
  c->state("Throw").pose(PoseLibrary::throwGrenade());
  c->state("Death").pose(PoseLibrary::deathBackward());
  c->defaultState("Idle");
  c->transition("Idle", "Run").whenTrigger(params::StartRunning).blend(0.2f);
  for (const char* from : {"Idle", "Run", "Walk", "Shoot"})
    c->transition(from, "Cover").when(params::Cover, true).when(params::IsShootingEnemy, false).blend(0.25f);
  for (const char* from : {"Idle", "Run", "Walk", "Cover"})
    c->transition(from, "Shoot").when(params::IsShootingEnemy, true).when(params::Cover, false).blend(0.2f);
  c->transition("Cover", "Throw").whenTrigger(params::ThrowGrenade).blend(0.15f);
  c->transition("Shoot", "Throw").whenTrigger(params::ThrowGrenade).blend(0.15f);
  c->transition("Throw", "Cover").exitTime(1.0f).blend(0.2f);
  c->anyState("Death").whenTrigger(params::Dead).blend(0.1f);
  return c;
}

std::shared_ptr<const sl::AnimatorController> soldierController(EnemyBehavior::Weapon weapon) {
  static const std::shared_ptr<const sl::AnimatorController> controllers[3] = {
      buildSoldierController(EnemyBehavior::Weapon::Rifle), buildSoldierController(EnemyBehavior::Weapon::Sniper),
      buildSoldierController(EnemyBehavior::Weapon::Pistol)};
  return controllers[static_cast<int>(weapon)];
}

// The muzzle flash's own state machine: "isMuzzle" switches the flash on and off.
std::shared_ptr<const sl::AnimatorController> muzzleController() {
  static const std::shared_ptr<const sl::AnimatorController> controller = [] {
    auto c = std::make_shared<sl::AnimatorController>();
    c->addBool(params::IsMuzzle);
    c->state("Off").length(0.1f).loop(true);
    c->state("On").length(0.1f).loop(true);
    c->defaultState("Off");
    c->transition("Off", "On").when(params::IsMuzzle, true);
    c->transition("On", "Off").when(params::IsMuzzle, false);
    return c;
  }();
  return controller;
}

// The muzzle point, the flash and the laser sight at the weapon's muzzle, `reach` metres ahead
// of the grip.
void muzzleParts(sl::Engine& e, sl::Object* mount, EnemyBehavior* behaviour, float reach) {
  sl::Object* muzzle = e.createObject("Muzzle Flash", mount);
  muzzle->setLocalPosition({0.0f, 0.0f, -reach});
  muzzle->addComponent<sl::Animator>(muzzleController());
  e.createObject("Flash", muzzle);
  sl::Object* laser = e.createObject("Laser Sight", muzzle);
  auto* line = laser->addComponent<sl::LineRenderer>();
  line->setPositions({{0, 0, 0}, {0, 0, 0}});
  // Wide enough to read as a red thread across a street at twenty metres.
  line->startWidth = 0.045f;
  line->endWidth = 0.03f;
  laser->setActive(false);
  behaviour->muzzleFlash = muzzle;
  behaviour->BulletSpawnPoint = muzzle;
  for (auto& choice : behaviour->BulletChoice) choice = tracerTemplate();
}

// A service pistol: slide, frame and grip, its grip at the mount's origin, the bore along -Z.
void buildPistolModel(sl::Engine& e, sl::Object* mount) {
  auto steel = sl::Material::patterned(sl::Material::Pattern::Metal, {0.16f, 0.16f, 0.17f, 1.0f});
  auto grip = sl::Material::standard({0.1f, 0.09f, 0.08f, 1.0f});
  const auto box = sl::Mesh::unitBox();
  meshPart(e, mount, "Pistol Slide", box, steel, {0.0f, 0.075f, -0.08f}, {0.032f, 0.034f, 0.19f});
  meshPart(e, mount, "Pistol Frame", box, grip, {0.0f, 0.05f, -0.07f}, {0.03f, 0.022f, 0.15f});
  meshPart(e, mount, "Pistol Grip", box, grip, {0.0f, -0.005f, 0.0f}, {0.03f, 0.11f, 0.045f});
}

// The camouflage a soldier may wear on legs and body: desert, woodland and urban, each part
// picked on its own, so a squad is never in one uniform.
void uniforms(EnemyBehavior* behaviour) {
  using P = sl::Material::Pattern;
  behaviour->legsMaterial = {sl::Texture{P::CamoDesert, {1, 1, 1, 1}, 1.6f},
                             sl::Texture{P::CamoWoodland, {0.95f, 0.95f, 0.9f, 1}, 1.6f},
                             sl::Texture{P::CamoUrban, {0.9f, 0.9f, 0.92f, 1}, 1.6f}};
  behaviour->bodyMaterial = {sl::Texture{P::CamoDesert, {1.05f, 1.05f, 1.05f, 1}, 1.6f},
                             sl::Texture{P::CamoWoodland, {1.0f, 1.0f, 0.95f, 1}, 1.6f},
                             sl::Texture{P::CamoUrban, {1.0f, 1.0f, 1.02f, 1}, 1.6f}};
}

// The health display, its face toward the soldier's front (where the player is) until it turns
// to face the camera.
void healthDisplay(sl::Engine& e, sl::Object* soldier) {
  enemyHealthDisplay(e, soldier, 2.15f, 0.008f)
      ->setLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
}

sl::Object* buildSoldier(sl::Engine& e, SoldierKind kind) {
  sl::Object* soldier = e.createObject("Soldier");
  soldier->setTag(tags::EnemyBody);
  auto* behaviour = soldier->addComponent<EnemyBehavior>();
  // The level's place on the difficulty curve.
  const SoldierTuning tuning = soldierTuning(Level_Selection::currentLevel, Level_Selection::currentMode);
  behaviour->Health = tuning.health;
  behaviour->walkCover = tuning.walkCover;
  behaviour->walkShooting = tuning.walkShooting;
  behaviour->runCover = tuning.runCover;
  behaviour->runShooting = tuning.runShooting;
  behaviour->aimSpread = tuning.aimSpread;
  const EnemyBehavior::Weapon weapon = kind == SoldierKind::Sniper   ? EnemyBehavior::Weapon::Sniper
                                       : kind == SoldierKind::Pistol ? EnemyBehavior::Weapon::Pistol
                                                                     : EnemyBehavior::Weapon::Rifle;
  behaviour->weapons = weapon;
  behaviour->EnemyState = kind == SoldierKind::Runner ? 2 : 1;
  uniforms(behaviour);
  auto* animator = soldier->addComponent<sl::Animator>(soldierController(weapon));
  for (GrenadeLauncher* launcher : animator->getBehaviours<GrenadeLauncher>()) {
    launcher->oneIn = tuning.grenadeOneIn;
    launcher->earliestSeconds = tuning.firstGrenade;
    // Against the vehicle the soldiers' grenades are light charges.
    if (Level_Selection::currentMode != 1) launcher->ExplosiveGenerator = grenadeTemplate(GrenadeCharge::Light);
  }
  // The body zone ends under the head, so a shot at the head strikes the head's sphere.
  auto* capsule = soldier->addComponent<sl::CapsuleCollider>(0.3f, 1.52f);
  capsule->setCenter({0.0f, 0.76f, 0.0f});
  auto* body = soldier->addComponent<sl::PhysicsBody>();
  body->setMass(80);
  body->setConstraints(sl::BodyConstraints::FreezeRotation);
  auto* deathSound = soldier->addComponent<sl::AudioSource>(SoundBank::forPlayback(e, "flesh"));
  deathSound->spatialBlend = 1.0f;
  deathSound->minDistance = 5.0f;
  deathSound->pitch = 0.7f;

  healthDisplay(e, soldier);

  sl::Object* shadow = e.createObject("Shadow", soldier);
  shadow->setLocalPosition({0.0f, 0.02f, 0.0f});
  shadow->setLocalScale({0.9f, 0.01f, 0.9f});
  shadow->addComponent<sl::MeshRenderer>(sl::Mesh::unitCylinder(), sl::Material::transparent({0, 0, 0, 0.35f}))
      ->castShadows = false;

  e.createObject("Grenade Point", soldier)->setLocalPosition({0.3f, 1.6f, -0.3f});

  sl::HumanoidRig::build(e, soldier);
  Outfit outfit;
  outfit.camo = sl::Material::Pattern::CamoDesert;
  outfit.vest = {0.42f, 0.36f, 0.24f, 1.0f};
  outfit.helmet = {0.5f, 0.43f, 0.3f, 1.0f};
  outfit.skin = {0.62f, 0.45f, 0.33f, 1.0f};
  const Dressing dressing = dressHumanoid(e, soldier, outfit);
  // Legs and body as the two material slots of the body (child 3), which the soldier re-dresses.
  if (sl::Object* hips = soldier->child(3))
    hips->addComponent<sl::MaterialSlots>(std::vector{dressing.legs, dressing.body});
  soldier->addComponent<RimLight>();

  sl::Object* head = soldier->findDescendant(sl::humanBoneName(B::Head));
  sl::Object* hitbox = e.createObject("Head Hitbox", head);
  hitbox->setTag(tags::EnemyHead);
  hitbox->setLocalPosition({0.0f, 0.11f, 0.0f});
  hitbox->addComponent<sl::SphereCollider>(0.14f);

  // The weapon sits in the right hand as the clips hold it: the hand's grip turned back into the
  // weapon's frame, the pistol grip in the palm.
  if (sl::Object* hand = soldier->findDescendant(sl::humanBoneName(B::RightHand))) {
    sl::Object* mount = e.createObject("Weapon Mount", hand);
    const glm::quat grip = glm::angleAxis(glm::radians(70.0f), glm::vec3(1, 0, 0));
    mount->setLocalRotation(glm::inverse(grip));
    mount->setLocalPosition({0.0f, -0.07f, 0.0f});
    float reach = 0.55f;
    if (weapon == EnemyBehavior::Weapon::Pistol) {
      buildPistolModel(e, mount);
      reach = 0.2f;
    } else {
      sl::Object* gun =
          weapon == EnemyBehavior::Weapon::Sniper ? buildSniperModel(e, mount, 0) : buildRifleModel(e, mount, 1);
      gun->setLocalPosition(-glm::vec3(0.0f, -0.075f, -0.30f));
      if (weapon == EnemyBehavior::Weapon::Sniper) reach = 0.75f;
    }
    muzzleParts(e, mount, behaviour, reach);
  }
  // Soldiers that come in later run a waypoint path to their cover.
  if (kind == SoldierKind::Runner) {
    auto* follower = soldier->addComponent<sl::PathFollower>();
    follower->speed = 3.0f;
    follower->turnRate = 540.0f;
  }
  return soldier;
}

}  // namespace

const sl::Template& soldierTemplate(SoldierKind kind) {
  static const sl::Template templates[4] = {
      {"EnemySoldier", [](sl::Engine& e) { return buildSoldier(e, SoldierKind::Rifle); }},
      {"EnemySniper", [](sl::Engine& e) { return buildSoldier(e, SoldierKind::Sniper); }},
      {"EnemyOfficer", [](sl::Engine& e) { return buildSoldier(e, SoldierKind::Pistol); }},
      {"EnemyRunner", [](sl::Engine& e) { return buildSoldier(e, SoldierKind::Runner); }}};
  return templates[static_cast<int>(kind)];
}

}  // namespace content
