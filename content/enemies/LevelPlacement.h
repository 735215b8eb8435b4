// Level content the gameplay scene places per level: the pre-placed soldiers at their cover
// spots, the civilians, and the player's three hide points.
#pragma once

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

// The three hide points (left, middle, right) as children 0, 1, 2 of `levelHidePoints`, each with
// a trigger volume tagged "HidePoint" that rays pass through.
void placeHidePoints(sl::Engine& engine, sl::Object* levelHidePoints, const LevelLayout& layout);

}  // namespace content
