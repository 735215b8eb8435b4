// The enemy drone: a quadcopter with a gun slung under its body.
#include "content/enemies/EnemyDrone.h"
#include "content/effects/ParticlePresets.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "content/audio/SoundBank.h"
#include "content/enemies/EnemyVehicle.h"
#include "content/enemies/HealthDisplay.h"
#include "content/player/ShotEffects.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/DroneSys.h"
#include "game/level/SceneContract.h"

namespace content {
namespace {

std::shared_ptr<const sl::AnimatorController> hoverController() {
  static const std::shared_ptr<const sl::AnimatorController> c = [] {
    auto controller = std::make_shared<sl::AnimatorController>();
    controller->state("Hover").length(1.0f).loop(true);
    controller->defaultState("Hover");
    return controller;
  }();
  return c;
}

void part(sl::Engine& e, sl::Object* parent, const char* name, glm::vec3 at, glm::vec3 size,
          std::shared_ptr<const sl::Mesh> mesh, const std::shared_ptr<sl::Material>& m, float yaw = 0.0f) {
  sl::Object* o = e.createObject(name, parent);
  o->setLocalPosition(at);
  o->setLocalScale(size);
  o->setLocalRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
  o->addComponent<sl::MeshRenderer>(std::move(mesh), m);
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
  body->setKinematic(true);
  body->setUseGravity(false);
  auto* sound = root->addComponent<sl::AudioSource>(SoundBank::get("rifle"));
  sound->spatialBlend = 1.0f;
  sound->minDistance = 10.0f;

  enemyHealthDisplay(e, root, 0.9f, 0.008f);  // child 0

  sl::Object* frame = e.createObject("Airframe", root);  // child 1
  frame->addComponent<sl::Animator>(hoverController());
  auto shell = sl::Material::standard({0.2f, 0.21f, 0.23f, 1.0f});
  auto arm = sl::Material::patterned(sl::Material::Pattern::Metal, {0.3f, 0.3f, 0.32f, 1.0f});
  auto rotor = sl::Material::transparent({0.1f, 0.1f, 0.1f, 0.55f});
  auto eye = sl::Material::glow({1.0f, 0.15f, 0.1f});
  part(e, frame, "Body", {0, 0, 0}, {0.55f, 0.22f, 0.75f}, sl::Mesh::unitBox(), shell);
  part(e, frame, "Canopy", {0, 0.12f, -0.05f}, {0.4f, 0.15f, 0.5f}, sl::Mesh::unitSphere(), shell);
  part(e, frame, "Sensor", {0, -0.02f, -0.39f}, {0.12f, 0.08f, 0.04f}, sl::Mesh::unitBox(), eye);
  for (float yaw : {45.0f, -45.0f}) part(e, frame, "Arm", {0, 0.05f, 0}, {0.08f, 0.05f, 1.7f}, sl::Mesh::unitBox(), arm, yaw);
  for (float x : {-0.6f, 0.6f})
    for (float z : {-0.6f, 0.6f}) {
      part(e, frame, "Motor", {x, 0.1f, z}, {0.12f, 0.12f, 0.12f}, sl::Mesh::unitCylinder(), arm);
      part(e, frame, "Rotor", {x, 0.17f, z}, {0.6f, 0.015f, 0.6f}, sl::Mesh::unitCylinder(), rotor);
    }
  for (float x : {-0.22f, 0.22f}) part(e, frame, "Skid", {x, -0.22f, 0}, {0.04f, 0.04f, 0.7f}, sl::Mesh::unitBox(), arm);

  sl::Object* gun = e.createObject("Gun", root);  // child 2
  gun->setLocalPosition({0.0f, -0.25f, -0.1f});
  auto steel = sl::Material::patterned(sl::Material::Pattern::Metal, {0.12f, 0.12f, 0.13f, 1.0f});
  part(e, gun, "Gun Body", {0, 0, 0}, {0.14f, 0.14f, 0.4f}, sl::Mesh::unitBox(), steel);
  part(e, gun, "Gun Barrel", {0, 0, -0.35f}, {0.05f, 0.05f, 0.35f}, sl::Mesh::unitBox(), steel);
  sl::Object* muzzle = e.createObject("Muzzle", gun);
  muzzle->setLocalPosition({0.0f, 0.0f, -0.55f});
  sl::ParticleSettings flash = ParticlePresets::muzzleFlash();
  flash.playOnAwake = false;
  muzzle->addComponent<sl::ParticleSystem>(flash);
  drone->BulletSpawnPoint = muzzle;
  drone->MuzzleFlash = muzzle;
  return root;
}

}  // namespace

sl::Template enemyDroneTemplate(glm::vec3 at) {
  return {"EnemyDrone", [at](sl::Engine& e) { return buildDrone(e, at); }};
}

}  // namespace content
