// The real file system behind the preference store, through POSIX calls with their fsync guarantees.
#pragma once

#include "engine/prefs/FileOps.h"

namespace sl::prefs {

class PosixFileOps : public FileOps {
 public:
  // Stateless, so one shared instance serves every store.
  static PosixFileOps& instance();

  std::error_code readFile(const std::filesystem::path& file, std::string& contents) override;
  bool exists(const std::filesystem::path& file) override;
  std::error_code createDirectories(const std::filesystem::path& dir) override;
  std::error_code create(const std::filesystem::path& file, Handle& handle) override;
  std::error_code write(Handle handle, std::string_view bytes) override;
  std::error_code sync(Handle handle) override;
  std::error_code close(Handle handle) override;
  std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  std::error_code syncDirectory(const std::filesystem::path& dir) override;
  std::error_code remove(const std::filesystem::path& file) override;
};

}  // namespace sl::prefs
