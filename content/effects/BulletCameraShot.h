// How the bullet camera frames the last kill: the follow lasts until the bullet reaches the
// soldier it was fired at (however far away he stands), and when it strikes, the camera stays
// where it was, turns onto the soldier and holds on the hit, the blood and the fall in slow
// motion for a few seconds before normal time returns.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace content {

// On the bullet's root, beside bulletRotation; its camera is child 2.
class FollowToImpact : public sl::Component {
 public:
  // Game seconds the follow keeps on after the expected strike, in case the soldier steps in.
  static constexpr float kMargin = 0.06f;
  // The longest follow, in game seconds: past that the timed kill takes the soldier anyway.
  static constexpr float kLongest = 0.95f;

  // Game seconds the camera's follow animation lasts at its own speed.
  float followLength = 0.3f;

  void start() override;
  void onCollisionEnter(const sl::Collision& collision) override;
  std::string_view typeName() const override { return "FollowToImpact"; }

  // Game seconds the follow lasts for this bullet.
  float followSeconds() const { return follow_; }

 private:
  float follow_ = 0.0f;
};

// On the camera once it has left the bullet: holds the view on the struck soldier.
class ImpactHold : public sl::Component {
 public:
  static constexpr float kHoldSeconds = 2.0f;  // real seconds
  static constexpr float kTimeScale = 0.25f;
  static constexpr float kDistance = 4.0f;  // metres from the soldier
  sl::Ref<sl::Object> target;

  void lateUpdate() override;
  std::string_view typeName() const override { return "ImpactHold"; }

 private:
  float held_ = 0.0f;
};

}  // namespace content
