// When the soldiers' grenades may come: never in a level's first 15 s, on foot or against the
// vehicle, and never so late in the fuse that a player who notices the warning cannot reach the
// next hide point.
#include <string>

#include "../GameFixture.h"
#include "content/enemies/Difficulty.h"
#include "content/enemies/Grenade.h"
#include "content/levels/LevelTable.h"
#include "engine/animation/Animator.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/GrenadeLauncher.h"
#include "game/player/AnimationHandler.h"
#include "game/player/PlayerMovement.h"
#include "game/services/HumanLimits.h"
#include "game/vehicle/VehiclePlayer.h"

namespace {

class GrenadeTimingTest : public GameFixture {
 protected:
  // Keeps the player (on foot or in the vehicle) alive, so the soldiers go on fighting.
  void keepAlive() {
    if (sl::Object* p = e().findWithTag(tags::Player))
      if (auto* m = p->getComponent<PlayerMovement>()) m->PlayerHealth = 100;
    if (sl::Object* v = e().findWithTag(tags::VehiclePlayer))
      if (auto* h = v->getComponent<VehiclePlayer>()) h->PlayerHealth = 100;
  }
};

// Every soldier of the level alerted from its first second, with the player hiding, and every
// entry into cover made a certain throw: not one grenade may fall all the same.
TEST_F(GrenadeTimingTest, NoGrenadeFallsInALevelsFirstFifteenSeconds) {
  // The curve never asks for an earlier first grenade, in either mode, whatever a level's cover
  // entries happen to draw.
  for (int level = 1; level <= static_cast<int>(content::kLevels.size()); ++level)
    for (const int mode : {1, 2})
      EXPECT_GE(content::soldierTuning(level, mode).firstGrenade, content::kNoGrenadeBefore)
          << "level " << level << " mode " << mode;
  for (int level = 1; level <= static_cast<int>(content::kLevels.size()); ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    GamePlayScript& gc = playLevel({.level = level});
    EnemyBehavior::IsPlayerFiring = true;
    int frames = 0;
    int throwsDue = 0;
    while (gc.clock() < content::kNoGrenadeBefore && frames < 60 * 60) {
      keepAlive();
      for (sl::Object* soldier : e().findAllWithTag(tags::EnemyBody))
        if (auto* animator = soldier->getComponent<sl::Animator>())
          for (GrenadeLauncher* launcher : animator->getBehaviours<GrenadeLauncher>()) launcher->oneIn = 1;
      e().step();
      ++frames;
      ASSERT_EQ(e().findWithTag(content::kGrenadeTag), nullptr) << "a grenade at " << gc.clock() << " s";
    }
    EXPECT_GE(gc.clock(), content::kNoGrenadeBefore) << "the clock ran the whole time";
    // And the throws were only held back: soon after, the certain throws come.
    while (!e().findWithTag(content::kGrenadeTag) && frames < 60 * 90) {
      keepAlive();
      e().step();
      ++frames;
    }
    throwsDue += e().findWithTag(content::kGrenadeTag) ? 1 : 0;
    EXPECT_EQ(throwsDue, 1) << "no grenade by " << gc.clock() << " s";
  }
}

// The rest of the fuse after a person notices the warning is longer than the run to the next
// hide point, on every on-foot level's cover.
TEST_F(GrenadeTimingTest, AfterTheWarningIsNoticedTheRunToTheNextHidePointBeatsTheFuse) {
  for (int level = 1; level <= static_cast<int>(content::kLevels.size()); ++level) {
    if (content::kLevels[static_cast<size_t>(level - 1)].mode != 1) continue;
    SCOPED_TRACE("level " + std::to_string(level));
    playLevel({.level = level, .enemies = 0});
    e().runSeconds(1.0);
    sl::Object* player = e().findWithTag(tags::Player);
    ASSERT_NE(player, nullptr);
    auto* cover = player->getComponent<AnimationHandler>();
    ASSERT_NE(cover, nullptr);
    const glm::vec3 spot = player->position();
    e().instantiate(content::grenadeTemplate(), spot);
    e().runSeconds(HumanLimits::kReactionSeconds);
    const double tapped = e().time().time();
    press("Move Right");
    e().step();
    e().step();
    release("Move Right");
    e().step();
    ASSERT_TRUE(cover->moving());
    while (cover->moving() && e().time().time() - tapped < content::kGrenadeFuse) e().step();
    const double run = e().time().time() - tapped;
    EXPECT_FALSE(cover->moving()) << "still running when the grenade went off";
    EXPECT_LT(HumanLimits::kReactionSeconds + run, content::kGrenadeFuse);
    EXPECT_GT(glm::distance(player->position(), spot), content::kGrenadeBlastRadius);
    e().runSeconds(content::kGrenadeFuse);
    EXPECT_FLOAT_EQ(player->getComponent<PlayerMovement>()->PlayerHealth, 100) << "the blast missed";
  }
}

}  // namespace
