// The enemy vehicle: a six-wheeled armoured car with a twin-gun turret, and where a level places it.
#include "content/enemies/EnemyVehicle.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "content/MeshPart.h"
#include "content/audio/SoundBank.h"
#include "content/effects/ParticlePresets.h"
#include "content/effects/RimLight.h"
#include "content/enemies/HealthDisplay.h"
#include "content/enemies/LevelPlacement.h"
#include "content/player/ShotEffects.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/PathFollower.h"
#include "engine/services/WaypointPath.h"
#include "game/enemies/VehicleAI.h"
#include "game/level/SceneContract.h"

namespace content {
namespace {

using MaterialPtr = std::shared_ptr<sl::Material>;

// Each part is a unit box scaled to its size in metres. The hull object sits at the vehicle's
// origin, so y here is height above the ground the vehicle stands on. The collision box in
// buildVehicle is set separately, so a change of outline here needs a matching change there.
void buildHull(sl::Engine& e, sl::Object* hull) {
  auto armour = sl::Material::patterned(sl::Material::Pattern::CamoWoodland, {0.55f, 0.6f, 0.45f, 1.0f});
  auto dark = sl::Material::standard({0.12f, 0.13f, 0.12f, 1.0f});
  auto glass = sl::Material::standard({0.15f, 0.2f, 0.25f, 1.0f});
  auto box = sl::Mesh::unitBox();
  // The front (-Z) is the sloped nose with the cab behind it.
  meshPart(e, hull, "Lower Hull", box, armour, {0.0f, 0.8f, 0.0f}, {2.3f, 0.9f, 5.0f});
  meshPart(e, hull, "Upper Hull", box, armour, {0.0f, 1.35f, 0.4f}, {2.2f, 0.3f, 3.6f});
  sl::Object* nose = meshPart(e, hull, "Nose", box, armour, {0.0f, 1.05f, -2.35f}, {2.2f, 0.5f, 0.9f});
  // The negative angle about x tips the front edge down, which makes the slope.
  nose->setLocalRotation(glm::angleAxis(glm::radians(-25.0f), glm::vec3(1, 0, 0)));
  meshPart(e, hull, "Cab", box, armour, {0.0f, 1.55f, -1.3f}, {1.9f, 0.45f, 1.0f});
  // The cab's front face is at z = -1.3 - 0.5 = -1.8. The glass spans -1.79 to -1.83, so it stands
  // just proud of the armour instead of sharing its plane.
  meshPart(e, hull, "Windscreen", box, glass, {0.0f, 1.6f, -1.81f}, {1.6f, 0.25f, 0.04f});
  meshPart(e, hull, "Bumper", box, dark, {0.0f, 0.55f, -2.6f}, {2.4f, 0.25f, 0.2f});
  for (float x : {-1.17f, 1.17f}) meshPart(e, hull, "Skirt", box, dark, {x, 1.05f, 0.0f}, {0.06f, 0.25f, 4.8f});
  auto lamp = sl::Material::glow({1.0f, 0.9f, 0.6f});
  for (float x : {-0.8f, 0.8f}) meshPart(e, hull, "Headlight", box, lamp, {x, 0.95f, -2.62f}, {0.25f, 0.15f, 0.05f});
}

// Makes three axles of two wheels, front to back, and hands each wheel to VehicleAI through its
// list. A wheel is an empty pivot with the tyre and spokes under it, so it can be spun without
// disturbing the tyre's own fixed rotation.
void buildWheels(sl::Engine& e, sl::Object* wheels, VehicleAI* ai) {
  auto tyre = sl::Material::standard({0.07f, 0.07f, 0.07f, 1.0f});
  auto hub = sl::Material::patterned(sl::Material::Pattern::Metal, {0.4f, 0.4f, 0.38f, 1.0f});
  for (float z : {-1.7f, 0.0f, 1.7f})
    for (float x : {-1.2f, 1.2f}) {
      // The wheel's own x axis is the axle; the cylinder lies along it.
      sl::Object* wheel = e.createObject("Wheel", wheels);
      // The tyre is 1.0 across, so an axle height of 0.5 puts its lowest point at y = 0.
      wheel->setLocalPosition({x, 0.5f, z});
      sl::Object* t = meshPart(e, wheel, "Tyre", sl::Mesh::unitCylinder(), tyre, {0, 0, 0}, {1.0f, 0.4f, 1.0f});
      // The cylinder's axis is its own y, so the 0.4 in its scale becomes the tyre's width once it
      // is laid along x.
      t->setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
      // Spokes across the hub show the wheel turning.
      meshPart(e, wheel, "Spoke", sl::Mesh::unitBox(), hub, {x > 0 ? 0.21f : -0.21f, 0, 0}, {0.04f, 0.7f, 0.12f});
      // Crosses the first bar. Both are centred at 0.21 on the outer side, just beyond the tyre's
      // half width of 0.2, so they are not buried in it.
      meshPart(e, wheel, "Spoke", sl::Mesh::unitBox(), hub, {x > 0 ? 0.21f : -0.21f, 0, 0}, {0.04f, 0.12f, 0.7f});
      ai->wheels.push_back(wheel);
    }
}

// Everything hangs under the turret object, so turning that one object swings the barrels, the
// muzzle and the sound together. The muzzle is also handed to VehicleAI here, which has no spawn
// point or flash until this has run.
void buildTurret(sl::Engine& e, sl::Object* turret, VehicleAI* ai) {
  auto armour = sl::Material::patterned(sl::Material::Pattern::CamoWoodland, {0.5f, 0.55f, 0.42f, 1.0f});
  auto steel = sl::Material::patterned(sl::Material::Pattern::Metal, {0.18f, 0.18f, 0.19f, 1.0f});
  meshPart(e, turret, "Ring", sl::Mesh::unitCylinder(), armour, {0, 0.1f, 0}, {1.3f, 0.2f, 1.3f});
  meshPart(e, turret, "Mantlet", sl::Mesh::unitBox(), armour, {0, 0.45f, -0.2f}, {1.0f, 0.5f, 1.1f});
  for (float x : {-0.15f, 0.15f}) {
    sl::Object* barrel =
        meshPart(e, turret, "Barrel", sl::Mesh::unitCylinder(), steel, {x, 0.6f, -1.2f}, {0.1f, 1.6f, 0.1f});
    // Lays the cylinder's long axis along z, so the 1.6 length runs from z = -0.4 to -2.0.
    barrel->setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  }
  // Muzzle high enough that the aim error's downward shift never starts a ray inside the hull.
  sl::Object* muzzle = e.createObject("Muzzle", turret);
  // Midway between the barrels and 0.05 ahead of their ends. With the turret mounted at 1.5 the
  // muzzle is 2.1 above the vehicle's origin.
  muzzle->setLocalPosition({0.0f, 0.6f, -2.05f});
  sl::ParticleSettings flash = ParticlePresets::muzzleFlash();
  // Without this the flash would go off as soon as the vehicle is switched on, before any shot.
  flash.playOnAwake = false;
  flash.startSize = {0.4f, 0.7f};
  muzzle->addComponent<sl::ParticleSystem>(flash);
  ai->BulletSpawnPoint = muzzle;
  ai->MuzzleFlash = muzzle;
  auto* sound = turret->addComponent<sl::AudioSource>(SoundBank::forPlayback(e, "minigun"));
  sound->spatialBlend = 1.0f;
  sound->minDistance = 15.0f;
}

// The game's code finds the parts by child index, so the display, hull, wheels and turret must be
// created in this order. A new part belongs after the turret.
sl::Object* buildVehicle(sl::Engine& e) {
  sl::Object* root = e.createObject("Enemy Vehicle");
  root->setTag(tags::EnemyVehicle);
  auto* ai = root->addComponent<VehicleAI>();
  ai->bullets = tracerTemplate();
  ai->Explosive = machineExplosionTemplate();
  ai->shotInterval = kEnemyVehicleShotInterval;
  // One box stands in for the whole hull: centred at 0.85 and 1.1 high, it covers y from 0.3 to
  // 1.4, and 2.6 forward and back of the origin. The stop volume in placeLevelVehicle counts on
  // that length.
  auto* hullBox = root->addComponent<sl::BoxCollider>(glm::vec3(2.4f, 1.1f, 5.2f));
  hullBox->setCenter({0.0f, 0.85f, 0.0f});
  auto* body = root->addComponent<sl::PhysicsBody>();
  // The path follower moves the vehicle, so the body must not be pushed about by forces or
  // gravity.
  body->setKinematic(true);
  body->setUseGravity(false);
  auto* follower = root->addComponent<sl::PathFollower>();
  follower->speed = kEnemyVehicleSpeed;
  // The template has no path yet; placeLevelVehicle gives each clone its own.
  follower->autoStart = true;
  follower->turnRate = 90.0f;

  enemyHealthDisplay(e, root, 3.4f, 0.014f);   // child 0
  buildHull(e, e.createObject("Hull", root));  // child 1
  buildWheels(e, e.createObject("Wheels", root), ai);
  sl::Object* turret = e.createObject("Turret", root);  // child 3
  // The upper hull's top is at 1.35 + 0.15 = 1.5, so the turret's ring rests on it.
  turret->setLocalPosition({0.0f, 1.5f, 0.5f});
  buildTurret(e, turret, ai);
  root->addComponent<RimLight>();
  return root;
}

// Each effect starts from a shared preset and overrides only what a machine's blast needs, so a
// change to a preset shows here too.
sl::Object* buildExplosion(sl::Engine& e) {
  sl::Object* root = e.createObject("Machine Explosion");
  sl::ParticleSettings fire = ParticlePresets::explosion();
  fire.bursts = {{0.0f, 50}, {0.08f, 20}};
  fire.startSize = {1.5f, 3.0f};
  fire.startSpeed = {2.0f, 7.0f};
  fire.shape = sl::ParticleSettings::Shape::Sphere;
  e.createObject("Fireball", root)->addComponent<sl::ParticleSystem>(fire);
  sl::ParticleSettings sparks = ParticlePresets::sparks();
  sparks.shape = sl::ParticleSettings::Shape::Sphere;
  sparks.bursts = {{0.0f, 40}};
  // Leaves room for the whole burst of 40.
  sparks.maxParticles = 48;
  sparks.startSpeed = {6.0f, 15.0f};
  e.createObject("Sparks", root)->addComponent<sl::ParticleSystem>(sparks);
  sl::ParticleSettings smoke = ParticlePresets::smoke();
  // Makes the smoke a single puff of 3 s, in which the rate of 10 a second gives about 30
  // particles.
  smoke.looping = false;
  smoke.duration = 3.0f;
  smoke.rateOverTime = 10.0f;
  smoke.startSize = {1.5f, 2.5f};
  smoke.startColor = {0.2f, 0.19f, 0.18f, 0.7f};
  sl::Object* plume = e.createObject("Smoke", root);
  plume->setLocalEulerAngles({90, 0, 0});  // the cone's axis (-Z) turned up
  plume->addComponent<sl::ParticleSystem>(smoke);
  auto* bang = root->addComponent<sl::AudioSource>(SoundBank::forPlayback(e, "explosion"), true);
  bang->spatialBlend = 1.0f;
  bang->minDistance = 12.0f;
  return root;
}

}  // namespace

// The template is made on the first call and kept for the program's life, so the returned
// reference stays valid.
const sl::Template& enemyVehicleTemplate() {
  static const sl::Template t{"EnemyVehicle", buildVehicle};
  return t;
}

// Creation order gives the child order that the header promises: path, vehicle, stop volume. The
// level number goes into the names as given, while placeLevelPaths adds 1 to its index.
void placeLevelVehicle(sl::Engine& e, sl::Object* release, const LevelLayout& layout, int level) {
  const std::string n = std::to_string(level);
  sl::Object* route = placePath(e, release, "EnemyVehiclePath_" + n, {layout.vehicleStart, layout.vehicleStop});
  // Start and stop must differ, because the direction between them is normalized below.
  const glm::vec3 d = layout.vehicleStop - layout.vehicleStart;
  // The front is -Z, hence the minus signs: a route along -Z gives yaw 0, and one along +X gives
  // -90.
  const float yaw = glm::degrees(std::atan2(-d.x, -d.z));
  sl::Object* vehicle = e.instantiate(enemyVehicleTemplate(), layout.vehicleStart, sl::eulerToQuat({0, yaw, 0}));
  vehicle->setParent(release);
  vehicle->getComponent<sl::PathFollower>()->setPath(route->getComponent<sl::WaypointPath>());
  // Switched off only once its parent and path are set, so the release has nothing left to do but
  // activate it.
  vehicle->setActive(false);
  // Just past the stop, so the vehicle's nose touches it as the vehicle reaches the stop.
  const glm::vec3 past = layout.vehicleStop + glm::normalize(d) * 3.0f + glm::vec3(0, 1, 0);
  // On a straight run along an axis the volume begins 3 - 0.5 = 2.5 past the stop, and the hull
  // box reaches 2.6 ahead of the vehicle, so they overlap by 0.1 on arrival. Moving the volume or
  // shortening the box can break that contact.
  placeVolume(e, release, "Vehicle Stop " + n, tags::VehicleAI, past, glm::vec3(1.0f, 2.0f, 1.0f));
}

const sl::Template& machineExplosionTemplate() {
  static const sl::Template t{"MachineExplosion", buildExplosion};
  return t;
}

}  // namespace content
