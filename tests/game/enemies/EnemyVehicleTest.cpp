// The enemy vehicle in the levels that have one: its release a few seconds in, the drive to its
// stop without a shot, the bursts from there, what its hits do on foot and to the player's
// vehicle, and its end under the player's gun, which leaves the soldier count alone.
#include <glm/geometric.hpp>

#include "../vehicle/VehicleFixture.h"
#include "MachineFixture.h"
#include "content/enemies/EnemyVehicle.h"
#include "engine/render/Camera.h"
#include "engine/services/PathFollower.h"
#include "engine/services/WaypointPath.h"
#include "game/enemies/VehicleAI.h"
#include "game/vehicle/ShakeCameraForVehicle.h"

namespace {

using EnemyVehicleTest = MachineFixture;

TEST_F(EnemyVehicleTest, ReleasedFiveToTenSecondsInItDrivesToItsStopHoldingFireThenFiresBursts) {
  startOnFoot(3);
  movement->PlayerHealth = 100000;
  sl::Object* vehicle = release()->object().child(1);
  ASSERT_NE(vehicle, nullptr);
  auto* ai = vehicle->getComponent<VehicleAI>();
  ASSERT_NE(ai, nullptr);
  EXPECT_FALSE(vehicle->activeSelf());
  aim();                 // standing in the open
  ai->shotInterval = 0;  // a ray every physics step
  ASSERT_GE(secondsUntil([&] { return vehicle->activeSelf(); }, 11), 0);
  EXPECT_GE(e().time().time(), 5.0);
  EXPECT_LE(e().time().time(), 10.1);

  // On its way: the turret follows the player, the wheels turn, nothing is fired.
  sl::Object* turret = vehicle->child(3);
  sl::Object* wheel = ai->wheels.at(0).get();
  const glm::quat wheelAtStart = wheel->localRotation();
  e().runSeconds(2.0);
  const glm::vec3 toPlayer = glm::normalize(player->position() + glm::vec3(0, 1, 0) - turret->position());
  EXPECT_GT(glm::dot(turret->forward(), toPlayer), 0.99f);
  EXPECT_LT(std::abs(glm::dot(wheel->localRotation(), wheelAtStart)), 0.9999f);
  EXPECT_GE(secondsUntil([&] { return ai->firing(); }, 20), 0);
  EXPECT_EQ(movement->PlayerHealth, 100000) << "no shot before the stop";
  EXPECT_LT(
      glm::distance(vehicle->position(), release()->object().child(0)->getComponent<sl::WaypointPath>()->waypoint(1)),
      0.5f);
  EXPECT_FALSE(vehicle->getComponent<sl::PathFollower>()->isRunning());
  EXPECT_EQ(ai->wheelsSpeed, 0);

  // The first burst: hits of 1 to 2 each, not scaled by difficulty.
  int hits = 0;
  const double firstBurst = fireUntilQuiet([&] { return ai->firing(); }, 10, 1.0f, 2.0f, hits);
  EXPECT_GT(hits, 0);
  EXPECT_TRUE(near(firstBurst, {7, 8, 9}, 0.1)) << firstBurst;
  // Then pauses 5 s shorter than the burst before them, bursts of 7 to 9 s.
  EXPECT_NEAR(secondsUntil([&] { return ai->firing(); }, 10), firstBurst - 5, 0.1);
  const std::vector<double> p = phases([&] { return ai->firing(); }, 40);
  ASSERT_GE(p.size(), 3u);
  for (size_t i = 1; i + 1 < p.size(); i += 2) {  // p[0] is a pause
    EXPECT_TRUE(near(p[i], {7, 8, 9}, 0.1)) << p[i];
    EXPECT_NEAR(p[i + 1], p[i] - 5, 0.1);
  }
}

TEST_F(EnemyVehicleTest, ThePlayersShotsDestroyItWithoutCountingAsASoldier) {
  startOnFoot(3, 4);
  const int remaining = GamePlayScript::EnemiesRemainig;
  release()->EV();
  sl::Object* vehicle = release()->object().child(1);
  ASSERT_TRUE(e().runUntil([&] { return vehicle->getComponent<VehicleAI>()->firing(); }, 60 * 20));
  vehicle->getComponent<VehicleAI>()->Health = 0.5f;
  aim();
  lookAt(vehicle->position() + glm::vec3(0, 1.0f, 0));
  const sl::Ref<sl::Object> ref = vehicle;
  tap("Fire");
  e().runSeconds(0.3);
  EXPECT_FALSE(ref) << "blown up";
  EXPECT_EQ(GamePlayScript::EnemiesRemainig, remaining);
}

using EnemyVehicleOnVehicleTest = VehicleFixture;

TEST_F(EnemyVehicleOnVehicleTest, HitsShakeTheViewAndTheShieldKeepsTheHealth) {
  for (const bool shielded : {false, true}) {
    SCOPED_TRACE(shielded);
    startVehicleLevel(1);
    sl::Object* group = GamePlayScript::Instance()->VehicleEnemies->child(2);
    auto* invoker = group->getComponentInChildren<InvokeEnemies>();
    invoker->EV();
    auto* ai = invoker->object().child(1)->getComponent<VehicleAI>();
    ASSERT_TRUE(e().runUntil([&] { return ai->firing(); }, 60 * 20));
    MiniGun::isShieldAnim = shielded;
    auto* shake = sl::Camera::main(e())->object().getComponentInParent<ShakeCameraForVehicle>();
    ASSERT_NE(shake, nullptr);
    const float before = player->PlayerHealth;
    bool shook = false;
    for (int step = 0; step < 200; ++step) {
      shake->positionShakeSpeed = 0;
      runSteps(1);
      shook = shook || shake->positionShakeSpeed > 0.4f;
    }
    EXPECT_TRUE(shook);
    if (shielded) {
      EXPECT_EQ(player->PlayerHealth, before);
    } else {
      EXPECT_LT(player->PlayerHealth, before);
      EXPECT_GT(player->PlayerHealth, before - 2.0f * 200 * 0.02f / content::kEnemyVehicleShotInterval - 1e-3f);
    }
    MiniGun::isShieldAnim = false;
    TearDown();
    SetUp();
  }
}

}  // namespace
