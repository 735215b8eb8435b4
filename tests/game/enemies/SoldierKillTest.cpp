// A soldier's death by every kind of kill: each weapon hands its shot to the soldier, which dies
// the same way for all of them except for what each kind of kill is known to do differently
// (colliders, frozen body, banner, when and what is removed).
#include <string>

#include "../player/PlayerFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/PathFollower.h"
#include "engine/services/WaypointPath.h"
#include "engine/ui/Image.h"
#include "game/combat/ShotTarget.h"

namespace {

struct KillCase {
  const char* path;
  ShotWeapon weapon;
  bool head;          // the shot struck the head hitbox
  bool struckIsHead;  // the kill is handed the head hitbox itself (the bullet camera's head kill)
  // What the kill does:
  bool collidersOff;     // the soldier's capsule and its head's sphere
  bool frozen;           // every movement and rotation of its body
  const char* banner;    // the kill banner's trigger, "" for none
  int countChange;       // on EnemiesRemainig
  float destroyAfter;    // seconds until the removal
  bool headOnlyRemoved;  // what goes: the head hitbox alone, or the whole soldier
  bool followerStopped;  // a soldier walking a path stops
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.path; }

class SoldierKillTest : public PlayerFixture, public ::testing::WithParamInterface<KillCase> {};

TEST_P(SoldierKillTest, EveryKindOfKillRunsTheSoldiersOwnDeath) {
  const KillCase c = GetParam();
  startLevel({.enemies = 5});
  sl::Object* soldier = e().instantiate(content::soldierTemplate(content::SoldierKind::Runner), {1.5f, 0.0f, -12.0f});
  e().step();
  auto* enemy = soldier->getComponent<EnemyBehavior>();
  auto* follower = soldier->getComponent<sl::PathFollower>();
  ASSERT_TRUE(enemy && follower);
  sl::Object* head = soldier->findDescendant("Head Hitbox");
  ASSERT_NE(head, nullptr);
  auto* capsule = soldier->getComponent<sl::CapsuleCollider>();
  auto* sphere = soldier->getComponentInChildren<sl::SphereCollider>();
  ASSERT_TRUE(capsule && sphere);
  ASSERT_EQ(&sphere->object(), head) << "the first sphere in the soldier is its head's";

  // A soldier of the walking class on its way along a path.
  sl::Object* pathObject = e().createObject("Kill Test Path");
  auto* path = pathObject->addComponent<sl::WaypointPath>();
  path->setPoints({{1.5f, 0.0f, -12.0f}, {1.5f, 0.0f, -30.0f}});
  enemy->EnemyState = 2;
  follower->setPath(path);
  follower->startMoving();
  ASSERT_TRUE(follower->isRunning());

  // One point of health: every weapon's shot kills.
  enemy->Health = 1;
  sl::Animator* banner = shooting->SpriteShot.get();
  ASSERT_NE(banner, nullptr);
  const int remaining = GamePlayScript::EnemiesRemainig;

  Shot shot;
  shot.weapon = c.weapon;
  shot.collider = c.head ? head : soldier;
  shot.object = c.struckIsHead ? head : soldier;
  shot.part = c.weapon == ShotWeapon::CameraKill ? (c.head ? ShotPart::Head : ShotPart::Body) : ShotPart::Struck;
  shot.point = soldier->position();
  shot.banner = banner;
  ShotTarget* target = shotTargetOf(*shot.object);
  ASSERT_EQ(target, static_cast<ShotTarget*>(enemy));
  EXPECT_TRUE(target->takeShot(shot));

  // At once, before the soldier's own frame looks at its health.
  EXPECT_LE(enemy->Health, 0.0f);
  EXPECT_EQ(!capsule->enabled(), c.collidersOff);
  EXPECT_EQ(!sphere->enabled(), c.collidersOff);
  EXPECT_EQ(soldier->getComponent<sl::PhysicsBody>()->constraints() == sl::BodyConstraints::FreezeAll, c.frozen);
  EXPECT_EQ(GamePlayScript::EnemiesRemainig - remaining, c.countChange);
  EXPECT_TRUE(soldier->getComponent<sl::Animator>()->getBool(params::Dead));
  for (std::string_view trigger : {params::BodyShot, params::HeadShot})
    EXPECT_EQ(banner->getBool(trigger), trigger == c.banner) << trigger;
  EXPECT_FALSE(soldier->child(0)->activeSelf()) << "the health display goes";
  EXPECT_EQ(!follower->isRunning(), c.followerStopped);

  // A dead soldier takes no more shots and is not counted again.
  EXPECT_FALSE(target->takeShot(shot));
  EXPECT_EQ(GamePlayScript::EnemiesRemainig - remaining, c.countChange);

  sl::Ref<sl::Object> soldierRef = soldier;
  sl::Ref<sl::Object> headRef = head;
  e().runSeconds(c.destroyAfter - 0.1);
  EXPECT_TRUE(soldierRef && headRef) << "still there just before";
  e().runSeconds(0.2);
  EXPECT_FALSE(headRef) << "removed after " << c.destroyAfter << " s";
  EXPECT_EQ(static_cast<bool>(soldierRef), c.headOnlyRemoved);
}

// path, weapon, head, struck is head | colliders off, frozen, banner, count, destroy after, head only, follower
const KillCase kKills[] = {
    {"OnFootRifleBody", ShotWeapon::Rifle, false, false, true, false, "bodyShot", -1, 5.5f, false, true},
    {"OnFootSniperBody", ShotWeapon::Sniper, false, false, true, false, "bodyShot", -1, 5.5f, false, true},
    {"OnFootRifleHead", ShotWeapon::Rifle, true, false, true, true, "headShot", -1, 5.5f, false, true},
    {"OnFootSniperHead", ShotWeapon::Sniper, true, false, true, true, "headShot", -1, 5.5f, false, true},
    {"BulletCameraBody", ShotWeapon::CameraKill, false, false, true, true, "bodyShot", -1, 5.5f, false, true},
    {"BulletCameraHead", ShotWeapon::CameraKill, true, true, true, true, "headShot", -1, 5.5f, true, true},
    {"BulletStrike", ShotWeapon::CameraBullet, false, false, false, false, "", -1, 4.5f, false, true},
    {"VehicleGunBody", ShotWeapon::VehicleGun, false, false, false, false, "bodyShot", -1, 5.5f, false, true},
    {"VehicleGunHead", ShotWeapon::VehicleGun, true, false, false, false, "headShot", -1, 5.5f, false, true},
};

INSTANTIATE_TEST_SUITE_P(KillPaths, SoldierKillTest, ::testing::ValuesIn(kKills),
                         [](const ::testing::TestParamInfo<KillCase>& row) { return std::string(row.param.path); });

// A soldier at or below 0 health is dead by its own next frame, however its health got there:
// it lies still, lets shots through and ends its cover cycle; one a sliver above 0 goes on.
struct HealthCase {
  const char* name;
  float health;
  bool dead;
};

void PrintTo(const HealthCase& c, std::ostream* os) { *os << c.name; }

class SoldierHealthTest : public PlayerFixture, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(SoldierHealthTest, AtOrBelowZeroTheSoldierIsDeadByItsNextFrame) {
  const HealthCase c = GetParam();
  startLevel({.enemies = 0});
  sl::Object* soldier = placeSoldier({1.5f, 0.0f, -12.0f});
  auto* enemy = soldier->getComponent<EnemyBehavior>();
  auto* soldierAnim = soldier->getComponent<sl::Animator>();
  ASSERT_TRUE(enemy && soldierAnim);
  enemy->weapons = EnemyBehavior::Weapon::Pistol;  // it never hurts the player
  EnemyBehavior::IsPlayerFiring = true;
  runSteps(2);
  ASSERT_TRUE(soldierAnim->getBool(params::Cover)) << "its cover cycle runs";

  enemy->Health = c.health;
  e().step();
  EXPECT_EQ(enemy->dead(), c.dead);
  EXPECT_EQ(!soldier->getComponent<sl::CapsuleCollider>()->enabled(), c.dead);
  EXPECT_EQ(soldier->getComponent<sl::PhysicsBody>()->constraints() == sl::BodyConstraints::FreezeAll, c.dead);
  if (c.dead) {
    EXPECT_EQ(enemy->Health, 0.0f);
    EXPECT_EQ(enemy->EnemyHealthBar->fillAmount(), 0.0f);
  }

  // The cycle finishes the pass it is in (at most 8 s of cover and 2 s of shooting), then a dead
  // soldier's stays where it stopped while a living one's goes on.
  e().runSeconds(10.5);
  const bool cover = soldierAnim->getBool(params::Cover);
  bool changed = false;
  for (int frame = 0; frame < 60 * 11 && !changed; ++frame) {
    e().step();
    changed = soldierAnim->getBool(params::Cover) != cover;
  }
  EXPECT_EQ(changed, !c.dead);
}

const HealthCase kHealths[] = {
    {"BelowZero", -20.0f, true},
    {"ExactlyZero", 0.0f, true},
    {"JustAboveZero", 0.5f, false},
};

INSTANTIATE_TEST_SUITE_P(Healths, SoldierHealthTest, ::testing::ValuesIn(kHealths),
                         [](const ::testing::TestParamInfo<HealthCase>& row) { return std::string(row.param.name); });

}  // namespace
