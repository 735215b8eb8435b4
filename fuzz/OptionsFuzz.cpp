// libFuzzer target: the command-line parser takes any arguments (the input split at NUL bytes)
// without crashing, what it accepts is in range, and what it refuses it says in one line of
// printable text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back().push_back(static_cast<char>(data[i]));
  }
  const app::ParseResult r = app::parseOptions(args);
  if (!r.ok() && r.error.empty()) std::abort();
  for (const char c : r.error)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
  if (r.ok()) {
    const app::Options& o = r.options;
    if (o.width < 16 || o.width > 8192 || o.height < 16 || o.height > 8192) std::abort();
    if (o.sceneIndex && *o.sceneIndex < 0) std::abort();
    if (o.level && (o.level->level < 1 || o.level->level > 20)) std::abort();
  }
  return 0;
}
