// The 20 levels' environments and the places their fights use.
#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <vector>

namespace sl {
class Engine;
class Object;
}  // namespace sl

namespace content {

// Where things stand in one level. Every level is built around the world origin (only one is
// switched on at a time): the player's cover is near the origin and the fight lies ahead, along
// -Z, roughly 15 to 70 m away.
struct LevelLayout {
  glm::vec3 playerPosition{0.0f};            // the on-foot player's start, at the middle hide point
  float playerYaw = 0.0f;                    // degrees; 0 faces -Z
  std::array<glm::vec3, 3> hidePoints{};     // left, middle, right cover spots of the player
  glm::vec3 spawnPoint{0.0f, 0.0f, -40.0f};  // where new soldiers appear
  std::vector<glm::vec3> pathA;              // two soldier patrol paths through the enemy area
  std::vector<glm::vec3> pathB;
  std::vector<glm::vec3> soldierSpots;         // pre-placed soldiers' cover spots
  std::vector<glm::vec3> civilianSpots;        // bystanders caught in the fight, in the towns
  glm::vec3 vehicleStart{0.0f, 0.0f, -90.0f};  // enemy vehicle's hidden start
  glm::vec3 vehicleStop{0.0f, 0.0f, -45.0f};   // where it stops to shoot
  std::array<glm::vec3, 2> droneWaypoints{glm::vec3(-15, 8, -30), glm::vec3(15, 8, -30)};
  glm::vec3 vehiclePlayerPosition{0.0f};  // the player's vehicle in the vehicle mode
};

// Builds level `levelIndex` (0..19) under `levelRoot` and returns its layout.
LevelLayout buildLevelEnvironment(sl::Engine& engine, sl::Object* levelRoot, int levelIndex);

}  // namespace content
