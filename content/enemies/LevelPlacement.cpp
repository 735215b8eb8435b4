// Pre-placed soldiers and hide points.
#include "content/enemies/LevelPlacement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/enemies/Soldier.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"

namespace content {

void placeLevelSoldiers(sl::Engine& e, sl::Object* levelEnemies, const LevelLayout& layout, int levelIndex) {
  if (!levelEnemies) return;
  const std::string n = std::to_string(levelIndex + 1);
  const size_t count = std::min(layout.soldierSpots.size(),
                                static_cast<size_t>(std::max(0, Level_Selection::CurrentEnemies)));
  for (size_t i = 0; i < count; ++i) {
    const glm::vec3 at = layout.soldierSpots[i];
    const glm::vec3 d = layout.playerPosition - at;
    // Facing the player's start about the vertical axis (the front is -Z).
    const float yaw = glm::degrees(std::atan2(-d.x, -d.z));
    sl::Object* soldier = e.instantiate(soldierTemplate(), at, sl::eulerToQuat({0, yaw, 0}));
    if (!soldier) continue;
    soldier->setParent(levelEnemies);
    if (auto* behaviour = soldier->getComponent<EnemyBehavior>()) {
      behaviour->EnemyState = 1;
      behaviour->PathName = {"PathA_" + n, "PathB_" + n};
    }
  }
}

void placeHidePoints(sl::Engine& e, sl::Object* levelHidePoints, const LevelLayout& layout) {
  if (!levelHidePoints) return;
  static constexpr const char* kNames[3] = {"HidePoint Left", "HidePoint Middle", "HidePoint Right"};
  for (size_t i = 0; i < 3; ++i) {
    sl::Object* point = e.createObject(kNames[i], levelHidePoints);
    point->setTag(tags::HidePoint);
    point->setLayer(sl::layers::IgnoreRaycast);
    point->setPosition(layout.hidePoints[i]);
    auto* volume = point->addComponent<sl::BoxCollider>(glm::vec3(1.2f, 2.0f, 1.2f));
    volume->setCenter({0.0f, 1.0f, 0.0f});
    volume->setTrigger(true);
  }
}

}  // namespace content
