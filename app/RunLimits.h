// When a sightline run stops and when it takes its screenshot, from the command line: after
// --frames frames, after --seconds of running time (real frame time, so a frozen game still
// counts), at the screenshot, or for a run given none of these, once the play it was asked
// for is finished (a window otherwise stays open until it is closed).
#pragma once

#include <functional>

#include "app/Options.h"

namespace app {

class RunLimits {
 public:
  // A headless run with no limit of its own and no way to tell that its play is finished.
  static constexpr long kDefaultHeadlessFrames = 600;
  // However its play goes, an open-ended headless run ends after this many frames (30 minutes
  // of game at 60 frames a second) for each level it was asked to play, so a run whose play can
  // never finish still ends.
  static constexpr long kMaxHeadlessFrames = 60L * 60 * 30;

  explicit RunLimits(const Options& options);

  // Whether the play the command line asked for (a level, autoplayed levels) is finished.
  // The game provides it; while unset, an open-ended headless run stops after
  // kDefaultHeadlessFrames frames and a windowed one goes on.
  std::function<bool()> playFinished;
  // The levels the run was asked to play (at least 1), which scale kMaxHeadlessFrames.
  int levelsAsked = 1;

  // After a frame: `frames` run so far and `seconds` of running time.
  bool screenshotDue(long frames, double seconds) const;
  bool shouldStop(long frames, double seconds) const;

 private:
  Options options_;
};

}  // namespace app
