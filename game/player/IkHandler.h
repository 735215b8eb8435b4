// Aims the on-foot player's upper body, weapon and hands at the look point while aiming: the
// weapon holder rides the right shoulder and points at a helper that trails the look point, and
// the animation system's inverse kinematics turns head and body and puts the hands on the weapon.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace sl {
class Animator;
}

class StatesManager;

class IkHandler : public sl::Component {
 public:
  sl::Ref<sl::Animator> anim;
  sl::Ref<StatesManager> states;
  float lookWeight = 1;
  float bodyWeight = 0.8f;
  float headWeight = 1;
  float clampWeight = 1;
  float targetWeight = 0;
  sl::Ref<sl::Object> weaponHolder;
  sl::Ref<sl::Object> rightShoulder;
  sl::Ref<sl::Object> overRideLookTarget;
  sl::Ref<sl::Object> rightHandIKTarget;
  float rightHandIKweight = 0;
  sl::Ref<sl::Object> leftHandIKTarget;
  float leftHandIKweight = 0;
  sl::Ref<sl::Object> aimHelper;

  void HandleShoulderRotation();

  void start() override;
  void fixedUpdate() override;
  void onAnimatorIK(int layer) override;
  void onDestroy() override;
  std::string_view typeName() const override { return "IkHandler"; }
};
