// The persistent energy and lottery countdowns.
#include "game/meta/spinReward.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/level/PersistentSingleton.h"
#include "game/meta/PrefKeys.h"

// Keeps both countdowns in statics, so other screens can read or reset them without holding the
// component. awake fills in missing balances, then reloads the countdowns from the store; update
// runs them down by frame time and writes them back as whole seconds.
float spinReward::RewardTime = 0;
float spinReward::energyTime = 0;
bool spinReward::isEnergyTime = false;
sl::Ref<spinReward> spinReward::instance;

namespace {
// Countdowns are stored as whole seconds, truncated toward zero.
int wholeSeconds(float t) { return t > 0 ? static_cast<int>(t) : 0; }
}  // namespace

void spinReward::firstRunInitialisation() {
  sl::PreferenceStore& p = prefs();
  if (!p.hasKey(prefkeys::energy)) p.setInt(prefkeys::energy, prefkeys::firstEnergy);
  if (!p.hasKey(prefkeys::gold)) p.setInt(prefkeys::gold, prefkeys::firstGold);
  if (!p.hasKey(prefkeys::cash)) p.setInt(prefkeys::cash, prefkeys::firstCash);
}

void spinReward::startCooldown() {
  RewardTime = prefs().getInt(prefkeys::levels) < longCooldownFromLevels ? shortCooldown : longCooldown;
}

// With 0.4 s left both values truncate to 0, so the spin is free up to a second before RewardTime
// runs out.
int spinReward::cooldownSeconds() { return std::max(prefs().getInt(prefkeys::reward), wholeSeconds(RewardTime)); }

void spinReward::awake() {
  firstRunInitialisation();
  energyTime = static_cast<float>(storedEnergyTimer());
  RewardTime = static_cast<float>(prefs().getInt(prefkeys::reward, 0));
  claimSingleInstance(this, instance);
}

void spinReward::start() { sl::log::info("spinReward: lottery cooldown ", RewardTime, " s"); }

void spinReward::update() {
  sl::PreferenceStore& p = prefs();
  const float dt = engine().time().deltaTime();
  if (RewardTime > 0) {
    RewardTime -= dt;
    p.setInt(prefkeys::reward, wholeSeconds(RewardTime));
  }
  // At the ceiling the return below leaves energyTime untouched. A regenerated point that brings 8
  // to 9 also sets it to 120, so the next drop below 9 waits a full period.
  isEnergyTime = storedCount(prefkeys::energy) < energyCeiling;
  if (!isEnergyTime) return;
  if (energyTime > 0) {
    energyTime -= dt;
  } else {
    p.setInt(prefkeys::energy, storedCount(prefkeys::energy) + 1);
    energyTime = energyPeriod;
    sl::log::info("energy: +1 regenerated, now ", storedCount(prefkeys::energy));
  }
  p.setInt(prefkeys::energyTimer, wholeSeconds(energyTime));
}
