// Where a sightline run starts, from its command line: the first scene, the level
// configuration to set before it, and whether to go on into the gameplay scene once the
// start-up scene has handed over to the main menu.
#pragma once

#include <optional>
#include <string>

#include "app/Options.h"
#include "content/BuildList.h"

namespace sl {
class Engine;
}

namespace app {

struct StartPlan {
  int scene = 0;  // build index
  // The level asked for; or level 1's, for a scene that shows a level (the briefing, the
  // gameplay) reached directly, so it never shows a configuration no level has.
  std::optional<content::LevelRequest> level;
  // A windowed --level N: the game starts as always (the start-up scene, its music and
  // services) and goes straight on from the main menu into that level.
  bool playAfterStartUp = false;
  std::string error;  // a --scene that does not exist
};

// --scene picks the scene; else --level N alone (no --autoplay, whose bot plays from the
// menus) starts that level: straight into the gameplay scene when headless, through the
// start-up scene in a window; else the start-up scene.
StartPlan planStart(const Options& options, const sl::Engine& engine);

}  // namespace app
