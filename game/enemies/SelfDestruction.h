// Removes its object after a while. An "indicator" (a grenade's warning marker) also switches
// its blast on for the last second and leaves its child 2 behind in the scene.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class SelfDestruction : public sl::Component {
 public:
  float DestroyAfter = 4;

  void start() override;
  void Dest();
  void explosive();
  bool callOperation(std::string_view name) override;
  std::string_view typeName() const override { return "SelfDestruction"; }
};
