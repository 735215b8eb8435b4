// The sightline program's command line: what it accepts, the values it means, and the usage
// text. Parsing is pure (no engine, no files), so every case is testable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/BuildList.h"

namespace app {

struct Options {
  enum class Autoplay { Off, Win, Lose, Casual };

  bool help = false;
  bool headless = false;
  bool verbose = false;      // the log on standard error instead of in its file
  bool showFps = false;      // a window prints its frames a second, once a second
  float renderScale = 0.0f;  // a fixed scale for the 3-D views; 0 lets a window choose
  // How a window gets its frames (DesktopHost::Options::Present).
  enum class Present { Auto, Window, Copy } present = Present::Auto;
  std::string dataDir;  // empty: the preference store's default directory
  std::optional<uint64_t> seed;
  std::optional<int> sceneIndex;  // --scene with a number
  std::string sceneName;          // --scene with a name (resolved against the build list)
  std::optional<content::LevelRequest> level;
  std::optional<long> frames;
  std::optional<double> seconds;
  std::string screenshot;     // PNG path; empty: none
  double screenshotAt = 1.0;  // seconds of running time
  int width = 1280;
  int height = 720;
  bool sizeGiven = false;
  Autoplay autoplay = Autoplay::Off;
  std::optional<std::pair<int, int>> levels;  // --levels A-B
  // --buy rifle:N or sniper:N: the bot buys and equips that weapon after its first level.
  struct Purchase {
    bool sniper = false;
    int index = 0;
  };
  std::optional<Purchase> buy;
  int repeat = 1;  // --repeat N: the bot plays its levels N times over
  // --focus-loss T,...: seconds of running time at which a headless run loses focus and gets it
  // back before its next frame, as a phone does for a call; ascending.
  std::vector<double> focusLosses;
  enum class Ads { Ready, None, Fail };
  Ads ads = Ads::Ready;      // --ads: what the ad network stand-ins answer
  std::string recordFile;    // --record: write the run to this replay file
  std::string replayFile;    // --replay: play this replay file back
  std::string boardAddress;  // --board: the leaderboard service, http://host:port
  // The arguments that choose what is played (not where files go), as given: a replay keeps
  // them and parses them again.
  std::vector<std::string> playArguments;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
  bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Options take their value as the next argument
// or after '=' (--seed=7); --autoplay takes one only after '='.
ParseResult parseOptions(const std::vector<std::string>& args);
ParseResult parseOptions(int argc, const char* const* argv);

// An argument as a message shows it: in single quotes, on one line of printable text. Control
// bytes and bytes that are not UTF-8 are written as escapes (\n, \xff), and a long argument is
// cut short, so a message about any argument stays one readable line.
std::string quoted(std::string_view argument);

// The --help text.
std::string usage();

// The exit status for a bad command line.
inline constexpr int kUsageError = 2;

}  // namespace app
