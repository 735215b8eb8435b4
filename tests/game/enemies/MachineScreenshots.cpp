// Pictures of the enemy vehicle and drone in a level, for looking at, not for checking.
#include "../Screenshots.h"
#include "MachineFixture.h"
#include "game/enemies/DroneSys.h"
#include "game/enemies/VehicleAI.h"
#include "game/player/PlayerMovement.h"

namespace {

using MachineScreenshots = Screenshots<MachineFixture>;

TEST_F(MachineScreenshots, DISABLED_EnemyVehicleAndDroneInAFight) {
  startOnFoot(6);  // the forest edge, which both join
  movement->PlayerHealth = 1e6f;  // the view stays put for the pictures
  aim();
  // Until both are out and the vehicle has stopped to fire.
  sl::Object* vehicle = nullptr;
  sl::Object* drone = nullptr;
  secondsUntil(
      [&] {
        vehicle = e().findWithTag(tags::EnemyVehicle);
        drone = e().findWithTag(tags::Drone);
        return vehicle && drone && vehicle->getComponent<VehicleAI>()->firing();
      },
      40);
  ASSERT_TRUE(vehicle && drone);
  lookAt(vehicle->position() + glm::vec3(0, 1.2f, 0));
  e().runSeconds(0.3);
  shot("enemy-vehicle");
  lookAt(drone->position());
  e().runSeconds(0.3);
  shot("enemy-drone");
}

}  // namespace
