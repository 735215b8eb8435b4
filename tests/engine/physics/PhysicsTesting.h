// Scene helpers for the physics tests: objects with colliders and bodies, and a component that
// records the trigger and collision callbacks it receives.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace sl::testing {

// An object at `position` carrying a box collider of `size`.
inline Object* boxObject(Engine& e, const std::string& name, const glm::vec3& position, const glm::vec3& size,
                         Object* parent = nullptr) {
  Object* o = e.createObject(name, parent);
  o->setPosition(position);
  o->addComponent<BoxCollider>(size);
  return o;
}

// A wide static floor whose top face is at y = 0.
inline Object* ground(Engine& e) { return boxObject(e, "ground", glm::vec3(0, -0.5f, 0), glm::vec3(40, 1, 40)); }

// Counts of callbacks by kind.
struct Tally {
  int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
  int collisionEnters = 0, collisionExits = 0;
};

// Counts the callbacks it receives and remembers their "other" sides. With an outside tally it
// counts there instead, so a test can read the counts after the component is destroyed.
class ContactLog : public Component, public Tally {
 public:
  explicit ContactLog(Tally* out = nullptr) : out_(out ? out : this) {}
  void onTriggerEnter(Collider& other) override {
    ++out_->triggerEnters;
    triggerOthers.push_back(&other);
  }
  void onTriggerStay(Collider&) override { ++out_->triggerStays; }
  void onTriggerExit(Collider& other) override {
    ++out_->triggerExits;
    triggerOthers.push_back(&other);
  }
  void onCollisionEnter(const Collision& c) override {
    ++out_->collisionEnters;
    lastEnter = c;
  }
  void onCollisionExit(const Collision& c) override {
    ++out_->collisionExits;
    lastExit = c;
  }

  std::vector<Collider*> triggerOthers;  // entered, then exited
  Collision lastEnter, lastExit;

 private:
  Tally* out_;
};

// Moves its object along +X every physics step: through its transform or its body.
class Slider : public Component {
 public:
  enum Mode { SetPosition, MovePosition };
  Slider(Mode mode, float speed) : mode_(mode), speed_(speed) {}
  void fixedUpdate() override {
    const glm::vec3 next = object().position() + glm::vec3(speed_ * engine().time().deltaTime(), 0, 0);
    if (mode_ == MovePosition)
      getComponent<PhysicsBody>()->movePosition(next);
    else
      object().setPosition(next);
  }

 private:
  Mode mode_;
  float speed_;
};

}  // namespace sl::testing
