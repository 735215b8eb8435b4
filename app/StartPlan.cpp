// Where a run starts.
#include "app/StartPlan.h"

#include "engine/core/Engine.h"
#include "game/level/SceneContract.h"

namespace app {

// Picks the first scene in strict order: scene index, scene name, a level without autoplay, then
// the start-up scene. Both scene lookups can fail and return early with error set, so a caller has
// to check error before using scene. A level given on the command line is kept whichever branch is
// taken.
StartPlan planStart(const Options& o, const sl::Engine& engine) {
  StartPlan plan;
  plan.level = o.level;
  if (o.sceneIndex) {
    if (*o.sceneIndex >= engine.sceneCount()) {
      plan.error = "--scene " + std::to_string(*o.sceneIndex) + ": there are only " +
                   std::to_string(engine.sceneCount()) + " scenes (0 to " + std::to_string(engine.sceneCount() - 1) +
                   ")";
      return plan;
    }
    plan.scene = *o.sceneIndex;
  } else if (!o.sceneName.empty()) {
    plan.scene = engine.sceneIndex(o.sceneName);
    if (plan.scene < 0) {
      plan.error = "--scene " + quoted(o.sceneName) + ": no scene has that name; the scenes are:";
      for (int s = 0; s < engine.sceneCount(); ++s) plan.error += " " + engine.sceneName(s);
      return plan;
    }
  } else if (o.level && o.autoplay == Options::Autoplay::Off) {
    plan.scene = o.headless ? scene::GamePlay : scene::StartUp;
    plan.playAfterStartUp = !o.headless;
  } else {
    plan.scene = scene::StartUp;
  }
  // Reaching the briefing by --scene without a level gives level 1; a given level 7 stays 7.
  if (!plan.level && (plan.scene == scene::Briefing || plan.scene == scene::GamePlay))
    plan.level = content::LevelRequest{.level = 1};
  return plan;
}

}  // namespace app
