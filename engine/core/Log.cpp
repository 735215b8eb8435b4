// The logger's output and the test capture.
#include "engine/core/Log.h"

#include <cstdio>

namespace sl::log {
namespace {
// Sends each message that reaches the minimum level to one place, the installed sink or else
// standard error. The sink and the level are statics shared by all callers, and Capture works by
// installing a sink that fills its own list.
Sink& sink() {
  static Sink s;
  return s;
}
Level& minimum() {
  static Level l = Level::Info;
  return l;
}
}  // namespace

const char* levelName(Level level) {
  switch (level) {
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
  }
  return "?";
}

void write(Level level, std::string_view message) {
  if (static_cast<int>(level) < static_cast<int>(minimum())) return;
  if (sink()) {
    sink()(level, message);
    return;
  }
  // The length is passed because a string_view need not end in a null character.
  std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
}

void setSink(Sink s) { sink() = std::move(s); }
void setMinimumLevel(Level level) { minimum() = level; }

Capture::Capture() {
  setSink([this](Level level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}
// The sink holds this object's address, so it must go before lines_ does.
Capture::~Capture() { setSink({}); }

int Capture::count(Level level) const {
  int n = 0;
  for (const auto& l : lines_) n += l.level == level ? 1 : 0;
  return n;
}

bool Capture::contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace sl::log
