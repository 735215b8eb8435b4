// The table of enemy kinds.
#include "game/enemies/EnemyKinds.h"

#include <array>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/combat/ShotTarget.h"
#include "game/level/SceneContract.h"

namespace {

// Out of sight, the bot leaves it alone.
constexpr float kLeftAlone = std::numeric_limits<float>::infinity();

const std::array<EnemyKind, 3> kKinds = {{
    // The soldier (EnemyBehavior): every one standing is weighed by his distance; those risen to
    // shoot come first, as a careful player takes them, since they are in the open and each one
    // down is one gun fewer, and those behind cover last.
    {.name = "soldier",
     .tag = tags::EnemyBody,
     .countsForLevel = true,
     .bot = {.base = 0.0f, .notShooting = 1000.0f, .hidden = 2000.0f, .rangeToAimPoint = false, .kept = true},
     .lookoutHeight = 1.62f},
    // The drone (DroneSys) and the enemy vehicle (VehicleAI): fought while they fire and are in
    // sight, after the soldiers risen to shoot and before the rest, since they are in the open
    // and keep hitting until they are down.
    {.name = "drone",
     .tag = tags::Drone,
     .countsForLevel = false,
     .bot = {.base = 500.0f, .notShooting = 0.0f, .hidden = kLeftAlone, .rangeToAimPoint = true, .kept = false},
     .lookoutHeight = 0.0f},
    {.name = "vehicle",
     .tag = tags::EnemyVehicle,
     .countsForLevel = false,
     .bot = {.base = 500.0f, .notShooting = 0.0f, .hidden = kLeftAlone, .rangeToAimPoint = true, .kept = false},
     .lookoutHeight = 0.0f},
}};

}  // namespace

std::span<const EnemyKind> enemyKinds() { return kKinds; }

const EnemyKind* enemyKindOf(const sl::Object& object) {
  for (const EnemyKind& kind : kKinds)
    if (object.compareTag(kind.tag)) return &kind;
  return nullptr;
}

std::vector<FoundEnemy> findEnemies(const sl::Engine& engine) {
  std::vector<FoundEnemy> found;
  for (const EnemyKind& kind : kKinds)
    for (sl::Object* object : engine.findAllWithTag(kind.tag))
      if (auto* target = object->getComponent<ShotTarget>()) found.push_back({&kind, object, target});
  return found;
}

int countLevelEnemies(const sl::Engine& engine) {
  int count = 0;
  for (const EnemyKind& kind : kKinds)
    if (kind.countsForLevel) count += engine.countWithTag(kind.tag);
  return count;
}
