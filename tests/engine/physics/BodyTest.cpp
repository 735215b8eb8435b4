// Rigid bodies: falling and resting, forces, constraints, the layer matrix, and collision
// callbacks, including callbacks that destroy or disable what they touch.
#include <gtest/gtest.h>

#include "PhysicsTesting.h"

namespace sl {
namespace {

using testing::boxObject;
using testing::ContactLog;
using testing::ground;

// Drops, pushes and slides boxes through a stepped physics world and checks where they end up and
// which contacts were reported. Objects are built with helpers from the shared physics testing
// header, and this one adds a dynamic body to a box. The tests set up the scene, run it for a few
// seconds, then read positions, velocities and the counts kept by contact logs. The last one has a
// component destroy, deactivate or disable one side from inside its own collision callback.
Object* crate(Engine& e, const glm::vec3& position, float size = 1.0f) {
  Object* o = boxObject(e, "crate", position, glm::vec3(size));
  o->addComponent<PhysicsBody>();
  return o;
}

TEST(BodyTest, DroppedBoxLandsOnTheGroundAndComesToRest) {
  Engine e;
  Object* floor = ground(e);
  ContactLog* floorLog = floor->addComponent<ContactLog>();
  Object* box = crate(e, glm::vec3(0, 3, 0));
  ContactLog* boxLog = box->addComponent<ContactLog>();
  auto* body = box->getComponent<PhysicsBody>();

  e.runSeconds(4.0);
  // The ground's surface is at height 0, so a box of size 1 rests with its centre at 0.5.
  EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(box->position().x, 0.0f, 0.01f);
  EXPECT_LT(glm::length(body->velocity()), 0.05f);
  EXPECT_TRUE(body->isSleeping());
  EXPECT_GT(glm::dot(box->up(), glm::vec3(0, 1, 0)), 0.999f);

  // One landing, told to both sides, each about the other.
  EXPECT_EQ(boxLog->collisionEnters, 1);
  EXPECT_EQ(boxLog->collisionExits, 0);
  EXPECT_EQ(boxLog->lastEnter.object, floor);
  // The floor has a collider but no PhysicsBody, so the box is told of a null body. Callbacks have
  // to allow for that.
  EXPECT_EQ(boxLog->lastEnter.body, nullptr);
  // The normal points towards the side that is being told: up for the box, down for the floor.
  EXPECT_GT(boxLog->lastEnter.normal.y, 0.99f);
  // This is the other side's velocity minus one's own, so a falling box sees a positive y. With
  // gravity at 9.81, the drop from 3 to 0.5 ends at about 7, well above the bound.
  EXPECT_GT(boxLog->lastEnter.relativeVelocity.y, 5.0f);  // the floor comes up at the falling box
  EXPECT_EQ(floorLog->collisionEnters, 1);
  EXPECT_EQ(floorLog->lastEnter.object, box);
  EXPECT_EQ(floorLog->lastEnter.body, body);
  EXPECT_LT(floorLog->lastEnter.normal.y, -0.99f);

  e.destroy(box);
  // The exit arrives with this step, although the box was asleep on the floor and did not move
  // away by itself.
  e.step();
  EXPECT_EQ(floorLog->collisionExits, 1);
  EXPECT_EQ(floorLog->lastExit.object, box);  // still alive while the exit is delivered
}

TEST(BodyTest, ImpulseMovesALooseBlock) {
  Engine e;
  ground(e);
  Object* block = crate(e, glm::vec3(0, 0.5f, 0), 0.5f);
  auto* body = block->getComponent<PhysicsBody>();
  body->setMass(2.0f);
  e.runSeconds(3.0);
  // The block has to be asleep here, or the check that the impulse wakes it would prove nothing.
  ASSERT_TRUE(body->isSleeping());
  const glm::vec3 before = block->position();

  // An impulse is divided by the mass, so multiplying by it first gives a velocity change of (2,
  // 1.3, 0) whatever the mass is.
  body->addForce(glm::vec3(2, 1.3f, 0) * body->mass(), ForceMode::Impulse);
  body->addRelativeTorque(glm::vec3(1.5f, 0, 0), ForceMode::Impulse);
  EXPECT_FALSE(body->isSleeping());
  e.runSeconds(2.0);
  EXPECT_GT(block->position().x - before.x, 0.3f);
  EXPECT_LT(block->position().y, 1.0f);  // back on the ground
}

TEST(BodyTest, ConstraintsFreezeTheChosenAxes) {
  using C = BodyConstraints;
  struct Case {
    const char* name;
    C constraints;
  };
  const Case cases[] = {
      {"none", C::None},
      {"position Y", C::FreezePositionY},
      {"position X and Z", C::FreezePositionX | C::FreezePositionZ},
      {"rotation", C::FreezeRotation},
      {"rotation Y", C::FreezeRotationY},
      {"all", C::FreezeAll},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Object* box = crate(e, glm::vec3(0, 5, 0));
    auto* body = box->getComponent<PhysicsBody>();
    // Set before the first step, so that frozen axes must hold against gravity as well as against
    // the kicks below.
    body->setConstraints(c.constraints);
    EXPECT_EQ(body->constraints(), c.constraints);
    e.step();
    body->addForce(glm::vec3(1, 2, 3), ForceMode::VelocityChange);
    body->addTorque(glm::vec3(1, 2, 3), ForceMode::VelocityChange);
    e.runFrames(30);

    // Thirty frames are half a second. On x, the weakest kick, a speed of 1 covers about 0.5,
    // clear of the 0.2 asked of free axes. Absolute values are compared because gravity works
    // against the upward kick on y.
    const glm::vec3 moved = box->position() - glm::vec3(0, 5, 0);
    const glm::vec3 spin = body->angularVelocity();
    const C position[3] = {C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ};
    const C rotation[3] = {C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ};
    for (int axis = 0; axis < 3; ++axis) {
      SCOPED_TRACE(axis);
      if (hasConstraints(c.constraints, position[axis])) {
        EXPECT_NEAR(moved[axis], 0.0f, 1e-4f);
      } else {
        EXPECT_GT(std::abs(moved[axis]), 0.2f);
      }
      if (hasConstraints(c.constraints, rotation[axis])) {
        EXPECT_NEAR(spin[axis], 0.0f, 1e-4f);
      } else {
        EXPECT_GT(std::abs(spin[axis]), 0.5f);
      }
    }
    // The glm constructor takes w first, so this is the identity rotation. The absolute value is
    // needed because a quaternion and its negative are the same rotation.
    if (hasConstraints(c.constraints, C::FreezeRotation)) {
      EXPECT_GT(std::abs(glm::dot(box->rotation(), glm::quat(1, 0, 0, 0))), 0.9999f);
    }
  }
}

TEST(BodyTest, RemovingAllConstraintsReleasesTheBody) {
  Engine e;
  Object* box = crate(e, glm::vec3(0, 5, 0));
  auto* body = box->getComponent<PhysicsBody>();
  body->setConstraints(BodyConstraints::FreezeAll);
  e.runFrames(30);
  EXPECT_NEAR(box->position().y, 5.0f, 1e-4f);
  // Masks the freeze bits out of the current value. The body has hung still for 30 frames and must
  // start to fall again without being pushed.
  body->setConstraints(body->constraints() & ~BodyConstraints::FreezeAll);
  EXPECT_EQ(body->constraints(), BodyConstraints::None);
  e.runFrames(30);
  EXPECT_LT(box->position().y, 4.0f);
}

TEST(BodyTest, LayerMatrixLetsChosenLayersPassThroughEachOther) {
  Engine e;
  Object* floor = ground(e);
  floor->setLayer(9);
  Object* ghost = crate(e, glm::vec3(-2, 2, 0));
  ghost->setLayer(8);
  Object* solid = crate(e, glm::vec3(2, 2, 0));
  PhysicsWorld::of(e).setLayersCollide(8, 9, false);
  // Asked with the layers the other way round: one call sets the pair for both orders.
  EXPECT_FALSE(PhysicsWorld::of(e).layersCollide(9, 8));
  e.runSeconds(2.0);
  // The ghost has dropped through the floor. The solid crate, whose layer was left alone, still
  // lands on it.
  EXPECT_LT(ghost->position().y, -3.0f);
  EXPECT_NEAR(solid->position().y, 0.5f, 0.02f);
}

TEST(BodyTest, SolidPairsNeedADynamicBody) {
  enum Mover { Dynamic, Kinematic, Static };
  struct Case {
    const char* name;
    Mover mover;
    bool collides;
  };
  const Case cases[] = {
      {"dynamic body", Dynamic, true},
      {"kinematic body", Kinematic, false},
      {"static collider moved by code", Static, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Object* wall = boxObject(e, "wall", glm::vec3(0), glm::vec3(0.5f, 2, 2));
    ContactLog* wallLog = wall->addComponent<ContactLog>();
    Object* mover = boxObject(e, "mover", glm::vec3(-2, 0, 0), glm::vec3(0.5f));
    if (c.mover != Static) {
      auto* body = mover->addComponent<PhysicsBody>();
      body->setUseGravity(false);
      body->setKinematic(c.mover == Kinematic);
      // Carries the dynamic mover to the wall at 2 units per second. The other two movers are
      // driven by a Slider instead.
      body->setVelocity(glm::vec3(2, 0, 0));
    }
    if (c.mover != Dynamic)
      mover->addComponent<testing::Slider>(
          c.mover == Kinematic ? testing::Slider::MovePosition : testing::Slider::SetPosition, 2.0f);
    e.runSeconds(2.0);
    EXPECT_EQ(wallLog->collisionEnters, c.collides ? 1 : 0);
    if (c.collides) {
      // Wall and mover each reach 0.25 from their centres, so they touch with the mover at -0.5.
      // Unhindered, two seconds at speed 2 would take it from -2 to about 2.
      EXPECT_LT(mover->position().x, -0.4f);  // stopped at the wall
    } else {
      EXPECT_GT(mover->position().x, 1.0f);  // passed through
    }
  }
}

// Acts on the first collision it is told about.
class CollisionReaction : public Component {
 public:
  enum Action { DestroySelf, DestroyOther, DeactivateOther, DisableOwnCollider, DisableOtherCollider };
  explicit CollisionReaction(Action a) : action_(a) {}
  void onCollisionEnter(const Collision& c) override {
    // Later contacts are ignored, so the action runs once even if the pair touches again.
    if (done_) return;
    done_ = true;
    switch (action_) {
      case DestroySelf:
        // object() is the owner of this component, while c.object and c.collider in the cases
        // below belong to the other side.
        engine().destroy(&object());
        break;
      case DestroyOther:
        engine().destroy(c.object);
        break;
      case DeactivateOther:
        c.object->setActive(false);
        break;
      case DisableOwnCollider:
        getComponent<Collider>()->setEnabled(false);
        break;
      case DisableOtherCollider:
        c.collider->setEnabled(false);
        break;
    }
  }

 private:
  Action action_;
  bool done_ = false;
};

TEST(BodyTest, CallbacksMayDestroyOrDisableEitherSide) {
  using R = CollisionReaction;
  struct Case {
    const char* name;
    R::Action action;
    int padExits;    // exits the pad's active components hear
    int actorExits;  // exits the falling actor's active components hear
  };
  // A side that is torn down or deactivated no longer hears anything; the other side does.
  const Case cases[] = {
      {"destroy itself", R::DestroySelf, 1, 0},
      {"destroy the other", R::DestroyOther, 0, 1},
      {"deactivate the other", R::DeactivateOther, 0, 1},
      {"disable its own collider", R::DisableOwnCollider, 1, 1},
      {"disable the other's collider", R::DisableOtherCollider, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    Object* pad = boxObject(e, "pad", glm::vec3(0), glm::vec3(2, 0.2f, 2));
    // The counts are kept outside the components, because the pad or the actor may be destroyed
    // before they are read.
    testing::Tally padTally, actorTally;
    pad->addComponent<ContactLog>(&padTally);
    Object* actor = e.createObject("actor");
    actor->setPosition(glm::vec3(0, 1.5f, 0));
    actor->addComponent<SphereCollider>(0.25f);
    actor->addComponent<PhysicsBody>();
    actor->addComponent<ContactLog>(&actorTally);
    actor->addComponent<CollisionReaction>(c.action);
    // Long enough for the sphere to fall from 1.5 to its contact at 0.35, which is the pad's half
    // height of 0.1 plus the radius of 0.25, and for the exits to follow.
    e.runSeconds(2.0);

    // Both sides hear the enter in every case, even the one that the actor's callback destroys or
    // deactivates. Only the exits depend on the action.
    EXPECT_EQ(padTally.collisionEnters, 1);
    EXPECT_EQ(padTally.collisionExits, c.padExits);
    EXPECT_EQ(actorTally.collisionEnters, 1);
    EXPECT_EQ(actorTally.collisionExits, c.actorExits);
  }
}

}  // namespace
}  // namespace sl
