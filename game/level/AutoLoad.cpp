// The persistent start-up object.
#include "game/level/AutoLoad.h"

#include "game/level/PersistentSingleton.h"

sl::Ref<AutoLoad> AutoLoad::Instance;

void AutoLoad::awake() { claimSingleInstance(this, Instance); }
