// Trigger volumes: entry, stay and exit for bodies and for colliders moved by code, exits when
// the other collider goes away, and callbacks reaching the body's object.
#include <gtest/gtest.h>

#include "PhysicsTesting.h"

namespace sl {
namespace {

using testing::boxObject;
using testing::ContactLog;
using testing::Slider;

// A trigger volume on IgnoreRaycast at the origin, with a log.
ContactLog* triggerVolume(Engine& e, const glm::vec3& size = glm::vec3(1)) {
  Object* v = boxObject(e, "volume", glm::vec3(0), size);
  v->setLayer(layers::IgnoreRaycast);
  v->getComponent<BoxCollider>()->setTrigger(true);
  // The log sits on the trigger's own object, so it counts what the volume itself is told. The
  // volume has no body.
  return v->addComponent<ContactLog>();
}

TEST(TriggerTest, EnterOnceAndExitOnceAsSomethingPassesThrough) {
  enum Kind { DynamicBody, KinematicByPosition, KinematicByMove, StaticByPosition };
  struct Case {
    const char* name;
    Kind kind;
  };
  const Case cases[] = {
      {"dynamic body with a velocity", DynamicBody},
      {"kinematic body moved by its position", KinematicByPosition},
      {"kinematic body moved by movePosition", KinematicByMove},
      {"collider without a body moved by its position", StaticByPosition},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    ContactLog* volume = triggerVolume(e);
    Object* mover = e.createObject("mover");
    // With a radius of 0.25 against a volume reaching 0.5 each way, the mover overlaps from x =
    // -0.75 to x = 0.75. At 2 units per second that is 0.75 s inside, ample for the stay count
    // checked below.
    mover->setPosition(glm::vec3(-2, 0, 0));
    auto* collider = mover->addComponent<SphereCollider>(0.25f);
    ContactLog* moverLog = mover->addComponent<ContactLog>();
    if (c.kind != StaticByPosition) {
      auto* body = mover->addComponent<PhysicsBody>();
      // Gravity would pull the dynamic body off the X axis before it reached the volume.
      body->setUseGravity(false);
      body->setKinematic(c.kind != DynamicBody);
      if (c.kind == DynamicBody) body->setVelocity(glm::vec3(2, 0, 0));
    }
    // The dynamic body is carried by its velocity; the others need code to move them on each fixed
    // step. Only the MovePosition mode looks up a body, and its case has added one by now.
    if (c.kind != DynamicBody)
      mover->addComponent<Slider>(c.kind == KinematicByMove ? Slider::MovePosition : Slider::SetPosition, 2.0f);

    e.runFrames(60);  // halfway: inside the volume
    EXPECT_EQ(volume->triggerEnters, 1);
    EXPECT_EQ(volume->triggerExits, 0);
    e.runFrames(120);  // through and out
    // Past 0.75 the mover is really out, so the exit count is checked against a finished passage.
    EXPECT_GT(mover->position().x, 1.0f);
    EXPECT_EQ(volume->triggerEnters, 1);
    EXPECT_EQ(volume->triggerExits, 1);
    EXPECT_GT(volume->triggerStays, 5);
    // One entry for the enter and one for the exit; the check must stop the test here because the
    // next line indexes the list.
    ASSERT_EQ(volume->triggerOthers.size(), 2u);
    EXPECT_EQ(volume->triggerOthers[0], collider);
    EXPECT_EQ(moverLog->triggerEnters, 1);
    EXPECT_EQ(moverLog->triggerExits, 1);
    EXPECT_EQ(moverLog->collisionEnters, 0);  // a trigger never collides
  }
}

TEST(TriggerTest, ExitIsReportedWhenTheOtherColliderGoesAway) {
  enum Action { DisableCollider, DeactivateObject, DestroyObject, DisableBody };
  struct Case {
    const char* name;
    Action action;
  };
  const Case cases[] = {
      {"collider disabled", DisableCollider},
      {"object deactivated", DeactivateObject},
      {"object destroyed", DestroyObject},
      // Without its body the collider is static and never moved: a trigger ignores it.
      {"body disabled", DisableBody},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine e;
    ContactLog* volume = triggerVolume(e, glm::vec3(2));
    Object* crate = e.createObject("crate");
    auto* body = crate->addComponent<PhysicsBody>();
    // Without gravity the crate stays at the centre of the volume, which reaches 1 unit each way,
    // and can fall asleep there.
    body->setUseGravity(false);
    auto* collider = crate->addComponent<BoxCollider>(glm::vec3(0.5f));
    e.runFrames(200);  // asleep inside the volume
    // Sleep is a condition of the test: the exit must be reported even for a body that the
    // simulation has stopped updating.
    EXPECT_TRUE(body->isSleeping());
    ASSERT_EQ(volume->triggerEnters, 1);

    switch (c.action) {
      case DisableCollider:
        collider->setEnabled(false);
        break;
      case DeactivateObject:
        crate->setActive(false);
        break;
      case DestroyObject:
        // The crate, body and collider pointers must not be used after this, so the checks below
        // read only the volume's log.
        e.destroy(crate);
        break;
      case DisableBody:
        body->setEnabled(false);
        break;
    }
    e.runFrames(10);
    EXPECT_EQ(volume->triggerExits, 1);
    // The count must not rise again, which matters most for the disabled body: its collider is
    // still enabled inside the volume.
    EXPECT_EQ(volume->triggerEnters, 1);
  }
}

TEST(TriggerTest, CallbacksReachTheBodysObjectWhenTheColliderIsOnAChild) {
  Engine e;
  triggerVolume(e);
  Object* player = e.createObject("player");
  player->setPosition(glm::vec3(-3, 0, 0));
  auto* body = player->addComponent<PhysicsBody>();
  // Kinematic, so neither gravity nor contacts add to the movement made by the loop.
  body->setKinematic(true);
  ContactLog* playerLog = player->addComponent<ContactLog>();
  Object* feet = e.createObject("feet", player);
  feet->addComponent<CapsuleCollider>(0.3f, 1.0f);
  ContactLog* feetLog = feet->addComponent<ContactLog>();

  // Moved by its transform, as an animation would, into the volume.
  for (int i = 0; i < 30; ++i) {
    // Thirty moves of 0.1 take the player from x = -3 to about 0. The capsule's 0.3 radius reaches
    // the volume's face at -0.5 once x passes -0.8, after about 22 moves, and the player is still
    // inside at the end.
    player->setPosition(player->position() + glm::vec3(0.1f, 0, 0));
    e.step();
  }
  EXPECT_EQ(playerLog->triggerEnters, 1);
  // The collider's own object is told as well as the body's object, once each.
  EXPECT_EQ(feetLog->triggerEnters, 1);
  ASSERT_FALSE(playerLog->triggerOthers.empty());
  EXPECT_EQ(playerLog->triggerOthers[0]->object().name(), "volume");
}

}  // namespace
}  // namespace sl
