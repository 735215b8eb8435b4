// How drones and enemy vehicles take a shot, and their end when shot to pieces.
#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/Template.h"
#include "game/combat/ShotTarget.h"

namespace sl {
class Engine;
class Object;
}  // namespace sl

// Its explosion at `at` (gone after 5 s), the target gone at once.
void blowUp(sl::Engine& engine, sl::Object& target, const sl::Template& explosion, const glm::vec3& at);

// A machine hit by `shot`: only its own collider (tagged `tag`) and the weapons' rays count. The
// hit shows on its health display and costs a roll from its row of `damage` (rifle, sniper rifle,
// vehicle gun) divided by the weapon's divisor. False when the shot does not count; `destroyed`
// tells whether this shot took the last of its health.
bool machineTakesShot(sl::Engine& engine, const Shot& shot, std::string_view tag,
                      const std::array<DamageRange, 3>& damage, sl::Object* display, float& health, bool& destroyed);
