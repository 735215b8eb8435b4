// Removes its own object a while after it first becomes active.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class SelfDestroy : public sl::Component {
 public:
  float m_time = 1;

  void start() override;
  std::string_view typeName() const override { return "SelfDestroy"; }
};
