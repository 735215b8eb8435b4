// The soldiers' grenade in the real gameplay scene: its warning, blast and scorch mark in time,
// the damage its fragments deal by distance and through cover, the player's death by it failing
// the level once and ending the player's fire, a player who rolls to the next hide point escaping
// it, and the vehicle's shield.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../player/PlayerFixture.h"
#include "content/enemies/Grenade.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/AnimationHandler.h"
#include "game/player/PlayerMovement.h"
#include "game/vehicle/MiniGun.h"
#include "game/vehicle/VehiclePlayer.h"

namespace {

class GrenadeTest : public PlayerFixture {
 protected:
  void TearDown() override {
    GamePlayScript::onLevelEnded = nullptr;
    MiniGun::isShieldAnim = false;
    PlayerFixture::TearDown();
  }
  PlayerMovement& movement() { return *player->getComponent<PlayerMovement>(); }
  sl::Object* drop(glm::vec3 at) { return e().instantiate(content::grenadeTemplate(), at); }
  // Seconds of game time, or as many frames' worth once a failed level has frozen it.
  void run(double seconds) {
    const double until = e().time().time() + seconds;
    for (int frame = 0; frame < static_cast<int>(seconds * 60) + 2 && e().time().time() < until - 1e-6; ++frame)
      e().step();
  }
  // A soldier that cycles between cover and shooting with a pistol (it never hurts), until its
  // cover state throws a grenade at the hiding player; returns the grenade.
  sl::Object* soldierThrowsGrenade() {
    sl::Object* soldier = placeSoldier({1.5f, 0, -12});
    soldier->getComponent<EnemyBehavior>()->weapons = EnemyBehavior::Weapon::Pistol;
    EnemyBehavior::IsPlayerFiring = true;
    for (int frame = 0; frame < 60 * 300; ++frame) {
      e().step();
      if (sl::Object* g = e().findWithTag(content::kGrenadeTag)) return g;
    }
    return nullptr;
  }
};

TEST_F(GrenadeTest, WarnsThenBlastsForTheLastSecondAndLeavesItsScorchMark) {
  startLevel({.enemies = 0});
  movement().PlayerHealth = 1e6f;
  sl::Object* g = drop(player->position());
  ASSERT_EQ(g->name(), "Grenade indicator");
  sl::Ref<sl::Object> indicator = g, grenade = g->child(0), blast = g->child(1), mark = g->child(2);
  run(content::kGrenadeFuse - 0.05);
  EXPECT_TRUE(grenade->activeInHierarchy()) << "the warning shows";
  EXPECT_FALSE(blast->activeSelf());
  EXPECT_EQ(mark->parent(), nullptr) << "the mark is on its own from the start";
  EXPECT_FALSE(mark->activeSelf());
  run(0.1);
  EXPECT_TRUE(blast->activeInHierarchy()) << "the blast, for the last second";
  EXPECT_FALSE(grenade->activeSelf()) << "the grenade itself is gone";
  EXPECT_TRUE(mark->activeSelf());
  run(1.0);
  EXPECT_FALSE(indicator) << "destroyed after DestroyAfter";
  ASSERT_TRUE(mark);
  EXPECT_TRUE(mark->activeInHierarchy()) << "the scorch mark stays";
}

// Ten points a fragment. The player hides at the middle hide point behind the level's front
// cover (1 m ahead, along x); the neighbouring hide points are 5 m to either side.
TEST_F(GrenadeTest, FragmentsKillAtTheGrenadeMissTheNextHidePointAndStopAtCover) {
  startLevel({.enemies = 0});
  struct Case {
    const char* where;
    glm::vec3 offset;
    int minKills;  // of the seeds, blasts worth a full health
    int minTotal;  // damage over all seeds
    int maxDamage;
  };
  constexpr int kSeeds = 20;
  for (const Case c :
       {Case{"at the player", {0, 0, 0}, kSeeds * 3 / 4, 0, 1 << 30},
        Case{"halfway to the next hide point", {2.5f, 0, 0}, 0, 0, 1 << 30},
        Case{"at the next hide point", {5, 0, 0}, 0, 0, 0}, Case{"2 m off in the open", {0, 0, 2}, 0, 10, 1 << 30},
        Case{"2 m off behind the cover", {0, 0, -2}, 0, 0, 0}}) {
    SCOPED_TRACE(c.where);
    int kills = 0, worst = 0, total = 0;
    for (int seed = 0; seed < kSeeds; ++seed) {
      movement().PlayerHealth = 1e6f;
      drop(player->position() + c.offset);
      run(content::kGrenadeFuse + 1.1);
      const int damage = static_cast<int>(1e6f - movement().PlayerHealth + 0.5f);
      kills += damage >= 100 ? 1 : 0;
      worst = std::max(worst, damage);
      total += damage;
    }
    std::printf("blast %s: %d of %d deadly, mean %.1f, worst %d\n", c.where, kills, kSeeds,
                static_cast<float>(total) / kSeeds, worst);
    EXPECT_GE(kills, c.minKills);
    EXPECT_GE(total, c.minTotal);
    EXPECT_LE(worst, c.maxDamage);
  }
}

TEST_F(GrenadeTest, AHidingPlayerWhoStaysPutDiesOfTheBlastAndTheLevelFailsOnce) {
  static int ended = 0;
  ended = 0;
  GamePlayScript::onLevelEnded = [](GamePlayScript&) { ++ended; };
  startLevel({.enemies = 0});
  GamePlayScript& gc = *GamePlayScript::Instance();
  sl::Object* g = soldierThrowsGrenade();
  ASSERT_NE(g, nullptr) << "a hiding player gets a grenade sooner or later";
  EXPECT_LT(glm::distance(g->position(), player->position()), 0.01f) << "dropped at the player";
  int panelShown = 0, deathEntered = 0;
  bool panelWas = false, deadWas = false;
  // Well past the blast and the failure's delay, in frames: the failed level freezes game time.
  for (int frame = 0; frame < 60 * 12; ++frame) {
    e().step();
    const bool panel = gc.LevelFailPanel->activeSelf();
    const bool dead = anim->isInState("DeathP");
    panelShown += panel && !panelWas ? 1 : 0;
    deathEntered += dead && !deadWas ? 1 : 0;
    panelWas = panel;
    deadWas = dead;
  }
  EXPECT_LE(movement().PlayerHealth, 0);
  EXPECT_EQ(deathEntered, 1) << "the blast's death, once";
  EXPECT_EQ(panelShown, 1);
  EXPECT_EQ(ended, 1) << "Levelfail ran once";
  EXPECT_TRUE(gc.failed());
}

TEST_F(GrenadeTest, HitsPastZeroSubtractNothingAndPlayTheDeathOnce) {
  startLevel({.enemies = 0});
  movement().PlayerHealth = 15;
  sl::Object* g = drop(player->position());
  sl::Ref<sl::ParticleSystem> fragments = g->child(1)->getComponent<sl::ParticleSystem>();
  run(content::kGrenadeFuse + 0.5);
  ASSERT_TRUE(fragments);
  EXPECT_GT(fragments->collisionCount(), 2u) << "many more hits than it takes";
  EXPECT_FLOAT_EQ(movement().PlayerHealth, -5) << "15 -> 5 -> -5, then nothing more";
  EXPECT_TRUE(anim->isInState("DeathP"));
  EXPECT_FALSE(anim->getBool(params::DeadP)) << "no second death left pending";
}

TEST_F(GrenadeTest, APlayerKilledByTheBlastWhileFiringFiresNoMoreAndCannotAimAgain) {
  startLevel({.enemies = 0});
  aim();
  press("Fire", 2);
  runSteps(2);
  ASSERT_TRUE(states->shoot) << "firing, the trigger held";
  movement().PlayerHealth = 5;
  drop(player->position());
  run(content::kGrenadeFuse + 0.5);
  ASSERT_LE(movement().PlayerHealth, 0) << "killed by the fragments";

  // The trigger is still held: nothing fires.
  const auto bullets = shooting->curBullets;
  run(1.0);
  EXPECT_EQ(input->mouse1, 0.0f);
  EXPECT_EQ(input->mouse2, 0.0f);
  EXPECT_FALSE(states->shoot);
  EXPECT_FALSE(states->aiming);
  EXPECT_EQ(shooting->curBullets, bullets) << "no shot after the death";
  release("Fire", 2);
  tap("Aim");
  tap("Fire");
  run(0.5);
  EXPECT_EQ(input->mouse2, 0.0f) << "no aiming either";
  EXPECT_EQ(shooting->curBullets, bullets);
}

TEST_F(GrenadeTest, APlayerWhoRollsToTheNextHidePointInTimeIsNotHurt) {
  startLevel({.enemies = 0});
  sl::Object* g = soldierThrowsGrenade();
  ASSERT_NE(g, nullptr);
  const glm::vec3 spot = g->position();
  auto* handler = player->getComponent<AnimationHandler>();
  // A second to see the ring and hear the beep, then the cover move.
  run(1.0);
  tap("Move Right");
  ASSERT_TRUE(handler->moving());
  const float before = movement().PlayerHealth;
  run(content::kGrenadeFuse + 1.0);
  EXPECT_FALSE(handler->moving()) << "arrived before the blast";
  EXPECT_GT(glm::distance(player->position(), spot), 4.0f);
  EXPECT_FLOAT_EQ(movement().PlayerHealth, before);
  EXPECT_FALSE(GamePlayScript::Instance()->ended());
}

TEST_F(GrenadeTest, TheVehiclesShieldKeepsBlastsOff) {
  startLevel({.enemies = 0});
  sl::Object* vehicle = e().createObject("Vehicle Stand-in");
  vehicle->setTag(tags::VehiclePlayer);
  vehicle->setPosition({0, 0, 25});
  vehicle->addComponent<sl::BoxCollider>(glm::vec3(2.4f, 1.6f, 4.8f))->setCenter({0, 0.8f, 0});
  auto* health = vehicle->addComponent<VehiclePlayer>();
  for (const bool shield : {true, false}) {
    SCOPED_TRACE(shield);
    MiniGun::isShieldAnim = shield;
    health->PlayerHealth = 100;
    drop(vehicle->position() - glm::vec3(0, 0.5f, 0));
    run(content::kGrenadeFuse + 1.1);
    if (shield) {
      EXPECT_FLOAT_EQ(health->PlayerHealth, 100);
    } else {
      EXPECT_LT(health->PlayerHealth, 100);
    }
  }
}

}  // namespace
