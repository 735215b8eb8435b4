// POSIX implementation of the preference store's file operations.
#include "engine/prefs/PosixFileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sl::prefs {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

}  // namespace

PosixFileOps& PosixFileOps::instance() {
  static PosixFileOps ops;
  return ops;
}

std::error_code PosixFileOps::readFile(const std::filesystem::path& file, std::string& contents) {
  contents.clear();
  // Non-blocking, so opening a FIFO does not wait for a writer; only a regular file is then read.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return lastError();
  struct stat st {};
  const bool statted = ::fstat(fd, &st) == 0;
  if (!statted || !S_ISREG(st.st_mode)) {
    const std::error_code ec = statted ? std::make_error_code(std::errc::not_supported) : lastError();
    ::close(fd);
    return ec;
  }
  std::error_code ec;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      if (contents.size() + static_cast<size_t>(n) > kMaxFileBytes) {
        ec = std::make_error_code(std::errc::file_too_large);
        contents.clear();
        break;
      }
      contents.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ec = lastError();
      break;
    }
  }
  ::close(fd);
  return ec;
}

bool PosixFileOps::exists(const std::filesystem::path& file) {
  struct stat st;
  return ::lstat(file.c_str(), &st) == 0;
}

std::error_code PosixFileOps::createDirectories(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return ec;
}

std::error_code PosixFileOps::create(const std::filesystem::path& file, Handle& handle) {
  handle = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return handle < 0 ? lastError() : std::error_code();
}

std::error_code PosixFileOps::write(Handle handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(handle, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    if (n == 0) return std::make_error_code(std::errc::io_error);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return {};
}

std::error_code PosixFileOps::sync(Handle handle) {
  while (::fsync(handle) != 0)
    if (errno != EINTR) return lastError();
  return {};
}

std::error_code PosixFileOps::close(Handle handle) {
  // Retrying close after EINTR could close a descriptor another thread just opened; Linux has
  // released the descriptor either way.
  if (::close(handle) != 0 && errno != EINTR) return lastError();
  return {};
}

std::error_code PosixFileOps::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : lastError();
}

std::error_code PosixFileOps::syncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return lastError();
  std::error_code ec;
  while (::fsync(fd) != 0) {
    if (errno != EINTR) {
      ec = lastError();
      break;
    }
  }
  ::close(fd);
#ifdef __EMSCRIPTEN__
  // In the browser the files live in memory until the page copies them to IndexedDB: a finished
  // write (the last step of which is this) asks the page to do so now.
  if (!ec)
    EM_ASM({
      if (Module.sightlineSyncSaves) Module.sightlineSyncSaves();
    });
#endif
  return ec;
}

std::error_code PosixFileOps::remove(const std::filesystem::path& file) {
  return ::unlink(file.c_str()) == 0 ? std::error_code() : lastError();
}

}  // namespace sl::prefs
