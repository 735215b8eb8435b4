// The game's build list: every scene in build-index order, registered with the engine.
#pragma once

#include <optional>

namespace sl {
class Engine;
}

namespace content {

// Registers the scenes: 0 start-up, 1 main menu, 2 level select, 3 briefing, 4 gameplay,
// then "Shop", "Lottery", the renderer's demo scene "RenderDemo" and the leaderboard "Leaderboard".
void registerBuildList(sl::Engine& engine);

// A level asked for on the command line: level N's configuration as its level button writes
// it, then the given overrides.
struct LevelRequest {
  int level = 0;  // 1..20
  std::optional<int> mode;
  std::optional<float> difficulty;
  std::optional<int> enemies;
  std::optional<float> time;
  std::optional<int> sky;
};
void applyLevelRequest(const LevelRequest& request);

}  // namespace content
