// The soldier template.
#include "content/enemies/Soldier.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "content/player/BodyParts.h"
#include "content/player/HudFlash.h"
#include "content/player/WeaponModels.h"
#include "content/ui/UiKit.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/animation/PoseLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/enemies/CameraFacingBillboard.h"
#include "content/player/ShotEffects.h"
#include "engine/render/LineRenderer.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/EnemyCrouchCollider.h"
#include "game/enemies/GrenadeLauncher.h"
#include "game/enemies/Laser.h"
#include "game/level/SceneContract.h"

namespace content {
namespace {

using B = sl::HumanBone;

// Idle until alerted, then runs, takes cover ("Cover") and rises to shoot ("IsShooting");
// "ThrowGrenade" plays the throw; "Dead" drops the soldier from any state.
std::shared_ptr<const sl::AnimatorController> soldierController() {
  static const std::shared_ptr<const sl::AnimatorController> controller = [] {
    auto c = std::make_shared<sl::AnimatorController>();
    c->addInteger(params::State)
        .addTrigger(params::StartRunning)
        .addBool(params::Cover)
        .addBool(params::IsShootingEnemy)
        .addTrigger(params::ThrowGrenade)
        .addTrigger(params::Dead);
    // Each posture fits the body capsule under the head.
    c->state("Idle").pose(sl::PoseLibrary::idle()).behaviour<EnemyCrouchCollider>(false);
    c->state("Run").pose(sl::PoseLibrary::run()).behaviour<EnemyCrouchCollider>(false);
    c->state("Walk").pose(sl::PoseLibrary::walk()).behaviour<EnemyCrouchCollider>(false);
    // Crouched behind cover the soldier may lob a grenade at a hiding player.
    c->state("Cover")
        .pose(sl::PoseLibrary::crouch())
        .behaviour<EnemyCrouchCollider>(true)
        .behaviour<GrenadeLauncher>();
    // Risen to shoot: the laser sight shows, and each second-long pass fires one short burst
    // (the firing window open from 0.25 to 0.55 of the pass: fifteen rays at the normal step, a
    // quarter or so of them on a player who stands in the open).
    c->state("Shoot")
        .pose(sl::PoseLibrary::fire())
        .length(1.0f)
        .loop(true)
        .behaviour<EnemyCrouchCollider>(false)
        .behaviour<Laser>()
        .event(0.25f, "PlayAnim")
        .event(0.55f, "StopAnim");
    c->state("Throw").pose(sl::PoseLibrary::throwGrenade());
    c->state("Death").pose(sl::PoseLibrary::deathBackward());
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
  }();
  return controller;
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

// The muzzle point, the flash and the laser sight at the rifle's muzzle.
void muzzleParts(sl::Engine& e, sl::Object* mount, EnemyBehavior* behaviour) {
  sl::Object* muzzle = e.createObject("Muzzle Flash", mount);
  muzzle->setLocalPosition({0.0f, 0.0f, -0.55f});
  muzzle->addComponent<sl::Animator>(muzzleController());
  e.createObject("Flash", muzzle);
  sl::Object* laser = e.createObject("Laser Sight", muzzle);
  auto* line = laser->addComponent<sl::LineRenderer>();
  line->setPositions({{0, 0, 0}, {0, 0, 0}});
  laser->setActive(false);
  behaviour->muzzleFlash = muzzle;
  behaviour->BulletSpawnPoint = muzzle;
  for (auto& choice : behaviour->BulletChoice) choice = tracerTemplate();
}

// The health display: a bar with the number above it, facing the way the soldier faces.
void healthDisplay(sl::Engine& e, sl::Object* soldier) {
  using namespace kit;
  sl::Object* display = e.createObject("Health Display", soldier);
  display->setLocalPosition({0.0f, 2.15f, 0.0f});
  // Its face toward the soldier's front, where the player is, until it turns to face the camera.
  display->setLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
  display->addComponent<CameraFacingBillboard>();
  display->setLocalScale(glm::vec3(0.008f));
  auto* canvas = display->addComponent<sl::ui::Canvas>();
  canvas->renderMode = sl::ui::Canvas::RenderMode::WorldSpace;
  canvas->worldSize = {130.0f, 50.0f};
  sl::Object* panel = node(display, "Panel", fill());
  sl::ui::Image* back = image(panel, "Bar Back", at({0.5f, 0}, {0, 8}, {126, 16}), {0.05f, 0.05f, 0.05f, 0.8f});
  sl::ui::Image* bar = image(&back->object(), "Bar", fill(2), {0.85f, 0.12f, 0.08f, 1.0f});
  bar->fillMethod = sl::ui::FillMethod::Horizontal;
  sl::ui::Text* number = text(panel, "Health Number", at({0.5f, 1}, {0, -14}, {120, 28}), "100", 24, colors::white,
                              sl::ui::TextAlign::Center, true);
  number->object().addComponent<sl::Animator>(
      flashController({{std::string(params::ShowHealth), -1, 0.3f, 0.0f, 0.0f, 1.7f, 1.0f}}));
  panel->setActive(false);
}

sl::Object* buildSoldier(sl::Engine& e) {
  sl::Object* soldier = e.createObject("Soldier");
  soldier->setTag(tags::EnemyBody);
  auto* behaviour = soldier->addComponent<EnemyBehavior>();
  behaviour->Health = 100;
  behaviour->EnemyState = 1;
  soldier->addComponent<sl::Animator>(soldierController());
  // The body zone ends under the head, so a shot at the head strikes the head's sphere.
  auto* capsule = soldier->addComponent<sl::CapsuleCollider>(0.3f, 1.52f);
  capsule->setCenter({0.0f, 0.76f, 0.0f});
  auto* body = soldier->addComponent<sl::PhysicsBody>();
  body->setMass(80);
  body->setConstraints(sl::BodyConstraints::FreezeRotation);
  auto* deathSound = soldier->addComponent<sl::AudioSource>(sl::SoundBank::get("flesh"));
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
  dressHumanoid(e, soldier, outfit);

  sl::Object* head = soldier->findDescendant(sl::humanBoneName(B::Head));
  sl::Object* hitbox = e.createObject("Head Hitbox", head);
  hitbox->setTag(tags::EnemyHead);
  hitbox->setLocalPosition({0.0f, 0.11f, 0.0f});
  hitbox->addComponent<sl::SphereCollider>(0.14f);

  // The rifle sits in the right hand as the clips hold it: the hand's grip turned back into the
  // rifle's frame, the pistol grip in the palm.
  if (sl::Object* hand = soldier->findDescendant(sl::humanBoneName(B::RightHand))) {
    sl::Object* mount = e.createObject("Rifle Mount", hand);
    const glm::quat grip = glm::angleAxis(glm::radians(70.0f), glm::vec3(1, 0, 0));
    mount->setLocalRotation(glm::inverse(grip));
    mount->setLocalPosition({0.0f, -0.07f, 0.0f});
    sl::Object* rifle = buildRifleModel(e, mount, 1);
    rifle->setLocalPosition(-glm::vec3(0.0f, -0.075f, -0.30f));
    muzzleParts(e, mount, behaviour);
  }
  return soldier;
}

}  // namespace

const sl::Template& soldierTemplate() {
  static const sl::Template t{"EnemySoldier", buildSoldier};
  return t;
}

}  // namespace content
