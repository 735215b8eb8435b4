// The program's run.
#include "app/Application.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/BoardSession.h"
#include "app/LogFile.h"
#include "app/Replay.h"
#include "app/RunLimits.h"
#include "app/RunStats.h"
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
#include "engine/render/FontAtlas.h"
#include "engine/render/PngWriter.h"
#include "engine/services/AdNetworks.h"
#include "game/level/SceneContract.h"
#include "game/services/AutoPlayer.h"

namespace app {
namespace {

// How long a window stays on the last result of an autoplay before it closes, in seconds.
constexpr double kLingerSeconds = 2.0;

// SIGTERM or SIGINT asks the run to stop after its frame, so the shutdown's last save is made.
volatile std::sig_atomic_t g_stopSignal = 0;
extern "C" void onStopSignal(int signal) { g_stopSignal = signal; }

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
  // A replay takes its play (seed, level choices, screen size) from the file and the rest
  // (headless, the screenshot, the data directory for the log) from this command line.
  std::optional<ReplayData> replay;
  bool recordedHeadless = options_.headless;
  if (!options_.replayFile.empty()) {
    ReplayReadResult read = readReplayFile(options_.replayFile);
    if (!read.ok()) {
      std::cerr << "sightline: " << read.error << '\n';
      return kUsageError;
    }
    const ParseResult recorded = parseOptions(read.data.header.arguments);
    if (!recorded.ok() || !recorded.options.recordFile.empty() || !recorded.options.replayFile.empty() ||
        !recorded.options.screenshot.empty() || !recorded.options.dataDir.empty()) {
      std::cerr << "sightline: " << options_.replayFile << ": damaged replay: its command line does not check out"
                << (recorded.ok() ? "" : " (" + recorded.error + ")") << '\n';
      return kUsageError;
    }
    Options merged = recorded.options;
    merged.seed = read.data.header.seed;
    merged.width = read.data.header.width;
    merged.height = read.data.header.height;
    merged.headless = options_.headless;
    merged.verbose = options_.verbose;
    merged.dataDir = options_.dataDir;
    merged.screenshot = options_.screenshot;
    merged.screenshotAt = options_.screenshotAt;
    merged.replayFile = options_.replayFile;
    recordedHeadless = read.data.header.headless;
    replay = std::move(read.data);
    options_ = std::move(merged);
  }
  const Options& o = options_;
  // The game's log goes to a file beside the saved progress, unless asked for on the terminal.
  std::unique_ptr<LogFile> logFile;
#ifdef __EMSCRIPTEN__
  // In the browser the log goes to the page's console, never into the saves.
  const bool logToFile = false;
#else
  const bool logToFile = !o.verbose;
#endif
  const std::filesystem::path dataDir =
      o.dataDir.empty() ? sl::PreferenceStore::defaultDirectory() : std::filesystem::path(o.dataDir);
  if (logToFile) logFile = std::make_unique<LogFile>(dataDir / LogFile::kFileName);
#ifndef __EMSCRIPTEN__
  // The font atlas is made once and read back on later starts (the browser's files are the
  // saves, kept small).
  sl::FontAtlas::setCacheDirectory(dataDir);
#endif
  sl::Engine::Config config;
  if (o.seed) config.seed = *o.seed;
  sl::Engine engine(config);
  setWebProbeEngine(&engine);

  // The saved progress: in --data-dir, else the user's data directory.
  // A replay starts from the store the recorded run started from, in memory only: playing it
  // back leaves the saved progress alone.
  ReplayWriter replayWriter;
  // The leaderboard this run posts to, and the recording each run it sends carries.
  std::string board;
  std::string boardReplay;
  if (replay) {
    sl::PreferenceStore& store = sl::Preferences::store(engine);
    for (const auto& [key, value] : replay->store) {
      if (value.type == sl::prefs::Value::Type::Int)
        store.setInt(key, value.asInt());
      else
        store.setFloat(key, value.asFloat());
    }
  } else {
    sl::Preferences::of(engine).open(o.dataDir);
    // Windowed play is recorded with --record, or always with the RecordPlay setting (to the
    // data directory's last-run.rec, so a bug report can be a file).
    std::string recordFile = o.recordFile;
    if (recordFile.empty() && !o.headless && sl::Preferences::store(engine).getInt(kRecordPlayKey) != 0)
      recordFile = (sl::Preferences::store(engine).directory() / "last-run.rec").string();
    board = boardAddress(o, sl::Preferences::store(engine));
    if (!board.empty() && recordFile.empty()) recordFile = boardSessionFile(sl::Preferences::store(engine));
    if (!board.empty()) boardReplay = recordFile;
    if (!recordFile.empty()) {
      if (!replayWriter.open(recordFile)) {
        std::cerr << "sightline: " << replayWriter.error() << '\n';
        return kUsageError;
      }
      ReplayHeader header;
      header.gameVersion = kGameVersion;
      header.seed = engine.config().seed;
      header.arguments = o.playArguments;
      header.headless = o.headless;
      header.width = o.width;
      header.height = o.height;
      header.frameTime = engine.config().frameTime;
      replayWriter.writeHeader(header);
      replayWriter.writeStore(replayedStore(sl::Preferences::store(engine).entries()));
    }
  }
  std::optional<ReplayRecorder> recorder;
  if (replayWriter.isOpen()) recorder.emplace(engine, replayWriter);
  std::optional<ReplayPlayer> player;
  if (replay) player.emplace(engine, *replay);
  content::registerBuildList(engine);
  if (!board.empty()) startBoard(engine, board, boardReplay);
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
  if (autoplay && !replay) {
    // The bot plays --levels A-B, else the --level asked for, else level 1 from the menus.
    const int firstLevel = o.levels ? o.levels->first : o.level ? o.level->level : 1;
    const int lastLevel = o.levels ? o.levels->second : firstLevel;
    const AutoPlayer::Goal goal = o.autoplay == Options::Autoplay::Win      ? AutoPlayer::Goal::Win
                                  : o.autoplay == Options::Autoplay::Casual ? AutoPlayer::Goal::Casual
                                                                            : AutoPlayer::Goal::Lose;
    AutoPlayer& bot = AutoPlayer::install(engine, goal, firstLevel, lastLevel, o.repeat);
    if (o.buy) bot.shopFor(o.buy->sniper ? catalogue::Category::Sniper : catalogue::Category::Rifle, o.buy->index);
    sl::log::info("autoplay (",
                  goal == AutoPlayer::Goal::Win      ? "win"
                  : goal == AutoPlayer::Goal::Casual ? "casual"
                                                     : "lose",
                  "), levels ", firstLevel, "-", lastLevel,
                  o.repeat > 1 ? ", " + std::to_string(o.repeat) + " rounds" : "");
    wantedLevels = (lastLevel - firstLevel + 1) * o.repeat;
  } else if (o.headless && o.level) {
    wantedLevels = 1;
  }

  RunLimits limits(o);
  limits.levelsAsked = std::max(1, wantedLevels);
  // Headless runs, autoplay and every replay print a result line per finished level (a replay so
  // that a windowed run can be checked by playing it back), and a run asked to play levels ends
  // once that many have finished: at once headless; a window first stays a moment on the last
  // result.
  if (recordedHeadless || autoplay || replay)
    content::reportFinishedLevels(stdout);
  else
    content::reportFinishedLevels(nullptr);  // counted all the same: a recording checks each level's end
  std::optional<double> doneAt;
  if (wantedLevels > 0) {
    limits.playFinished = [&, wantedLevels] {
      // Done once every level asked for has finished, or once the bot has stopped early (a
      // round cut short by a level it did not win) and its last level has finished.
      const AutoPlayer* bot = engine.subsystem<AutoPlayer>();
      const bool botDone = bot && bot->finished() && content::finishedLevelCount() >= bot->levelsEnded();
      if (content::finishedLevelCount() < wantedLevels && !botDone) return false;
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
  // So is a replay, which needs no one to watch it.
  if (!headless && (!o.screenshot.empty() || replay) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    headless = true;
#endif
  std::unique_ptr<sl::DesktopHost> window;
#ifndef __EMSCRIPTEN__
  // With no display server a window would open nowhere and run unseen until killed.
  if (!headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::cerr << "sightline: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); use "
                 "--headless to run without one\n";
    return 1;
  }
#endif
  if (!headless) {
    sl::DesktopHost::Options wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.showFps = o.showFps;
#ifndef __EMSCRIPTEN__
    wo.adaptiveScale = o.renderScale <= 0.0f;
    using Present = sl::DesktopHost::Options::Present;
    wo.present = o.present == Options::Present::Window ? Present::Window
                 : o.present == Options::Present::Copy ? Present::Copy
                                                       : Present::Auto;
#endif
    window = std::make_unique<sl::DesktopHost>(engine, wo);
    if (window->ok() && o.renderScale > 0.0f) window->renderer()->setRenderScale(o.renderScale);
    if (!window->ok()) {
      if (o.screenshot.empty() && !replay) {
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
  bool differs = false;
#ifndef __EMSCRIPTEN__
  // Installed before any window, so the window's library leaves them to this run.
  std::signal(SIGTERM, onStopSignal);
  std::signal(SIGINT, onStopSignal);
#endif
  // Frame time and memory per finished level, in the log, where runs report levels.
  std::optional<RunStats> stats;
  if (recordedHeadless || autoplay) stats.emplace();
  size_t nextFocusLoss = 0;
  bool startUpDone = !plan.playAfterStartUp;
  // After each frame: take the screenshot when it is due (and end there), or end at the limits.
  const auto afterFrame = [&](long frames, const std::function<sl::Bitmap()>& shoot) {
    if (g_stopSignal) return true;
    if (!startUpDone && engine.activeSceneIndex() == scene::MainMenu) {
      // The start-up scene has handed over: on into the level asked for.
      startUpDone = true;
      if (plan.level) content::applyLevelRequest(*plan.level);
      engine.loadScene(scene::GamePlay);
    }
    if (stats) stats->afterFrame(content::finishedLevelCount());
    if (recorder) recorder->afterFrame();
    if (player && !player->afterFrame()) {
      differs = true;
      return true;
    }
    // A scheduled focus loss: lost and regained between this frame (its checksum taken) and the
    // next, as a window host sees a phone call (nothing advances while in the background).
    if (nextFocusLoss < o.focusLosses.size() && engine.time().unscaledTime() >= o.focusLosses[nextFocusLoss]) {
      ++nextFocusLoss;
      sl::log::info("focus lost and regained at frame ", engine.time().frameCount());
      engine.setApplicationPaused(true);
      engine.setApplicationPaused(false);
    }
    const double t = engine.time().unscaledTime();
    if (limits.screenshotDue(frames, t)) {
      if (!writeScreenshot(shoot(), o.screenshot)) status = 1;
      return true;
    }
    // A replay runs the frames of its record, however the run that made it stopped.
    if (player) return player->done();
    return limits.shouldStop(frames, t);
  };
  if (headless) {
#ifndef __EMSCRIPTEN__
    sl::HeadlessHost::Options ho;
    ho.width = o.width;
    ho.height = o.height;
    if (o.renderScale > 0.0f) ho.renderScale = o.renderScale;
    sl::HeadlessHost host(engine, ho);
    engine.loadSceneNow(plan.scene);
    long frames = 0;
    if (player) {
      if (!player->done()) {
        while (!engine.quitRequested()) {
          engine.step(player->beforeFrame());
          if (afterFrame(++frames, [&] { return host.screenshot(); })) break;
        }
      }
    } else {
      host.run([&] { return afterFrame(++frames, [&] { return host.screenshot(); }); });
    }
    engine.shutdown();
#endif
  } else {
    engine.loadSceneNow(plan.scene);
    if (player) window->frameTime = [&](float) { return player->beforeFrame(); };
    window->run([&] { return afterFrame(window->framesRun(), [&] { return window->screenshot(); }); });
  }
  if (recorder) recorder->finish();
  if (player) {
    const uint64_t ran = engine.time().frameCount();
    if (differs) {
      std::cerr << "sightline: " << player->mismatch() << '\n';
      return kReplayDiffers;
    }
    if (ran < replay->lastFrame() && o.screenshot.empty()) {
      std::cerr << "sightline: the replay stopped at frame " << ran << ", before the record's end at frame "
                << replay->lastFrame() << '\n';
      return kReplayDiffers;
    }
    if (!replay->damage.empty() && o.screenshot.empty()) {
      // A changed byte in the run's records: played up to the last intact one, then stopped.
      std::cerr << "sightline: the replay differs from the record after frame " << replay->lastFrame()
                << ": the record of the frames after it is damaged (" << replay->damage << ")\n";
      return kReplayDiffers;
    }
    if (replay->cut())
      std::cerr << "sightline: the replay ends at frame " << replay->lastFrame()
                << ": the record stops there (the run that made it did not finish)\n";
  }
  if (const AutoPlayer* bot = engine.subsystem<AutoPlayer>(); bot && bot->stoppedAtALockedLevel() && status == 0)
    status = 1;
  if (g_stopSignal) sl::log::info("stopped by signal ", static_cast<int>(g_stopSignal), "; progress saved");
  // A headless run is often a script's: it must be able to tell that its progress was lost.
  if (o.headless) {
    sl::PreferenceStore& store = sl::Preferences::store(engine);
    if (!store.directory().empty() && !store.flush()) {
      std::cerr << "sightline: the progress of this run could not be saved in " << store.directory().string() << '\n';
      if (status == 0) status = 1;
    }
  }
  return status;
}

}  // namespace app
