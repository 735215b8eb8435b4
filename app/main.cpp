// sightline: the game's program. See `sightline --help`.
#include <iostream>

#include "app/Application.h"
#include "app/Options.h"

// Turns the command line into an exit code: a parse error goes to stderr with kUsageError, help
// returns 0, otherwise Application::run() decides.
int main(int argc, char** argv) {
  const app::ParseResult parsed = app::parseOptions(argc, argv);
  if (!parsed.ok()) {
    std::cerr << "sightline: " << parsed.error << "\n(see sightline --help)\n";
    return app::kUsageError;
  }
  if (parsed.options.help) {
    std::cout << app::usage();
    return 0;
  }
  return app::Application(parsed.options).run();
}
