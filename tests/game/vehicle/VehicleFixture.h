// The gameplay scene in mode 2 with the player's vehicle, driven through its on-screen controls:
// the intro, the fire and shield buttons, dragging the view, and targets placed in front of
// the gun.
#pragma once

#include <cmath>
#include <glm/geometric.hpp>
#include <string_view>

#include "../GameFixture.h"
#include "content/enemies/Soldier.h"
#include "content/player/PlayerRigs.h"
#include "content/player/ShotEffects.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/player/FreeCameraLook.h"
#include "game/vehicle/MiniGun.h"
#include "game/vehicle/VehiclePlayer.h"
#include "game/vehicle/csBarrelFunction.h"
#include "game/vehicle/csGun.h"

class VehicleFixture : public GameFixture {
 protected:
  // A vehicle level (level 3 unless told), frozen in its intro.
  GamePlayScript& loadVehicleLevel(int enemies = 1, float difficulty = 1.0f, int level = 3) {
    MiniGun::isShieldAnim = false;
    content::LevelRequest request;
    request.level = level;
    request.mode = 2;
    request.enemies = enemies;
    request.difficulty = difficulty;
    GamePlayScript& gc = playLevel(request);
    vehicle = e().findWithTag(tags::VehiclePlayer);
    EXPECT_NE(vehicle, nullptr);
    if (vehicle) {
      player = vehicle->getComponent<VehiclePlayer>();
      shield = vehicle->getComponent<MiniGun>();
    }
    look = vehicle ? vehicle->root()->getComponentInChildren<FreeCameraLook>(true) : nullptr;
    gun = vehicle ? vehicle->root()->getComponentInChildren<csGun>(true) : nullptr;
    EXPECT_TRUE(player && shield && look && gun);
    return gc;
  }
  // ... and past its intro, with the player in control.
  GamePlayScript& startVehicleLevel(int enemies = 1, float difficulty = 1.0f, int level = 3) {
    GamePlayScript& gc = loadVehicleLevel(enemies, difficulty, level);
    e().runUntil([&] { return e().time().timeScale() == 1.0f; }, 600);
    e().runFrames(2);
    EXPECT_EQ(e().time().timeScale(), 1.0f);
    return gc;
  }

  // ---- controls
  // The vehicle's controls, under its own HUD ("Pause" is on the foot HUD too).
  sl::Object* control(std::string_view name) override {
    GamePlayScript* gc = GamePlayScript::Instance();
    return gc && gc->HUD[1] ? gc->HUD[1]->findDescendant(name) : nullptr;
  }
  void tap(std::string_view name, int finger = 1) {
    press(name, finger);
    e().step();
    release(name, finger);
    e().step();
  }
  // The colour the gun gives the crosshair's reticle (its centre dot is the last image).
  glm::vec4 reticleColor() {
    sl::Object* reticle = control("Vehicle Crosshair")->child(0);
    return reticle->child(reticle->childCount() - 1)->getComponent<sl::ui::Image>()->color;
  }
  bool reticleRed() { return reticleColor().g < 0.5f; }

  // ---- aiming
  sl::Object* cameraObject() { return look ? look->cam.get() : nullptr; }
  // Turns the look rig so that the screen centre runs through `point` (for setting a scene up;
  // the touch test drags instead).
  void aimAt(glm::vec3 point) {
    const glm::vec3 d = point - cameraObject()->position();
    look->lookAngle = -glm::degrees(std::atan2(-d.x, -d.z));
    look->tiltAngle = -glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    look->smoothX = look->smoothY = look->smoothXvelocity = look->smoothYvelocity = 0;
    e().runFrames(3);
  }
  // What the centre of the screen shows: the struck collider's object, or null.
  sl::Object* lookedAt() {
    sl::RaycastHit hit;
    sl::Object* cam = cameraObject();
    const sl::LayerMask mask = sl::layers::defaultRaycast & ~sl::layers::bit(content::kPlayerLayer);
    if (!sl::PhysicsWorld::of(e()).raycast(cam->position(), cam->forward(), 500, hit, mask)) return nullptr;
    return hit.collider ? &hit.collider->object() : nullptr;
  }
  // A point `distance` metres straight ahead of the vehicle's gunner, at `height` above ground.
  glm::vec3 ahead(float distance, float height) {
    glm::vec3 p = cameraObject()->position() + vehicle->forward() * distance;
    p.y = height;
    return p;
  }
  sl::Object* placeSoldier(glm::vec3 at) {
    const glm::vec3 d = cameraObject()->position() - at;
    sl::Object* s =
        e().instantiate(content::soldierTemplate(), at, sl::eulerToQuat({0, glm::degrees(std::atan2(-d.x, -d.z)), 0}));
    e().step();
    return s;
  }
  static glm::vec3 chestOf(sl::Object* soldier) { return soldier->position() + glm::vec3(0, 1.05f, 0); }
  static glm::vec3 hipsOf(sl::Object* soldier) { return soldier->position() + glm::vec3(0, 0.55f, 0); }
  static glm::vec3 headOf(sl::Object* soldier) { return soldier->findDescendant("Head Hitbox")->position(); }

  sl::Object* vehicle = nullptr;
  VehiclePlayer* player = nullptr;
  MiniGun* shield = nullptr;
  FreeCameraLook* look = nullptr;
  csGun* gun = nullptr;
};
