// The career score: for each level, its best completion's stars × 1000 plus the whole seconds
// left on its clock, summed over the levels. Every completion goes through record(), which
// keeps each level's best in the preference store and writes the score to "ScoreToPost".
//
// Seconds left are the level's time less its clock, in whole seconds, never below 0. They are
// reckoned from the clock to a tenth of a second, as a level's result line prints it
// ("clock":27.5), so anyone who plays a recorded run back can work them out from that line and
// the level's time: a clock of 27.5 in a 60 s level leaves 32.
#pragma once

#include <optional>

namespace sl {
class PreferenceStore;
}

struct CareerRun {
  int level = 1;  // 1..20
  int stars = 1;  // 1..3
  int secondsLeft = 0;

  bool operator==(const CareerRun&) const = default;
};

class CareerScore {
 public:
  static constexpr int kLevels = 20;
  static constexpr int kPointsPerStar = 1000;

  // Whole seconds left on a level's clock: the level's time less the clock as its result line
  // prints it (to a tenth), floored, never below 0.
  static int secondsLeft(float clock, float levelTime);
  // The clock in tenths of a second, rounded as the result line prints it.
  static long clockTenths(float clock);
  // A run's points: stars × 1000 + seconds left.
  static int points(const CareerRun& run);

  // Records a completion: it becomes its level's best when it scores more than the best so
  // far; "ScoreToPost" is written with the career score either way. True when the best rose.
  static bool record(sl::PreferenceStore& store, const CareerRun& run);
  // The level's best completion, if it has one.
  static std::optional<CareerRun> best(const sl::PreferenceStore& store, int level);
  // The sum of every level's best points.
  static int score(const sl::PreferenceStore& store);
};
