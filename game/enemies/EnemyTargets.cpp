// The ends of drones and enemy vehicles.
#include "game/enemies/EnemyTargets.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

void blowUp(sl::Engine& engine, sl::Object& target, const sl::Template& explosion, const glm::vec3& at) {
  if (sl::Object* blast = explosion ? engine.instantiate(explosion, at) : nullptr) engine.destroy(blast, 5.0f);
  engine.destroy(&target);
}
