// Every key of the saved progress: its name, its type and the defaults its readers pass.
// Readers of one key may pass different defaults; each is named here after its reader.
// Reads of an index (an equipped weapon model) are clamped to what exists, so an edited store
// cannot select a model that is not there.
#pragma once

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"

namespace prefkeys {

// Integers.
constexpr std::string_view cash = "cash";                // balance, never negative; first value 500
constexpr std::string_view gold = "gold";                // balance, never negative; first value 10
constexpr std::string_view energy = "energy";            // first value 15
constexpr std::string_view energyTimer = "energyTimer";  // whole seconds to the next energy point, 0..120
constexpr std::string_view reward = "reward";            // whole seconds to the free spin; <= 0 available
constexpr std::string_view spin = "spin";                // free-spin counter; falls by 1 per spin
constexpr std::string_view levels = "levels";            // highest level completed, 0..20
constexpr std::string_view sniper = "sniper";            // equipped sniper rifle, 0..5
constexpr std::string_view rifle = "rifle";              // equipped rifle, 0..6
constexpr std::string_view allSnipers = "allSnipers";    // flag
constexpr std::string_view allRifles = "allRifles";      // flag
constexpr std::string_view SOUND = "SOUND";              // 1 = muted
constexpr std::string_view FirstTime = "FirstTime";      // flag
constexpr std::string_view ScoreToPost = "ScoreToPost";
// Floats.
constexpr std::string_view sensitvity = "sensitvity";

// The player's settings (GameSettings reads them clamped to these ranges).
constexpr std::string_view scopeSensitivity = "scopeSensitivity";  // float, 0.05..1.5
constexpr std::string_view invertLook = "invertLook";              // flag
constexpr std::string_view hudSize = "hudSize";                    // int percent, 75..150
constexpr std::string_view leftHanded = "leftHanded";              // flag: the thumb controls mirrored
constexpr std::string_view frameCap = "frameCap";                  // int: 30, 60, 120, or 0 for none
constexpr std::string_view masterVolume = "masterVolume";          // float, 0..1
constexpr std::string_view musicVolume = "musicVolume";            // float, 0..1
constexpr std::string_view effectsVolume = "effectsVolume";        // float, 0..1
constexpr std::string_view colourBlindHits = "colourBlindHits";    // flag
constexpr std::string_view textSize = "textSize";                  // int percent, 80..130
constexpr std::string_view boardOnline = "board.online";           // flag, 1 when missing
// The online leaderboard's address ("http://host:port"), kept from the last --board, as text.
constexpr std::string_view boardAddress = "board.address";

// Keys built from a prefix and an index in decimal, no separator: "star0".."star19" (level n
// stores under n - 1), "s_0".."s_5" (sniper owned), "r_0".."r_6" (rifle owned).
inline std::string star(int levelIndex) { return "star" + std::to_string(levelIndex); }
inline std::string sniperOwned(int index) { return "s_" + std::to_string(index); }
inline std::string rifleOwned(int index) { return "r_" + std::to_string(index); }
// The best completion of each level, for the career score: "bestStars0".."bestStars19" and
// "bestLeft0".."bestLeft19" (whole seconds left), by level number minus 1; missing until the
// level is first completed.
inline std::string bestStars(int levelIndex) { return "bestStars" + std::to_string(levelIndex); }
inline std::string bestLeft(int levelIndex) { return "bestLeft" + std::to_string(levelIndex); }

// The leaderboard's keys all begin with "board.": the player's name, the online board's
// address, sign-in and queued submissions, the local boards. They belong to this device, not
// to the play: a recorded run leaves them out of its starting store and its checksums, so a
// run plays back the same wherever it is played.
constexpr std::string_view boardPrefix = "board.";
inline bool isBoardKey(std::string_view key) { return key.substr(0, boardPrefix.size()) == boardPrefix; }

// First values written on a fresh install.
constexpr int firstEnergy = 15;
constexpr int firstGold = 10;
constexpr int firstCash = 500;

// Defaults readers pass.
constexpr int energyDisplayDefault = 15;   // menu displays, energy-wait test, CheckEnergy
constexpr int energyCountDefault = 0;      // spinReward, energyThroughGold, EnergyTimer, ad payout
constexpr int spinOnOpenDefault = 1;       // the wheel screen when it opens
constexpr int firstModelOwnedDefault = 1;  // "s_0" and "r_0": the first models are always owned
constexpr float sensitvityDefault = 0.5f;

constexpr int sniperModels = 6;
constexpr int rifleModels = 7;

}  // namespace prefkeys

// The running game's preference store.
inline sl::PreferenceStore& prefs() { return sl::Preferences::store(sl::Engine::current()); }

// A stored balance or count (cash, gold, energy), never below 0: an edited store's negative
// value reads as 0 wherever it is counted from.
inline int storedCount(std::string_view key, int defaultValue = 0) {
  return std::max(0, prefs().getInt(key, defaultValue));
}

// Adds `amount` to a stored balance: the sum saturates at the largest stored int and is never
// below 0, so a balance near the limit plus an award neither overflows nor turns negative.
inline void addToBalance(std::string_view key, long long amount) {
  const long long sum = static_cast<long long>(storedCount(key)) + amount;
  prefs().setInt(key, static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
}

// The stored whole seconds to the next energy point, within the regeneration period.
inline int storedEnergyTimer() { return std::clamp(prefs().getInt(prefkeys::energyTimer, 0), 0, 120); }

// The equipped models, clamped to the models that exist.
inline int equippedRifle() { return std::clamp(prefs().getInt(prefkeys::rifle), 0, prefkeys::rifleModels - 1); }
inline int equippedSniper() { return std::clamp(prefs().getInt(prefkeys::sniper), 0, prefkeys::sniperModels - 1); }
