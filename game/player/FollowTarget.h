// A component that follows a target object: the base of the look rig.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class FollowTarget : public sl::Component {
 public:
  sl::Ref<sl::Object> target;
  bool autoTargetPlayer = true;

  virtual void Follow(float deltaTime) = 0;
  virtual void SetTarget(sl::Object* newTransform);
  void FindTargetPlayer();

  void fixedUpdate() override;
  std::string_view typeName() const override { return "FollowTarget"; }
};
