// The bullet camera: the last kill in slow motion, the certain kill and the level's completion
// in game time, the soldier counted once, no bullet camera while two soldiers remain, a pause
// that holds during it, no bullet camera after the player's death and no refill of a dead player.
#include "../player/PlayerFixture.h"
#include "content/enemies/KillBullet.h"
#include "engine/core/Time.h"
#include "game/player/PlayerMovement.h"

namespace {

constexpr glm::vec3 kSpot{1.5f, 0.0f, -12.0f};

class BulletCameraTest : public PlayerFixture {
 protected:
  // A level with one soldier left to kill, the player aiming at its chest; returns the soldier.
  sl::Object* aimedAtTheLastSoldier() {
    startLevel({.enemies = 0});
    shooting->bulletS = content::killBulletTemplate();
    sl::Object* soldier = placeSoldier(kSpot);
    GamePlayScript::EnemiesRemainig = 1;
    aim();
    lookAt(chestOf(soldier));
    return soldier;
  }
};

struct KillCase {
  const char* name;
  bool head;
  int remaining;
};

TEST_F(BulletCameraTest, LastKillRunsInSlowMotionAndCompletesTheLevelThreeSecondsAfterTheShot) {
  for (const KillCase c :
       {KillCase{"body", false, 1}, KillCase{"head", true, 1}, KillCase{"head, two left", true, 2}}) {
    SCOPED_TRACE(c.name);
    startLevel({.enemies = 0});
    shooting->bulletS = content::killBulletTemplate();
    sl::Object* soldier = placeSoldier(kSpot);
    sl::Ref<sl::Object> soldierRef = soldier;
    auto* enemy = soldier->getComponent<EnemyBehavior>();
    GamePlayScript::EnemiesRemainig = c.remaining;
    GamePlayScript& gc = *GamePlayScript::Instance();
    aim();
    lookAt(c.head ? headOf(soldier) : chestOf(soldier));
    tap("Fire");
    const double shot = e().time().time();
    float slowest = 1;
    bool completedEarly = false;
    while (e().time().time() < shot + 2.9) {
      e().step();
      slowest = std::min(slowest, e().time().timeScale());
      completedEarly = completedEarly || gc.completed();
    }
    if (c.remaining > 1) {
      EXPECT_EQ(slowest, 1.0f) << "no slow motion";
      EXPECT_EQ(e().find("Kill Bullet"), nullptr);
      EXPECT_LT(enemy->Health, 100.0f) << "an ordinary hit";
      EXPECT_FALSE(gc.ended());
    } else {
      EXPECT_NEAR(slowest, 0.02f, 1e-6f);
      EXPECT_EQ(e().time().timeScale(), 1.0f) << "normal time is back";
      EXPECT_FALSE(completedEarly);
      EXPECT_FALSE(soldierRef && soldierRef->child(0)->activeSelf()) << "killed";
      while (e().time().time() < shot + 3.1 && !gc.completed()) e().step();
      EXPECT_TRUE(gc.completed());
      EXPECT_EQ(GamePlayScript::EnemiesRemainig, 0) << "the soldier is counted once";
    }
    TearDown();
    SetUp();
  }
}

TEST_F(BulletCameraTest, PauseDuringTheBulletCameraFreezesTime) {
  aimedAtTheLastSoldier();
  tap("Fire");
  e().step();
  ASSERT_NEAR(e().time().timeScale(), 0.02f, 1e-6f);
  GamePlayScript& gc = *GamePlayScript::Instance();
  gc.LevelPause();
  const double paused = e().time().time();
  for (int frame = 0; frame < 300; ++frame) e().step();
  EXPECT_EQ(e().time().timeScale(), 0.0f);
  EXPECT_EQ(e().time().time(), paused) << "no game time passes";
  EXPECT_FALSE(gc.ended());

  // The resume brings slow motion back, not normal time, and the kill still completes the level.
  gc.LevelResume();
  EXPECT_NEAR(e().time().timeScale(), 0.02f, 1e-6f);
  EXPECT_NEAR(e().time().fixedDeltaTime(), 0.02f * 0.02f, 1e-7f);
  for (int frame = 0; frame < 20000 && !gc.ended(); ++frame) e().step();
  EXPECT_TRUE(gc.completed());
  EXPECT_EQ(e().time().timeScale(), 0.0f) << "the completion panel freezes the game";
}

TEST_F(BulletCameraTest, DeadPlayersShotStartsNoBulletCamera) {
  sl::Object* soldier = aimedAtTheLastSoldier();
  player->getComponent<PlayerMovement>()->PlayerHealth = 0;
  tap("Fire");
  for (int frame = 0; frame < 30; ++frame) e().step();
  EXPECT_EQ(e().time().timeScale(), 1.0f);
  EXPECT_FALSE(HandleShooting::isSlowMoTrue);
  EXPECT_EQ(soldier->getComponent<EnemyBehavior>()->Health, 100.0f);
}

// The cinematic refills a living player so that it cannot die during it; a player killed in the
// moment after the shot stays dead.
TEST_F(BulletCameraTest, TheCinematicRefillsALivingPlayerButNeverADeadOne) {
  for (const float health : {40.0f, 0.0f, -3.0f}) {
    SCOPED_TRACE(health);
    aimedAtTheLastSoldier();
    tap("Fire");
    ASSERT_TRUE(HandleShooting::isSlowMoTrue) << "the bullet camera has started";
    auto* movement = player->getComponent<PlayerMovement>();
    movement->PlayerHealth = health;
    const double shot = e().time().time();
    while (e().time().time() < shot + 0.1) e().step();
    EXPECT_EQ(movement->PlayerHealth, health > 0 ? 100.0f : health);
    if (health <= 0) {
      EXPECT_EQ(input->mouse1, 0.0f);
      EXPECT_EQ(input->mouse2, 0.0f);
    }
    TearDown();
    SetUp();
  }
}

}  // namespace
