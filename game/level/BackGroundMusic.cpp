// The persistent menu music.
#include "game/level/BackGroundMusic.h"

#include "game/level/PersistentSingleton.h"

// Empty until awake registers the first copy; later copies destroy themselves.
sl::Ref<BackGroundMusic> BackGroundMusic::instance;

void BackGroundMusic::awake() { claimSingleInstance(this, instance); }
