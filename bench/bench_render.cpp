// Renderer cost: one frame of the demo scene at 1280×720 on the machine's OpenGL ES driver
// (llvmpipe, the software rasteriser, on machines without a GPU), drawn offscreen.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>

#include "content/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/Renderer.h"
#include "game/level/SceneContract.h"
#include "game/services/AutoPlayer.h"

namespace {

// Draws the demo scene each iteration. `samples` is the offscreen multisampling; `readBack`
// also copies the picture to memory, as a screenshot does.
void renderDemoFrame(benchmark::State& state, int samples, bool readBack) {
  sl::Engine engine;
  content::registerBuildList(engine);
  sl::HeadlessHost::Options options;
  options.width = 1280;
  options.height = 720;
  options.samples = samples;
  sl::HeadlessHost host(engine, options);
  if (!host.ensureGraphics()) {
    state.SkipWithError(("no OpenGL ES context: " + host.graphicsError()).c_str());
    return;
  }
  engine.loadSceneNow(engine.sceneIndex("RenderDemo"));
  engine.runFrames(3);
  host.screenshot();  // first use compiles shaders and uploads meshes
  for (auto _ : state) {
    if (readBack) {
      benchmark::DoNotOptimize(host.screenshot());
    } else {
      host.renderer()->render(1280, 720);
      glFinish();  // the frame counts once the driver has drawn it
    }
  }
  const sl::Renderer::Stats& s = host.renderer()->stats();
  state.counters["draws"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
}

void BM_RenderDemoFrame(benchmark::State& state) { renderDemoFrame(state, 0, false); }
void BM_RenderDemoFrameMsaa4(benchmark::State& state) { renderDemoFrame(state, 4, false); }
void BM_RenderDemoScreenshot(benchmark::State& state) { renderDemoFrame(state, 4, true); }

BENCHMARK(BM_RenderDemoFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_RenderDemoFrameMsaa4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_RenderDemoScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// A full level as a player sees it, drawn at the host's own settings (its multisampling
// included).
constexpr int kPlayFrames = 600;

// CPU time of the whole process, the driver's rasteriser threads included, in milliseconds:
// on a loaded machine a steadier figure of the frame's work than the wall clock.
double processCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
  };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// The level's gameplay scene after `kPlayFrames` frames of the bot playing to win, drawn as
// the host would draw it. Still: the same frame drawn again each iteration. Playing: the bot
// plays on, one frame per iteration, each drawn, so the camera and the soldiers move.
void renderLevelFrame(benchmark::State& state, bool playing) {
  const int level = static_cast<int>(state.range(0));
  sl::log::setMinimumLevel(sl::log::Level::Error);
  sl::Engine engine;
  content::registerBuildList(engine);
  sl::HeadlessHost::Options options;
  options.renderScale = static_cast<float>(state.range(1)) / 100.0f;
  sl::HeadlessHost host(engine, options);
  if (!host.ensureGraphics()) {
    state.SkipWithError(("no OpenGL ES context: " + host.graphicsError()).c_str());
    return;
  }
  content::applyLevelRequest(content::LevelRequest{.level = level});
  AutoPlayer::install(engine, AutoPlayer::Goal::Win, level, level);
  engine.loadSceneNow(scene::GamePlay);
  engine.runFrames(kPlayFrames);
  host.screenshot();  // first use compiles shaders and uploads meshes
  // A second of frames drawn first, as a player has seen before the measured ones (the renderer
  // keeps what it may from frame to frame).
  for (int i = 0; i < 60; ++i) {
    if (playing) engine.step();
    host.renderer()->render(host.width(), host.height());
  }
  glFinish();
  const double cpuBefore = processCpuMs();
  double draws = 0, triangles = 0, submitMs = 0;
  for (auto _ : state) {
    if (playing) engine.step();
    const auto start = std::chrono::steady_clock::now();
    host.renderer()->render(host.width(), host.height());
    submitMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    glFinish();
    draws += host.renderer()->stats().drawCalls;
    triangles += host.renderer()->stats().triangles;
  }
  const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["draws"] = draws / n;
  state.counters["triangles"] = triangles / n;
  state.counters["cpu_ms"] = (processCpuMs() - cpuBefore) / n;
  // The main thread's share of the frame: the draws handed to the driver, which on llvmpipe
  // shades the vertices and sorts the triangles into tiles there. The rest of the wall time is
  // the rasteriser threads finishing the pixels.
  state.counters["submit_ms"] = submitMs / n;
}

void BM_RenderLevelFrame(benchmark::State& state) { renderLevelFrame(state, false); }
void BM_RenderLevelPlayingFrame(benchmark::State& state) { renderLevelFrame(state, true); }

// Levels 1, 12, 19 and 20, each timed for at least two seconds, at full scale and at the scale
// a window falls back to when its frames run long (the second argument, in per cent).
void levels(benchmark::internal::Benchmark* b) {
  b->ArgNames({"level", "scale"});
  for (const int scale : {100, 70})
    for (const int level : {1, 12, 19, 20}) b->Args({level, scale});
  b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
}

BENCHMARK(BM_RenderLevelFrame)->Apply(levels);
BENCHMARK(BM_RenderLevelPlayingFrame)->Apply(levels);

}  // namespace
