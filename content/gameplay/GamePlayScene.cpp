// The gameplay scene.
#include "content/gameplay/GamePlayScene.h"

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
#include "engine/render/Light.h"
#include "engine/render/SkyMaterial.h"
#include "game/level/GamePlayScript.h"
#include "game/level/InvokeEnemies.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"
#include "game/player/AnimationHandler.h"

namespace content {
namespace {

sl::Object* container(sl::Engine& e, const char* name) { return e.createObject(name); }

// A level's vehicle group: its drone waypoints, and the release of its enemy vehicle and drone
// a few seconds into the level.
void fillVehicleGroup(sl::Engine& e, sl::Object* group, const LevelLayout& layout, const LevelRow& row, int level) {
  // A level with neither kind keeps an empty group, without a release object.
  if (!row.vehicles && !row.drones) return;
  if (row.drones) placeDroneWaypoints(e, group, layout);
  // The level number here counts from 1, unlike the zero-based index that the soldier and path
  // placement take.
  sl::Object* release = e.createObject("Enemy Release " + std::to_string(level), group);
  auto* invoker = release->addComponent<InvokeEnemies>();
  invoker->isEnemyVehicle = row.vehicles;
  invoker->isEnemyDrone = row.drones;
  if (row.drones) invoker->DronePrefab = levelDroneTemplate(layout);
  // The vehicle goes under the release object rather than directly under the group, so it belongs
  // to the object that carries the InvokeEnemies component.
  if (row.vehicles) placeLevelVehicle(e, release, layout, level);
}

}  // namespace

// Level_Selection must already hold the chosen level and mode: the level decides what is built
// here, and the mode which HUD starts visible.
void buildGamePlayScene(sl::Engine& e) {
  sl::Object* manager = e.createObject("GameManager");
  manager->setTag(tags::Scripts);
  auto* gc = manager->addComponent<GamePlayScript>();
  // Spawned soldiers are runners, the one kind built with a path follower, so they can run a
  // waypoint path to their cover.
  gc->Enemies = soldierTemplate(SoldierKind::Runner);
  // The sniper's shot, heard wherever the player is.
  e.createObject(std::string(names::AudioSourceSniper))
      ->addComponent<sl::AudioSource>(SoundBank::forPlayback(e, "sniper"));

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
  // Turns the level number into a table index and keeps it in range: level 3 gives index 2, level
  // 0 gives index 0, and a number past the table gives the last row. The table must not be empty,
  // or the clamp's bounds would cross.
  const int chosen = std::clamp(Level_Selection::currentLevel, 1, static_cast<int>(kLevels.size())) - 1;
  // Kept outside the loop because the player rigs are placed from it once the loop has ended.
  LevelLayout chosenLayout;
  for (int i = 0; i < static_cast<int>(kLevels.size()); ++i) {
    const std::string n = std::to_string(i + 1);
    const bool build = i == chosen;
    sl::Object* level = e.createObject("Level " + n, levels);
    level->setActive(false);
    // The other levels get a default layout, which is not read: each use below is guarded by the
    // build flag or comes after the continue.
    const LevelLayout layout = build ? buildLevelEnvironment(e, level, i) : LevelLayout{};
    if (build) chosenLayout = layout;

    sl::Object* levelEnemies = e.createObject("Enemies " + n, enemies);
    levelEnemies->setActive(false);
    // The level's path objects do not exist yet at this point; they are placed further down in the
    // same pass.
    if (build) placeLevelSoldiers(e, levelEnemies, layout, i);
    sl::Object* levelHide = e.createObject("HidePoints " + n, hidePoints);
    levelHide->setActive(false);
    if (build) placeHidePoints(e, levelHide, layout);

    sl::Object* paths = e.createObject("WayPoints " + n, waypoints);
    paths->setActive(false);
    if (build) placeLevelPaths(e, paths, layout, i);

    // Unlike its siblings this child is not switched off.
    sl::Object* spawn = e.createObject("Spawn " + n, spawns);
    if (build) e.createObject("SpawnPoint", spawn)->setPosition(layout.spawnPoint);

    sl::Object* group = e.createObject("Vehicles " + n, vehicles);
    group->setActive(false);
    // Children of the per-level containers must be created above this line. One created below it
    // would exist for the chosen level only, and child n - 1 would no longer match level n.
    if (!build) continue;
    fillVehicleGroup(e, group, layout, kLevels[static_cast<size_t>(i)], i + 1);
    if (kLevels[static_cast<size_t>(i)].drones) gc->Drone = levelDroneTemplate(layout);
  }
  gc->LevelsToEnable = levels;
  gc->EnemiesToEnable = enemies;
  gc->WayPoints = waypoints;
  gc->instantiatePoint = spawns;
  gc->VehicleEnemies = vehicles;

  // Both player rigs stand where the chosen level puts them; the controller switches on one.
  FootRig foot = buildFootRig(e, chosenLayout.playerPosition, chosenLayout.playerYaw);
  // This is the parent of all levels' hide points, so the chosen level's three lie one step
  // further down, under child n - 1.
  foot.player->addComponent<AnimationHandler>()->hidePointsParent = hidePoints;
  VehicleRig vehicle = buildVehicleRig(e, chosenLayout.vehiclePlayerPosition, chosenLayout.playerYaw);
  // On foot is index 0 and the vehicle index 1, the same order as the look rigs below and the
  // controller's HUD array.
  gc->players = {foot.root, vehicle.root};
  for (size_t h = 0; h < 4; ++h) gc->playerWeapons[h] = foot.weaponHolders[h];
  gc->sensitvity = {foot.lookRig, vehicle.lookRig};

  // Runs after both rigs are built, since the HUD controls are wired to them.
  buildGamePlayScreens(e, *gc, foot, vehicle);
  addLevelSounds(e);
}

}  // namespace content
