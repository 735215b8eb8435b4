// The ears of the scene: 3D sounds are placed relative to this component's object (its
// position, and its orientation with forward -Z and up +Y). The most recently enabled listener
// is the active one; a scene should have one.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace sl {

class AudioListener : public Component {
 public:
  void onEnable() override;
  void onDisable() override;
  std::string_view typeName() const override { return "AudioListener"; }
};

}  // namespace sl
