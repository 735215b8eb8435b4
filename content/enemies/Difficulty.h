// The difficulty curve: what the soldier template takes from the level it is built for. Level 1
// is fair to a newcomer (soldiers stay down long, shoot briefly and wildly, throw their first
// grenade late); each level after tightens the soldiers a little, to a fight a practised player
// wins about half the time at level 20.
#pragma once

#include <glm/vec2.hpp>

namespace content {

struct SoldierTuning {
  float health = 100;                  // hit points
  glm::vec2 walkCover{4.0f, 8.0f};     // seconds down behind cover, soldiers alerted where they stand
  glm::vec2 walkShooting{0.5f, 2.0f};  // seconds up shooting
  glm::vec2 runCover{2.0f, 5.0f};      // the same for soldiers who ran into a hide point
  glm::vec2 runShooting{1.0f, 2.0f};
  float aimSpread = 1.0f;     // scale of the aim error
  int grenadeOneIn = 5;       // chance of a grenade at each entry into cover, one in this
  float firstGrenade = 0.0f;  // the level clock's earliest second for a grenade
};

// The tuning of the soldiers of `level` (1 to 20) in game mode `mode` (1 on foot, 2 vehicle).
SoldierTuning soldierTuning(int level, int mode);

// No level lets a grenade fall before this second of its clock.
inline constexpr float kNoGrenadeBefore = 15.0f;

}  // namespace content
