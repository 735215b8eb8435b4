// Put on the soldier's animation states: entering one fits the soldier's body capsule to the
// posture, so that crouched behind cover its head still stands above the body zone and a shot
// at the head strikes the head's sphere.
#pragma once

#include "engine/animation/StateBehaviour.h"

class EnemyCrouchCollider : public sl::StateBehaviour {
 public:
  // The standing body zone ends under the standing head; the crouched one under the crouched
  // head. Both rest on the feet.
  static constexpr float standingHeight = 1.52f;
  static constexpr float crouchedHeight = 1.10f;

  bool crouched = false;

  EnemyCrouchCollider() = default;
  explicit EnemyCrouchCollider(bool isCrouched) : crouched(isCrouched) {}

  void onStateEnter(sl::Animator& animator, const sl::StateInfo& state) override;
};
