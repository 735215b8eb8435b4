// The loading screen's timers; both run in game time.
#include "game/level/LoadLevel.h"

#include "engine/core/Engine.h"
#include "game/services/AdsIntegration.h"

// Schedules two calls by names that callOperation maps to methods: the ad request after 1 and the
// load of the next build index after LoadlevelTimer, 3 by default, then clears the ads showing
// now.
void LoadLevel::start() {
  invoke("levelLoad", LoadlevelTimer);
  invoke("Loadadd", 1);
  AdsIntegration::RemoveQuillNative();
  AdsIntegration::RemoveBanners();
}

void LoadLevel::Loadadd() {
  AdsIntegration::ShowQuillNative();
  AdsIntegration::ShowQuillInterstitial();
}

void LoadLevel::levelLoad() { engine().loadSceneAsync(engine().activeSceneIndex() + 1); }

bool LoadLevel::callOperation(std::string_view name) {
  return sl::dispatch(this, name, {{"Loadadd", &LoadLevel::Loadadd}, {"levelLoad", &LoadLevel::levelLoad}});
}
