// The build list, in build-index order: relative scene loads depend on it.
#include "content/BuildList.h"

#include "content/demo/RenderDemoScene.h"
#include "content/gameplay/GamePlayScene.h"
#include "content/levels/LevelTable.h"
#include "content/menus/BoardScene.h"
#include "content/menus/MenuScenes.h"
#include "content/menus/StartUpScene.h"
#include "engine/core/Engine.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"

namespace content {

// The order of these calls gives each scene its index, so inserting one mid-list shifts every
// later scene; Loading is 0 and GamePlay is 4.
void registerBuildList(sl::Engine& e) {
  e.addScene("Loading", buildStartUpScene);
  e.addScene("MainMenu", buildMainMenuScene);
  e.addScene("LevelSelection", buildLevelSelectScene);
  e.addScene("MissionBriefing", buildBriefingScene);
  e.addScene("GamePlay", buildGamePlayScene);
  e.addScene("Shop", buildShopScene);
  e.addScene("Lottery", buildLotteryScene);
  e.addScene("RenderDemo", buildRenderDemoScene);
  e.addScene(std::string(scene::BoardName), buildBoardScene);
  installBoardScreen(e);
}

// Writes only static Level_Selection state. A level outside the table, including the default 0,
// skips the row and leaves the current values in place, yet the overrides below still apply.
void applyLevelRequest(const LevelRequest& r) {
  // As the level's button does: every setter with the level's values, then the overrides.
  if (r.level >= 1 && r.level <= static_cast<int>(kLevels.size())) {
    // Levels count from 1 and rows from 0, so level 3 reads kLevels[2].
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
  // These follow the row copy, which would otherwise overwrite them. Each test asks whether a
  // value is present, not whether it is nonzero, so enemies = 0 really sets CurrentEnemies to 0.
  if (r.mode) Level_Selection::currentMode = *r.mode;
  if (r.difficulty) Level_Selection::currentDifficulty = *r.difficulty;
  if (r.enemies) Level_Selection::CurrentEnemies = *r.enemies;
  if (r.time) Level_Selection::currentTime = *r.time;
  if (r.sky) Level_Selection::currentSkybox = *r.sky;
}

}  // namespace content
