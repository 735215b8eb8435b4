// The persistent timer: writes the first-run balances and runs the energy regeneration and the
// lottery cooldown across every scene, on scaled game time. Both countdowns are mirrored into
// the store as whole seconds, so a restart resumes them without counting the time closed.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class spinReward : public sl::Component {
 public:
  static float RewardTime;
  static float energyTime;
  static bool isEnergyTime;

  static spinReward* Instance() { return instance.get(); }

  // Regeneration runs while the stored energy is below this, one point per period.
  static constexpr int energyCeiling = 9;
  static constexpr float energyPeriod = 120.0f;

  void awake() override;
  void start() override;
  void update() override;
  std::string_view typeName() const override { return "spinReward"; }

  // Writes 15 energy, 10 gold and 500 cash for whichever of them is missing; never overwrites.
  static void firstRunInitialisation();

 private:
  static sl::Ref<spinReward> instance;
};
