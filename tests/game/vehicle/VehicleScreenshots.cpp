// Pictures of the vehicle mode for looking at, not for checking: the intro, the gunner's view
// with the HUD, firing at a soldier, and the shield up. Disabled by default; run with
// --gtest_also_run_disabled_tests and SIGHTLINE_SHOTS=<directory>.
#include <cstdlib>
#include <memory>
#include <string>

#include "VehicleFixture.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/render/PngWriter.h"

namespace {

class VehicleScreenshots : public VehicleFixture {
 protected:
  void SetUp() override {
    VehicleFixture::SetUp();
    host = std::make_unique<sl::HeadlessHost>(e());
  }
  void TearDown() override {
    host.reset();
    VehicleFixture::TearDown();
  }
  void shot(const std::string& name) {
    const char* dir = std::getenv("SIGHTLINE_SHOTS");
    const std::string path = std::string(dir ? dir : "/tmp") + "/" + name + ".png";
    sl::Bitmap picture = host->screenshot();
    ASSERT_FALSE(picture.empty()) << host->graphicsError();
    EXPECT_TRUE(sl::PngWriter::write(picture, path)) << path;
  }
  std::unique_ptr<sl::HeadlessHost> host;
};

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
