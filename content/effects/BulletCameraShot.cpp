// The bullet camera's follow and its hold on the impact.
#include "content/effects/BulletCameraShot.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/player/ShotEffects.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/level/SceneContract.h"

namespace content {
namespace {

sl::Object* soldierOf(sl::Object* o) {
  for (; o; o = o->parent())
    if (o->compareTag(tags::EnemyBody)) return o;
  return nullptr;
}

}  // namespace

void FollowToImpact::start() {
  sl::Object* cam = object().child(2);
  auto* body = getComponent<sl::PhysicsBody>();
  auto* follow = cam ? cam->getComponent<sl::Animator>() : nullptr;
  if (!body || !follow) return;
  const glm::vec3 v = body->velocity();
  const float speed = glm::length(v);
  if (speed < 1e-3f) return;
  follow_ = followLength;
  sl::RaycastHit hit;
  if (!sl::PhysicsWorld::of(engine()).raycast(object().position(), v / speed, 100.0f, hit, kWorldOnlyMask)) return;
  if (!soldierOf(hit.collider ? &hit.collider->object() : nullptr)) return;
  // Slows the follow down so that it ends just after the bullet strikes, never sooner than the
  // animation would by itself.
  const float want = std::min(kLongest, hit.distance / speed + kMargin);
  if (want <= follow_ || follow_ <= 0) return;
  follow->setSpeed(follow_ / want);
  follow_ = want;
}

void FollowToImpact::onCollisionEnter(const sl::Collision& collision) {
  sl::Object* struck = collision.object;
  if (!struck || !struck->compareTag(tags::EnemyBody)) return;
  sl::Object* cam = object().child(2);
  if (!cam || !cam->activeSelf()) return;  // the follow has ended already
  // The camera leaves the bullet, which goes now, and holds on the soldier.
  cam->setParent(nullptr, true);
  if (auto* a = cam->getComponent<sl::Animator>()) a->setEnabled(false);
  cam->addComponent<ImpactHold>()->target = struck;
}

void ImpactHold::lateUpdate() {
  sl::Time& t = engine().time();
  held_ += t.unscaledDeltaTime();
  // A pause (scale 0) is left alone; the resume brings the time back.
  if (held_ >= kHoldSeconds) {
    if (t.timeScale() != 0) {
      t.setTimeScale(1);
      t.setFixedDeltaTime(0.02f);
    }
    engine().destroy(&object());
    return;
  }
  if (t.timeScale() != 0) {
    t.setTimeScale(kTimeScale);
    t.setFixedDeltaTime(0.02f * kTimeScale);
  }
  // Turns onto the soldier's chest and eases back to a little above it a few metres off on the side
  // the bullet came from, so the whole fall stays in the frame.
  if (!target) return;
  const glm::vec3 chest = target->position() + glm::vec3(0, 0.9f, 0);
  const glm::vec3 eye = object().position();
  const float k = std::clamp(t.unscaledDeltaTime() * 3.0f, 0.0f, 1.0f);
  glm::vec3 away = eye - chest;
  away.y = 0;
  if (glm::length(away) > 1e-3f) {
    const glm::vec3 want = chest + glm::normalize(away) * kDistance + glm::vec3(0, 0.8f, 0);
    object().setPosition(eye + (want - eye) * k);
  }
  const glm::vec3 look = chest - object().position();
  if (glm::length(look) > 1e-3f) object().setRotation(glm::slerp(object().rotation(), sl::lookRotation(look), k));
}

}  // namespace content
