// The online leaderboard in a run of the program.
#include "app/BoardSession.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/StoredText.h"
#include "game/meta/GameSettings.h"
#include "game/meta/PrefKeys.h"
#include "game/services/BoardClient.h"

namespace app {

// Settles which leaderboard a run posts to and gets the run ready for it. An address from the
// command line is kept in the store and wins over the on/off setting; without one, the kept
// address counts unless the setting is 0. The recording's path is picked after earlier recordings
// are pruned, and the client starts last because it is given that path.
std::string boardAddress(const Options& options, sl::PreferenceStore& store) {
#ifdef __EMSCRIPTEN__
  (void)options;
  (void)store;
  return {};
#else
  if (!options.boardAddress.empty()) {
    sl::prefs::setText(store, prefkeys::boardAddress, options.boardAddress);
    return options.boardAddress;
  }
  if (store.getInt(prefkeys::boardOnline, 1) == 0) return {};
  return sl::prefs::getText(store, prefkeys::boardAddress);
#endif
}

std::string boardSessionFile(sl::PreferenceStore& store) {
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::absolute(store.directory() / kBoardRunsDir, ec);
  std::filesystem::create_directories(dir, ec);
  std::set<std::string> needed;
  for (const BoardClient::QueuedRun& q : BoardClient::queuedRuns(store)) needed.insert(q.replayFile);
  // Whole path strings are compared, so a queued run's recording stays only if its stored path is
  // spelled just like the absolute one here.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file(ec) && !needed.count(entry.path().string())) std::filesystem::remove(entry.path(), ec);
  constexpr std::string_view kSessionKey = "board.session";
  // A stored 4 gives session-5.rec; a negative count is taken as 0.
  const int session = std::max(0, store.getInt(kSessionKey)) + 1;
  store.setInt(kSessionKey, session);
  return (dir / ("session-" + std::to_string(session) + ".rec")).string();
}

void startBoard(sl::Engine& engine, const std::string& address, const std::string& replayFile) {
#ifdef __EMSCRIPTEN__
  (void)engine;
  (void)address;
  (void)replayFile;
#else
  std::unique_ptr<sl::HttpTransport> transport = sl::makeHttpTransport(address);
  if (!transport) {
    sl::log::warning("board: cannot use the address '", address, "'; the board stays offline");
    return;
  }
  sl::log::info("board: posting completed levels to ", address);
  BoardClient::of(engine).start(engine, std::move(transport), replayFile);
#endif
}

}  // namespace app
