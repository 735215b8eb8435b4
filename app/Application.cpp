// The program's run.
#include "app/Application.h"

#include <cstdlib>
#include <functional>
#include <iostream>

#include "app/RunLimits.h"
#include "content/BuildList.h"
#include "content/PlayReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/PngWriter.h"
#include "engine/services/AdNetworks.h"
#include "game/services/AutoPlayer.h"

namespace app {
namespace {

// The build index to start in, or -1 (with the message printed) when there is no such scene.
int startScene(const Options& o, const sl::Engine& engine) {
  if (o.sceneIndex) {
    if (*o.sceneIndex < engine.sceneCount()) return *o.sceneIndex;
    std::cerr << "sightline: --scene " << *o.sceneIndex << ": there are only " << engine.sceneCount()
              << " scenes (0 to " << engine.sceneCount() - 1 << ")\n";
    return -1;
  }
  if (!o.sceneName.empty()) {
    const int i = engine.sceneIndex(o.sceneName);
    if (i >= 0) return i;
    std::cerr << "sightline: --scene " << o.sceneName << ": no scene has that name; the scenes are:";
    for (int s = 0; s < engine.sceneCount(); ++s) std::cerr << ' ' << engine.sceneName(s);
    std::cerr << '\n';
    return -1;
  }
  return 0;
}

bool writeScreenshot(const sl::Bitmap& picture, const std::string& path) {
  if (picture.empty()) {
    std::cerr << "sightline: no picture for " << path << ": graphics are not available\n";
    return false;
  }
  if (!sl::PngWriter::write(picture, path)) {
    std::cerr << "sightline: cannot write " << path << '\n';
    return false;
  }
  return true;
}

}  // namespace

Application::Application(Options options) : options_(std::move(options)) {}

int Application::run() {
  const Options& o = options_;
  sl::Engine::Config config;
  if (o.seed) config.seed = *o.seed;
  sl::Engine engine(config);

  // The saved progress: in --data-dir, else the user's data directory.
  sl::Preferences::of(engine).open(o.dataDir);
  content::registerBuildList(engine);
  sl::AdNetworks::of(engine).fill = o.ads == Options::Ads::None   ? sl::AdNetworks::Fill::None
                                    : o.ads == Options::Ads::Fail ? sl::AdNetworks::Fill::Fail
                                                                  : sl::AdNetworks::Fill::Ready;
  const int first = startScene(o, engine);
  if (first < 0) return kUsageError;
  if (o.level) content::applyLevelRequest(*o.level);
  if (o.autoplay != Options::Autoplay::Off) {
    // The bot plays --levels A-B, else the --level asked for, else level 1 from the menus.
    const int firstLevel = o.levels ? o.levels->first : o.level ? o.level->level : 1;
    const int lastLevel = o.levels ? o.levels->second : firstLevel;
    AutoPlayer::install(engine, o.autoplay == Options::Autoplay::Win ? AutoPlayer::Goal::Win : AutoPlayer::Goal::Lose,
                        firstLevel, lastLevel);
    sl::log::info("autoplay (", o.autoplay == Options::Autoplay::Win ? "win" : "lose", "), levels ", firstLevel, "-",
                  lastLevel);
  }

  RunLimits limits(o);
  if (o.headless) {
    // Headless runs print a result line per finished level; a run asked to play levels ends
    // once that many have finished.
    content::reportFinishedLevels(stdout);
    if (o.level || o.levels) {
      const int wanted = o.levels ? o.levels->second - o.levels->first + 1 : 1;
      limits.playFinished = [wanted] { return content::finishedLevelCount() >= wanted; };
    }
  }

  bool headless = o.headless;
  // A screenshot with no display server to show a window on is taken offscreen straight away.
  if (!headless && !o.screenshot.empty() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) headless = true;
  std::unique_ptr<sl::DesktopHost> window;
  if (!headless) {
    sl::DesktopHost::Options wo;
    wo.width = o.width;
    wo.height = o.height;
    window = std::make_unique<sl::DesktopHost>(engine, wo);
    if (!window->ok()) {
      if (o.screenshot.empty()) {
        std::cerr << "sightline: " << window->error() << "\n(use --headless to run without a window)\n";
        return 1;
      }
      // A screenshot needs no window: take it offscreen.
      sl::log::info("no window (", window->error(), "); taking the screenshot headless");
      window.reset();
      headless = true;
    }
  }

  int status = 0;
  // After each frame: take the screenshot when it is due (and end there), or end at the limits.
  const auto afterFrame = [&](long frames, const std::function<sl::Bitmap()>& shoot) {
    const double t = engine.time().unscaledTime();
    if (limits.screenshotDue(frames, t)) {
      if (!writeScreenshot(shoot(), o.screenshot)) status = 1;
      return true;
    }
    return limits.shouldStop(frames, t);
  };
  if (headless) {
    sl::HeadlessHost::Options ho;
    ho.width = o.width;
    ho.height = o.height;
    sl::HeadlessHost host(engine, ho);
    engine.loadSceneNow(first);
    long frames = 0;
    host.run([&] { return afterFrame(++frames, [&] { return host.screenshot(); }); });
    engine.shutdown();
  } else {
    engine.loadSceneNow(first);
    window->run([&] { return afterFrame(window->framesRun(), [&] { return window->screenshot(); }); });
  }
  return status;
}

}  // namespace app
