// The main menu. Its static flags are read by other scenes: the pending rewarded-video kind
// and the sound setting.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class MainMenu : public sl::Component {
 public:
  static bool isGold;
  static bool isCash;
  static bool isEnergy;
  // Sound on. Starts on, so a scene entered without passing through the main menu is not
  // silent; the main menu rebuilds it from the stored setting each time it opens.
  static bool isSound;

  std::string_view typeName() const override { return "MainMenu"; }
};
