// The scenery rows of a shot, the same for the on-foot player's weapons and the vehicle's gun:
// impact effects, bullet holes (or growing a placed hole), and loose blocks freed and pushed
// along the shooter's right axis.
#pragma once

#include <array>

#include "engine/core/Template.h"

namespace sl {
class Object;
struct RaycastHit;
}  // namespace sl

// `effects`: [0] scenery, [2] containers; `shooter` gives the push its direction.
void hitScenery(const sl::Object& shooter, const sl::RaycastHit& hit, const std::array<sl::Template, 3>& effects,
                const sl::Template& bulletHole);
