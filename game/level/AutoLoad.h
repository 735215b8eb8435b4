// The persistent start-up object: one for the whole run.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class AutoLoad : public sl::Component {
 public:
  static sl::Ref<AutoLoad> Instance;

  void awake() override;
  std::string_view typeName() const override { return "AutoLoad"; }
};
