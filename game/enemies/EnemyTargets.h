// What the player's guns, on foot and on the vehicle, need to know of an enemy they strike:
// its health panel, and the end of a drone or enemy vehicle.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Template.h"

namespace sl {
class Engine;
class Object;
}  // namespace sl

// The health panel of an enemy: a drone's, an enemy vehicle's or a soldier's, by its tag.
sl::Object* healthPanelOf(sl::Object& target);

// A drone or enemy vehicle shot to pieces: its explosion at `at` (gone after 5 s), the target
// gone at once.
void blowUp(sl::Engine& engine, sl::Object& target, const sl::Template& explosion, const glm::vec3& at);
