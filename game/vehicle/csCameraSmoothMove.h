// A follow camera: trails a target at a distance and height, easing its yaw and height toward
// the target's, and looks at it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class csCameraSmoothMove : public sl::Component {
 public:
  sl::Ref<sl::Object> Target;
  // Followed when no target is set: the first active object with this tag.
  std::string Tag;
  float Distance = 10;
  float height = 5;
  float heightDamping = 2;
  float rotationDamping = 3;

  void lateUpdate() override;
  std::string_view typeName() const override { return "csCameraSmoothMove"; }
};
