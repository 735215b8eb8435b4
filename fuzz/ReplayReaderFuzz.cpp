// libFuzzer target: the replay reader takes any bytes without crashing, leaking or reading out of
// bounds, and what it accepts stays within its limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const app::ReplayReadResult r = app::parseReplay(std::string_view(reinterpret_cast<const char*>(data), size));
  if (r.ok()) {
    const app::ReplayData& d = r.data;
    if (d.header.arguments.size() > app::kMaxArguments || d.lastFrame() > app::kMaxReplayFrames) std::abort();
    if (d.header.width < 16 || d.header.width > 8192 || d.header.height < 16 || d.header.height > 8192) std::abort();
    for (const app::ReplayFrame& f : d.frames)
      for (const sl::Input::Event& e : f.events)
        if (!sl::Input::validEvent(e)) std::abort();
  } else if (r.error.empty() || r.error.find('\n') != std::string::npos) {
    std::abort();
  }
  return 0;
}
