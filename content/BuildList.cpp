// The build list. Scenes that are not built yet are empty placeholders with their final names.
#include "content/BuildList.h"

#include "content/demo/RenderDemoScene.h"
#include "content/levels/LevelTable.h"
#include "game/level/Level_Selection.h"
#include "engine/core/Engine.h"

namespace content {
namespace {
void placeholder(sl::Engine& e, const char* name) { e.createObject(name); }
}  // namespace

void registerBuildList(sl::Engine& e) {
  e.addScene("Loading", [](sl::Engine& en) { placeholder(en, "Loading"); });
  e.addScene("MainMenu", [](sl::Engine& en) { placeholder(en, "MainMenu"); });
  e.addScene("LevelSelection", [](sl::Engine& en) { placeholder(en, "LevelSelection"); });
  e.addScene("MissionBriefing", [](sl::Engine& en) { placeholder(en, "MissionBriefing"); });
  e.addScene("GamePlay", [](sl::Engine& en) { placeholder(en, "GamePlay"); });
  e.addScene("Shop", [](sl::Engine& en) { placeholder(en, "Shop"); });
  e.addScene("Lottery", [](sl::Engine& en) { placeholder(en, "Lottery"); });
  e.addScene("RenderDemo", buildRenderDemoScene);
}

void applyLevelRequest(const LevelRequest& r) {
  // As the level's button does: every setter with the level's values, then the overrides.
  if (r.level >= 1 && r.level <= static_cast<int>(kLevels.size())) {
    const LevelRow& row = kLevels[static_cast<size_t>(r.level - 1)];
    Level_Selection::currentLevel = r.level;
    Level_Selection::currentMode = row.mode;
    Level_Selection::currentSkybox = row.sky;
    Level_Selection::currentDifficulty = row.difficulty;
    Level_Selection::CurrentEnemies = row.enemies;
    Level_Selection::isEnemyVehicle = row.vehicles;
    Level_Selection::isEnemyDrone = row.drones;
    Level_Selection::currentTime = row.time;
  }
  if (r.mode) Level_Selection::currentMode = *r.mode;
  if (r.difficulty) Level_Selection::currentDifficulty = *r.difficulty;
  if (r.enemies) Level_Selection::CurrentEnemies = *r.enemies;
  if (r.time) Level_Selection::currentTime = *r.time;
  if (r.sky) Level_Selection::currentSkybox = *r.sky;
}

}  // namespace content
