// The level configuration's static record and its setters.
#include "game/level/Level_Selection.h"

#include "engine/core/Engine.h"

int Level_Selection::currentLevel = 9;
int Level_Selection::currentMode = 2;
float Level_Selection::currentDifficulty = 1.0f;
int Level_Selection::currentSkybox = 1;
int Level_Selection::CurrentEnemies = 20;
float Level_Selection::currentTime = 1.0f;
int Level_Selection::currentEnemyVehicles = 1;
int Level_Selection::currentEnemyDroness = 1;
bool Level_Selection::isEnemyVehicle = false;
bool Level_Selection::isEnemyDrone = false;

void Level_Selection::resetConfiguration() {
  currentLevel = 9;
  currentMode = 2;
  currentDifficulty = 1.0f;
  currentSkybox = 1;
  CurrentEnemies = 20;
  currentTime = 1.0f;
  currentEnemyVehicles = 1;
  currentEnemyDroness = 1;
  isEnemyVehicle = false;
  isEnemyDrone = false;
}

void Level_Selection::LevelSelection(int levelNum) {
  // The level is written before the briefing starts loading, so it always sees the new one.
  currentLevel = levelNum;
  engine().loadSceneAsync(engine().activeSceneIndex() + 1);
}

void Level_Selection::ModeSelection(int Mode) { currentMode = Mode; }
void Level_Selection::SkyboxSelection(int skybox) { currentSkybox = skybox; }
void Level_Selection::CurrentDifficlulty(float difficultyLevel) { currentDifficulty = difficultyLevel; }
void Level_Selection::totalNumberOfEnemies(int TotalEnemies) { CurrentEnemies = TotalEnemies; }
void Level_Selection::EnemyVehicle(bool IsVehicleEnemies) { isEnemyVehicle = IsVehicleEnemies; }
void Level_Selection::DroneVehicle(bool IsDroneEnemies) { isEnemyDrone = IsDroneEnemies; }
void Level_Selection::SetLeveltime(float Totaltime) { currentTime = Totaltime; }
