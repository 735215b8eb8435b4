// The persistent menu music: plays across the menu scenes until the gameplay scene removes it.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class BackGroundMusic : public sl::Component {
 public:
  // The registered music, or null once its object is gone.
  static BackGroundMusic* Instance() { return instance.get(); }

  void awake() override;
  std::string_view typeName() const override { return "BackGroundMusic"; }

 private:
  static sl::Ref<BackGroundMusic> instance;
};
