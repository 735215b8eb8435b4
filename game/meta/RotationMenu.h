// Turns the main menu's showcase object about the vertical axis as the player drags over the
// screen: by the first touch's movement, or by the mouse.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class RotationMenu : public sl::Component {
 public:
  void update() override;
  // One rotation step from this frame's pointer movement.
  void rotationStep();
  std::string_view typeName() const override { return "RotationMenu"; }
};
