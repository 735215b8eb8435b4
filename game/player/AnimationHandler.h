// The on-foot player's cover moves: the "left" and "right" controls send the player running to
// the neighbouring hide point of the level's three (HUD hidden, aiming ended, the body turned
// toward the target); arriving brings the HUD back and rolls into the hiding pose. A move ends on
// entering a hide point's volume, on coming within reach of the target hide point, or after a
// few seconds, so a run that misses the volume never leaves the player without controls.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace sl {
class Animator;
}

class AnimationHandler : public sl::Component {
 private:
  sl::Ref<sl::Animator> anim;

 public:
  // One child group per level; group currentLevel - 1 holds that level's hide points 0, 1, 2.
  sl::Ref<sl::Object> hidePointsParent;
  std::vector<sl::Ref<sl::Object>> HidePoints;

 private:
  int HidePointsCount = 1;

 public:
  // The player is not moving between hide points: the turning stops.
  static bool isHiding;
  // Turn rate toward the target hide point.
  float RotationSpeed = 5.0f;

 private:
  glm::quat _lookRotation{1, 0, 0, 0};
  glm::vec3 _direction{0.0f};

 public:
  // Within this horizontal distance of the target hide point a move has arrived.
  static constexpr float ArrivalReach = 0.75f;
  // A move that has not arrived after this many seconds of game time ends where it is.
  static constexpr float MoveTimeout = 3.0f;

  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(sl::Collider& other) override;
  bool callOperation(std::string_view name) override;
  std::string_view typeName() const override { return "AnimationHandler"; }

  // The "left" and "right" controls.
  void ButtonAssignment(std::string_view btnName);

  int hidePointIndex() const { return HidePointsCount; }
  bool moving() const { return moving_; }

 private:
  void Hiding();
  void arrive();

  bool moving_ = false;
  float moveTime_ = 0;
  glm::quat coverFacing_{1, 0, 0, 0};
};
