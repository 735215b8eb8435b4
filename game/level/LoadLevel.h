// The loading screen: removes the ads, asks for new ones after a second and moves on to the
// next scene after its delay.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class LoadLevel : public sl::Component {
 public:
  float LoadlevelTimer = 3;

  void start() override;
  void Loadadd();
  void levelLoad();
  bool callOperation(std::string_view name) override;
  std::string_view typeName() const override { return "LoadLevel"; }
};
