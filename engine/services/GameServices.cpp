// The game-services stand-in.
#include "engine/services/GameServices.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/StoredText.h"

namespace sl {
namespace {

// Keeps each leaderboard as flat preference keys: a count, then a name and a score for each slot,
// such as board.local.weekly.0.name. submit fills the slots in order of arrival and localBoard
// sorts on reading, so a slot number is not a rank. The game submits through the Games object,
// which games() gives out only once endFrame has completed a sign-in.
std::string boardKey(std::string_view id, std::string_view rest) {
  std::string k(GameServices::kKeyPrefix);
  k += id;
  k += '.';
  k += rest;
  return k;
}

std::string entryKey(std::string_view id, size_t index, std::string_view field) {
  return boardKey(id, std::to_string(index) + "." + std::string(field));
}

// Scores are kept as 32-bit values: a score beyond their range keeps the nearest one.
int32_t storedScore(int64_t score) {
  // The clamp works in 64 bits, before the narrowing cast: 3000000000 is kept as 2147483647 and
  // does not wrap to a negative score.
  return static_cast<int32_t>(
      std::clamp<int64_t>(score, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void GameServices::Games::showLeaderboard(const std::string& leaderboardId) {
  log::info("game services stand-in: showing the local board '", leaderboardId, "'");
  if (services_.onShowLeaderboard) services_.onShowLeaderboard(leaderboardId);
}

void GameServices::Games::submitScore(const std::string& leaderboardId, int64_t score) {
  services_.submit(leaderboardId, score);
}

PreferenceStore& GameServices::store() const { return Preferences::store(engine_); }

std::vector<GameServices::Entry> GameServices::localBoard(std::string_view leaderboardId) const {
  const PreferenceStore& s = store();
  // The stored count is held to 0..kMaxLocalEntries before it becomes a size_t: -1 reads as an
  // empty board, not as a huge loop.
  const int count = std::clamp(s.getInt(boardKey(leaderboardId, "count")), 0, static_cast<int>(kMaxLocalEntries));
  std::vector<Entry> entries;
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    Entry e{prefs::getText(s, entryKey(leaderboardId, i, "name")), s.getInt(entryKey(leaderboardId, i, "score"))};
    // A slot whose name reads as empty is left out, so the result can be shorter than count.
    if (!e.name.empty()) entries.push_back(std::move(e));
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.score != b.score ? a.score > b.score : a.name < b.name; });
  return entries;
}

std::optional<int64_t> GameServices::localScore(std::string_view leaderboardId, std::string_view name) const {
  for (const Entry& e : localBoard(leaderboardId))
    if (e.name == name) return e.score;
  return std::nullopt;
}

void GameServices::submit(const std::string& leaderboardId, int64_t score) {
  ++submissions_;
  lastSubmitted_ = score;
  PreferenceStore& s = store();
  const int count = std::clamp(s.getInt(boardKey(leaderboardId, "count")), 0, static_cast<int>(kMaxLocalEntries));
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    if (prefs::getText(s, entryKey(leaderboardId, i, "name")) != playerName_) continue;
    // A board keeps each player's best.
    if (score > s.getInt(entryKey(leaderboardId, i, "score")))
      s.setInt(entryKey(leaderboardId, i, "score"), storedScore(score));
    // Reached whether or not the score was better, so a name found on the board does not take a
    // second slot.
    return;
  }
  // A full board takes no new names, whatever the score; names already on it were dealt with
  // above.
  if (static_cast<size_t>(count) >= kMaxLocalEntries) return;
  const auto slot = static_cast<size_t>(count);
  prefs::setText(s, entryKey(leaderboardId, slot, "name"), playerName_);
  s.setInt(entryKey(leaderboardId, slot, "score"), storedScore(score));
  s.setInt(boardKey(leaderboardId, "count"), count + 1);
}

void GameServices::endFrame(Engine&) {
  if (!signIn_.pending_) return;
  // Both flags change before the handler runs: it can already use games(), and a signIn() made
  // from inside it stays pending for the next endFrame.
  signIn_.pending_ = false;
  signedIn_ = true;
  if (signIn_.handler_) signIn_.handler_(std::string(kSignInSucceeded), playerName_);
}

}  // namespace sl
