// The log file.
#include "app/LogFile.h"

#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace app {

// Sends the log to an emptied file through a sink that holds the open handle, which the destructor
// takes back.
LogFile::LogFile(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return;
  std::FILE* file = file_;
  sl::log::setSink([file](sl::log::Level level, std::string_view message) {
    const std::string line = std::string("[") + sl::log::levelName(level) + "] " + std::string(message) + "\n";
    std::fputs(line.c_str(), file);
    std::fflush(file);  // a run that crashes still leaves its log
    if (level == sl::log::Level::Error) std::fputs(line.c_str(), stderr);
  });
}

LogFile::~LogFile() {
  if (!file_) return;
  // The sink goes first: a message logged after the close would be written through a dead handle.
  sl::log::setSink({});
  std::fclose(file_);
}

}  // namespace app
