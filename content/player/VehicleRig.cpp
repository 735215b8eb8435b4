// The vehicle rig of game mode 2: an eight-wheeled armoured carrier with a turret-mounted
// rotary gun, the gunner's look rig and camera with the intro fly-in, the shield dome, and the
// gun's muzzle flash, casings, tracers and firing sound.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "content/MeshPart.h"
#include "content/audio/SoundBank.h"
#include "content/effects/ParticlePresets.h"
#include "content/player/PlayerRigs.h"
#include "content/player/ShotEffects.h"
#include "content/props/PropKit.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateInfo.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/SceneContract.h"
#include "game/player/FreeCameraLook.h"
#include "game/vehicle/GunConvergence.h"
#include "game/vehicle/MiniGun.h"
#include "game/vehicle/ShakeCameraForVehicle.h"
#include "game/vehicle/VehiclePlayer.h"
#include "game/vehicle/csBarrelFunction.h"
#include "game/vehicle/csGun.h"
#include "game/vehicle/csGunBullet.h"
#include "game/vehicle/mode2Camera.h"

namespace content {
namespace {

using props::MaterialPtr;
using props::pose;
using props::Shape;

// The gunner's eye above the turret, relative to the vehicle's origin (its middle, on the ground).
constexpr glm::vec3 kEye{0.0f, 2.75f, 0.7f};
// The gun in the gunner's view: below and right of the eye, barrels forward.
constexpr glm::vec3 kGunInView{0.24f, -0.36f, -0.3f};

// ---- the tracer: a streak with a small sphere that flies by itself; the gun only places and
// turns it. It passes through whatever it meets (the gun's ray does the hitting) and is gone
// after 0.6 s.
const sl::Template& gunTracerTemplate() {
  static const sl::Template t{"MiniGunTracer", [](sl::Engine& e) {
                                sl::Object* o = tracerStreak(e, "MiniGunTracer");
                                o->addComponent<sl::SphereCollider>(0.05f);
                                auto* flight = o->addComponent<csGunBullet>();
                                flight->LifeTime = 0.6f;
                                flight->Speed = 160.0f;
                                // Past the vehicle itself and the shots' own debris.
                                flight->collidesWith = kWorldOnlyMask;
                                return o;
                              }};
  return t;
}

const sl::Template& gunFlashTemplate() {
  static const sl::Template t{"MiniGunFlash", [](sl::Engine& e) {
                                sl::Object* o = e.createObject("MiniGunFlash");
                                sl::ParticleSettings s = ParticlePresets::muzzleFlash();
                                s.playOnAwake = true;
                                s.startLifetime = {0.05f, 0.09f};
                                s.startSize = {0.45f, 0.7f};
                                o->addComponent<sl::ParticleSystem>(s);
                                return o;
                              }};
  return t;
}

const sl::Template& gunSoundTemplate() {
  static const sl::Template t{"MiniGunShot", [](sl::Engine& e) {
                                sl::Object* o = e.createObject("MiniGunShot");
                                auto* source =
                                    o->addComponent<sl::AudioSource>(SoundBank::forPlayback(e, "rifle"), true);
                                source->pitch = 0.72f;
                                source->volume = 0.9f;
                                return o;
                              }};
  return t;
}

// ---- the intro: the camera sweeps in from in front of the vehicle, round its side and over
// its back, and settles into the gunner's seat.

struct Key {
  float t;
  glm::vec3 position;  // in the camera holder's frame: -Z ahead, +X right, +Y up
};
constexpr Key kIntroPath[] = {{0.0f, {5.5f, 0.2f, -11.5f}},
                              {0.3f, {8.0f, 0.2f, -2.5f}},
                              {0.62f, {5.0f, 2.2f, 6.5f}},
                              {0.85f, {1.2f, 1.2f, 4.0f}},
                              {1.0f, {0.0f, 0.0f, 0.0f}}};
// What the camera looks at while sweeping: the middle of the hull.
constexpr glm::vec3 kIntroFocus{0.0f, -1.6f, -0.7f};

glm::vec3 catmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float u) {
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

glm::vec3 introPosition(float t) {
  constexpr int n = static_cast<int>(std::size(kIntroPath));
  int i = 0;
  while (i < n - 2 && t > kIntroPath[i + 1].t) ++i;
  const float u = std::clamp((t - kIntroPath[i].t) / (kIntroPath[i + 1].t - kIntroPath[i].t), 0.0f, 1.0f);
  const glm::vec3& p0 = kIntroPath[std::max(i - 1, 0)].position;
  const glm::vec3& p3 = kIntroPath[std::min(i + 2, n - 1)].position;
  return catmullRom(p0, kIntroPath[i].position, kIntroPath[i + 1].position, p3, u);
}

class IntroFlight : public sl::StateBehaviour {
 public:
  void onStateEnter(sl::Animator& a, const sl::StateInfo&) override { place(a, 0.0f); }
  void onStateUpdate(sl::Animator& a, const sl::StateInfo& s) override { place(a, s.normalizedTime); }

 private:
  static void place(sl::Animator& a, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Eased: slow away from the start, slower into the seat.
    const float k = t * t * (3.0f - 2.0f * t);
    const glm::vec3 p = introPosition(k);
    sl::Object& cam = a.object();
    cam.setLocalPosition(p);
    const glm::vec3 toFocus = kIntroFocus - p;
    const glm::quat watching = glm::quatLookAt(glm::normalize(toFocus), glm::vec3(0, 1, 0));
    // The last stretch turns from the vehicle to the gunner's view ahead.
    const float settle = std::clamp((k - 0.72f) / 0.28f, 0.0f, 1.0f);
    cam.setLocalRotation(glm::slerp(watching, glm::quat(1, 0, 0, 0), settle * settle * (3.0f - 2.0f * settle)));
  }
};

std::shared_ptr<const sl::AnimatorController> introController() {
  static const std::shared_ptr<const sl::AnimatorController> controller = [] {
    auto c = std::make_shared<sl::AnimatorController>();
    c->state("FlyIn").length(vehiclerig::kIntroSeconds).loop(false).behaviour<IntroFlight>().event(1.0f, "cameraAnim");
    c->defaultState("FlyIn");
    return c;
  }();
  return controller;
}

// ---- the shield: a translucent dome over the vehicle that swells in while "isShield" is up.
class ShieldDome : public sl::StateBehaviour {
 public:
  void onStateEnter(sl::Animator& a, const sl::StateInfo&) override {
    if (sl::Object* dome = a.object().child(0)) {
      dome->setActive(true);
      dome->setLocalScale(glm::vec3(0.6f));
    }
  }
  void onStateUpdate(sl::Animator& a, const sl::StateInfo& s) override {
    if (sl::Object* dome = a.object().child(0)) {
      const float grow = std::clamp(s.time / 0.35f, 0.0f, 1.0f);
      const float pulse = 1.0f + 0.015f * std::sin(s.time * 6.0f);
      dome->setLocalScale(glm::vec3((0.6f + 0.4f * (1.0f - (1.0f - grow) * (1.0f - grow))) * pulse));
    }
  }
  void onStateExit(sl::Animator& a, const sl::StateInfo&) override {
    if (sl::Object* dome = a.object().child(0)) dome->setActive(false);
  }
};

std::shared_ptr<const sl::AnimatorController> shieldController() {
  static const std::shared_ptr<const sl::AnimatorController> controller = [] {
    auto c = std::make_shared<sl::AnimatorController>();
    c->addBool(params::IsShield);
    c->state("Down");
    c->state("Up").length(1.0f).loop(true).behaviour<ShieldDome>();
    c->defaultState("Down");
    c->transition("Down", "Up").when(params::IsShield, true);
    c->transition("Up", "Down").when(params::IsShield, false);
    return c;
  }();
  return controller;
}

// ---- looks

struct GunParts {
  sl::Object* root;
  sl::Object* barrels;   // spins about its Z axis
  sl::Object* muzzle;    // the fire point
  sl::Object* ejection;  // where casings leave
};

// The six-barrelled gun: a receiver with an ammunition drum and a feed chute, the barrel
// cluster held by two clamps, and a handle; barrels along -Z.
GunParts rotaryGun(sl::Engine& e, sl::Object* parent, const char* name) {
  const MaterialPtr gunmetal = props::movingSurface(sl::Material::Pattern::Metal, {0.3f, 0.31f, 0.33f});
  const MaterialPtr steel = props::movingSurface(sl::Material::Pattern::Metal, {0.6f, 0.61f, 0.63f});
  const MaterialPtr olive = props::movingSurface(sl::Material::Pattern::Metal, {0.29f, 0.33f, 0.21f});
  const auto box = sl::Mesh::unitBox();
  const auto tube = sl::Mesh::unitCylinder();
  GunParts g{};
  g.root = e.createObject(name, parent);
  meshPart(e, g.root, "Receiver", box, gunmetal, {0, 0, 0.15f}, {0.2f, 0.2f, 0.5f});
  meshPart(e, g.root, "Motor", tube, steel, {0, 0, 0.45f}, {0.16f, 0.14f, 0.16f}, sl::eulerToQuat({90, 0, 0}));
  meshPart(e, g.root, "Drum", tube, olive, {-0.26f, -0.08f, 0.22f}, {0.3f, 0.22f, 0.3f}, sl::eulerToQuat({0, 0, 90}));
  meshPart(e, g.root, "Feed Chute", box, gunmetal, {-0.13f, 0.0f, 0.12f}, {0.12f, 0.05f, 0.18f},
           sl::eulerToQuat({0, 0, -20}));
  meshPart(e, g.root, "Handle", box, gunmetal, {0, 0.14f, 0.2f}, {0.04f, 0.06f, 0.26f});
  for (float z : {-0.2f, -0.95f})
    meshPart(e, g.root, "Clamp", tube, steel, {0, 0, z}, {0.17f, 0.05f, 0.17f}, sl::eulerToQuat({90, 0, 0}));
  g.barrels = e.createObject("Barrels", g.root);
  g.barrels->setLocalPosition({0, 0, -0.6f});
  for (int i = 0; i < 6; ++i) {
    const float a = glm::radians(60.0f * static_cast<float>(i));
    meshPart(e, g.barrels, "Barrel", tube, gunmetal, {0.048f * std::cos(a), 0.048f * std::sin(a), 0},
             {0.032f, 1.1f, 0.032f}, sl::eulerToQuat({90, 0, 0}));
  }
  meshPart(e, g.barrels, "Hub", tube, steel, {0, 0, 0}, {0.04f, 1.12f, 0.04f}, sl::eulerToQuat({90, 0, 0}));
  g.muzzle = e.createObject("Fire Point", g.root);
  g.muzzle->setLocalPosition({0, 0, -1.2f});
  g.ejection = e.createObject("Case Point", g.root);
  g.ejection->setLocalPosition({0.14f, -0.02f, 0.05f});
  g.ejection->setLocalEulerAngles({0, -90, 0});
  return g;
}

// The hull: a wedge-nosed eight-wheeled carrier, camouflaged, with its turret; front along -Z.
Shape carrierShape() {
  Shape s;
  const MaterialPtr camo = props::surface(sl::Material::Pattern::CamoWoodland, {0.42f, 0.45f, 0.3f}, 0.8f);
  const MaterialPtr dark = props::paint({0.13f, 0.14f, 0.12f});
  const MaterialPtr rubber = props::paint({0.07f, 0.07f, 0.08f});
  const MaterialPtr hub = props::metal({0.35f, 0.37f, 0.32f});
  const MaterialPtr lamp = props::glow({1.0f, 0.95f, 0.8f});
  const MaterialPtr glass = props::glass();
  constexpr bool noSolid = false;
  // Lower and upper hull, the sloped nose and the rear.
  s.box(camo, {0, 1.05f, 0.2f}, {2.6f, 0.9f, 5.8f}, noSolid);
  s.box(camo, {0, 1.72f, 0.5f}, {2.75f, 0.46f, 5.0f}, noSolid);
  s.box(camo, {0, 1.32f, -2.95f}, {2.6f, 0.12f, 1.25f}, noSolid, {-28, 0, 0});
  s.box(camo, {0, 0.86f, -2.82f}, {2.5f, 0.1f, 0.9f}, noSolid, {35, 0, 0});
  s.box(camo, {0, 1.55f, 3.1f}, {2.6f, 0.9f, 0.12f}, noSolid);
  // Wheels, four a side, with fenders over them.
  for (float z : {-2.05f, -0.85f, 1.05f, 2.25f})
    for (float x : {-1.32f, 1.32f}) {
      s.mesh(rubber, props::unitCylinder(14), pose({x, 0.55f, z}, {0, 0, 90}, {1.1f, 0.42f, 1.1f}));
      s.mesh(hub, props::unitCylinder(8),
             pose({x + (x > 0 ? 0.05f : -0.05f), 0.55f, z}, {0, 0, 90}, {0.5f, 0.36f, 0.5f}));
    }
  for (float x : {-1.36f, 1.36f}) s.box(dark, {x, 1.32f, 0.1f}, {0.42f, 0.06f, 5.7f}, noSolid);
  // Driver's vision blocks, headlights and tow hooks at the front.
  s.box(glass, {-0.55f, 1.72f, -1.99f}, {0.5f, 0.12f, 0.04f}, noSolid);
  s.box(glass, {0.05f, 1.72f, -1.99f}, {0.4f, 0.12f, 0.04f}, noSolid);
  for (float x : {-0.95f, 0.95f}) {
    s.box(dark, {x, 1.38f, -3.5f}, {0.26f, 0.2f, 0.12f}, noSolid);
    s.box(lamp, {x, 1.38f, -3.57f}, {0.18f, 0.12f, 0.02f}, noSolid);
    s.box(dark, {x * 0.6f, 0.72f, -3.28f}, {0.12f, 0.14f, 0.3f}, noSolid);
  }
  // Stowage boxes along the sides, a jerrycan rack and the rear door.
  for (float x : {-1.42f, 1.42f}) {
    s.box(dark, {x, 1.72f, 1.6f}, {0.16f, 0.32f, 1.2f}, noSolid);
    s.box(dark, {x, 1.72f, -0.6f}, {0.16f, 0.32f, 0.9f}, noSolid);
  }
  s.box(props::paint({0.24f, 0.28f, 0.17f}), {0.9f, 1.55f, 3.2f}, {0.4f, 0.5f, 0.14f}, noSolid);
  s.box(dark, {-0.4f, 1.45f, 3.17f}, {1.0f, 0.8f, 0.04f}, noSolid);
  // The turret: a low box with sloped cheeks and a hatch.
  s.box(camo, {0, 2.16f, 0.85f}, {1.5f, 0.42f, 1.7f}, noSolid);
  s.box(camo, {0, 2.1f, -0.05f}, {1.3f, 0.3f, 0.5f}, noSolid, {-25, 0, 0});
  s.cylinder(dark, {-0.35f, 2.37f, 1.25f}, 0.3f, 0.06f, noSolid, 12);
  // Smoke dischargers and an antenna.
  for (float x : {-0.7f, 0.7f})
    for (int i = 0; i < 3; ++i)
      s.mesh(dark, props::unitCylinder(6),
             pose({x, 2.35f, 0.2f + 0.14f * static_cast<float>(i)}, {-45, x > 0 ? -20.0f : 20.0f, 0},
                  {0.09f, 0.22f, 0.09f}));
  s.rod(dark, {-1.1f, 1.95f, 2.6f}, {-1.1f, 4.2f, 2.9f}, 0.015f, noSolid, 4);
  return s;
}

sl::Object* effectsOf(sl::Engine& e, sl::Object* vehicle) {
  sl::Object* effects = e.createObject("Effects", vehicle);
  // 0: exhaust smoke at the rear right.
  sl::Object* exhaust = e.createObject("Exhaust", effects);
  exhaust->setLocalPosition({1.15f, 1.9f, 2.7f});
  sl::ParticleSettings smoke = ParticlePresets::smoke();
  smoke.looping = true;
  smoke.rateOverTime = 5;
  smoke.startSize = {0.25f, 0.45f};
  smoke.startLifetime = {1.0f, 1.6f};
  smoke.startColor = {0.25f, 0.25f, 0.25f, 0.35f};
  exhaust->addComponent<sl::ParticleSystem>(smoke);
  // 1, 2: the headlights' glow points; 3: the mark a rising health bar shows.
  e.createObject("Headlight Left", effects)->setLocalPosition({-0.95f, 1.38f, -3.6f});
  e.createObject("Headlight Right", effects)->setLocalPosition({0.95f, 1.38f, -3.6f});
  sl::Object* mend = e.createObject("Repair Glow", effects);
  mend->setLocalPosition({0, 2.6f, 0});
  sl::ParticleSettings sparks = ParticlePresets::sparks();
  sparks.startColor = {0.4f, 1.0f, 0.45f, 1.0f};
  mend->addComponent<sl::ParticleSystem>(sparks);
  mend->setActive(false);
  return effects;
}

}  // namespace

VehicleRig buildVehicleRig(sl::Engine& e, const glm::vec3& position, float yaw) {
  defineShotLayers(e);
  VehicleRig rig;
  rig.root = e.createObject("VehiclePlayer");
  rig.root->setActive(false);
  const glm::quat facing = sl::eulerToQuat({0.0f, yaw, 0.0f});
  const glm::vec3 eye = position + facing * kEye;

  // ---- child 0: the turret's gun as the intro shows it; the gunner's own takes over after.
  GunParts outside = rotaryGun(e, rig.root, "Turret Gun");
  outside.root->setPosition(eye + facing * kGunInView);
  outside.root->setRotation(facing);

  // ---- child 1: the vehicle, on the player's layer so the gunner's sight looks past it.
  sl::Object* vehicle = rig.vehicle = e.createObject("Vehicle", rig.root);
  vehicle->setTag(tags::VehiclePlayer);
  vehicle->setPosition(position);
  vehicle->setRotation(facing);
  {
    props::LevelKit kit(e, vehicle);
    kit.placeOwn(carrierShape(), {0, 0, 0}, 0.0f, "Body");
  }
  effectsOf(e, vehicle);
  // Enemy fire strikes this box; it stays under the gun's line of fire over the nose.
  auto* hull = vehicle->addComponent<sl::BoxCollider>(glm::vec3(2.7f, 1.45f, 6.6f));
  hull->setCenter({0, 0.95f, -0.1f});
  rig.player = vehicle->addComponent<VehiclePlayer>();
  // What the soldiers aim at in every mode: their shots, raised a metre or so above it, and
  // their grenades land on the hull.
  e.createObject("Gunner", vehicle)->setTag(tags::Player);
  // The shield dome over it all.
  sl::Object* shieldObject = e.createObject("Shield", vehicle);
  shieldObject->setLocalPosition({0, 1.2f, 0});
  sl::Object* dome = e.createObject("Dome", shieldObject);
  sl::Object* domeMesh = e.createObject("Dome Mesh", dome);
  domeMesh->setLocalScale({4.6f, 4.0f, 7.8f});
  domeMesh->addComponent<sl::MeshRenderer>(props::unitBall(18, 12), props::seeThrough({0.35f, 0.75f, 1.0f}, 0.4f));
  dome->setActive(false);
  auto* shieldAnim = shieldObject->addComponent<sl::Animator>(shieldController());
  rig.shield = vehicle->addComponent<MiniGun>();
  rig.shield->ShiledAnim = shieldAnim;
  vehicle->setLayerRecursively(kPlayerLayer);

  // ---- child 2: the look rig. Root (yaw) -> pivot (pitch) -> holder "Holder 2" (the firing
  // shake) -> main camera (the intro) -> gun mount -> the gunner's gun.
  sl::Object* lookRoot = rig.lookRig = e.createObject("Look Rig", rig.root);
  lookRoot->setPosition(eye);
  lookRoot->setRotation(facing);
  auto* look = lookRoot->addComponent<FreeCameraLook>();
  // The look's angles turn right for positive values, the engine's yaw left.
  look->lookAngle = -yaw;
  look->limitXMin = vehiclerig::kYawLimit + yaw;
  look->limitXMax = vehiclerig::kYawLimit - yaw;
  look->tiltMax = vehiclerig::kTiltDown;
  look->tiltMin = vehiclerig::kTiltUp;
  look->autoTargetPlayer = false;
  sl::Object* pivot = e.createObject("Pivot", lookRoot);
  sl::Object* holder = e.createObject(std::string(names::CameraHolder), pivot);
  auto* shake = holder->addComponent<ShakeCameraForVehicle>();
  shake->positionShakeSpeed = 3.0f;
  shake->positionShakeRange = {0.35f, 0.35f, 0.6f};
  shake->setEnabled(false);  // on while the gun fires
  sl::Object* camera = rig.camera = e.createObject("Main Camera", holder);
  camera->setTag(tags::MainCamera);
  auto* cam = camera->addComponent<sl::Camera>();
  cam->fieldOfView = 60;
  cam->nearClip = 0.05f;
  cam->farClip = 600;
  camera->addComponent<sl::AudioListener>();
  auto* intro = camera->addComponent<sl::Animator>(introController());
  intro->setUpdateMode(sl::Animator::UpdateMode::UnscaledTime);
  intro->setEnabled(false);
  camera->addComponent<mode2Camera>();

  sl::Object* mount = e.createObject("Gun Mount", camera);
  mount->setLocalPosition(kGunInView);
  GunParts inside = rotaryGun(e, mount, "Rotary Gun");
  inside.root->setActive(false);
  rig.gun = inside.root;
  auto* sound = inside.root->addComponent<sl::AudioSource>(SoundBank::forPlayback(e, "rifle"));
  sound->volume = 0.0f;  // each shot clones its own sound object

  auto* barrels = rig.barrels = inside.root->addComponent<csBarrelFunction>();
  barrels->Barrel = {inside.barrels};
  barrels->isBarrelRecoil = true;
  barrels->BarrelRecoilAxis = csBarrelFunction::Axis::Z;
  barrels->isBarrelRotate = true;
  barrels->BarrelRotateAxis = csBarrelFunction::Axis::Z;
  barrels->FOV = 52;

  auto* gun = rig.gunControl = inside.root->addComponent<csGun>();
  gun->FirePoint = {inside.muzzle};
  gun->isCatridge = true;
  gun->CatridgeCasePoint = {inside.ejection};
  gun->CatridgeCase = casingTemplate();
  gun->isMuzzle = true;
  gun->Muzzle = gunFlashTemplate();
  gun->RaycastFireSound = gunSoundTemplate();
  gun->RaycastMaxLength = vehiclerig::kGunRange;
  gun->Bullet = gunTracerTemplate();
  gun->AttackType = csGun::Attack::BothAttack;
  gun->BulletType = csGun::Kind::Ray;
  gun->smokePArticle = {impactDustTemplate(), impactBloodTemplate(), impactSparksTemplate()};
  gun->bulletHole = bulletHoleTemplate();

  auto* converge = inside.root->addComponent<GunConvergence>();
  converge->sight = camera;
  converge->mask = kWorldOnlyMask;
  converge->range = vehiclerig::kGunRange;
  return rig;
}

}  // namespace content
