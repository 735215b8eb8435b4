// Hides the pointer when first active and keeps it locked to the window every frame while
// active, except while a full-screen ad covers the game: then the pointer is free and shown,
// so the ad's close control can be clicked.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class CursorLockHide : public sl::Component {
 public:
  void start() override;
  void update() override;
  // Gives the pointer back (shown and free) when its object is hidden or its scene ends, so
  // panels and menus can be used with it.
  void onDisable() override;
  // Hides it again when the object shows again (a resumed level).
  void onEnable() override;
  std::string_view typeName() const override { return "CursorLockHide"; }
};
