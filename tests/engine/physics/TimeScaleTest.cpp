// Slow motion: at a time scale of 0.02 with a step of 0.02 × 0.02 s the simulation keeps its
// number of steps per game second and a falling body falls as far per game second.
#include <gtest/gtest.h>

#include "PhysicsTesting.h"

namespace sl {
namespace {

struct FallResult {
  uint64_t engineSteps;
  uint64_t simulationSteps;
  float fallen;
};

// Drops a body from rest for one game second at the given time scale.
FallResult fallForOneGameSecond(float timeScale) {
  Engine e;
  Object* ball = e.createObject("ball");
  ball->setPosition(glm::vec3(0, 10, 0));
  ball->addComponent<SphereCollider>(0.2f);
  auto* body = ball->addComponent<PhysicsBody>();
  e.time().setTimeScale(timeScale);
  e.time().setFixedDeltaTime(timeScale * 0.02f);
  PhysicsWorld& physics = PhysicsWorld::of(e);

  body->setVelocity(glm::vec3(0));
  const float startY = ball->position().y;
  const double start = e.time().time();
  const uint64_t engineStart = e.time().fixedStepCount();
  const uint64_t simulationStart = physics.stepCount();
  e.runUntil([&] { return e.time().time() >= start + 1.0 - 1e-6; }, 1000000);
  return {e.time().fixedStepCount() - engineStart, physics.stepCount() - simulationStart, startY - ball->position().y};
}

TEST(TimeScaleTest, SlowMotionKeepsStepsAndDistancePerGameSecond) {
  const FallResult normal = fallForOneGameSecond(1.0f);
  const FallResult slow = fallForOneGameSecond(0.02f);

  EXPECT_NEAR(static_cast<double>(normal.engineSteps), 50.0, 1.0);
  EXPECT_NEAR(static_cast<double>(slow.engineSteps), 2500.0, 1.0);
  // Exactly one simulation step per engine step.
  EXPECT_EQ(normal.simulationSteps, normal.engineSteps);
  EXPECT_EQ(slow.simulationSteps, slow.engineSteps);

  // Free fall over one second is g / 2 = 4.9 units; the longer step overshoots it slightly.
  EXPECT_NEAR(normal.fallen, 4.905f, 0.15f);
  EXPECT_NEAR(slow.fallen, 4.905f, 0.15f);
  EXPECT_NEAR(slow.fallen, normal.fallen, 0.03f * normal.fallen);
}

}  // namespace
}  // namespace sl
