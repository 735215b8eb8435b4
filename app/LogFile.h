// The game's log lines in a file (one run's worth, started afresh each run) instead of on
// standard error, so a terminal shows only what the program says to its user. Errors go to
// standard error as well. While it lives it is the log's sink.
#pragma once

#include <cstdio>
#include <filesystem>

namespace app {

class LogFile {
 public:
  // Opens `path` (making its directory); when that fails the log stays on standard error.
  explicit LogFile(const std::filesystem::path& path);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool ok() const { return file_ != nullptr; }

  static constexpr const char* kFileName = "sightline.log";

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace app
