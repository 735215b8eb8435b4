// The player's cover moves.
#include "game/player/AnimationHandler.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/level/GamePlayScript.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"
#include "game/player/InputManager.h"

bool AnimationHandler::isHiding = false;

namespace {

void setHud(bool active) {
  GamePlayScript* gc = GamePlayScript::Instance();
  const int i = Level_Selection::currentMode - 1;
  if (!gc || i < 0 || i > 1) return;
  if (sl::Object* hud = gc->HUD[static_cast<size_t>(i)].get()) hud->setActive(active);
}

}  // namespace

void AnimationHandler::start() {
  anim = getComponent<sl::Animator>();
  if (hidePointsParent)
    if (sl::Object* group = hidePointsParent->child(Level_Selection::currentLevel - 1)) {
      group->setActive(true);
      if (HidePoints.size() < 3) HidePoints.resize(3);
      for (int i = 0; i < 3; ++i) HidePoints[static_cast<size_t>(i)] = group->child(i);
    }
  // The facing the player takes again at every hide point: the one it starts the level with.
  coverFacing_ = object().rotation();
  isHiding = false;
  HidePointsCount = 1;
  moving_ = false;
  invoke("Hiding", 1.0f);
}

void AnimationHandler::ButtonAssignment(std::string_view btnName) {
  auto* input = getComponent<InputManager>();
  bool move = false;
  if (btnName == "left" && HidePointsCount >= 1) {
    setHud(false);
    if (input) input->aim(false);
    HidePointsCount -= 1;
    move = true;
  } else if (btnName == "right" && HidePointsCount <= 1) {
    setHud(false);
    HidePointsCount += 1;
    if (input) input->aim(false);
    move = true;
  }
  if (move) {
    isHiding = false;
    moving_ = true;
    moveTime_ = 0;
    if (anim) {
      anim->setBool(params::IsHiding, false);
      anim->setTrigger(params::StartRunning);
    }
    cancelInvoke("Hiding");
    invoke("Hiding", 1.0f);
  }
  sl::log::info(std::to_string(HidePointsCount));
}

void AnimationHandler::fixedUpdate() {
  const size_t target = static_cast<size_t>(HidePointsCount);
  sl::Object* point = target < HidePoints.size() ? HidePoints[target].get() : nullptr;
  const float dt = engine().time().fixedDeltaTime();
  if (!isHiding && point) {
    const glm::vec3 d = point->position() - object().position();
    if (glm::length(d) > 1e-4f) {
      _direction = glm::normalize(d);
      _lookRotation = glm::quatLookAt(_direction, glm::vec3(0, 1, 0));
      object().setRotation(glm::slerp(object().rotation(), _lookRotation, glm::clamp(dt * RotationSpeed, 0.0f, 1.0f)));
    }
  }
  if (!moving_) return;
  moveTime_ += dt;
  bool reached = false;
  if (point) {
    glm::vec3 d = point->position() - object().position();
    d.y = 0;
    reached = glm::length(d) <= ArrivalReach;
  }
  if (reached || moveTime_ >= MoveTimeout) arrive();
}

void AnimationHandler::onTriggerEnter(sl::Collider& other) {
  // Only a move ends at a hide point (the player starts the level standing in one), and only at
  // the one it runs to: the volume being left can report an entry again when the body's
  // colliders change with its posture, and that must not end the move where it began.
  if (!moving_ || !other.object().compareTag(tags::HidePoint)) return;
  const auto target = static_cast<size_t>(HidePointsCount);
  sl::Object* point = target < HidePoints.size() ? HidePoints[target].get() : nullptr;
  if (!point || &other.object() == point || other.object().isChildOf(point)) arrive();
}

void AnimationHandler::arrive() {
  setHud(true);
  isHiding = true;
  moving_ = false;
  object().setRotation(coverFacing_);
  if (anim) {
    anim->setTrigger(params::Roll);
    anim->setBool(params::IsHiding, true);
  }
}

void AnimationHandler::Hiding() { isHiding = true; }

bool AnimationHandler::callOperation(std::string_view name) {
  return sl::dispatch(this, name, {{"Hiding", &AnimationHandler::Hiding}}) || sl::Component::callOperation(name);
}
