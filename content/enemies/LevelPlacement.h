// Level content the gameplay scene places per level: the pre-placed soldiers at their cover
// spots, the civilians, the soldiers' paths and the player's three hide points; and the pieces
// every kind of enemy places with: named waypoint paths and volumes that shots pass through.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/Environments.h"

namespace sl {
class Engine;
class Object;
}  // namespace sl

namespace content {

// Soldiers at the layout's soldier spots, children of `levelEnemies`, each facing the player's
// start and knowing the level's two paths ("PathA_n", "PathB_n" for level n = levelIndex + 1).
// No more soldiers than the level's enemy count are placed, so the count still ends the level.
// The towns' civilians stand at their spots beside them.
void placeLevelSoldiers(sl::Engine& engine, sl::Object* levelEnemies, const LevelLayout& layout, int levelIndex);

// The soldiers' two paths "PathA_n" and "PathB_n" as children 0 and 1 of `levelPaths`, then a
// cover volume at the end of each: a soldier who runs into one starts taking cover and shooting.
void placeLevelPaths(sl::Engine& engine, sl::Object* levelPaths, const LevelLayout& layout, int levelIndex);

// The three hide points (left, middle, right) as children 0, 1, 2 of `levelHidePoints`, each with
// a trigger volume tagged "HidePoint" that rays pass through.
void placeHidePoints(sl::Engine& engine, sl::Object* levelHidePoints, const LevelLayout& layout);

// A named waypoint path under `parent` whose waypoints are its children.
sl::Object* placePath(sl::Engine& engine, sl::Object* parent, const std::string& name,
                      const std::vector<glm::vec3>& points);

// A trigger volume of `size` at `at` with `tag`, on the layer that shots pass through.
sl::Object* placeVolume(sl::Engine& engine, sl::Object* parent, const std::string& name, std::string_view tag,
                        glm::vec3 at, glm::vec3 size);

}  // namespace content
