// The gallery's vehicle set.
#include <string>
#include <vector>

#include "tests/game/vehicle/VehicleFixture.h"
#include "tools/gallery/Gallery.h"

namespace gallery {
namespace {

// The intro, the gunner's view with the HUD, firing at a soldier, and the shield up.
class VehicleSet : public Pictures<VehicleFixture> {
  void pictures() override {
    loadVehicleLevel(3);
    e().runSeconds(0.4);
    shot("vehicle-intro-start");
    e().runSeconds(1.4);
    shot("vehicle-intro-side");
    e().runUntil([&] { return e().time().timeScale() == 1.0f; }, 600);
    e().runSeconds(0.5);
    shot("vehicle-gunner-view");

    sl::Object* soldier = placeSoldier(ahead(16, 0));
    aimAt(chestOf(soldier));
    press("Vehicle Fire");
    e().runSeconds(1.05);
    shot("vehicle-firing");
    release("Vehicle Fire");
    tap("Vehicle Shield", 2);
    e().runSeconds(0.6);
    shot("vehicle-shield");
  }
};

bool takeVehicle(const std::string& dir) {
  VehicleSet set;
  return set.take(dir);
}

}  // namespace

const std::vector<Set>& vehicleSets() {
  static const std::vector<Set> sets = {
      {"vehicle", "level 3: the intro, the gunner's view, firing at a soldier, the shield", takeVehicle},
  };
  return sets;
}

}  // namespace gallery
