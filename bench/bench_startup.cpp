// Start-up cost: from a fresh process to the first picture of the start-up scene, and on to the
// first picture of gameplay (level 1), each drawn at 1280×720 and finished with glFinish. Each
// measurement runs in a child process forked before anything of the engine exists, so the sounds
// and the graphics context are made from nothing, as a player's start makes them; the font atlas
// is read from its cache as on every start after the first (the first start is measured too).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "content/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GlHeaders.h"
#include "game/level/SceneContract.h"

namespace {

using Clock = std::chrono::steady_clock;

struct StartTimes {
  double firstFrame = -1.0;     // ms to the start-up scene's first picture
  double gamePlayFrame = -1.0;  // ms to the gameplay scene's first picture
  // The process's processor time (all its threads, the rasteriser's too) at the same two points.
  double firstFrameCpu = -1.0;
  double gamePlayFrameCpu = -1.0;
};

double processCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The start as the game makes it, in this (fresh) process.
StartTimes startUp() {
  StartTimes t;
  const Clock::time_point start = Clock::now();
  const double cpuStart = processCpuMs();
  const auto since = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
  sl::Engine engine;
  content::registerBuildList(engine);
  sl::HeadlessHost host(engine);
  if (!host.ensureGraphics()) return t;
  engine.loadSceneNow(scene::StartUp);
  engine.step();
  host.draw();
  glFinish();
  t.firstFrame = since();
  t.firstFrameCpu = processCpuMs() - cpuStart;
  content::applyLevelRequest(content::LevelRequest{.level = 1});
  engine.loadSceneNow(scene::GamePlay);
  engine.step();
  host.draw();
  glFinish();
  t.gamePlayFrame = since();
  t.gamePlayFrameCpu = processCpuMs() - cpuStart;
  return t;
}

// Runs startUp() in a child process and reads its times back; `fontCache` is where the font
// atlas is kept between starts (empty: made anew).
StartTimes startUpInChild(const std::filesystem::path& fontCache) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    sl::log::setMinimumLevel(sl::log::Level::Error);
    sl::FontAtlas::setCacheDirectory(fontCache);
    const StartTimes t = startUp();
    const ssize_t n = write(fds[1], &t, sizeof t);
    _exit(n == sizeof t ? 0 : 1);
  }
  close(fds[1]);
  StartTimes t;
  if (read(fds[0], &t, sizeof t) != sizeof t) t = {};
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return t;
}

// A start as the game's after its first: the font atlas read from the data directory, where the
// first start left it. With `firstStart`, the atlas is made as on the very first start.
void measure(benchmark::State& state, bool toGamePlay, bool firstStart = false) {
  const std::filesystem::path cache = std::filesystem::temp_directory_path() / "sightline-bench-startup";
  if (!firstStart) startUpInChild(cache);
  double cpu = 0.0;
  for (auto _ : state) {
    const StartTimes t = startUpInChild(firstStart ? std::filesystem::path() : cache);
    const double ms = toGamePlay ? t.gamePlayFrame : t.firstFrame;
    if (ms < 0.0) {
      state.SkipWithError("the start-up did not draw (no OpenGL ES context?)");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
    cpu += toGamePlay ? t.gamePlayFrameCpu : t.firstFrameCpu;
  }
  // The mean processor time of a start, in ms (wall time is the benchmark's own figure).
  state.counters["cpu_ms"] = benchmark::Counter(cpu / static_cast<double>(state.iterations()));
}

void BM_StartUpToFirstFrame(benchmark::State& state) { measure(state, false); }
void BM_FirstStartUpToFirstFrame(benchmark::State& state) { measure(state, false, true); }
void BM_StartUpToGamePlayFrame(benchmark::State& state) { measure(state, true); }

BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);
BENCHMARK(BM_FirstStartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);
BENCHMARK(BM_StartUpToGamePlayFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

}  // namespace
