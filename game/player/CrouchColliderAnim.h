// Put on the on-foot player's standing and crouching animation states: entering one resizes the
// player's capsule to the posture.
#pragma once

#include "engine/animation/StateBehaviour.h"

class CrouchColliderAnim : public sl::StateBehaviour {
 public:
  // The standing capsule; the crouched one is a third shorter and, like the standing one,
  // rests on the feet.
  static constexpr float standingHeight = 1.55f;
  static constexpr float standingCenter = 0.775f;
  static constexpr float crouchedHeight = standingHeight / 1.5f;
  static constexpr float crouchedCenter = crouchedHeight / 2.0f;

  // True on the standing state, false on the crouching one.
  bool isColliderNormal = true;

  CrouchColliderAnim() = default;
  explicit CrouchColliderAnim(bool colliderNormal) : isColliderNormal(colliderNormal) {}

  void onStateEnter(sl::Animator& animator, const sl::StateInfo& state) override;
};
