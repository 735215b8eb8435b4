// Hides the pointer when first active and keeps it locked to the window every frame.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class CursorLockHide : public sl::Component {
 public:
  void start() override;
  void update() override;
  std::string_view typeName() const override { return "CursorLockHide"; }
};
