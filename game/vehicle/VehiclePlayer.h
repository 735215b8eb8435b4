// The player's vehicle in game mode 2: its health, lowered by enemy fire while the shield is
// down, its health bar, and where the latest hit came from. At 0 health the level fails.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/combat/HitDirection.h"

namespace sl::ui {
class Image;
}

class VehiclePlayer : public sl::Component, public HitDirection {
 public:
  // The vehicle's health: at 0 or below the level fails.
  float PlayerHealth = 100;
  // The health bar; its fill runs from 1 (full) to 0 and drains smoothly toward the health.
  sl::Ref<sl::ui::Image> health;

  void update() override;
  std::string_view typeName() const override { return "VehiclePlayer"; }
};
