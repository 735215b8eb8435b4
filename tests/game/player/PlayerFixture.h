// The gameplay scene in mode 1 with the on-foot player, driven through its on-screen controls:
// finding the player's parts, pressing and dragging the way a player does, counting physics
// steps, putting targets in front of the cover and turning the view onto them.
#pragma once

#include <cmath>
#include <glm/geometric.hpp>
#include <string_view>

#include "../GameFixture.h"
#include "content/enemies/Soldier.h"
#include "content/player/PlayerRigs.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/player/FreeCameraLook.h"
#include "game/player/HandleShooting.h"
#include "game/player/InputManager.h"
#include "game/player/StatesManager.h"

// What a test changes about the level it plays.
struct PlayerSetup {
  int enemies = 5;
  float difficulty = 1.0f;
  int rifleModel = 0;
  int sniperModel = 0;
};

class PlayerFixture : public GameFixture {
 protected:
  using Setup = PlayerSetup;

  // Level 1 on foot, the stored models equipped, and a second for the player to crouch.
  void startLevel(Setup s = {}) {
    store().setInt(prefkeys::rifle, s.rifleModel);
    store().setInt(prefkeys::sniper, s.sniperModel);
    content::LevelRequest request;
    request.level = 1;
    request.mode = 1;
    request.difficulty = s.difficulty;
    request.enemies = s.enemies;
    playLevel(request);
    ASSERT_NO_FATAL_FAILURE(findPlayerParts());
    e().runSeconds(1.0);
  }
  // The on-foot player of the loaded level and the parts the tests drive and read.
  void findPlayerParts() {
    player = e().findWithTag(tags::Player);
    ASSERT_NE(player, nullptr);
    input = player->getComponent<InputManager>();
    shooting = player->getComponent<HandleShooting>();
    states = player->getComponent<StatesManager>();
    anim = player->getComponent<sl::Animator>();
    look = FreeCameraLook::GetInstance();
    ASSERT_TRUE(input && shooting && states && anim && look);
  }

  // ---- controls
  // The colour the shots give the crosshair's images (the centre dot is the fifth).
  glm::vec4 crosshairColor() {
    sl::Object* dot = control("Plain Crosshair")->child(4);
    return dot->getComponent<sl::ui::Image>()->color;
  }
  // A short press, held over one physics step (a frame may run none), as a thumb's tap is.
  void tap(std::string_view name, int finger = 1) {
    press(name, finger);
    runSteps(1);
    release(name, finger);
    e().step();
  }
  // Rises to aim (the aim control toggles) and waits for the aim to settle.
  void aim() {
    tap("Aim");
    e().runSeconds(0.6);
    ASSERT_EQ(input->mouse2, 1.0f);
  }

  // ---- targets
  sl::Object* placeSoldier(glm::vec3 at) {
    // Facing the player (+Z).
    sl::Object* s = e().instantiate(content::soldierTemplate(), at, sl::eulerToQuat({0, 180, 0}));
    e().step();
    return s;
  }
  static glm::vec3 headOf(sl::Object* soldier) { return soldier->findDescendant("Head Hitbox")->position(); }
  static glm::vec3 chestOf(sl::Object* soldier) { return soldier->position() + glm::vec3(0, 1.05f, 0); }

  // Turns the view so that the look ray runs through `point`: the angles are worked out from
  // where the camera holder is, which moves a little with them, so a few rounds settle it.
  void lookAt(glm::vec3 point) {
    for (int round = 0; round < 6; ++round) {
      const glm::vec3 d = point - input->camTrans->position();
      const float yaw = glm::degrees(std::atan2(-d.x, -d.z));
      const float pitch = glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
      look->lookAngle = -yaw;
      look->tiltAngle = -pitch;
      look->smoothX = look->smoothY = look->smoothXvelocity = look->smoothYvelocity = 0;
      runSteps(3);
    }
  }
  // What the look ray strikes now: the collider's object, or null.
  sl::Object* lookedAt() {
    sl::RaycastHit hit;
    const glm::vec3 from = input->camTrans->position();
    if (!sl::PhysicsWorld::of(e()).raycast(from, input->camTrans->forward(), 100, hit, states->layerMask))
      return nullptr;
    return hit.collider ? &hit.collider->object() : nullptr;
  }

  sl::Object* player = nullptr;
  InputManager* input = nullptr;
  HandleShooting* shooting = nullptr;
  StatesManager* states = nullptr;
  sl::Animator* anim = nullptr;
  FreeCameraLook* look = nullptr;
};
