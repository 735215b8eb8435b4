// What tells the player in the vehicle where fire comes from: a soldier firing from the side
// puts a damage wedge round the crosshair on that side, and it fades.
#include <cmath>
#include <glm/trigonometric.hpp>
#include <string>

#include "VehicleFixture.h"
#include "content/effects/ThreatMarkers.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"

namespace {

using VehicleThreatTest = VehicleFixture;

// The smaller angle between two bearings in degrees, from 0 to 180, so that the wrap at a full
// turn does not count as a difference: 350 and 10 differ by 340, which becomes 20.
float apart(float a, float b) {
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

TEST_F(VehicleThreatTest, ASoldierFiringFromTheRightShowsAWedgeOnTheRightThatFades) {
  // With no enemies of the level's own, the soldier placed below is the one expected to fire.
  startVehicleLevel(0);
  // Enough health to keep the level from failing during a wait of up to 15 s.
  player->PlayerHealth = 100000;
  sl::Object* cam = cameraObject();
  glm::vec3 f = cam->forward();
  f.y = 0;
  f = glm::normalize(f);
  // Forward cross up gives the right-hand side: (0, 0, -1) with (0, 1, 0) yields (1, 0, 0).
  const glm::vec3 right = glm::cross(f, glm::vec3(0, 1, 0));
  // 6 ahead and 18 to the right is a bearing of about 72 degrees, clear of the 45 demanded below.
  glm::vec3 at = cam->position() + f * 6.0f + right * 18.0f;
  at.y = 0;
  sl::Object* soldier = placeSoldier(at);
  soldier->getComponent<sl::Animator>()->setInteger(params::State, 0);
  soldier->getComponent<sl::Animator>()->setBool(params::IsShootingEnemy, true);
  EnemyBehavior::IsPlayerFiring = true;

  auto shownWedges = [&] {
    std::vector<sl::Object*> shown;
    for (int i = 0; i < content::DamageIndicator::kWedges; ++i)
      if (sl::Object* w = control("Damage Wedge " + std::to_string(i)); w && w->activeInHierarchy()) shown.push_back(w);
    return shown;
  };
  EXPECT_TRUE(shownWedges().empty()) << "no hit, no wedge";
  ASSERT_TRUE(e().runUntil([&] { return player->hitsTaken > 0; }, 60 * 15)) << "the soldier's fire reached the vehicle";
  e().step();
  const std::vector<sl::Object*> shown = shownWedges();
  ASSERT_EQ(shown.size(), 1u);
  const glm::vec2 p = shown[0]->getComponent<sl::ui::RectLayout>()->anchoredPosition;
  // With x passed first, the angle is 0 along +y and grows toward +x, so a wedge straight to the
  // right of the centre reads 90.
  const float bearing = glm::degrees(std::atan2(p.x, p.y));
  const float expected = content::screenBearing(cam->position(), cam->forward(), soldier->position());
  EXPECT_GT(expected, 45.0f) << "the soldier stands to the right";
  EXPECT_LT(apart(bearing, expected), 10.0f) << bearing << " against " << expected;

  // Once the soldier stops, the wedge fades.
  soldier->setActive(false);
  e().runSeconds(content::DamageIndicator::kShowSeconds + 0.1);
  EXPECT_TRUE(shownWedges().empty()) << "faded";
}

}  // namespace
