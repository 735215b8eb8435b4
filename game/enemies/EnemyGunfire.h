// The pieces enemies share: the health display (soldiers, vehicles and drones), the aim error;
// and for vehicles and drones the hitscan ray from a muzzle at the player, the visual tracer
// and muzzle flash, and what a hit does to the player on foot or to the player's vehicle.
#pragma once

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/physics/RaycastHit.h"

namespace sl {
class Engine;
namespace ui {
class Image;
}
}  // namespace sl

namespace gunfire {

// The display under the first canvas among `owner`'s children: the panel (canvas child 0), its
// bar (panel child 0, child 0) and the floating number (panel child 1).
void findHealthDisplay(sl::Object& owner, sl::Ref<sl::ui::Image>& bar, sl::Ref<sl::Object>& number,
                       sl::Ref<sl::Object>& panel);
// Shows `health` on the bar and as a whole number when the bar does not show it yet.
void showHealth(float health, sl::ui::Image* bar, sl::Object* number);

// Each component -1 or 0.
glm::vec3 drawAimError(sl::Engine& engine);
// The ray from the muzzle shifted by `aimError`, along (aim point - muzzle), the aim point
// 1 to 1.5 above `target`, up to 100 units against everything.
bool cast(sl::Engine& engine, const sl::Object& muzzle, const sl::Object& target, const glm::vec3& aimError,
          sl::RaycastHit& hit);

// The tracer (no damage) flying from the muzzle to `to`, and the flash's particle burst.
void tracerAndFlash(sl::Engine& engine, const sl::Template& bullets, const glm::vec4& color, const sl::Object& muzzle,
                    const glm::vec3& to, sl::Object* muzzleFlash);

// A hit on the player on foot: camera shake when there is one above the main camera, the blood
// overlay (child 1 of child `overlay` of "Canvas"), `damage` off the health and, at 0, the fall;
// the hit is reported as coming `from` there (the shooter's muzzle).
void hitPlayerOnFoot(sl::Engine& engine, sl::Object& player, int overlay, float damage, const glm::vec3& from);
// A hit on the player's vehicle: the vehicle camera's shake, the overlay and the hit reported as
// coming `from` there always, `damage` off `vehicle`'s health unless the shield is up.
void hitPlayerVehicle(sl::Engine& engine, sl::Object& vehicle, int overlay, float damage, const glm::vec3& from);

// Eases the vehicle camera's shake back to its rest (0.1) after hits, at 5 a second.
void settleVehicleShake(sl::Engine& engine, float dt);

}  // namespace gunfire
