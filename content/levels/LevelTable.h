// The 20 levels' configuration values, as the level-select buttons pass them to the setters.
#pragma once

#include <array>
#include <string_view>

namespace content {

struct LevelRow {
  int mode;                // 1 on foot, 2 in the vehicle
  int sky;                 // 1 clear day, 2 sunset, 3 night
  float difficulty;        // divides damage both ways; rises from 1.0
  int enemies;             // soldier deaths needed
  float time;              // target seconds for the time star
  bool vehicles;           // the level's vehicle group releases enemy vehicles
  bool drones;             // ... and drones
  std::string_view place;  // what the environment is, for the briefing and reviews
};

// Level n is row n - 1.
extern const std::array<LevelRow, 20> kLevels;

}  // namespace content
