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

  // The lottery cooldown a spin starts: 600 s, or 900 s once this many levels are completed.
  static constexpr float shortCooldown = 600.0f;
  static constexpr float longCooldown = 900.0f;
  static constexpr int longCooldownFromLevels = 5;
  // Starts the cooldown at the length the stored "levels" calls for.
  static void startCooldown();
  // Whole seconds left of the cooldown, 0 when the free spin is available: the stored "reward",
  // or the running countdown where that is later. A spin sets the countdown before this
  // component stores it, so the stored copy alone is a frame late for a screen whose frame step
  // runs before this one's.
  static int cooldownSeconds();
  static bool cooldownRunning() { return cooldownSeconds() > 0; }

  void awake() override;
  void start() override;
  void update() override;
  std::string_view typeName() const override { return "spinReward"; }

  // Writes 15 energy, 10 gold and 500 cash for whichever of them is missing; never overwrites.
  static void firstRunInitialisation();

 private:
  static sl::Ref<spinReward> instance;
};
