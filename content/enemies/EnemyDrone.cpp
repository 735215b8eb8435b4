// The enemy drone: a quadcopter with a gun slung under its body, and where a level places it.
#include "content/enemies/EnemyDrone.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "content/MeshPart.h"
#include "content/audio/SoundBank.h"
#include "content/effects/ParticlePresets.h"
#include "content/effects/RimLight.h"
#include "content/enemies/EnemyVehicle.h"
#include "content/enemies/HealthDisplay.h"
#include "content/enemies/LevelPlacement.h"
#include "content/player/ShotEffects.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/DroneSys.h"
#include "game/level/SceneContract.h"

namespace content {
namespace {

// Assembles the enemy drone in code and wraps that in a template that remembers where to spawn it.
// The level's waypoints give the spawn point, and the builder then makes the root with its
// behaviour, collider, body and sound, followed by the health display, airframe and gun. The
// muzzle is made last and handed back to the behaviour for its shots and flash. The hover
// controller is created once and shared by all drones.
std::shared_ptr<const sl::AnimatorController> hoverController() {
  static const std::shared_ptr<const sl::AnimatorController> c = [] {
    auto controller = std::make_shared<sl::AnimatorController>();
    controller->state("Hover").length(1.0f).loop(true);
    controller->defaultState("Hover");
    return controller;
  }();
  return c;
}

sl::Object* buildDrone(sl::Engine& e, glm::vec3 at) {
  sl::Object* root = e.createObject("Enemy Drone");
  root->setTag(tags::Drone);
  root->setPosition(at);
  auto* drone = root->addComponent<DroneSys>();
  drone->bullets = tracerTemplate();
  drone->Explosive = machineExplosionTemplate();
  drone->shotInterval = kEnemyDroneShotInterval;
  root->addComponent<sl::BoxCollider>(glm::vec3(1.5f, 0.5f, 1.5f));
  auto* body = root->addComponent<sl::PhysicsBody>();
  // Kinematic and without gravity, the drone stays up and moves only where code puts it.
  body->setKinematic(true);
  body->setUseGravity(false);
  auto* sound = root->addComponent<sl::AudioSource>(SoundBank::forPlayback(e, "rifle"));
  sound->spatialBlend = 1.0f;
  sound->minDistance = 10.0f;

  // Creation order sets the child numbers: health display 0, airframe 1, gun 2. Add any further
  // child after these, or the numbers shift.
  enemyHealthDisplay(e, root, 0.9f, 0.008f);  // child 0

  sl::Object* frame = e.createObject("Airframe", root);  // child 1
  frame->addComponent<sl::Animator>(hoverController());
  auto shell = sl::Material::standard({0.2f, 0.21f, 0.23f, 1.0f});
  auto arm = sl::Material::patterned(sl::Material::Pattern::Metal, {0.3f, 0.3f, 0.32f, 1.0f});
  auto rotor = sl::Material::transparent({0.1f, 0.1f, 0.1f, 0.55f});
  auto eye = sl::Material::glow({1.0f, 0.15f, 0.1f});
  meshPart(e, frame, "Body", sl::Mesh::unitBox(), shell, {0, 0, 0}, {0.55f, 0.22f, 0.75f});
  meshPart(e, frame, "Canopy", sl::Mesh::unitSphere(), shell, {0, 0.12f, -0.05f}, {0.4f, 0.15f, 0.5f});
  meshPart(e, frame, "Sensor", sl::Mesh::unitBox(), eye, {0, -0.02f, -0.39f}, {0.12f, 0.08f, 0.04f});
  // Two crossed bars make four arms. Each is 1.7 long, so half is 0.85, and turned by 45 degrees
  // its ends lie about 0.6 out in x and z, right under the motors placed below.
  for (float yaw : {45.0f, -45.0f})
    meshPart(e, frame, "Arm", sl::Mesh::unitBox(), arm, {0, 0.05f, 0}, {0.08f, 0.05f, 1.7f},
             glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
  for (float x : {-0.6f, 0.6f})
    for (float z : {-0.6f, 0.6f}) {
      meshPart(e, frame, "Motor", sl::Mesh::unitCylinder(), arm, {x, 0.1f, z}, {0.12f, 0.12f, 0.12f});
      meshPart(e, frame, "Rotor", sl::Mesh::unitCylinder(), rotor, {x, 0.17f, z}, {0.6f, 0.015f, 0.6f});
    }
  for (float x : {-0.22f, 0.22f})
    meshPart(e, frame, "Skid", sl::Mesh::unitBox(), arm, {x, -0.22f, 0}, {0.04f, 0.04f, 0.7f});

  sl::Object* gun = e.createObject("Gun", root);  // child 2
  gun->setLocalPosition({0.0f, -0.25f, -0.1f});
  auto steel = sl::Material::patterned(sl::Material::Pattern::Metal, {0.12f, 0.12f, 0.13f, 1.0f});
  meshPart(e, gun, "Gun Body", sl::Mesh::unitBox(), steel, {0, 0, 0}, {0.14f, 0.14f, 0.4f});
  meshPart(e, gun, "Gun Barrel", sl::Mesh::unitBox(), steel, {0, 0, -0.35f}, {0.05f, 0.05f, 0.35f});
  sl::Object* muzzle = e.createObject("Muzzle", gun);
  // Forward is -z. The barrel is centred at -0.35 and 0.35 long, so it ends at -0.525, and the
  // muzzle sits just beyond it.
  muzzle->setLocalPosition({0.0f, 0.0f, -0.55f});
  sl::ParticleSettings flash = ParticlePresets::muzzleFlash();
  // Otherwise the flash would go off as soon as the drone appears, before any shot.
  flash.playOnAwake = false;
  muzzle->addComponent<sl::ParticleSystem>(flash);
  // One object serves as both bullet origin and flash, so shots leave from where the flash shows.
  drone->BulletSpawnPoint = muzzle;
  drone->MuzzleFlash = muzzle;
  root->addComponent<RimLight>();
  return root;
}

}  // namespace

// Spawns the drone 4 above the midpoint of the first two waypoints and 15 further along -z.
// Waypoints (-10, 12, -40) and (10, 12, -40) give (0, 12, -40), and so a start at (0, 16, -55).
// The layout must hold at least two waypoints.
sl::Template levelDroneTemplate(const LevelLayout& layout) {
  const glm::vec3 mid = (layout.droneWaypoints[0] + layout.droneWaypoints[1]) * 0.5f;
  return enemyDroneTemplate(mid + glm::vec3(0.0f, 4.0f, -15.0f));
}

// Places one 1.5 cube per waypoint under the group; all share a tag, and the names count from 0 in
// layout order.
void placeDroneWaypoints(sl::Engine& e, sl::Object* group, const LevelLayout& layout) {
  for (size_t w = 0; w < layout.droneWaypoints.size(); ++w)
    placeVolume(e, group, "Drone Waypoint " + std::to_string(w), tags::DroneWaypoint, layout.droneWaypoints[w],
                glm::vec3(1.5f));
}

// The position is captured by value, so the template still works after the caller's layout is
// gone.
sl::Template enemyDroneTemplate(glm::vec3 at) {
  return {"EnemyDrone", [at](sl::Engine& e) { return buildDrone(e, at); }};
}

}  // namespace content
