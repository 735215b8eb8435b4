// Reporting finished levels.
#include "content/PlayReport.h"

#include "game/level/GamePlayScript.h"
#include "game/level/Level_Selection.h"
#include "game/meta/PrefKeys.h"

namespace content {
namespace {
// Borrowed, never closed here, so the stream must stay open while levels can end.
std::FILE* g_out = nullptr;
int g_finished = 0;

void onEnded(GamePlayScript& gc) {
  // Counted before the null check, so a null stream stops the printing but not the count.
  ++g_finished;
  if (!g_out) return;
  std::fprintf(g_out, "%s\n", levelResultJson(gc).c_str());
  // Flushed per line so finished results survive a later crash.
  std::fflush(g_out);
}
}  // namespace

std::string levelResultJson(const GamePlayScript& gc) {
  char line[256];
  std::snprintf(
      line, sizeof line,
      "{\"level\":%d,\"mode\":%d,\"outcome\":\"%s\",\"stars\":%d,\"clock\":%.1f,\"cash\":%d,\"gold\":%d,\"energy\":%d}",
      Level_Selection::currentLevel, Level_Selection::currentMode, gc.completed() ? "complete" : "fail",
      gc.completed() ? gc.lastStars() : 0, static_cast<double>(gc.clock()), prefs().getInt(prefkeys::cash),
      prefs().getInt(prefkeys::gold), prefs().getInt(prefkeys::energy));
  return line;
}

// Counting also starts here, because this installs the hook that increments the total.
void reportFinishedLevels(std::FILE* out) {
  g_out = out;
  GamePlayScript::onLevelEnded = onEnded;
}

int finishedLevelCount() { return g_finished; }

}  // namespace content
