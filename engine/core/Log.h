// The engine's logger: info, warning and error lines to standard error, or to a sink a test installs.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace sl::log {

enum class Level { Info, Warning, Error };

const char* levelName(Level level);

// Writes one line. Lines below the minimum level are dropped.
void write(Level level, std::string_view message);

using Sink = std::function<void(Level, std::string_view)>;
// Replaces the output (standard error by default); an empty sink restores it.
void setSink(Sink sink);
void setMinimumLevel(Level level);

template <class... Parts>
std::string concat(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

template <class... Parts>
void info(const Parts&... parts) {
  write(Level::Info, concat(parts...));
}
template <class... Parts>
void warning(const Parts&... parts) {
  write(Level::Warning, concat(parts...));
}
template <class... Parts>
void error(const Parts&... parts) {
  write(Level::Error, concat(parts...));
}

// Collects every line written while it lives; for tests.
class Capture {
 public:
  struct Line {
    Level level;
    std::string text;
  };
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  int count(Level level) const;
  bool contains(std::string_view text) const;

 private:
  std::vector<Line> lines_;
};

}  // namespace sl::log
