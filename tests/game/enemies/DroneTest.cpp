// The enemy drone in the levels that have one: released a few seconds in, it flies to its first
// waypoint without a shot, then shuttles between the two and fires in equal halves of 2 to 4 s,
// hits the player on foot for 1 to 2, and its end under the player's gun leaves the soldier
// count alone.
#include <glm/geometric.hpp>

#include "MachineFixture.h"
#include "game/enemies/DroneSys.h"

namespace {

using DroneTest = MachineFixture;

TEST_F(DroneTest, ReleasedFiveToTenSecondsInItFiresOnlyAfterReachingItsFirstWaypoint) {
  startOnFoot(5);
  movement->PlayerHealth = 100000;
  EXPECT_EQ(e().findWithTag(tags::Drone), nullptr);
  aim();
  ASSERT_GE(secondsUntil([&] { return e().findWithTag(tags::Drone) != nullptr; }, 11), 0);
  EXPECT_GE(e().time().time(), 5.0);
  EXPECT_LE(e().time().time(), 10.1);
  sl::Object* drone = e().findWithTag(tags::Drone);
  e().step();
  auto* sys = drone->getComponent<DroneSys>();
  sys->shotInterval = 0;  // a ray every physics step, so one cycle surely lands hits
  sl::Object* first = sys->firstWaypoint();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(sys->heading(), first);

  // On its way: turned to the player, silent.
  ASSERT_GE(secondsUntil([&] { return sys->heading() != first; }, 30), 0);
  EXPECT_EQ(movement->PlayerHealth, 100000) << "no shot before the first waypoint";
  EXPECT_LT(glm::distance(drone->position(), first->position()), 2.5f);
  EXPECT_TRUE(sys->firing());
  const glm::vec3 toPlayer = glm::normalize(player->position() - drone->position());
  EXPECT_GT(glm::dot(drone->forward(), toPlayer), 0.99f);

  // The first cycle: fire and silence of the same 2, 3 or 4 s, hits of 1 to 2.
  int hits = 0;
  const double fire = fireUntilQuiet([&] { return sys->firing(); }, 5, 1.0f, 2.0f, hits);
  EXPECT_TRUE(near(fire, {2, 3, 4}, 0.05)) << fire;
  EXPECT_GT(hits, 0);
  EXPECT_NEAR(secondsUntil([&] { return sys->firing(); }, 5), fire, 0.05);
  // It goes on to the other waypoint and back.
  sl::Object* second = sys->heading();
  ASSERT_NE(second, first);
  ASSERT_GE(secondsUntil([&] { return sys->heading() == first; }, 30), 0);
  EXPECT_LT(glm::distance(drone->position(), second->position()), 2.5f);
}

TEST_F(DroneTest, ThePlayersShotsBringItDownWithoutCountingAsASoldier) {
  startOnFoot(5, 4);
  const int remaining = GamePlayScript::EnemiesRemainig;
  release()->ED();
  e().step();
  sl::Object* drone = e().findWithTag(tags::Drone);
  ASSERT_NE(drone, nullptr);
  e().runSeconds(1.0);
  drone->getComponent<DroneSys>()->Health = 0.5f;
  aim();
  lookAt(drone->position());
  const sl::Ref<sl::Object> ref = drone;
  tap("Fire");
  e().runSeconds(0.3);
  EXPECT_FALSE(ref) << "shot down";
  EXPECT_EQ(GamePlayScript::EnemiesRemainig, remaining);
}

}  // namespace
