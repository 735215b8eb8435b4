// Pre-placed soldiers, their paths, hide points, and the paths and volumes enemies place with.
#include "content/enemies/LevelPlacement.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "content/enemies/Civilian.h"
#include "content/enemies/Soldier.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/WaypointPath.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"

namespace content {

namespace {

// Which soldier stands at spot `i` of level `level` (1-based): snipers hold the farthest spots
// from level 4 on (two from level 10), and an officer with a pistol commands on every third
// level from level 2; riflemen hold the rest.
SoldierKind soldierKindAt(int level, const std::vector<float>& distances, size_t i) {
  // A spot's rank is the number of spots strictly farther away. Equal distances share a rank: at
  // level 4 with distances 40, 60 and 60, both spots at 60 have rank 0 and both get snipers.
  size_t farther = 0;
  for (float d : distances)
    if (d > distances[i]) ++farther;
  const size_t snipers = level >= 10 ? 2 : level >= 4 ? 1 : 0;
  // Tested before the officer, so at level 5 a second spot that is also the farthest gets a sniper
  // and the level has no officer.
  if (farther < snipers) return SoldierKind::Sniper;
  // True for levels 2, 5, 8 and so on, for the second spot, and only with three or more soldiers.
  if (level % 3 == 2 && i == 1 && distances.size() > 2) return SoldierKind::Pistol;
  return SoldierKind::Rifle;
}

}  // namespace

void placeLevelSoldiers(sl::Engine& e, sl::Object* levelEnemies, const LevelLayout& layout, int levelIndex) {
  if (!levelEnemies) return;
  const std::string n = std::to_string(levelIndex + 1);
  // A negative enemy count is raised to 0 before the cast; as a size_t it would turn huge and fill
  // every spot.
  const size_t count =
      std::min(layout.soldierSpots.size(), static_cast<size_t>(std::max(0, Level_Selection::CurrentEnemies)));
  // Filled completely before any soldier is placed, since each one's kind depends on all the
  // distances.
  std::vector<float> distances;
  for (size_t i = 0; i < count; ++i) distances.push_back(glm::distance(layout.soldierSpots[i], layout.playerPosition));
  for (size_t i = 0; i < count; ++i) {
    const glm::vec3 at = layout.soldierSpots[i];
    const glm::vec3 d = layout.playerPosition - at;
    // Facing the player's start about the vertical axis (the front is -Z).
    const float yaw = glm::degrees(std::atan2(-d.x, -d.z));
    const SoldierKind kind = soldierKindAt(levelIndex + 1, distances, i);
    sl::Object* soldier = e.instantiate(soldierTemplate(kind), at, sl::eulerToQuat({0, yaw, 0}));
    if (!soldier) continue;
    soldier->setParent(levelEnemies);
    // Paths are given by name, so these must match the names placeLevelPaths builds from the same
    // index.
    if (auto* behaviour = soldier->getComponent<EnemyBehavior>()) behaviour->PathName = {"PathA_" + n, "PathB_" + n};
  }
  // Bystanders in the towns: they cower once the shooting starts, and a shot at one kills him.
  for (const glm::vec3& at : layout.civilianSpots) {
    // Bystanders are not limited by the enemy count, yet they share the soldiers' parent, so a
    // count of its children includes them.
    const glm::vec3 d = layout.playerPosition - at;
    if (sl::Object* civilian =
            e.instantiate(civilianTemplate(), at, sl::eulerToQuat({0, glm::degrees(std::atan2(-d.x, -d.z)), 0})))
      civilian->setParent(levelEnemies);
  }
}

void placeLevelPaths(sl::Engine& e, sl::Object* levelPaths, const LevelLayout& layout, int levelIndex) {
  if (!levelPaths) return;
  const std::string n = std::to_string(levelIndex + 1);
  placePath(e, levelPaths, "PathA_" + n, layout.pathA);
  placePath(e, levelPaths, "PathB_" + n, layout.pathB);
  // Marks a path's last point as a hide point. An empty path gets none, as it has no last point to
  // read.
  auto cover = [&](const std::string& name, const std::vector<glm::vec3>& points) {
    if (!points.empty())
      placeVolume(e, levelPaths, "Cover " + name, tags::HidePoint, points.back() + glm::vec3(0, 1, 0),
                  glm::vec3(2.0f, 2.0f, 2.0f));
  };
  cover("PathA_" + n, layout.pathA);
  cover("PathB_" + n, layout.pathB);
}

// The layout must hold at least three hide points, in the order left, middle, right.
void placeHidePoints(sl::Engine& e, sl::Object* levelHidePoints, const LevelLayout& layout) {
  if (!levelHidePoints) return;
  static constexpr const char* kNames[3] = {"HidePoint Left", "HidePoint Middle", "HidePoint Right"};
  for (size_t i = 0; i < 3; ++i) {
    sl::Object* point = e.createObject(kNames[i], levelHidePoints);
    point->setTag(tags::HidePoint);
    point->setLayer(sl::layers::IgnoreRaycast);
    point->setPosition(layout.hidePoints[i]);
    auto* volume = point->addComponent<sl::BoxCollider>(glm::vec3(1.2f, 2.0f, 1.2f));
    // Raises the 2 high box by half its height, so the object stays on the ground and the volume
    // stands on it.
    volume->setCenter({0.0f, 1.0f, 0.0f});
    volume->setTrigger(true);
  }
}

// Waypoints become children in the order of the points, set in world space, so the parent's own
// position does not shift them. No points gives a path without waypoints.
sl::Object* placePath(sl::Engine& e, sl::Object* parent, const std::string& name,
                      const std::vector<glm::vec3>& points) {
  sl::Object* p = e.createObject(name, parent);
  p->addComponent<sl::WaypointPath>();
  for (size_t i = 0; i < points.size(); ++i) e.createObject("Waypoint " + std::to_string(i), p)->setPosition(points[i]);
  return p;
}

// The box is centred on the given position, so callers add half the height to stand it on the
// ground.
sl::Object* placeVolume(sl::Engine& e, sl::Object* parent, const std::string& name, std::string_view tag, glm::vec3 at,
                        glm::vec3 size) {
  sl::Object* v = e.createObject(name, parent);
  v->setTag(tag);
  v->setLayer(sl::layers::IgnoreRaycast);
  v->setPosition(at);
  v->addComponent<sl::BoxCollider>(size)->setTrigger(true);
  return v;
}

}  // namespace content
