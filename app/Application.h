// The sightline program: sets the engine up from the command line (seed, preference store,
// scenes, the requested level), picks the host (a window, or headless), runs until the command
// line's limits or the player quits, and writes the screenshot if one was asked for.
#pragma once

#include <string>

#include "app/Options.h"

namespace app {

class Application {
 public:
  explicit Application(Options options);
  // Runs to the end and returns the process's exit status: 0 done, 1 a failure at run time
  // (no window, no picture), kUsageError a scene that does not exist.
  int run();

 private:
  Options options_;
};

}  // namespace app
