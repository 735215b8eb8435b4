// Pictures of the feedback for looking at, not for checking: the damage wedges and the grenade
// arrow, a soldier risen to fire at night, and the bullet camera's hold on the impact and the
// fall. Disabled by default; run with --gtest_also_run_disabled_tests and SIGHTLINE_SHOTS=<dir>.
#include <string>

#include "../Screenshots.h"
#include "../player/PlayerFixture.h"
#include "content/effects/BulletCameraShot.h"
#include "content/enemies/Grenade.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerMovement.h"

namespace {

using FeedbackScreenshots = Screenshots<PlayerFixture>;

TEST_F(FeedbackScreenshots, DISABLED_DamageWedgesAndGrenadeArrow) {
  startLevel({.enemies = 0});
  auto* movement = player->getComponent<PlayerMovement>();
  aim();
  const sl::Object& cam = sl::Camera::main(e())->object();
  glm::vec3 f = cam.forward();
  f.y = 0;
  f = glm::normalize(f);
  const glm::vec3 r = glm::cross(f, glm::vec3(0, 1, 0));
  // Hit from the left and from behind on the right; a grenade lands behind.
  movement->reportHit(cam.position() + f * 10.0f - r * 20.0f);
  e().step();
  movement->reportHit(cam.position() - f * 10.0f + r * 6.0f);
  glm::vec3 at = cam.position() - f * 4.0f - r * 2.0f;
  at.y = 0.1f;
  e().instantiate(content::grenadeTemplate(), at, glm::quat(1, 0, 0, 0));
  e().runSeconds(0.3);
  shot("feedback-damage-and-grenade");
}

TEST_F(FeedbackScreenshots, DISABLED_ASoldierRisenToFireAtNight) {
  content::LevelRequest request;
  request.level = 1;
  request.mode = 1;
  request.enemies = 0;
  request.sky = 3;
  playLevel(request);
  ASSERT_NO_FATAL_FAILURE(findPlayerParts());
  e().runSeconds(1.0);
  player->getComponent<PlayerMovement>()->PlayerHealth = 100000;
  std::vector<sl::Object*> soldiers;
  for (const glm::vec3 at : {glm::vec3(2.5f, 0, -22), glm::vec3(-4.0f, 0, -34)}) soldiers.push_back(placeSoldier(at));
  for (sl::Object* s : soldiers) {
    auto* a = s->getComponent<sl::Animator>();
    a->setInteger(params::State, 0);
    a->setBool(params::IsShootingEnemy, true);
  }
  EnemyBehavior::IsPlayerFiring = true;
  aim();
  lookAt(chestOf(soldiers[0]) + glm::vec3(-3, 0, 0));
  for (int frame = 0; frame < 60 * 3; ++frame) {
    e().step();
    if (frame > 60 && soldiers[0]->getComponent<EnemyBehavior>()->isFiringAtTheMoment) break;
  }
  shot("feedback-night-soldiers");
}

TEST_F(FeedbackScreenshots, DISABLED_BulletCameraHoldsOnTheImpact) {
  startLevel({.enemies = 0});
  player->getComponent<PlayerMovement>()->PlayerHealth = 100000;
  sl::Object* soldier = placeSoldier({2.0f, 0, -30});
  GamePlayScript::EnemiesRemainig = 1;
  aim();
  lookAt(chestOf(soldier));
  tap("Fire");
  // In flight, then the strike: the view stays on the soldier while he falls in slow motion.
  bool inFlight = false;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    e().step();
    if (!inFlight && frame == 300) {
      shot("feedback-bullet-in-flight");
      inFlight = true;
    }
    if (!e().findComponents<content::ImpactHold>().empty()) break;
  }
  ASSERT_FALSE(e().findComponents<content::ImpactHold>().empty()) << "the bullet struck while followed";
  e().runSeconds(0.3);
  shot("feedback-bullet-impact");
  e().runSeconds(1.6);
  shot("feedback-bullet-fall");
}

}  // namespace
