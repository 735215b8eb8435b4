// The level configuration: which level, mode, sky, difficulty, soldier count and target time
// the player chose. It lives in static fields so it survives every scene load. The setters
// are bound to the level buttons of the level-select screen.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/meta/Sprite.h"

class Level_Selection : public sl::Component {
 public:
  // The level configuration, in this order. Starting the briefing or gameplay scene without
  // passing through the level select runs these initial values: level 9 in mode 2.
  static int currentLevel;
  static int currentMode;
  static float currentDifficulty;
  static int currentSkybox;
  static int CurrentEnemies;
  static float currentTime;
  static int currentEnemyVehicles;
  static int currentEnemyDroness;
  static bool isEnemyVehicle;
  static bool isEnemyDrone;

  // The level-select screen: two pages of ten level buttons.
  std::array<sl::Ref<sl::Object>, 2> LevelsPanels;

 private:
  int levelPanelCounter = 0;
  sl::Ref<sl::Object> SelectedButton;

 public:
  std::vector<Sprite> LevelStarSprite;

  void awake() override;
  void start() override;
  void Buttons(std::string_view buttonName);
  void back();
  int pageCounter() const { return levelPanelCounter; }

  // Puts the record back to its initial values; for tests and a fresh run.
  static void resetConfiguration();

  // Setters bound to the level buttons.
  void LevelSelection(int levelNum);
  void ModeSelection(int Mode);
  void SkyboxSelection(int skybox);
  void CurrentDifficlulty(float difficultyLevel);
  void totalNumberOfEnemies(int TotalEnemies);
  void EnemyVehicle(bool IsVehicleEnemies);
  void DroneVehicle(bool IsDroneEnemies);
  void SetLeveltime(float Totaltime);

  std::string_view typeName() const override { return "Level_Selection"; }
};
