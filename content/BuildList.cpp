// The build list. Scenes that are not built yet are empty placeholders with their final names.
#include "content/BuildList.h"

#include "content/demo/RenderDemoScene.h"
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

void applyLevelRequest(const LevelRequest&) {}

}  // namespace content
