// Pictures of the fight for looking at, not for checking: soldiers in cover and shooting with
// their laser sights, the bullet camera in flight and the completion panel after the
// slow-motion kill. Disabled by default; run with --gtest_also_run_disabled_tests and
// SIGHTLINE_SHOTS=<directory>.
#include <string>

#include "../player/PlayerFixture.h"
#include "../Screenshots.h"
#include "game/player/PlayerMovement.h"

namespace {

using EnemyScreenshots = Screenshots<PlayerFixture>;

TEST_F(EnemyScreenshots, DISABLED_CoverFireBulletCameraAndCompletion) {
  startLevel({.enemies = 0});
  auto* movement = player->getComponent<PlayerMovement>();
  movement->PlayerHealth = 100000;  // survives the wait for the picture
  // Three soldiers in the street: two risen to shoot with their lasers, one crouched in cover.
  std::vector<sl::Object*> soldiers;
  for (const glm::vec3 at : {glm::vec3(1.5f, 0, -13), glm::vec3(-3.5f, 0, -19), glm::vec3(4.5f, 0, -24)})
    soldiers.push_back(placeSoldier(at));
  for (size_t i = 0; i < soldiers.size(); ++i) {
    auto* a = soldiers[i]->getComponent<sl::Animator>();
    a->setInteger(params::State, 0);
    a->setBool(i == 1 ? params::Cover : params::IsShootingEnemy, true);
  }
  EnemyBehavior::IsPlayerFiring = true;
  aim();
  lookAt(chestOf(soldiers[1]));
  for (int frame = 0; frame < 60 * 3; ++frame) {
    e().step();
    if (frame > 60 && soldiers[0]->getComponent<EnemyBehavior>()->isFiringAtTheMoment) break;
  }
  shot("enemy-cover-and-fire");

  // Down to the last soldier: the shot at it flies behind the bullet camera.
  for (size_t i = 1; i < soldiers.size(); ++i) e().destroy(soldiers[i]);
  GamePlayScript::EnemiesRemainig = 1;
  e().runSeconds(0.1);
  lookAt(chestOf(soldiers[0]));
  tap("Fire");
  // The HUD goes a twentieth of a second of game time in, which at the slow scale is seconds.
  for (int frame = 0; frame < 200; ++frame) e().step();
  shot("enemy-bullet-camera");
  GamePlayScript& gc = *GamePlayScript::Instance();
  for (int frame = 0; frame < 60 * 60 && !gc.completed(); ++frame) e().step();
  ASSERT_TRUE(gc.completed());
  for (int frame = 0; frame < 90; ++frame) e().step();
  shot("enemy-level-complete");
}

}  // namespace
