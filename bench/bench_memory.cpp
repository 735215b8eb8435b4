// Memory of a run that draws: the bot plays levels 1–20 from the main menu, to win, and every
// frame is drawn at 1280×720 as a window would show it. Reports the peak resident memory of the
// process, and the resident memory after the first level and at the end (no growth between
// them is the aim). SIGHTLINE_BENCH_LEVELS=A-B plays fewer levels for a quick look, and
// SIGHTLINE_BENCH_DRAW_EVERY=N draws only every Nth frame, for a machine too slow or too busy
// to draw them all in reasonable time (what stays resident is much the same).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "content/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/render/Renderer.h"
#include "game/level/SceneContract.h"
#include "game/services/AutoPlayer.h"

namespace {

double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_RenderedRunLevelsMemory(benchmark::State& state) {
  int first = 1, last = 20;
  if (const char* range = std::getenv("SIGHTLINE_BENCH_LEVELS")) std::sscanf(range, "%d-%d", &first, &last);
  long drawEvery = 1;
  if (const char* every = std::getenv("SIGHTLINE_BENCH_DRAW_EVERY")) drawEvery = std::max(1L, std::atol(every));
  sl::log::setMinimumLevel(sl::log::Level::Error);
  for (auto _ : state) {
    sl::Engine engine;
    content::registerBuildList(engine);
    sl::HeadlessHost host(engine);
    if (!host.ensureGraphics()) {
      state.SkipWithError(("no OpenGL ES context: " + host.graphicsError()).c_str());
      return;
    }
    AutoPlayer& bot = AutoPlayer::install(engine, AutoPlayer::Goal::Win, first, last);
    engine.loadSceneNow(scene::MainMenu);
    long frames = 0;
    double afterFirst = 0.0;
    while (!engine.quitRequested() && !bot.finished()) {
      engine.step();
      if (frames % drawEvery == 0) host.screenshot();
      ++frames;
      if (afterFirst == 0.0 && bot.levelsEnded() >= 1) afterFirst = residentMb();
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["drawn"] = static_cast<double>((frames + drawEvery - 1) / drawEvery);
    state.counters["levels"] = bot.levelsEnded();
    state.counters["rss_after_first_MB"] = afterFirst;
    state.counters["rss_end_MB"] = residentMb();
    state.counters["peak_rss_MB"] = peakResidentMb();
  }
}

BENCHMARK(BM_RenderedRunLevelsMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
