// The program's run.
#include "app/Application.h"

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include "app/LogFile.h"
#include "app/RunLimits.h"
#include "app/StartPlan.h"
#include "app/WebProbe.h"
#include "content/BuildList.h"
#include "content/PlayReport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopHost.h"
#ifndef __EMSCRIPTEN__
#include "engine/platform/HeadlessHost.h"
#endif
#include "engine/prefs/Preferences.h"
#include "engine/render/PngWriter.h"
#include "engine/services/AdNetworks.h"
#include "game/level/SceneContract.h"
#include "game/services/AutoPlayer.h"

namespace app {
namespace {

// How long a window stays on the last result of an autoplay before it closes, in seconds.
constexpr double kLingerSeconds = 2.0;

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
  // The game's log goes to a file beside the saved progress, unless asked for on the terminal.
  std::unique_ptr<LogFile> logFile;
#ifdef __EMSCRIPTEN__
  // In the browser the log goes to the page's console, never into the saves.
  const bool logToFile = false;
#else
  const bool logToFile = !o.verbose;
#endif
  if (logToFile) {
    const std::filesystem::path dir = o.dataDir.empty() ? sl::PreferenceStore::defaultDirectory()
                                                        : std::filesystem::path(o.dataDir);
    logFile = std::make_unique<LogFile>(dir / LogFile::kFileName);
  }
  sl::Engine::Config config;
  if (o.seed) config.seed = *o.seed;
  sl::Engine engine(config);
  setWebProbeEngine(&engine);

  // The saved progress: in --data-dir, else the user's data directory.
  sl::Preferences::of(engine).open(o.dataDir);
  content::registerBuildList(engine);
  sl::AdNetworks::of(engine).fill = o.ads == Options::Ads::None   ? sl::AdNetworks::Fill::None
                                    : o.ads == Options::Ads::Fail ? sl::AdNetworks::Fill::Fail
                                                                  : sl::AdNetworks::Fill::Ready;
  const StartPlan plan = planStart(o, engine);
  if (!plan.error.empty()) {
    std::cerr << "sightline: " << plan.error << '\n';
    return kUsageError;
  }
  if (plan.level) content::applyLevelRequest(*plan.level);
  const bool autoplay = o.autoplay != Options::Autoplay::Off;
  int wantedLevels = 0;  // levels to finish before the run ends by itself; 0: none
  if (autoplay) {
    // The bot plays --levels A-B, else the --level asked for, else level 1 from the menus.
    const int firstLevel = o.levels ? o.levels->first : o.level ? o.level->level : 1;
    const int lastLevel = o.levels ? o.levels->second : firstLevel;
    const AutoPlayer::Goal goal = o.autoplay == Options::Autoplay::Win      ? AutoPlayer::Goal::Win
                                  : o.autoplay == Options::Autoplay::Casual ? AutoPlayer::Goal::Casual
                                                                            : AutoPlayer::Goal::Lose;
    AutoPlayer::install(engine, goal, firstLevel, lastLevel);
    sl::log::info("autoplay (", goal == AutoPlayer::Goal::Win ? "win" : goal == AutoPlayer::Goal::Casual ? "casual" : "lose",
                  "), levels ", firstLevel, "-", lastLevel);
    wantedLevels = lastLevel - firstLevel + 1;
  } else if (o.headless && o.level) {
    wantedLevels = 1;
  }

  RunLimits limits(o);
  // Headless runs and autoplay print a result line per finished level, and a run asked to
  // play levels ends once that many have finished: at once headless; a window first stays a
  // moment on the last result.
  if (o.headless || autoplay) content::reportFinishedLevels(stdout);
  std::optional<double> doneAt;
  if (wantedLevels > 0) {
    limits.playFinished = [&, wantedLevels] {
      if (content::finishedLevelCount() < wantedLevels) return false;
      if (o.headless) return true;
      const double now = engine.time().unscaledTime();
      if (!doneAt) doneAt = now;
      return now >= *doneAt + kLingerSeconds;
    };
  }

#ifdef __EMSCRIPTEN__
  // In the browser the page's canvas is the window.
  bool headless = false;
#else
  bool headless = o.headless;
#endif
  // A screenshot with no display server to show a window on is taken offscreen straight away.
#ifndef __EMSCRIPTEN__
  if (!headless && !o.screenshot.empty() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) headless = true;
#endif
  std::unique_ptr<sl::DesktopHost> window;
  if (!headless) {
    sl::DesktopHost::Options wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.showFps = o.showFps;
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
  bool startUpDone = !plan.playAfterStartUp;
  // After each frame: take the screenshot when it is due (and end there), or end at the limits.
  const auto afterFrame = [&](long frames, const std::function<sl::Bitmap()>& shoot) {
    if (!startUpDone && engine.activeSceneIndex() == scene::MainMenu) {
      // The start-up scene has handed over: on into the level asked for.
      startUpDone = true;
      if (plan.level) content::applyLevelRequest(*plan.level);
      engine.loadScene(scene::GamePlay);
    }
    const double t = engine.time().unscaledTime();
    if (limits.screenshotDue(frames, t)) {
      if (!writeScreenshot(shoot(), o.screenshot)) status = 1;
      return true;
    }
    return limits.shouldStop(frames, t);
  };
  if (headless) {
#ifndef __EMSCRIPTEN__
    sl::HeadlessHost::Options ho;
    ho.width = o.width;
    ho.height = o.height;
    sl::HeadlessHost host(engine, ho);
    engine.loadSceneNow(plan.scene);
    long frames = 0;
    host.run([&] { return afterFrame(++frames, [&] { return host.screenshot(); }); });
    engine.shutdown();
#endif
  } else {
    engine.loadSceneNow(plan.scene);
    window->run([&] { return afterFrame(window->framesRun(), [&] { return window->screenshot(); }); });
  }
  return status;
}

}  // namespace app
