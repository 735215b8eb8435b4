// The gameplay scene.
#include "content/gameplay/GamePlayScene.h"

#include <cmath>
#include <string>

#include "content/audio/LevelSounds.h"
#include "content/audio/SoundBank.h"
#include "content/enemies/EnemyDrone.h"
#include "content/enemies/EnemyVehicle.h"
#include "content/enemies/LevelPlacement.h"
#include "content/enemies/Soldier.h"
#include "content/gameplay/GamePlayHud.h"
#include "content/levels/Environments.h"
#include "content/levels/LevelTable.h"
#include "content/player/PlayerRigs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/SkyMaterial.h"
#include "engine/services/PathFollower.h"
#include "engine/services/WaypointPath.h"
#include "game/level/GamePlayScript.h"
#include "game/level/InvokeEnemies.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"
#include "game/player/AnimationHandler.h"

namespace content {
namespace {

sl::Object* container(sl::Engine& e, const char* name) { return e.createObject(name); }

// A named path whose waypoints are its children.
sl::Object* path(sl::Engine& e, sl::Object* parent, const std::string& name, const std::vector<glm::vec3>& points) {
  sl::Object* p = e.createObject(name, parent);
  p->addComponent<sl::WaypointPath>();
  for (size_t i = 0; i < points.size(); ++i) e.createObject("Waypoint " + std::to_string(i), p)->setPosition(points[i]);
  return p;
}

// A path ends at a cover spot: a soldier who runs into its volume starts taking cover and
// shooting. The volumes follow the two paths among the level's waypoint children.
void pathCover(sl::Engine& e, sl::Object* parent, const std::string& name, const std::vector<glm::vec3>& points) {
  if (points.empty()) return;
  sl::Object* cover = e.createObject("Cover " + name, parent);
  cover->setTag(tags::HidePoint);
  cover->setLayer(sl::layers::IgnoreRaycast);  // shots pass through it
  cover->setPosition(points.back() + glm::vec3(0, 1, 0));
  cover->addComponent<sl::BoxCollider>(glm::vec3(2.0f, 2.0f, 2.0f))->setTrigger(true);
}

// A trigger volume of `size` at `at` that shots pass through.
sl::Object* volume(sl::Engine& e, sl::Object* parent, const std::string& name, std::string_view tag, glm::vec3 at,
                   glm::vec3 size) {
  sl::Object* v = e.createObject(name, parent);
  v->setTag(tag);
  v->setLayer(sl::layers::IgnoreRaycast);
  v->setPosition(at);
  v->addComponent<sl::BoxCollider>(size)->setTrigger(true);
  return v;
}

// Where a level's drones come from: behind and above the middle of their two waypoints, so a
// new drone flies in from the far side to the first one.
glm::vec3 droneSpawn(const LevelLayout& layout) {
  const glm::vec3 mid = (layout.droneWaypoints[0] + layout.droneWaypoints[1]) * 0.5f;
  return mid + glm::vec3(0.0f, 4.0f, -15.0f);
}

// A level's vehicle group: its two drone waypoints, and the release of its enemy vehicle and
// drone a few seconds into the level. Under the release, child 0 is the vehicle's path from
// its hidden start to its stop, child 1 the vehicle waiting there inactive, child 2 the stop.
void fillVehicleGroup(sl::Engine& e, sl::Object* group, const LevelLayout& layout, const LevelRow& row, int level) {
  if (!row.vehicles && !row.drones) return;
  const std::string n = std::to_string(level);
  if (row.drones)
    for (size_t w = 0; w < layout.droneWaypoints.size(); ++w)
      volume(e, group, "Drone Waypoint " + std::to_string(w), tags::DroneWaypoint, layout.droneWaypoints[w],
             glm::vec3(1.5f));
  sl::Object* release = e.createObject("Enemy Release " + n, group);
  auto* invoker = release->addComponent<InvokeEnemies>();
  invoker->isEnemyVehicle = row.vehicles;
  invoker->isEnemyDrone = row.drones;
  if (row.drones) invoker->DronePrefab = enemyDroneTemplate(droneSpawn(layout));
  if (!row.vehicles) return;
  sl::Object* route = path(e, release, "EnemyVehiclePath_" + n, {layout.vehicleStart, layout.vehicleStop});
  const glm::vec3 d = layout.vehicleStop - layout.vehicleStart;
  const float yaw = glm::degrees(std::atan2(-d.x, -d.z));
  sl::Object* vehicle = e.instantiate(enemyVehicleTemplate(), layout.vehicleStart, sl::eulerToQuat({0, yaw, 0}));
  vehicle->setParent(release);
  vehicle->getComponent<sl::PathFollower>()->setPath(route->getComponent<sl::WaypointPath>());
  vehicle->setActive(false);
  // Just past the stop, so the vehicle's nose touches it as the vehicle reaches the stop.
  const glm::vec3 past = layout.vehicleStop + glm::normalize(d) * 3.0f + glm::vec3(0, 1, 0);
  volume(e, release, "Vehicle Stop " + n, tags::VehicleAI, past, glm::vec3(1.0f, 2.0f, 1.0f));
}

}  // namespace

void buildGamePlayScene(sl::Engine& e) {
  sl::Object* manager = e.createObject("GameManager");
  manager->setTag(tags::Scripts);
  auto* gc = manager->addComponent<GamePlayScript>();
  gc->Enemies = soldierTemplate(SoldierKind::Runner);
  // The sniper's shot, heard wherever the player is.
  e.createObject(std::string(names::AudioSourceSniper))->addComponent<sl::AudioSource>(SoundBank::get("sniper"));

  sl::Object* sun = e.createObject("Sun");
  sun->addComponent<sl::Light>();

  gc->skyboxes = {sl::SkyMaterial::clearDay(), sl::SkyMaterial::sunset(), sl::SkyMaterial::night()};

  // Per-level containers: child n - 1 belongs to level n; the controller switches on the
  // chosen level's children. Only the chosen level is built: the other levels' children stay
  // empty, so every container still holds one child per level.
  sl::Object* levels = container(e, "LevelsToEnable");
  sl::Object* enemies = container(e, "EnemiesToEnable");
  sl::Object* waypoints = container(e, "WayPoints");
  sl::Object* spawns = container(e, "instantiatePoint");
  sl::Object* vehicles = container(e, "VehicleEnemies");
  sl::Object* hidePoints = container(e, "HidePoints");
  const int chosen = std::clamp(Level_Selection::currentLevel, 1, static_cast<int>(kLevels.size())) - 1;
  LevelLayout chosenLayout;
  for (int i = 0; i < static_cast<int>(kLevels.size()); ++i) {
    const std::string n = std::to_string(i + 1);
    const bool build = i == chosen;
    sl::Object* level = e.createObject("Level " + n, levels);
    level->setActive(false);
    const LevelLayout layout = build ? buildLevelEnvironment(e, level, i) : LevelLayout{};
    if (build) chosenLayout = layout;

    sl::Object* levelEnemies = e.createObject("Enemies " + n, enemies);
    levelEnemies->setActive(false);
    if (build) placeLevelSoldiers(e, levelEnemies, layout, i);
    sl::Object* levelHide = e.createObject("HidePoints " + n, hidePoints);
    levelHide->setActive(false);
    if (build) placeHidePoints(e, levelHide, layout);

    sl::Object* paths = e.createObject("WayPoints " + n, waypoints);
    paths->setActive(false);
    if (build) {
      path(e, paths, "PathA_" + n, layout.pathA);
      path(e, paths, "PathB_" + n, layout.pathB);
      pathCover(e, paths, "PathA_" + n, layout.pathA);
      pathCover(e, paths, "PathB_" + n, layout.pathB);
    }

    sl::Object* spawn = e.createObject("Spawn " + n, spawns);
    if (build) e.createObject("SpawnPoint", spawn)->setPosition(layout.spawnPoint);

    sl::Object* group = e.createObject("Vehicles " + n, vehicles);
    group->setActive(false);
    if (!build) continue;
    fillVehicleGroup(e, group, layout, kLevels[static_cast<size_t>(i)], i + 1);
    if (kLevels[static_cast<size_t>(i)].drones) gc->Drone = enemyDroneTemplate(droneSpawn(layout));
  }
  gc->LevelsToEnable = levels;
  gc->EnemiesToEnable = enemies;
  gc->WayPoints = waypoints;
  gc->instantiatePoint = spawns;
  gc->VehicleEnemies = vehicles;

  // Both player rigs stand where the chosen level puts them; the controller switches on one.
  FootRig foot = buildFootRig(e, chosenLayout.playerPosition, chosenLayout.playerYaw);
  foot.player->addComponent<AnimationHandler>()->hidePointsParent = hidePoints;
  VehicleRig vehicle = buildVehicleRig(e, chosenLayout.vehiclePlayerPosition, chosenLayout.playerYaw);
  gc->players = {foot.root, vehicle.root};
  for (size_t h = 0; h < 4; ++h) gc->playerWeapons[h] = foot.weaponHolders[h];
  gc->sensitvity = {foot.lookRig, vehicle.lookRig};

  buildGamePlayScreens(e, *gc, foot, vehicle);
  addLevelSounds(e);
}

}  // namespace content
