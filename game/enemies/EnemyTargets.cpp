// How drones and enemy vehicles take shots, and their ends.
#include "game/enemies/EnemyTargets.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"

// Turns a player's shot at a machine into lost health and tells the caller when that shot finished
// it; the caller then hands the machine to blowUp, which removes it even when no explosion is set.
void blowUp(sl::Engine& engine, sl::Object& target, const sl::Template& explosion, const glm::vec3& at) {
  if (sl::Object* blast = explosion ? engine.instantiate(explosion, at) : nullptr) engine.destroy(blast, 5.0f);
  engine.destroy(&target);
}

bool machineTakesShot(sl::Engine& engine, const Shot& shot, std::string_view tag,
                      const std::array<DamageRange, 3>& damage, sl::Object* display, float& health, bool& destroyed) {
  destroyed = false;
  if (!shot.collider || !shot.collider->compareTag(tag)) return false;
  const int row = damageRow(shot.weapon);
  if (row < 0 || health <= 0) return false;
  const DamageRange& d = damage[static_cast<size_t>(row)];
  shot.impact(0);
  shot.showHit(display);
  // With a divisor of 2, a row of 1 to 5 gives a roll of 0.5 to 2.5.
  health -= engine.random().range(d.min / shot.divisor, d.max / shot.divisor);
  destroyed = health <= 0;
  return true;
}
