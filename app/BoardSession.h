// The online leaderboard in a run of the program: which address the run posts to, the file the
// session is recorded to so that each run it sends carries its replay, and starting the client.
#pragma once

#include <filesystem>
#include <string>

#include "app/Options.h"

namespace sl {
class Engine;
class PreferenceStore;
}  // namespace sl

namespace app {

// The recordings of sessions that played to a board, under the data directory.
inline constexpr const char* kBoardRunsDir = "board-runs";

// The board this run posts to: --board's address (kept in the store for later runs), else the
// kept address when the setting is on; empty for none. Never one in the browser.
std::string boardAddress(const Options& options, sl::PreferenceStore& store);
// A new file for this session's recording under the store's directory; the recordings of
// earlier sessions that no queued run needs any more are removed.
std::string boardSessionFile(sl::PreferenceStore& store);
// Starts the client on the network transport to `address`, sending the runs with the
// replay in `replayFile`. Logs and stays offline when the address cannot be used.
void startBoard(sl::Engine& engine, const std::string& address, const std::string& replayFile);

}  // namespace app
