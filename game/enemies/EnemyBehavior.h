// The enemy soldier.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class EnemyBehavior : public sl::Component {
 public:
  // The alert flag shared by every soldier: false at level start, raised when the player fires
  // or a soldier is spawned, never cleared during a level.
  static bool IsPlayerFiring;

  std::string_view typeName() const override { return "EnemyBehavior"; }
};
