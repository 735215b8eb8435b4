// The common base of the weapon pieces (the vehicle gun, projectiles, lasers): the explosion
// push they share.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class csFunctionGroup : public sl::Component {
 public:
  // How a piece works: in two or three dimensions (only three exist here), and whether its
  // projectiles are plain or explosive (explosive ones push bodies away where they end).
  enum class Dimension { _2D, _3D };
  enum class BulletKind { Normal, Explosive };

  // Pushes every active object that carries one of `tags` and a physics body away from
  // `position`, with an upward lift.
  void ExplosionPush(const std::vector<std::string>& tags, float force, float radius, const glm::vec3& position);

  std::string_view typeName() const override { return "csFunctionGroup"; }
};
