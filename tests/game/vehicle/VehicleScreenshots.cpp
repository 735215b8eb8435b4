// Pictures of the vehicle mode for looking at, not for checking: the intro, the gunner's view
// with the HUD, firing at a soldier, and the shield up. Disabled by default; run with
// --gtest_also_run_disabled_tests and SIGHTLINE_SHOTS=<directory>.
#include <string>

#include "VehicleFixture.h"
#include "../Screenshots.h"

namespace {

using VehicleScreenshots = Screenshots<VehicleFixture>;

TEST_F(VehicleScreenshots, DISABLED_IntroGunnerViewFiringAndShield) {
  loadVehicleLevel(3);
  e().runSeconds(0.4);
  shot("vehicle-intro-start");
  e().runSeconds(1.4);
  shot("vehicle-intro-side");
  e().runUntil([&] { return e().time().timeScale() == 1.0f; }, 600);
  e().runSeconds(0.5);
  shot("vehicle-gunner-view");

  sl::Object* soldier = placeSoldier(ahead(16, 0));
  soldier->position();
  aimAt(chestOf(soldier));
  press("Vehicle Fire");
  e().runSeconds(1.05);
  shot("vehicle-firing");
  release("Vehicle Fire");
  tap("Vehicle Shield", 2);
  e().runSeconds(0.6);
  shot("vehicle-shield");
}

}  // namespace
