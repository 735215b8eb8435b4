// The career score.
#include "game/meta/CareerScore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/prefs/PreferenceStore.h"
#include "game/meta/PrefKeys.h"

// Turns a finished run into points and keeps the best run of each level in the preference store.
// The clock goes through clockTenths into secondsLeft, whose result a CareerRun carries; record
// weighs that run against best using points, then stores the total from score. Levels count from 1
// here while the per-level keys count from 0, hence the level - 1 in the key names.
long CareerScore::clockTenths(float clock) {
  // The digits the result line prints, so the tenth rounds exactly as it does there.
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.1f", static_cast<double>(clock));
  char* dot = nullptr;
  const long whole = std::strtol(digits, &dot, 10);
  const long tenth = dot && *dot == '.' ? dot[1] - '0' : 0;
  // The sign is taken from the text because strtol gives plain 0 for "-0.5"; subtracting the tenth
  // then yields -5.
  return digits[0] == '-' ? whole * 10 - tenth : whole * 10 + tenth;
}

int CareerScore::secondsLeft(float clock, float levelTime) {
  if (!std::isfinite(clock) || !std::isfinite(levelTime)) return 0;
  // Both times are compared in tenths. A clock of 59.96 prints as 60.0, so a 60 s level leaves 600
  // - 600 = 0.
  const long left = std::lround(static_cast<double>(levelTime) * 10.0) - clockTenths(clock);
  return left <= 0 ? 0 : static_cast<int>(left / 10);
}

int CareerScore::points(const CareerRun& run) { return run.stars * kPointsPerStar + run.secondsLeft; }

std::optional<CareerRun> CareerScore::best(const sl::PreferenceStore& store, int level) {
  if (level < 1 || level > kLevels) return std::nullopt;
  const int stars = store.getInt(prefkeys::bestStars(level - 1));
  if (stars <= 0) return std::nullopt;
  return CareerRun{level, stars, std::max(0, store.getInt(prefkeys::bestLeft(level - 1)))};
}

int CareerScore::score(const sl::PreferenceStore& store) {
  int total = 0;
  for (int level = 1; level <= kLevels; ++level)
    if (const auto run = best(store, level)) total += points(*run);
  return total;
}

bool CareerScore::record(sl::PreferenceStore& store, const CareerRun& run) {
  bool rose = false;
  if (run.level >= 1 && run.level <= kLevels && run.stars >= 1) {
    const auto old = best(store, run.level);
    // A tie keeps the old run and returns false.
    if (!old || points(run) > points(*old)) {
      store.setInt(prefkeys::bestStars(run.level - 1), run.stars);
      store.setInt(prefkeys::bestLeft(run.level - 1), std::max(0, run.secondsLeft));
      rose = true;
    }
  }
  // Summed afresh from the stored bests, so it must come after the writes above.
  store.setInt(prefkeys::ScoreToPost, score(store));
  return rose;
}
