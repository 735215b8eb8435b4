// The lottery wheel: eight prize sectors on a wheel that speeds up, turns for 3 to 7 s, eases
// down and pays the sector under the pointer. The free spin comes back after the cooldown that
// spinReward runs; during it a spin can be bought with gold. The screen also carries the energy
// display and the currency panels every menu screen has.
//
// The wheel is child 0 of this component's object and turns about its z axis; sector k (1 to 8)
// is the wheel's child k - 1, with an animation state machine that has the trigger "prize", and
// the sector's child 0 carries its prize picture.
//
// Speeds are in degrees per sixtieth of a second (a frame at 60 frames a second), and the wheel
// turns by them scaled to the frame's time, so a spin turns the same at any frame rate: the
// easing, the stop request and the final slow-down are all solved within the frame at the exact
// moment they fall on.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class lottery : public sl::Component {
 public:
  float speed = 0;
  float Currentspeed = 0;

 private:
  bool isLottery = false;

 public:
  sl::Ref<sl::ui::Text> GoldText, CashText, EnergyText;
  sl::Ref<sl::ui::Button> SpinButton;
  sl::Ref<sl::ui::Button> BuySpinButton;

 private:
  bool isCheck = false;

 public:
  sl::Ref<sl::ui::Image> rewardSlider;
  sl::Ref<sl::ui::Text> rewardTimeText;
  sl::Ref<sl::Object> rewardGameObject;
  sl::Ref<sl::Object> rewardPanel;
  sl::Ref<sl::ui::Image> GiveRewardImage;
  sl::Ref<sl::ui::Text> GiveRewardText;
  sl::Ref<sl::Object> cashInappPanel, goldInappPanel, energyInappPanel;
  sl::Ref<sl::Object> energyWaitPanel;

  // One sector of the wheel: the wheel angles (degrees, from inclusive, to exclusive) that put it
  // under the pointer, and what it pays.
  struct Sector {
    float from, to;
    int prize;
    std::string_view key;
  };
  static const std::array<Sector, 8> sectors;
  // Sector number 1 to 8 for a wheel angle in [0, 360); 0 when none contains it.
  static int sectorAt(float angle);

  // The target speed after a spin starts, in degrees per sixtieth of a second.
  static constexpr float spinSpeed = 5.0f;
  // The wheel counts as stopped at or below this speed.
  static constexpr float stoppedSpeed = 0.05f;
  // A spin turns at full speed for a random time in this range before the stop request.
  static constexpr float shortestRun = 3.0f;
  static constexpr float longestRun = 7.0f;
  // The bar's full span: the same for both cooldown lengths, so a long cooldown leaves the bar
  // empty for its first 300 s.
  static constexpr float barSpan = 600.0f;

  void start() override;
  void update() override;
  void Lottery();
  void BuySpin(int gold);
  void stop();
  void show();
  void check();
  void close();
  void back();
  void cashInapp();
  void GoldInapp();
  void EnergyInapp();
  void BackInapp();
  void energyThroughGold(int gold);
  void cashReward();
  void goldReward();
  void energyReward();
  bool callOperation(std::string_view name) override;

  // True while the wheel turns.
  bool turning() const { return isLottery; }
  // The wheel's angle about its z axis in [0, 360), to a thousandth of a degree.
  float wheelAngle() const;

  std::string_view typeName() const override { return "lottery"; }

 private:
  void GiveReward(std::string_view preferences, int reward, int index);
  // Eases the speed toward `speed` for `seconds` and turns the wheel by what that covers.
  void turn(float seconds);
  void setWheelAngle(double degrees);
  // Seconds since this spin began, and when its stop request falls due.
  float spinTime_ = 0;
  float stopAt_ = 0;
  double angle_ = 0;
};
