// The enemy drone: its health and display, and the blast it leaves when shot down. The player's
// weapons read these fields.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

class DroneSys : public sl::Component {
 public:
  // 100 = full; shot down at 0 or below.
  float Health = 100;
  // The health panel (its child 1 has the "ShowHealth" trigger).
  sl::Ref<sl::Object> healthCanvas;
  // The explosion left where it is shot down.
  sl::Template Explosive;

  std::string_view typeName() const override { return "DroneSys"; }
};
