// On the bullet camera: its animation calls `stop` at the end, which ends the slow motion of the
// last bullet created.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class camerSlowMo : public sl::Component {
 public:
  void stop();
  bool callOperation(std::string_view name) override;
  std::string_view typeName() const override { return "camerSlowMo"; }
};
