// The gameplay scene.
#include "content/gameplay/GamePlayScene.h"

#include <string>

#include "content/enemies/LevelPlacement.h"
#include "content/enemies/Soldier.h"
#include "content/gameplay/GamePlayHud.h"
#include "content/levels/Environments.h"
#include "content/levels/LevelTable.h"
#include "content/player/PlayerRigs.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/SkyMaterial.h"
#include "engine/services/WaypointPath.h"
#include "game/level/GamePlayScript.h"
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

}  // namespace

void buildGamePlayScene(sl::Engine& e) {
  sl::Object* manager = e.createObject("GameManager");
  manager->setTag(tags::Scripts);
  auto* gc = manager->addComponent<GamePlayScript>();
  gc->Enemies = soldierTemplate(SoldierKind::Runner);
  // The sniper's shot, heard wherever the player is.
  e.createObject(std::string(names::AudioSourceSniper))->addComponent<sl::AudioSource>(sl::SoundBank::get("sniper"));

  sl::Object* sun = e.createObject("Sun");
  sun->addComponent<sl::Light>();

  gc->skyboxes = {sl::SkyMaterial::clearDay(), sl::SkyMaterial::sunset(), sl::SkyMaterial::night()};

  // Per-level containers: child n - 1 belongs to level n; the controller switches on the
  // chosen level's children.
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
    sl::Object* level = e.createObject("Level " + n, levels);
    level->setActive(false);
    const LevelLayout layout = buildLevelEnvironment(e, level, i);
    if (i == chosen) chosenLayout = layout;

    sl::Object* levelEnemies = e.createObject("Enemies " + n, enemies);
    levelEnemies->setActive(false);
    if (i == chosen) placeLevelSoldiers(e, levelEnemies, layout, i);
    sl::Object* levelHide = e.createObject("HidePoints " + n, hidePoints);
    levelHide->setActive(false);
    placeHidePoints(e, levelHide, layout);

    sl::Object* paths = e.createObject("WayPoints " + n, waypoints);
    paths->setActive(false);
    path(e, paths, "PathA_" + n, layout.pathA);
    path(e, paths, "PathB_" + n, layout.pathB);
    pathCover(e, paths, "PathA_" + n, layout.pathA);
    pathCover(e, paths, "PathB_" + n, layout.pathB);

    sl::Object* spawn = e.createObject("Spawn " + n, spawns);
    e.createObject("SpawnPoint", spawn)->setPosition(layout.spawnPoint);

    e.createObject("Vehicles " + n, vehicles)->setActive(false);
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
}

}  // namespace content
