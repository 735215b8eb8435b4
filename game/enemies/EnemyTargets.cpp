// Health panels and the ends of drones and enemy vehicles.
#include "game/enemies/EnemyTargets.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/enemies/DroneSys.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/VehicleAI.h"
#include "game/level/SceneContract.h"

sl::Object* healthPanelOf(sl::Object& target) {
  if (target.compareTag(tags::Drone)) {
    auto* drone = target.getComponent<DroneSys>();
    return drone ? drone->healthCanvas.get() : nullptr;
  }
  if (target.compareTag(tags::EnemyVehicle)) {
    auto* vehicle = target.getComponent<VehicleAI>();
    return vehicle ? vehicle->healthCanvas.get() : nullptr;
  }
  auto* soldier = target.getComponent<EnemyBehavior>();
  return soldier ? soldier->healthCanvas.get() : nullptr;
}

void blowUp(sl::Engine& engine, sl::Object& target, const sl::Template& explosion, const glm::vec3& at) {
  if (sl::Object* blast = explosion ? engine.instantiate(explosion, at) : nullptr) engine.destroy(blast, 5.0f);
  engine.destroy(&target);
}
