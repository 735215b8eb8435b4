// The soldiers' alert flag: raised when the player fires (on foot or with the vehicle's gun) or
// a soldier is spawned, never cleared during a level. It sits below the weapons and the
// soldiers so that both reach it; the soldiers name it EnemyBehavior::IsPlayerFiring.
#pragma once

struct SoldierAlert {
  static inline bool IsPlayerFiring = false;
};
