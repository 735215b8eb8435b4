// One row per kind of enemy: the kinds' table finds one that has come into a level, each of its
// aim points lies on it as the player's shots see it, and once the player's gun has brought it
// down it is no longer a target and soon no longer found. A kind added to the table without a
// row here fails the first test.
#include <array>
#include <glm/geometric.hpp>
#include <string_view>

#include "MachineFixture.h"
#include "content/enemies/Soldier.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/combat/ShotTarget.h"
#include "game/enemies/EnemyKinds.h"

namespace {

// How one of a kind comes into the level.
enum class Arrival { Cloned, DroneReleased, VehicleReleased };

struct KindCase {
  std::string_view kind;  // the table's name for it
  Arrival arrival;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.kind; }

constexpr std::array<KindCase, 3> kCases = {{
    {"soldier", Arrival::Cloned},
    {"drone", Arrival::DroneReleased},
    {"vehicle", Arrival::VehicleReleased},
}};

class EnemyKindsTest : public MachineFixture, public ::testing::WithParamInterface<KindCase> {
 protected:
  // Level 6 releases both a drone and a vehicle; it is played on foot.
  sl::Object* bringIn(Arrival arrival) {
    switch (arrival) {
      case Arrival::Cloned:
        return e().instantiate(content::soldierTemplate(content::SoldierKind::Runner), {1.5f, 0.0f, -12.0f});
      case Arrival::DroneReleased:
        release()->ED();
        e().step();
        return e().findWithTag(tags::Drone);
      case Arrival::VehicleReleased:
        release()->EV();
        return release()->object().child(1);
    }
    return nullptr;
  }
  const FoundEnemy* found(const std::vector<FoundEnemy>& all, const sl::Object* object) {
    for (const FoundEnemy& f : all)
      if (f.object == object) return &f;
    return nullptr;
  }
};

TEST(EnemyKindsTable, EveryKindHasARowAndATagOfItsOwn) {
  ASSERT_EQ(enemyKinds().size(), kCases.size());
  for (size_t i = 0; i < kCases.size(); ++i) {
    EXPECT_EQ(enemyKinds()[i].name, kCases[i].kind);
    for (size_t j = 0; j < i; ++j) EXPECT_NE(enemyKinds()[i].tag, enemyKinds()[j].tag);
  }
}

TEST_P(EnemyKindsTest, FoundAimedAtAndLetGoOnceDown) {
  const KindCase c = GetParam();
  startOnFoot(6, 5);
  movement->PlayerHealth = 100000;
  const int counted = countLevelEnemies(e());
  sl::Object* enemy = bringIn(c.arrival);
  ASSERT_NE(enemy, nullptr);
  e().runSeconds(1.0);
  const sl::Ref<sl::Object> ref = enemy;

  // Found, as its kind.
  const std::vector<FoundEnemy> all = findEnemies(e());
  const FoundEnemy* f = found(all, enemy);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->kind->name, c.kind);
  EXPECT_EQ(enemyKindOf(*enemy), f->kind);
  EXPECT_EQ(f->target, shotTargetOf(*enemy));
  EXPECT_EQ(countLevelEnemies(e()), counted + (f->kind->countsForLevel ? 1 : 0));
  ShotTarget* target = f->target;
  EXPECT_TRUE(target->alive());

  // Each aim point lies on it: a ray dropped onto the point strikes it first.
  const std::vector<glm::vec3> points = target->aimPoints();
  ASSERT_FALSE(points.empty());
  for (const glm::vec3& p : points) {
    sl::RaycastHit hit;
    ASSERT_TRUE(sl::PhysicsWorld::of(e()).raycast(p + glm::vec3(0, 2.5f, 0), {0, -1, 0}, 3.0f, hit, states->layerMask));
    EXPECT_EQ(hit.object, enemy) << p.x << " " << p.y << " " << p.z;
  }

  // Brought down by the vehicle gun's rounds on its first aim point.
  for (int i = 0; i < 100 && ref && target->alive(); ++i) {
    Shot shot;
    shot.weapon = ShotWeapon::VehicleGun;
    shot.collider = enemy;
    shot.object = enemy;
    shot.point = points.front();
    target->takeShot(shot);
  }
  if (ref) {
    EXPECT_FALSE(target->alive());
    EXPECT_FALSE(target->botShouldShoot());
  }
  // Removed within the soldier's longest delay.
  e().runSeconds(6.0);
  EXPECT_FALSE(ref);
  EXPECT_EQ(found(findEnemies(e()), enemy), nullptr);
  EXPECT_EQ(countLevelEnemies(e()), counted);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EnemyKindsTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.kind); });

}  // namespace
