// Whether a guided missile of the weapon pieces has locked on to its target.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class csGuidedCheck : public sl::Component {
 public:
  bool isLocked = false;

  std::string_view typeName() const override { return "csGuidedCheck"; }
};
