// The on-foot player's shared state flags: what input asks for (aiming, walking, shooting),
// where the player looks, the ground test and the reload flag read from the animation.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"

namespace sl {
class Animator;
}

class StatesManager : public sl::Component {
 public:
  bool aiming = false;
  bool walk = false;
  bool shoot = false;
  bool reloading = false;
  bool onGround = false;
  float horizontal = 0;
  float vertical = 0;
  glm::vec3 lookPosition{0.0f};
  glm::vec3 lookHitPosition{0.0f};
  sl::LayerMask layerMask = sl::layers::defaultRaycast;

  void start() override;
  void fixedUpdate() override;
  std::string_view typeName() const override { return "StatesManager"; }

 private:
  bool IsOnGround();
  sl::Ref<sl::Animator> anim_;
};
