// The vehicle's shield: a five-second shield phase raised by its button, then a ten-second
// recharge during which the button is disabled and its image fills up again.
//
//   Ready    --press-->  Shield (isShieldAnim up, countdown from 5 s)
//   Shield   --press-->  Ready at once, countdown reset, no recharge
//   Shield   --countdown below 0-->  Recharge (button disabled, fill 0 -> 1 over 10 s)
//   Recharge --fill reaches 1-->  Ready
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace sl {
class Animator;
}
namespace sl::ui {
class Button;
}

class MiniGun : public sl::Component {
 public:
  // A shield activation is running: the shield phase or its recharge.
  bool isShieldTime = false;
  // The shield is up. Every source of damage to the vehicle tests it first. It is shared by
  // all readers; being static it outlives the level, so each level's shield lowers it at start.
  inline static bool isShieldAnim = false;
  // Seconds of shield left; counts down during the shield phase.
  float disableShieldIn = 5;

 private:
  // Recharge progress, 0 to 1.
  float reEnableShield = 0;

 public:
  // The shield's visual; its bool "isShield" follows isShieldAnim.
  sl::Ref<sl::Animator> ShiledAnim;
  // The shield button; the fill of its image shows the recharge.
  sl::Ref<sl::ui::Button> ShieldButton;

  // The shield button: raises the shield, or drops a running activation at once.
  void Shielded();
  // Ends a running activation and drops the shield, with no recharge.
  void NotShielded();

  float rechargeProgress() const { return reEnableShield; }

  void start() override;
  void update() override;
  bool callOperation(std::string_view name) override;
  std::string_view typeName() const override { return "MiniGun"; }
};
