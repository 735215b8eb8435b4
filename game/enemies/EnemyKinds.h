// The kinds of enemy, one entry each: what the level and the autoplay bot know of a kind, so
// that neither tests which kind an object is. What they ask of one enemy (whether it stands,
// whether it fires, where to aim at it) its component answers through ShotTarget; what they ask
// of a kind is here: the tag every one carries, whether its deaths finish the level, how the
// winning bot weighs one against the others, and whether the bot moves along the cover to see
// one.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace sl {
class Engine;
class Object;
}  // namespace sl

class ShotTarget;

// How the winning bot weighs an enemy it may fight: the lowest score is fought first. The score
// is `base` + the range from the eye + `notShooting` unless it fires at the player + `hidden`
// unless a ray from the eye strikes it at its first aim point. An infinite `hidden` leaves it
// alone while it is out of sight.
struct BotRank {
  float base = 0;
  float notShooting = 0;
  float hidden = 0;
  // The range is to its first aim point, else to its origin.
  bool rangeToAimPoint = false;
  // Once chosen it is kept while it stands and has been in sight lately, as a player sticks to
  // one enemy instead of swinging between them.
  bool kept = false;
};

struct EnemyKind {
  std::string_view name;
  // Every one in the scene is an active object with this tag that holds its ShotTarget.
  std::string_view tag;
  // Its deaths are the ones a level asks for: the level controller counts the live ones.
  bool countsForLevel = false;
  BotRank bot;
  // With none of its kind in sight, the bot moves to the neighbouring hide point from which a
  // ray reaches this height over one's origin (a risen soldier's head); 0: it does not move to
  // see one.
  float lookoutHeight = 0;
};

// Every kind, in the order the bot weighs them (on equal scores the first found is fought).
std::span<const EnemyKind> enemyKinds();
// The kind of `object`, by its tag, or null when it is no enemy.
const EnemyKind* enemyKindOf(const sl::Object& object);

// One enemy in the scene.
struct FoundEnemy {
  const EnemyKind* kind;
  sl::Object* object;
  ShotTarget* target;
};
// Every active enemy of every kind, kind by kind in the order of enemyKinds(); objects with a
// kind's tag but no ShotTarget are left out.
std::vector<FoundEnemy> findEnemies(const sl::Engine& engine);
// The active enemies whose deaths the level counts (alive or not yet removed).
int countLevelEnemies(const sl::Engine& engine);
