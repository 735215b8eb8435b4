// The fault-injecting test file system.
#include "FaultyFileOps.h"

namespace sl::prefs {
namespace {

std::error_code ioError() { return std::make_error_code(std::errc::io_error); }

}  // namespace

// Only reports a crash through the flag and leaves crashNow to the caller, so that write can first
// put down its partial data. With crashAtStep(2), a create, write and sync take steps 0, 1 and 2,
// and the sync crashes. The count stops after a crash, and a crash wins over a failure set for the
// same step.
std::error_code FaultyFileOps::step(bool& crashingNow) {
  crashingNow = false;
  if (crashed_) return ioError();
  const int current = steps_++;
  if (current == crashStep_) {
    crashingNow = true;
    return ioError();
  }
  return current == failStep_ ? failStepError_ : std::error_code();
}

void FaultyFileOps::crashNow(Crash kind) {
  crashed_ = true;
  // The real handles are closed here, before files are renamed or cut short, as the end of a
  // process would close them.
  for (const auto& [handle, path] : handles_) real_.close(handle);
  handles_.clear();
  if (kind == Crash::PowerLoss) loseUnsyncedState();
}

void FaultyFileOps::loseUnsyncedState() {
  // Newest first, so chained renames unwind: after main to backup and temporary to main, main goes
  // back to temporary before backup goes back to main.
  for (auto it = pendingRenames_.rbegin(); it != pendingRenames_.rend(); ++it) {
    real_.rename(it->to, it->from);
    // Unsynced marks are kept by path and have to follow the file, or the loop below would cut the
    // wrong one.
    if (unsynced_.erase(it->to)) unsynced_.insert(it->from);
    if (it->replaced) {
      Handle h = -1;
      real_.create(it->to, h);
      real_.write(h, *it->replaced);
      real_.close(h);
    }
  }
  pendingRenames_.clear();
  // A torn file: only part of the data written since its last sync reached the disk.
  for (const auto& path : unsynced_) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A marked file may have been removed since, in which case its size can't be read and it is
    // skipped.
    if (!ec) std::filesystem::resize_file(path, size / 2, ec);
  }
  unsynced_.clear();
}

std::error_code FaultyFileOps::readFile(const std::filesystem::path& file, std::string& contents) {
  if (crashed_) return ioError();
  if (readError_ && file == unreadable_) return readError_;
  return real_.readFile(file, contents);
}

bool FaultyFileOps::exists(const std::filesystem::path& file) { return real_.exists(file); }

std::error_code FaultyFileOps::createDirectories(const std::filesystem::path& dir) {
  if (crashed_) return ioError();
  return real_.createDirectories(dir);
}

std::error_code FaultyFileOps::create(const std::filesystem::path& file, Handle& handle) {
  // Counted before the step check, so failed attempts are included.
  ++creates_;
  bool crashing = false;
  if (auto ec = step(crashing)) {
    if (crashing) crashNow(crashKind_);
    return ec;
  }
  if (auto ec = real_.create(file, handle)) return ec;
  handles_[handle] = file;
  return {};
}

std::error_code FaultyFileOps::write(Handle handle, std::string_view bytes) {
  bool crashing = false;
  if (auto ec = step(crashing)) {
    if (crashing && handles_.count(handle)) {
      // Dies in the middle of the write, leaving a partial file behind.
      real_.write(handle, bytes.substr(0, bytes.size() / 2));
      // Marked as unsynced, so a power loss halves it again: 10 bytes leave 5 here and then 2.
      unsynced_.insert(handles_[handle]);
      crashNow(crashKind_);
    }
    return ec;
  }
  // Checked after the step is counted, so a failed write still uses up a step number.
  if (writeError_) return writeError_;
  if (auto ec = real_.write(handle, bytes)) return ec;
  unsynced_.insert(handles_[handle]);
  return {};
}

std::error_code FaultyFileOps::sync(Handle handle) {
  bool crashing = false;
  if (auto ec = step(crashing)) {
    if (crashing) crashNow(crashKind_);
    return ec;
  }
  if (auto ec = real_.sync(handle)) return ec;
  unsynced_.erase(handles_[handle]);
  return {};
}

std::error_code FaultyFileOps::close(Handle handle) {
  bool crashing = false;
  const auto ec = step(crashing);
  if (crashing) crashNow(crashKind_);
  // A closed handle is gone even when close reports an error.
  if (handles_.count(handle)) {
    // After a crash the handle table is already empty, so no handle is closed twice.
    real_.close(handle);
    handles_.erase(handle);
  }
  return ec;
}

std::error_code FaultyFileOps::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Read before step() advances the counter, so this is the number the rename itself gets.
  if (to.extension() == ".bak") backupRenameStep_ = steps_;
  bool crashing = false;
  if (auto ec = step(crashing)) {
    if (crashing) crashNow(crashKind_);
    return ec;
  }
  Rename r{from, to, std::nullopt};
  std::string old;
  // Must be read before the rename overwrites it. If the read fails, nothing is kept to restore.
  if (!real_.readFile(to, old)) r.replaced = std::move(old);
  if (auto ec = real_.rename(from, to)) return ec;
  // The target's old mark goes first; in the other order, the mark moved over from the source
  // would be erased.
  unsynced_.erase(to);
  if (unsynced_.erase(from)) unsynced_.insert(to);
  pendingRenames_.push_back(std::move(r));
  return {};
}

std::error_code FaultyFileOps::syncDirectory(const std::filesystem::path& dir) {
  bool crashing = false;
  if (auto ec = step(crashing)) {
    if (crashing) crashNow(crashKind_);
    return ec;
  }
  if (auto ec = real_.syncDirectory(dir)) return ec;
  // Every rename so far now counts as durable, whichever directory was given.
  pendingRenames_.clear();
  return {};
}

std::error_code FaultyFileOps::remove(const std::filesystem::path& file) {
  bool crashing = false;
  if (auto ec = step(crashing)) {
    if (crashing) crashNow(crashKind_);
    return ec;
  }
  return real_.remove(file);
}

}  // namespace sl::prefs
