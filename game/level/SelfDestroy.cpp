// Timed self-removal, in game time.
#include "game/level/SelfDestroy.h"

#include "engine/core/Engine.h"

void SelfDestroy::start() { engine().destroy(&object(), m_time); }
