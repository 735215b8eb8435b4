// Renderer cost: one frame of the demo scene at 1280×720 on the machine's OpenGL ES driver
// (llvmpipe, the software rasteriser, on machines without a GPU), drawn offscreen.
#include <benchmark/benchmark.h>

#include "content/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/Renderer.h"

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

}  // namespace
