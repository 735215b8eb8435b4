// An enemy's outline light: a rim of cool light round the edges of a soldier, a drone or an enemy
// vehicle so that the figure reads against any background (a soldier rising from cover, a dark
// drone against the sky, a vehicle against the road), strongest at night, where the scene's own
// light leaves a camouflaged figure almost black against dark walls.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/Component.h"

namespace content {

// The rim for a sky (1 clear day, 2 sunset, 3 night), in linear colour.
glm::vec3 enemyRimFor(int sky);

class RimLight : public sl::Component {
 public:
  // Lights every opaque mesh under the object with the rim for the level's sky.
  void start() override;
  std::string_view typeName() const override { return "RimLight"; }
};

}  // namespace content
