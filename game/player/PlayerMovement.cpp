// Movement, turning, friction, drag and the health bar.
#include "game/player/PlayerMovement.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/Image.h"
#include "game/player/InputManager.h"
#include "game/player/StatesManager.h"

namespace {
// The rotation whose forward axis runs along `d` (horizontal), upright.
glm::quat lookAlong(const glm::vec3& d) { return glm::quatLookAt(glm::normalize(d), glm::vec3(0, 1, 0)); }
float clamp01(float k) { return std::clamp(k, 0.0f, 1.0f); }
}  // namespace

void PlayerMovement::start() {
  // Any of these may come back null on an incomplete player; the other methods test the handles
  // they use.
  ih = getComponent<InputManager>();
  rb = getComponent<sl::PhysicsBody>();
  states = getComponent<StatesManager>();
  col = getComponent<sl::Collider>();
  // Both materials are made once and kept, because fixedUpdate tells them apart by pointer, not by
  // their friction values.
  zFriction = std::make_shared<sl::PhysicsMaterial>();
  zFriction->staticFriction = zFriction->dynamicFriction = 0;
  mFriction = std::make_shared<sl::PhysicsMaterial>();
  mFriction->staticFriction = mFriction->dynamicFriction = 1;
}

void PlayerMovement::update() {
  if (!health) return;
  // The bar only ever falls: a raised health shows once it drops below the bar again.
  const float target = PlayerHealth / 100.0f;
  const float fill = health->fillAmount();
  // Moves a share of the remaining gap, capped at 1 so that a long frame cannot overshoot. With
  // the bar at 1, health 50 and a 0.1 s frame the share is 0.2, so the bar drops to 0.9.
  if (fill >= target) health->setFillAmount(fill + (target - fill) * clamp01(2.0f * engine().time().deltaTime()));
}

// Aiming wins over walking and reloading: with the defaults, reloading while still aiming gives
// 100, not 200. HandleMovemetnt uses the result as the size of a force, not as a velocity.
float PlayerMovement::speed() const {
  float s = runSpeed;
  if (states && states->aiming)
    s = aimSpeed;
  else if (states && (states->walk || states->reloading))
    s = walkSpeed;
  return s * speedMultiplier;
}

void PlayerMovement::HandleMovemetnt(const glm::vec3& h, const glm::vec3& v, bool onGround) {
  if (!onGround || !rb) return;
  const glm::vec3 push = v + h;
  // No axis input: no push (a zero vector has no direction).
  if (glm::length(push) < 1e-6f) return;
  // Normalizing keeps a diagonal push no stronger than a straight one; it also means a half-tilted
  // axis pushes with full force.
  rb->addForce(glm::normalize(push) * speed());
}

void PlayerMovement::HandleRotation(const glm::vec3& h, const glm::vec3& v, bool onGround) {
  (void)onGround;
  if (!rb) return;
  const float dt = engine().time().deltaTime();
  if (states && states->aiming) {
    glm::vec3 d = lookDirection;
    d.y = 0;
    // A look point straight above or below leaves no horizontal direction to normalize, so the
    // body keeps its facing.
    if (glm::length(d) < 1e-6f) return;
    // Turns by a fraction of the angle still left: at rotateSpeed 10 and a step of 0.02 s that is
    // a fifth, so the turn slows as it nears its goal.
    rb->setRotation(glm::slerp(rb->rotation(), lookAlong(d), clamp01(dt * rotateSpeed)));
    return;
  }
  const glm::vec3 position = object().position();
  storeDirection = position + h + v;
  glm::vec3 d = storeDirection - position;
  d.y = 0;
  if ((horizontal == 0 && vertical == 0) || glm::length(d) < 1e-6f) return;
  const glm::vec3 forward = object().forward();
  // Within about a quarter of a degree of the wanted facing the turn counts as finished.
  if (glm::dot(glm::normalize(forward), glm::normalize(d)) > 0.99999f) return;
  rb->setRotation(glm::slerp(rb->rotation(), lookAlong(d), clamp01(turnSpeed * dt)));
}

// Copies the shared state first, since HandleRotation reads lookDirection and the axes from the
// members. Without a camTrans, v and h stay zero, so only the turn toward the look point still
// works.
void PlayerMovement::fixedUpdate() {
  if (!states || !rb) return;
  lookPosition = states->lookPosition;
  lookDirection = lookPosition - object().position();
  horizontal = states->horizontal;
  vertical = states->vertical;
  onGround_ = states->onGround;

  // Standing still on the ground, the body is held by friction; any input lets it slide.
  if (col) {
    const auto& wanted = horizontal == 0 && vertical == 0 && onGround_ ? mFriction : zFriction;
    if (col->material() != wanted) col->setMaterial(wanted);
  }

  glm::vec3 v(0.0f), h(0.0f);
  if (ih && ih->camTrans) {
    v = ih->camTrans->forward() * vertical;
    h = ih->camTrans->right() * horizontal;
  }
  // Flattened so that a pitched camera pushes neither into the ground nor off it; the later
  // normalizing restores the full force.
  v.y = 0;
  h.y = 0;
  HandleMovemetnt(h, v, onGround_);
  HandleRotation(h, v, onGround_);
  rb->setDrag(onGround_ ? 4.0f : 0.0f);
}
