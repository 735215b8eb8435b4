// The player rigs.
#include "content/player/PlayerRigs.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "content/animation/PoseLibrary.h"
#include "content/audio/SoundBank.h"
#include "content/effects/ParticlePresets.h"
#include "content/enemies/KillBullet.h"
#include "content/player/BodyParts.h"
#include "content/player/PostureCamera.h"
#include "content/player/ShotEffects.h"
#include "content/player/StateParameter.h"
#include "content/player/WeaponKick.h"
#include "content/player/WeaponModels.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/Panelsmanager.h"
#include "game/level/SceneContract.h"
#include "game/meta/PrefKeys.h"
#include "game/player/CrouchColliderAnim.h"
#include "game/player/FreeCameraLook.h"
#include "game/player/HandleAnimation.h"
#include "game/player/HandleShooting.h"
#include "game/player/IkHandler.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerMovement.h"
#include "game/player/ShakeCamera.h"
#include "game/player/StatesManager.h"
#include "game/player/reloadingbehaviorAnim.h"
#include "game/player/switchBehaviorAnim.h"

namespace content {
namespace {

using B = sl::HumanBone;

// ---- clips made from the library's: reloading and switching while kneeling, and a roll that
// ends where it began (the run carries the player; the roll only tucks).

// The library pose `upper` from the waist up over the kneeling legs of `lower`.
sl::Pose kneelingUpper(const sl::Pose& upper, const sl::Pose& lower) {
  sl::Pose p = upper;
  for (B b : {B::Hips, B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot, B::RightUpperLeg, B::RightLowerLeg, B::RightFoot})
    p[b] = lower[b];
  p.hipsOffset = lower.hipsOffset;
  return p;
}

// Kneeling hunched low behind the cover, head up to watch over it.
sl::Pose hunker(float t) {
  sl::Pose p = PoseLibrary::crouch()->sample(t);
  p[B::Spine] = glm::angleAxis(glm::radians(-24.0f), glm::vec3(1, 0, 0)) * p[B::Spine];
  p[B::Chest] = glm::angleAxis(glm::radians(-12.0f), glm::vec3(1, 0, 0)) * p[B::Chest];
  p[B::Neck] = glm::angleAxis(glm::radians(14.0f), glm::vec3(1, 0, 0)) * p[B::Neck];
  p[B::Head] = glm::angleAxis(glm::radians(16.0f), glm::vec3(1, 0, 0)) * p[B::Head];
  return p;
}

std::shared_ptr<const sl::PoseClip> hideClip() {
  static const auto clip = sl::PoseClip::make("hide", hunker, PoseLibrary::crouch()->length(), true);
  return clip;
}

std::shared_ptr<const sl::PoseClip> crouchReloadClip() {
  static const auto clip = sl::PoseClip::make(
      "crouchReload",
      [](float t) {
        sl::Pose p = kneelingUpper(PoseLibrary::reload()->sample(t), hunker(0.0f));
        // Lean over the rifle a little more than when standing.
        p[B::Spine] = glm::angleAxis(glm::radians(-8.0f), glm::vec3(1, 0, 0)) * p[B::Spine];
        return p;
      },
      PoseLibrary::reload()->length(), false);
  return clip;
}

std::shared_ptr<const sl::PoseClip> crouchSwitchClip() {
  static const auto clip = sl::PoseClip::make(
      "crouchSwitch",
      [](float t) {
        sl::Pose p = hunker(0.0f);
        // A turn of the shoulders toward the weapon on the back and back again.
        const float turn = std::sin(3.14159265f * t);
        p[B::Spine] = p[B::Spine] * glm::angleAxis(glm::radians(-28.0f * turn), glm::vec3(0, 1, 0));
        p[B::Chest] = p[B::Chest] * glm::angleAxis(glm::radians(-18.0f * turn), glm::vec3(0, 1, 0));
        p[B::Head] = p[B::Head] * glm::angleAxis(glm::radians(-25.0f * turn), glm::vec3(0, 1, 0));
        p[B::RightUpperArm] = p[B::RightUpperArm] * glm::angleAxis(glm::radians(-70.0f * turn), glm::vec3(1, 0, 0));
        return p;
      },
      0.9f, false);
  return clip;
}

std::shared_ptr<const sl::PoseClip> rollInPlaceClip() {
  static const auto clip = sl::PoseClip::make(
      "rollInPlace", [](float t) { return PoseLibrary::roll()->sample(t); }, PoseLibrary::roll()->length(), false);
  return clip;
}

// The on-foot player's state machine: hiding (kneeling behind cover) and aiming (standing over
// it) follow "isHiding"; firing follows "isFire"; reloads, the switch, the cover run and roll,
// and three deaths.
std::shared_ptr<const sl::AnimatorController> footController() {
  static const std::shared_ptr<const sl::AnimatorController> controller = [] {
    auto c = std::make_shared<sl::AnimatorController>();
    c->addBool(params::IsFire)
        .addBool(params::IsHiding, true)
        .addTrigger(params::StartRunning)
        .addTrigger(params::Reload)
        .addBool(params::Reloading)
        .addTrigger(params::Switch)
        .addBool(params::Switching)
        .addTrigger(params::Roll)
        .addFloat(params::LeftHandIKWeightOverride, 0.0f)
        .addTrigger(params::DeadR)
        .addTrigger(params::DeadS)
        .addTrigger(params::DeadP);
    const std::string handsOff(params::LeftHandIKWeightOverride);

    c->state("Idle").pose(PoseLibrary::idle()).behaviour<CrouchColliderAnim>(true);
    c->state("Hide").pose(hideClip()).behaviour<CrouchColliderAnim>(false);
    c->state("Aim").pose(PoseLibrary::aim()).behaviour<CrouchColliderAnim>(true);
    c->state("Fire").pose(PoseLibrary::fire());
    c->state("Reload")
        .pose(PoseLibrary::reload())
        .behaviour<reloadingbehaviorAnim>()
        .behaviour<StateParameter>(handsOff, 1.0f);
    c->state("CrouchReload")
        .pose(crouchReloadClip())
        .behaviour<reloadingbehaviorAnim>()
        .behaviour<StateParameter>(handsOff, 1.0f);
    c->state("Switch")
        .pose(crouchSwitchClip())
        .behaviour<switchBehaviorAnim>()
        .behaviour<StateParameter>(handsOff, 1.0f);
    c->state("Run").pose(PoseLibrary::run()).behaviour<CrouchColliderAnim>(true);
    c->state("Roll").pose(rollInPlaceClip()).behaviour<StateParameter>(handsOff, 1.0f);
    // Every death state fails the level (the level controller's failure acts once, so a soldier's
    // own scheduled failure after a rifle or sniper kill changes nothing).
    c->state("DeathR")
        .pose(PoseLibrary::deathBackward())
        .behaviour<StateParameter>(handsOff, 1.0f)
        .behaviour<Panelsmanager>();
    c->state("DeathS")
        .pose(PoseLibrary::deathForward())
        .behaviour<StateParameter>(handsOff, 1.0f)
        .behaviour<Panelsmanager>();
    // A blast's particles kill without a soldier to schedule the failure.
    c->state("DeathP")
        .pose(PoseLibrary::deathSide())
        .behaviour<StateParameter>(handsOff, 1.0f)
        .behaviour<Panelsmanager>();
    c->defaultState("Idle");

    // Posture.
    c->transition("Idle", "Hide").when(params::IsHiding, true).blend(0.45f);
    c->transition("Idle", "Aim").when(params::IsHiding, false).blend(0.2f);
    c->transition("Hide", "Aim").when(params::IsHiding, false).blend(0.2f);
    c->transition("Aim", "Hide").when(params::IsHiding, true).blend(0.25f);
    c->transition("Aim", "Fire").when(params::IsFire, true).blend(0.05f);
    c->transition("Fire", "Hide").when(params::IsHiding, true).blend(0.2f);
    c->transition("Fire", "Aim").when(params::IsFire, false).blend(0.08f);
    // Reload and switch, from the postures only (never from a death).
    for (const char* from : {"Idle", "Hide", "Aim", "Fire"}) {
      c->transition(from, "CrouchReload").whenTrigger(params::Reload).when(params::IsHiding, true).blend(0.15f);
      c->transition(from, "Reload").whenTrigger(params::Reload).when(params::IsHiding, false).blend(0.15f);
      c->transition(from, "Switch").whenTrigger(params::Switch).blend(0.15f);
      c->transition(from, "Run").whenTrigger(params::StartRunning).blend(0.2f);
    }
    for (const char* from : {"Reload", "CrouchReload", "Switch"}) {
      c->transition(from, "Hide").exitTime(1.0f).when(params::IsHiding, true).blend(0.2f);
      c->transition(from, "Aim").exitTime(1.0f).when(params::IsHiding, false).blend(0.2f);
    }
    // Moving between hide points.
    c->transition("Run", "Roll").whenTrigger(params::Roll).blend(0.1f);
    c->transition("Hide", "Roll").whenTrigger(params::Roll).blend(0.1f);
    c->transition("Roll", "Hide").exitTime(1.0f).blend(0.15f);
    c->transition("Roll", "Run").whenTrigger(params::StartRunning).blend(0.15f);
    // Deaths, from anywhere.
    c->anyState("DeathR").whenTrigger(params::DeadR).blend(0.1f);
    c->anyState("DeathS").whenTrigger(params::DeadS).blend(0.1f);
    c->anyState("DeathP").whenTrigger(params::DeadP).blend(0.1f);
    return c;
  }();
  return controller;
}

// The rifle's own state machine: its firing state plays the shot and the recoil per pass.
std::shared_ptr<const sl::AnimatorController> rifleController() {
  static const std::shared_ptr<const sl::AnimatorController> controller = [] {
    auto c = std::make_shared<sl::AnimatorController>();
    c->addBool(params::IsShooting);
    // One pass per shot: at fire rate F and a 0.02 s step the loop takes a shot every
    // ceil(F / 0.02) + 1 steps.
    const float cadence = (std::ceil(footrig::kRifleFireRate / 0.02f) + 1.0f) * 0.02f;
    c->state("Ready");
    c->state("Firing").length(cadence).loop(true).behaviour<WeaponKick>();
    c->transition("Ready", "Firing").when(params::IsShooting, true);
    c->transition("Firing", "Ready").when(params::IsShooting, false);
    return c;
  }();
  return controller;
}

sl::Object* emptyAt(sl::Engine& e, const char* name, sl::Object* parent, glm::vec3 local,
                    glm::quat rotation = glm::quat(1, 0, 0, 0)) {
  sl::Object* o = e.createObject(name, parent);
  o->setLocalPosition(local);
  o->setLocalRotation(rotation);
  return o;
}

sl::Object* soundObject(sl::Engine& e, std::string_view name, sl::Object* parent, const char* clip, float pitch) {
  sl::Object* o = e.createObject(std::string(name), parent);
  auto* source = o->addComponent<sl::AudioSource>(SoundBank::forPlayback(e, clip));
  source->pitch = pitch;
  return o;
}

// The look rig of a player: root (the look) -> pivot -> camera holder "Holder 2" -> camera.
struct LookRigParts {
  sl::Object* root;
  sl::Object* pivot;
  sl::Object* holder;
  sl::Object* camera;
};
LookRigParts lookRig(sl::Engine& e, sl::Object* parent, const glm::vec3& position, float yaw, float limitX,
                     bool followPlayer) {
  LookRigParts r{};
  r.root = e.createObject("Look Rig", parent);
  r.root->setPosition(position);
  r.root->setRotation(sl::eulerToQuat({0.0f, yaw, 0.0f}));
  auto* look = r.root->addComponent<FreeCameraLook>();
  // The look's angles turn right for positive values, the engine's yaw left: the rig starts on
  // the player's facing and may turn limitX either side of it.
  look->lookAngle = -yaw;
  look->limitXMin = limitX + yaw;
  look->limitXMax = limitX - yaw;
  look->autoTargetPlayer = followPlayer;
  r.pivot = e.createObject("Pivot", r.root);
  r.holder = e.createObject(std::string(names::CameraHolder), r.pivot);
  r.camera = e.createObject("Main Camera", r.holder);
  r.camera->setTag(tags::MainCamera);
  auto* cam = r.camera->addComponent<sl::Camera>();
  cam->fieldOfView = 60;
  cam->nearClip = 0.05f;
  cam->farClip = 600;
  r.camera->addComponent<sl::AudioListener>();
  return r;
}

}  // namespace

FootRig buildFootRig(sl::Engine& e, const glm::vec3& position, float yaw) {
  defineShotLayers(e);
  FootRig rig;
  rig.root = e.createObject("FootPlayer");
  rig.root->setActive(false);

  // ---- the look rig: it follows the player's feet; the pivot sits over the right shoulder at
  // head height, the camera behind it on the same line, so the screen centre is the look ray.
  LookRigParts look = lookRig(e, rig.root, position, yaw, footrig::kYawLimit, true);
  rig.lookRig = look.root;
  rig.camera = look.camera->getComponent<sl::Camera>();
  look.pivot->setLocalPosition({0.6f, 1.3f, 0.0f});
  look.camera->setLocalPosition({0.0f, 0.0f, 2.7f});
  auto* shake = look.holder->addComponent<ShakeCamera>();
  shake->positionShakeRange = {0.03f, 0.03f, 0.03f};
  shake->setEnabled(false);  // on while aiming

  // ---- the player
  sl::Object* player = rig.player = e.createObject("Player", rig.root);
  player->setTag(tags::Player);
  player->setPosition(position);
  player->setRotation(sl::eulerToQuat({0.0f, yaw, 0.0f}));
  auto* capsule = player->addComponent<sl::CapsuleCollider>(0.3f, CrouchColliderAnim::standingHeight);
  capsule->setCenter({0.0f, CrouchColliderAnim::standingCenter, 0.0f});
  auto* body = player->addComponent<sl::PhysicsBody>();
  body->setMass(70);
  body->setConstraints(sl::BodyConstraints::FreezeRotation);
  auto* anim = player->addComponent<sl::Animator>(footController());
  anim->setApplyRootMotion(true);
  auto* voice = player->addComponent<sl::AudioSource>();
  voice->volume = 0.9f;
  auto* posture = look.pivot->addComponent<PostureCamera>();
  posture->body = player;
  // A little over the head, and never below the height that sees over the cover: hidden, the
  // player ducks under it while the view peeks over; standing, it looks over the shoulder.
  posture->belowHead = -0.1f;
  posture->minHeight = 1.32f;

  sl::HumanoidRig::build(e, player);
  Outfit outfit;
  outfit.camo = sl::Material::Pattern::CamoWoodland;
  dressHumanoid(e, player, outfit);
  sl::Object* chest = player->findDescendant(sl::humanBoneName(B::Chest));

  // ---- weapons: the holder rides the right shoulder and is pointed at the aim; the in-hand
  // holders carry one child per store model, the carried ones hang on the back.
  sl::Object* weaponHolder = emptyAt(e, "Weapon Holder", chest, {0.18f, 0.19f, 0.0f});
  sl::Object* inHands = emptyAt(e, "In Hands", weaponHolder, {-0.05f, 0.0f, -0.03f});
  sl::Object* riflesInHands = emptyAt(e, "Rifles In Hands", inHands, {0, 0, 0});
  sl::Object* snipersInHands = emptyAt(e, "Snipers In Hands", inHands, {0, 0, 0});
  for (int m = 0; m < prefkeys::rifleModels; ++m) buildRifleModel(e, riflesInHands, m)->setActive(false);
  for (int m = 0; m < prefkeys::sniperModels; ++m) buildSniperModel(e, snipersInHands, m)->setActive(false);
  snipersInHands->setActive(false);
  auto* rifleAnim = riflesInHands->addComponent<sl::Animator>(rifleController());
  auto* rifleSound = riflesInHands->addComponent<sl::AudioSource>(SoundBank::forPlayback(e, "rifle"));
  rifleSound->volume = 0.8f;

  // On the back, diagonal: the rifle's muzzle over the right shoulder, the sniper's over the left.
  const glm::quat acrossRight = glm::angleAxis(glm::radians(-35.0f), glm::vec3(0, 0, 1)) *
                                glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  const glm::quat acrossLeft =
      glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 0, 1)) * glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  sl::Object* riflesCarried = emptyAt(e, "Rifles Carried", chest, {-0.22f, -0.28f, 0.17f}, acrossRight);
  sl::Object* snipersCarried = emptyAt(e, "Snipers Carried", chest, {0.24f, -0.3f, 0.2f}, acrossLeft);
  for (int m = 0; m < prefkeys::rifleModels; ++m) buildRifleModel(e, riflesCarried, m)->setActive(false);
  for (int m = 0; m < prefkeys::sniperModels; ++m) buildSniperModel(e, snipersCarried, m)->setActive(false);
  riflesCarried->setActive(false);
  rig.weaponHolders = {riflesInHands, snipersInHands, riflesCarried, snipersCarried};

  // Hand goals on the weapon, the muzzle, its flash and the ejection port.
  const glm::vec3 hands = inHands->localPosition();
  sl::Object* gripPivot = emptyAt(e, "Grip Pivot", weaponHolder, {0, 0, 0});
  sl::Object* rightHand = emptyAt(e, "Right Hand Target", gripPivot, hands + glm::vec3(0.0f, -0.035f, -0.255f),
                                  glm::angleAxis(glm::radians(70.0f), glm::vec3(1, 0, 0)));
  sl::Object* leftHand = emptyAt(e, "Left Hand Target", weaponHolder, hands + glm::vec3(-0.005f, -0.07f, -0.56f),
                                 glm::angleAxis(glm::radians(80.0f), glm::vec3(1, 0, 0)) *
                                     glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  sl::Object* muzzlePoint = emptyAt(e, "Muzzle", weaponHolder, hands + glm::vec3(0.0f, 0.01f, -1.02f));
  sl::Object* flash = emptyAt(e, "Muzzle Flash", weaponHolder, hands + glm::vec3(0.0f, 0.01f, -1.06f));
  sl::ParticleSettings flashSettings = ParticlePresets::muzzleFlash();
  flashSettings.playOnAwake = false;
  flashSettings.startLifetime = {0.05f, 0.08f};
  flashSettings.startSize = {0.3f, 0.45f};
  flash->addComponent<sl::ParticleSystem>(flashSettings);
  sl::Object* caseSpawn = emptyAt(e, "Case Spawn", weaponHolder, hands + glm::vec3(0.05f, 0.03f, -0.38f));

  // ---- the components
  player->addComponent<StatesManager>();
  auto* input = player->addComponent<InputManager>();
  input->sniperClip = SoundBank::forPlayback(e, "sniper");
  input->weapons = {riflesInHands, snipersInHands};
  input->weaponsToCarry = {riflesCarried, snipersCarried};
  auto* shooting = player->addComponent<HandleShooting>();
  shooting->bulletS = content::killBulletTemplate();
  shooting->weaponAnim = rifleAnim;
  shooting->fireRate = footrig::kRifleFireRate;
  shooting->bulletSpawnPoint = muzzlePoint;
  shooting->smokePArticle = {impactDustTemplate(), impactBloodTemplate(), impactSparksTemplate()};
  shooting->muzzle = {flash};
  shooting->casingPrefab = casingTemplate();
  shooting->caseSpawn = caseSpawn;
  shooting->bullet = tracerTemplate();
  shooting->muzzleVelocity = 180;
  shooting->bulletHole = bulletHoleTemplate();
  auto* movement = player->addComponent<PlayerMovement>();
  movement->PlayerHealth = 100;
  movement->runSpeed = 900;
  movement->walkSpeed = 500;
  movement->aimSpeed = 250;
  movement->rotateSpeed = 12;
  movement->turnSpeed = 6;
  auto* ik = player->addComponent<IkHandler>();
  ik->weaponHolder = weaponHolder;
  ik->rightShoulder = player->findDescendant(sl::humanBoneName(B::RightUpperArm));
  ik->rightHandIKTarget = rightHand;
  ik->leftHandIKTarget = leftHand;
  player->addComponent<HandleAnimation>();

  soundObject(e, names::HeadShotSound, player, "flesh", 0.8f);
  soundObject(e, names::ReloadSound, player, "reload", 1.0f);

  player->setLayerRecursively(kPlayerLayer);
  rig.input = input;
  rig.shooting = shooting;
  rig.movement = movement;
  return rig;
}

}  // namespace content
