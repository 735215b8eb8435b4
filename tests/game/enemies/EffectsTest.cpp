// Timed self-destruction, billboards and the delayed release of vehicles and drones.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/enemies/CameraFacingBillboard.h"
#include "game/enemies/SelfDestruction.h"
#include "game/level/InvokeEnemies.h"
#include "game/level/SceneContract.h"

namespace {

// The tests build a few bare objects in an engine of their own, run game time to just before a
// deadline and then just past it, and check the state on both sides. Components get their fields
// and children inside a construction block that closes before time runs. Objects that may be
// destroyed are watched through Ref, which turns false when its object is gone.
TEST(SelfDestructionTest, IndicatorBlastsForTheLastSecondAndLeavesItsMarker) {
  struct Case {
    const char* name;
    bool indicator;
  };
  // The names differ only in capitals: the lower-case "indicator" gets the blast and the surviving
  // marker, the capitalised one is merely destroyed.
  for (const Case c : {Case{"grenade indicator", true}, Case{"Grenade Indicator", false}}) {
    sl::Engine e;
    sl::Object* o = nullptr;
    sl::Ref<sl::Object> blast, marker;
    {
      sl::Engine::Construction build(e);
      o = e.createObject(c.name);
      // Creation order sets the child indexes: model 0, blast 1, marker 2.
      e.createObject("model", o);
      blast = e.createObject("blast", o);
      blast->setActive(false);
      marker = e.createObject("scorch", o);
      o->addComponent<SelfDestruction>()->DestroyAfter = 4;
    }
    sl::Ref<sl::Object> self = o;
    // With DestroyAfter at 4 the last second begins at 3. The checks fall at 2.95, 3.05 and 4.05
    // s.
    e.runSeconds(2.95);
    EXPECT_FALSE(blast->activeSelf()) << c.name;
    e.runSeconds(0.1);
    EXPECT_EQ(blast->activeSelf(), c.indicator) << c.name;
    e.runSeconds(1.0);
    EXPECT_FALSE(self) << c.name;
    EXPECT_EQ(static_cast<bool>(marker), c.indicator) << "the marker stays behind: " << c.name;
  }
}

TEST(BillboardTest, FacesTheCameraDirectionOnlyAfterItsDelay) {
  sl::Engine e;
  sl::Object* cam = e.createObject("cam");
  cam->setTag(tags::MainCamera);
  cam->addComponent<sl::Camera>();
  // Turned a quarter circle, so the bar's starting direction cannot pass for the camera's.
  cam->setEulerAngles({0, 90, 0});
  sl::Object* bar = e.createObject("bar");
  bar->addComponent<CameraFacingBillboard>();
  e.runSeconds(1.0);
  EXPECT_NEAR(bar->forward().z, -1, 1e-4) << "does not turn during its first 1.05 s";
  e.runSeconds(0.1);
  // Compares with the camera's own direction, not with the line from the bar to the camera.
  EXPECT_NEAR(glm::dot(bar->forward(), cam->forward()), 1, 1e-4);
}

TEST(InvokeEnemiesTest, ReleasesAfterIndependentDelaysOfFiveToTenSeconds) {
  sl::Engine e;
  int drones = 0;
  sl::Object* group = nullptr;
  sl::Ref<sl::Object> vehicle;
  {
    sl::Engine::Construction build(e);
    group = e.createObject("group");
    // Takes child 0 so that the vehicle becomes child 1, the place it has in the levels' release
    // groups.
    e.createObject("marker", group);
    vehicle = e.createObject("vehicle", group);
    vehicle->setActive(false);
    auto* inv = group->addComponent<InvokeEnemies>();
    inv->isEnemyVehicle = true;
    inv->isEnemyDrone = true;
    inv->DronePrefab = {"Drone", [&drones](sl::Engine& en) {
                          ++drones;
                          return en.createObject("drone");
                        }};
    sl::Object* idle = e.createObject("idle");
    idle->addComponent<InvokeEnemies>();
  }
  // The checks at 4.9 and 10.1 s enclose the whole range of delays, so the result does not depend
  // on the delays drawn.
  e.runSeconds(4.9);
  EXPECT_FALSE(vehicle->activeSelf());
  EXPECT_EQ(drones, 0);
  e.runSeconds(5.2);
  EXPECT_TRUE(vehicle->activeSelf());
  EXPECT_EQ(drones, 1);
  // Zero also shows that the group's two releases left nothing pending.
  EXPECT_EQ(e.scheduledCount(), 0u) << "the component with neither flag schedules nothing";
}

}  // namespace
