// The file system operations the preference store uses, one call per step of a durable write,
// so tests can substitute a file system that fails or loses power at any chosen step.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace sl::prefs {

class FileOps {
 public:
  using Handle = int;

  virtual ~FileOps() = default;

  // The most a file read may hold; a preference file is a few kilobytes.
  static constexpr size_t kMaxFileBytes = size_t{16} << 20;

  // Reads a whole file; a missing file gives std::errc::no_such_file_or_directory. Only a regular
  // file is read: anything else (a FIFO, a device, a directory) gives std::errc::not_supported
  // without blocking or reading from it, and one larger than kMaxFileBytes gives
  // std::errc::file_too_large.
  virtual std::error_code readFile(const std::filesystem::path& file, std::string& contents) = 0;
  virtual bool exists(const std::filesystem::path& file) = 0;
  virtual std::error_code createDirectories(const std::filesystem::path& dir) = 0;

  // Creates or truncates a file for writing.
  virtual std::error_code create(const std::filesystem::path& file, Handle& handle) = 0;
  // Writes all of `bytes`; a short write is an error.
  virtual std::error_code write(Handle handle, std::string_view bytes) = 0;
  // Makes the file's contents durable.
  virtual std::error_code sync(Handle handle) = 0;
  // Closes the handle, which is gone even when this reports an error.
  virtual std::error_code close(Handle handle) = 0;
  // Atomically replaces `to` with `from`; a missing `from` gives std::errc::no_such_file_or_directory.
  virtual std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Makes the directory's entries (creations and renames) durable.
  virtual std::error_code syncDirectory(const std::filesystem::path& dir) = 0;
  virtual std::error_code remove(const std::filesystem::path& file) = 0;
};

}  // namespace sl::prefs
