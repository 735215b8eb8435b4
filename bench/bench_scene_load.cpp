// Cost of loading the gameplay scene for one level, headless: the level's environment, its
// soldiers and machines, both player rigs and the HUD.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/BuildList.h"
#include "engine/core/Engine.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"

namespace {

void GamePlaySceneLoad(benchmark::State& state) {
  Level_Selection::resetConfiguration();
  content::applyLevelRequest({static_cast<int>(state.range(0))});
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<sl::Engine>();
    content::registerBuildList(*engine);
    state.ResumeTiming();
    engine->loadSceneNow(scene::GamePlay);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(GamePlaySceneLoad)->Arg(1)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
