// Pictures of the on-foot player for looking at, not for checking: hiding, aiming the rifle,
// the sniper scope zoomed in, and a soldier hit with its health display. Disabled by default;
// run with --gtest_also_run_disabled_tests and SIGHTLINE_SHOTS=<directory>.
#include <string>

#include "PlayerFixture.h"
#include "../Screenshots.h"
#include "content/player/WeaponModels.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace {

using PlayerScreenshots = Screenshots<PlayerFixture>;

TEST_F(PlayerScreenshots, DISABLED_HidingAimingScopeAndHit) {
  startLevel();
  shot("player-hiding");

  aim();
  e().runSeconds(0.5);
  shot("player-aiming-rifle");

  sl::Object* soldier = placeSoldier({1.5f, 0, -14});
  lookAt(chestOf(soldier));
  press("Fire");
  e().runSeconds(0.3);
  release("Fire");
  e().runSeconds(0.1);
  shot("player-soldier-hit");

  tap("Aim");
  tap("Switch");
  e().runSeconds(1.2);
  shot("player-sniper-hiding");
  aim();
  // Drag the zoom to the near end.
  const glm::vec2 from = centreOf("Zoom");
  in().pressTouch(3, from);
  e().step();
  in().moveTouch(3, from + glm::vec2(200, 0));
  e().step();
  in().releaseTouch(3, from + glm::vec2(200, 0));
  e().runSeconds(0.6);
  lookAt(headOf(soldier));
  e().runSeconds(0.3);
  shot("player-sniper-scope");
}

// Every store model side by side: rifles on the left, sniper rifles on the right.
TEST_F(PlayerScreenshots, DISABLED_WeaponGallery) {
  e().createObject("Sun")->addComponent<sl::Light>();
  sl::Object* cam = e().createObject("Camera");
  cam->setTag(tags::MainCamera);
  auto* camera = cam->addComponent<sl::Camera>();
  camera->fieldOfView = 40;
  camera->clearFlags = sl::Camera::ClearFlags::SolidColor;
  camera->backgroundColor = {0.55f, 0.6f, 0.65f, 1};
  cam->setPosition({0, 0, 3.4f});
  for (int i = 0; i < content::kRifleModelCount; ++i) {
    sl::Object* holder = e().createObject("Rifle Holder");
    holder->setPosition({-1.25f, 0.9f - 0.3f * static_cast<float>(i), -0.5f});
    holder->setEulerAngles({0, 90, 0});
    content::buildRifleModel(e(), holder, i);
  }
  for (int i = 0; i < content::kSniperModelCount; ++i) {
    sl::Object* holder = e().createObject("Sniper Holder");
    holder->setPosition({0.05f, 0.9f - 0.33f * static_cast<float>(i), -0.5f});
    holder->setEulerAngles({0, 90, 0});
    content::buildSniperModel(e(), holder, i);
  }
  e().step();
  shot("player-weapon-gallery");
}

}  // namespace
