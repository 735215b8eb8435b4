// New soldiers while deaths are still needed: one clone at a time at the level's spawn point,
// running its waypoint path into cover and fighting from there.
#include "../player/PlayerFixture.h"
#include "engine/services/PathFollower.h"
#include "engine/services/WaypointPath.h"

namespace {

using SpawnTest = PlayerFixture;

std::vector<sl::Object*> soldiers(sl::Engine& e) { return e.findAllWithTag(tags::EnemyBody); }

TEST_F(SpawnTest, OneCloneAppearsOnlyOnceEveryPlacedSoldierIsGoneAndRunsItsPathIntoCover) {
  startLevel({.enemies = 3});
  std::vector<sl::Object*> placed = soldiers(e());
  ASSERT_EQ(placed.size(), 3u);
  // Two placed soldiers for three deaths: the third spot stands empty.
  e().destroy(placed[2]);
  e().step();
  ASSERT_EQ(GamePlayScript::EnemiesRemainig, 3);

  e().destroy(placed[0]);
  GamePlayScript::EnemiesRemainig -= 1;
  for (int frame = 0; frame < 30; ++frame) e().step();
  EXPECT_EQ(soldiers(e()).size(), 1u) << "no clone while a soldier stands";
  e().destroy(placed[1]);
  GamePlayScript::EnemiesRemainig -= 1;
  for (int frame = 0; frame < 30; ++frame) e().step();
  const std::vector<sl::Object*> clones = soldiers(e());
  ASSERT_EQ(clones.size(), 1u) << "exactly one clone";
  sl::Object* runner = clones[0];
  EXPECT_TRUE(EnemyBehavior::IsPlayerFiring) << "a new soldier raises the alert";
  auto* behaviour = runner->getComponent<EnemyBehavior>();
  EXPECT_EQ(behaviour->EnemyState, 2);
  EXPECT_EQ(behaviour->PathName[0], "PathA_1");
  EXPECT_EQ(behaviour->PathName[1], "PathB_1");

  // Alerted on path B, it switches to path A and runs it to the cover at its end.
  auto* follower = runner->getComponent<sl::PathFollower>();
  ASSERT_NE(follower, nullptr);
  ASSERT_NE(follower->path(), nullptr);
  EXPECT_EQ(follower->path()->object().name(), "PathA_1");
  const glm::vec3 end = follower->path()->object().child(follower->path()->object().childCount() - 1)->position();
  auto* soldierAnim = runner->getComponent<sl::Animator>();
  bool inCover = false, shooting = false;
  for (int frame = 0; frame < 60 * 40 && !(inCover && shooting); ++frame) {
    e().step();
    if (soldierAnim->getBool(params::Cover)) inCover = true;
    if (inCover && soldierAnim->getBool(params::IsShootingEnemy)) shooting = true;
  }
  EXPECT_LT(glm::distance(runner->position() * glm::vec3(1, 0, 1), end * glm::vec3(1, 0, 1)), 1.5f)
      << "ran to the end of its path";
  EXPECT_TRUE(inCover);
  EXPECT_TRUE(shooting) << "fights from its cover";
  EXPECT_EQ(soldiers(e()).size(), 1u);
}

}  // namespace
