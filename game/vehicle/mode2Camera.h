// The vehicle mode's intro camera: while the level stands frozen (time scale 0) it plays the
// camera's fly-in on unscaled time, with the look rig off and the vehicle HUD hidden; the
// animation's closing event `cameraAnim` hands the game over to the player.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class mode2Camera : public sl::Component {
 public:
  void start() override;
  // The intro animation's end event: starts the level's clock and gives the player control.
  void cameraAnim();

  bool callOperation(std::string_view name) override;
  std::string_view typeName() const override { return "mode2Camera"; }
};
