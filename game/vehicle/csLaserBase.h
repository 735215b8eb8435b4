// The settings of a laser of the weapon pieces: its kind, offset, width and length limit. The
// vehicle carries no laser weapon; the settings are kept with their defaults for one.
#pragma once

#include <limits>
#include <string_view>

#include "game/vehicle/csFunctionGroup.h"

class csLaserBase : public csFunctionGroup {
 public:
  BulletKind _LaserKind = BulletKind::Explosive;
  float Offset = 1.0f;
  float Width = 1.5f;
  float MaxLength = std::numeric_limits<float>::infinity();

  std::string_view typeName() const override { return "csLaserBase"; }
};
