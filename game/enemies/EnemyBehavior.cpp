// The enemy soldier.
#include "game/enemies/EnemyBehavior.h"

bool EnemyBehavior::IsPlayerFiring = false;
