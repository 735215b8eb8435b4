// The soldier's side of the fight: the alert on the player's first shot, turning toward the
// player and the cover cycle, the damage its hits deal, and the level's failure at the player's
// death.
#include <vector>

#include "../player/PlayerFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MaterialSlots.h"
#include "game/player/PlayerMovement.h"
#include "game/vehicle/MiniGun.h"
#include "game/vehicle/VehiclePlayer.h"

namespace {

using SoldierFireTest = PlayerFixture;

constexpr glm::vec3 kSpot{1.5f, 0.0f, -12.0f};

// Keeps a soldier risen to shoot: a soldier of no alert class turns and fires once alerted but
// runs no cover cycle, so its shooting state stays and its animation opens a burst every pass.
void holdShooting(sl::Object* soldier) {
  soldier->getComponent<sl::Animator>()->setInteger(params::State, 0);
  soldier->getComponent<sl::Animator>()->setBool(params::IsShootingEnemy, true);
  EnemyBehavior::IsPlayerFiring = true;
}

TEST_F(SoldierFireTest, FirstShotAlertsTheSoldierWhichTurnsAndStartsItsCoverCycle) {
  startLevel({.enemies = 0});
  // Facing away from the player.
  sl::Object* soldier = e().instantiate(content::soldierTemplate(), kSpot, sl::eulerToQuat({0, 0, 0}));
  auto* enemy = soldier->getComponent<EnemyBehavior>();
  auto* soldierAnim = soldier->getComponent<sl::Animator>();
  const glm::vec3 facing = soldier->forward();
  e().runSeconds(1.0);
  EXPECT_FALSE(EnemyBehavior::IsPlayerFiring);
  EXPECT_FALSE(enemy->IsAleradyAlerted);
  EXPECT_NEAR(glm::dot(soldier->forward(), facing), 1.0f, 1e-3f) << "no turning before the alert";
  EXPECT_FALSE(soldierAnim->getBool(params::Cover));

  aim();
  tap("Fire");
  runSteps(2);
  ASSERT_TRUE(EnemyBehavior::IsPlayerFiring);
  EXPECT_TRUE(enemy->IsAleradyAlerted);
  const glm::vec3 toPlayer = glm::normalize(player->position() - soldier->position());
  EXPECT_GT(glm::dot(soldier->forward(), toPlayer), 0.999f) << "faces the player";
  EXPECT_TRUE(soldierAnim->getBool(params::Cover));
  EXPECT_FALSE(soldierAnim->getBool(params::IsShootingEnemy));

  // The cycle rises to shoot after its cover phase, then goes back to cover.
  bool rose = false, backInCover = false;
  for (int frame = 0; frame < 2000 && !backInCover; ++frame) {
    runSteps(1);
    if (soldierAnim->getBool(params::IsShootingEnemy)) rose = true;
    if (rose && soldierAnim->getBool(params::Cover)) backInCover = true;
  }
  EXPECT_TRUE(rose);
  EXPECT_TRUE(backInCover);
}

TEST_F(SoldierFireTest, HitsTakeTheWeaponsRangeDividedByTheDifficulty) {
  struct Case {
    EnemyBehavior::Weapon weapon;
    float difficulty, min, max;
  };
  for (const Case c :
       {Case{EnemyBehavior::Weapon::Rifle, 1, 1, 2}, Case{EnemyBehavior::Weapon::Rifle, 2, 0.5f, 1},
        Case{EnemyBehavior::Weapon::Sniper, 0.5f, 10, 20}, Case{EnemyBehavior::Weapon::Pistol, 1, 0, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.weapon));
    SCOPED_TRACE(c.difficulty);
    startLevel({.enemies = 0, .difficulty = c.difficulty});
    auto* movement = player->getComponent<PlayerMovement>();
    sl::Object* soldier = placeSoldier(kSpot);
    auto* enemy = soldier->getComponent<EnemyBehavior>();
    enemy->weapons = c.weapon;
    movement->PlayerHealth = 1000;
    aim();  // risen above the cover
    holdShooting(soldier);
    std::vector<float> hits;
    float last = movement->PlayerHealth;
    for (int step = 0; step < 400; ++step) {
      runSteps(1);
      if (movement->PlayerHealth != last) hits.push_back(last - movement->PlayerHealth);
      last = movement->PlayerHealth;
    }
    if (c.weapon == EnemyBehavior::Weapon::Pistol) {
      EXPECT_TRUE(hits.empty()) << "a pistol never hurts";
    } else {
      EXPECT_GE(hits.size(), 3u) << "bursts of one ray per physics step, some of them hitting";
      for (float h : hits) {
        EXPECT_GE(h, c.min - 1e-4f);
        EXPECT_LE(h, c.max + 1e-4f);
      }
    }
    TearDown();
    SetUp();
  }
}

TEST_F(SoldierFireTest, PlayersDeathFailsTheLevelAFewSecondsLaterExactlyOnce) {
  static int fails = 0;
  fails = 0;
  GamePlayScript::onLevelEnded = [](GamePlayScript& gc) { fails += gc.failed() ? 1 : 0; };
  for (const EnemyBehavior::Weapon weapon : {EnemyBehavior::Weapon::Sniper, EnemyBehavior::Weapon::Rifle}) {
    SCOPED_TRACE(static_cast<int>(weapon));
    fails = 0;
    startLevel({.enemies = 0});
    auto* movement = player->getComponent<PlayerMovement>();
    std::vector<EnemyBehavior*> soldiers;
    for (float x : {1.5f, -1.5f}) {
      soldiers.push_back(placeSoldier({x, 0, -12})->getComponent<EnemyBehavior>());
      soldiers.back()->weapons = weapon;
    }
    movement->PlayerHealth = 3;
    aim();  // risen above the cover
    for (auto* s : soldiers) holdShooting(&s->object());
    for (int step = 0; step < 400 && movement->PlayerHealth > 0; ++step) runSteps(1);
    ASSERT_LE(movement->PlayerHealth, 0);
    const double died = e().time().time();
    EXPECT_EQ(input->mouse1, 0);
    EXPECT_EQ(input->mouse2, 0);
    // Killing the soldiers does not call the failure off; the fall plays out first.
    for (auto* s : soldiers) e().destroy(&s->object());
    // Game time stops once the failure panel shows, so these waits count frames as well.
    for (int frame = 0; frame < 600 && e().time().time() < died + 1.5; ++frame) e().step();
    EXPECT_EQ(fails, 0);
    for (int frame = 0; frame < 600 && e().time().time() < died + 5.2; ++frame) e().step();
    EXPECT_TRUE(GamePlayScript::Instance()->failed());
    // The death state's failure and the soldier's scheduled one end the level once.
    for (int frame = 0; frame < 400; ++frame) e().step();
    EXPECT_EQ(fails, 1);
    TearDown();
    SetUp();
  }
  GamePlayScript::onLevelEnded = nullptr;
}

TEST_F(SoldierFireTest, VehicleHitsShowEvenUnderTheShieldAndDamageOnlyWithoutIt) {
  struct Case {
    EnemyBehavior::Weapon weapon;
    bool shield;
    float min, max;
  };
  for (const Case c :
       {Case{EnemyBehavior::Weapon::Rifle, false, 0.05f, 0.5f}, Case{EnemyBehavior::Weapon::Sniper, false, 5, 10},
        Case{EnemyBehavior::Weapon::Sniper, true, 0, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.weapon));
    SCOPED_TRACE(c.shield);
    startLevel({.enemies = 0});
    // A vehicle where the player stands: the soldiers aim at the player and strike the hull.
    sl::Object* vehicle = e().createObject("Stand-in Vehicle");
    vehicle->setTag(tags::VehiclePlayer);
    vehicle->setPosition(player->position() + glm::vec3(0, 0, -1.5f));
    vehicle->addComponent<sl::BoxCollider>(glm::vec3(2.4f, 3.0f, 1.0f))->setCenter({0, 1.5f, 0});
    auto* health = vehicle->addComponent<VehiclePlayer>();
    health->PlayerHealth = 1000;
    MiniGun::isShieldAnim = c.shield;
    sl::Object* soldier = placeSoldier(kSpot);
    soldier->getComponent<EnemyBehavior>()->weapons = c.weapon;
    // The vehicle's screen overlay (child 1 of the vehicle HUD, child 1 of the canvas).
    sl::Object* vehicleHud = e().find(names::Canvas)->child(1);
    vehicleHud->setActive(true);
    auto* splatter = vehicleHud->child(1)->getComponent<sl::Animator>();
    int splatters = 0;
    holdShooting(soldier);
    std::vector<float> hits;
    float last = health->PlayerHealth;
    for (int step = 0; step < 150; ++step) {
      runSteps(1);
      if (splatter && !splatter->isInState("Hidden")) ++splatters;
      if (health->PlayerHealth != last) hits.push_back(last - health->PlayerHealth);
      last = health->PlayerHealth;
    }
    EXPECT_GT(splatters, 0) << "each hit shows on the screen";
    if (c.shield) {
      EXPECT_TRUE(hits.empty()) << "the shield takes every hit";
    } else {
      EXPECT_GE(hits.size(), 1u);
      for (float h : hits) {
        EXPECT_GE(h, c.min - 1e-4f);
        EXPECT_LE(h, c.max + 1e-4f);
      }
    }
    MiniGun::isShieldAnim = false;
    TearDown();
    SetUp();
  }
}

TEST_F(SoldierFireTest, SoldiersWearTheirOwnRandomUniformsAndTheSniperShotIsAnAnimationEvent) {
  startLevel({.enemies = 0});
  std::vector<std::shared_ptr<sl::Material>> legs;
  for (int i = 0; i < 12; ++i) {
    sl::Object* soldier = placeSoldier({-6.0f + static_cast<float>(i), 0, -20});
    auto* slots = soldier->child(3)->getComponent<sl::MaterialSlots>();
    ASSERT_NE(slots, nullptr);
    legs.push_back(slots->material(0));
  }
  int patterns[16] = {};
  for (size_t i = 0; i < legs.size(); ++i) {
    ++patterns[static_cast<int>(legs[i]->pattern)];
    for (size_t j = 0; j < i; ++j) EXPECT_NE(legs[i], legs[j]) << "each soldier has its own material";
  }
  int kinds = 0;
  for (int n : patterns) kinds += n > 0 ? 1 : 0;
  EXPECT_GE(kinds, 2) << "uniforms differ";

  // A sniper rising to shoot plays its shot sound through its animation.
  sl::Object* sniper =
      e().instantiate(content::soldierTemplate(content::SoldierKind::Sniper), kSpot, sl::eulerToQuat({0, 180, 0}));
  e().step();
  auto* shot = e().find(names::AudioSourceSniper)->getComponent<sl::AudioSource>();
  ASSERT_FALSE(shot->isPlaying());
  holdShooting(sniper);
  bool played = false;
  for (int step = 0; step < 200 && !played; ++step) {
    runSteps(1);
    played = shot->isPlaying();
  }
  EXPECT_TRUE(played);
}

}  // namespace
