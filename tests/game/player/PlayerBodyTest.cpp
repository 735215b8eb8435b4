// The player's body: the health bar that only falls, and the hold of friction and drag when
// the player stands still on the ground.
#include "PlayerFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "game/player/PlayerMovement.h"

namespace {

using PlayerBodyTest = PlayerFixture;

// Health of 100 fills the bar, so 40 reads as 0.4. The five seconds let the falling bar reach its
// target within the tolerance of 0.001.
TEST_F(PlayerBodyTest, TheHealthBarFallsToTheHealthAndNeverRises) {
  startLevel({.enemies = 0});
  auto* movement = player->getComponent<PlayerMovement>();
  ASSERT_TRUE(movement->health);
  EXPECT_FLOAT_EQ(movement->health->fillAmount(), 1.0f);
  movement->PlayerHealth = 40;
  e().runSeconds(5);
  EXPECT_NEAR(movement->health->fillAmount(), 0.4f, 1e-3f);
  movement->PlayerHealth = 100;
  e().runSeconds(2);
  EXPECT_NEAR(movement->health->fillAmount(), 0.4f, 1e-3f) << "a raised health does not show";
  // The value has to lie below the 0.4 still showing. Only a further fall can prove that the bar
  // kept following the health after the ignored rise.
  movement->PlayerHealth = 30;
  e().runSeconds(5);
  EXPECT_NEAR(movement->health->fillAmount(), 0.3f, 1e-3f);
}

TEST_F(PlayerBodyTest, StandingStillHoldsTheBodyAndAKeyLetsItSlide) {
  startLevel({.enemies = 0});
  auto* movement = player->getComponent<PlayerMovement>();
  auto* body = player->getComponent<sl::PhysicsBody>();
  auto* collider = player->getComponent<sl::Collider>();
  ASSERT_TRUE(states->onGround);
  // Compares which material the collider holds, so the test notices a swap between mFriction and
  // zFriction even if their numbers were alike.
  EXPECT_EQ(collider->material(), movement->mFriction);
  EXPECT_EQ(collider->material()->dynamicFriction, 1.0f);
  EXPECT_EQ(body->drag(), 4.0f);
  const glm::vec3 start = player->position();
  in().pressKey(sl::Key::D);
  e().runSeconds(0.5);
  EXPECT_EQ(collider->material(), movement->zFriction);
  // Projects the movement onto the camera's right, since the D key pushes relative to the view and
  // not along a fixed world axis.
  EXPECT_GT(glm::dot(player->position() - start, input->camTrans->right()), 0.05f) << "pushed to the right";
  in().releaseKey(sl::Key::D);
  e().runSeconds(1.0);
  EXPECT_EQ(collider->material(), movement->mFriction);
}

}  // namespace
