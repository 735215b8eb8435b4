// The end of a drone or enemy vehicle shot to pieces.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Template.h"

namespace sl {
class Engine;
class Object;
}  // namespace sl

// Its explosion at `at` (gone after 5 s), the target gone at once.
void blowUp(sl::Engine& engine, sl::Object& target, const sl::Template& explosion, const glm::vec3& at);
