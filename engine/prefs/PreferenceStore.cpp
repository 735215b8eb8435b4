// The preference store: in-memory values, delayed atomic writes and recovery from damaged files.
#include "engine/prefs/PreferenceStore.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/FileFormat.h"
#include "engine/prefs/PosixFileOps.h"

namespace sl {
namespace {

constexpr int kMaxSetAsideFiles = 1000;

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

bool isMissing(std::error_code ec) { return ec == std::errc::no_such_file_or_directory; }

std::filesystem::path homeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
  return {};
}

}  // namespace

PreferenceStore PreferenceStore::open(std::filesystem::path dir, prefs::FileOps* ops) {
  PreferenceStore store;
  store.ops_ = ops ? ops : &prefs::PosixFileOps::instance();
  store.dir_ = std::move(dir);
  store.dirReady_ = !store.ops_->createDirectories(store.dir_);
  store.load();
  return store;
}

PreferenceStore PreferenceStore::open() { return open(defaultDirectory()); }

std::filesystem::path PreferenceStore::defaultDirectory() {
  // XDG requires the variable to hold an absolute path and says to ignore it otherwise.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::filesystem::path(xdg) / "sightline";
  const std::filesystem::path home = homeDirectory();
  if (home.empty()) return std::filesystem::current_path() / ".sightline";
  return home / ".local" / "share" / "sightline";
}

PreferenceStore::PreferenceStore(PreferenceStore&& other) noexcept { moveFrom(other); }

PreferenceStore& PreferenceStore::operator=(PreferenceStore&& other) noexcept {
  if (this != &other) {
    if (persistent() && dirty_) write();
    moveFrom(other);
  }
  return *this;
}

PreferenceStore::~PreferenceStore() {
  if (persistent() && dirty_) write();
}

void PreferenceStore::moveFrom(PreferenceStore& other) noexcept {
  entries_ = std::move(other.entries_);
  ops_ = std::exchange(other.ops_, nullptr);
  dir_ = std::move(other.dir_);
  dirReady_ = other.dirReady_;
  mainIsDamaged_ = other.mainIsDamaged_;
  leftAlone_ = other.leftAlone_;
  backupWarned_ = other.backupWarned_;
  dirty_ = std::exchange(other.dirty_, false);
  dirtySince_ = other.dirtySince_;
  flushDelay_ = other.flushDelay_;
  failedWrites_ = other.failedWrites_;
  backoffPending_ = other.backoffPending_;
  retryDelay_ = other.retryDelay_;
  nextAttempt_ = other.nextAttempt_;
  other.entries_.clear();
}

bool PreferenceStore::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
  const auto it = entries_.find(key);
  return it != entries_.end() && it->second.type == prefs::Value::Type::Int ? it->second.asInt() : defaultValue;
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
  const auto it = entries_.find(key);
  return it != entries_.end() && it->second.type == prefs::Value::Type::Float ? it->second.asFloat() : defaultValue;
}

void PreferenceStore::setInt(std::string_view key, int value) { set(key, prefs::Value::ofInt(value)); }

void PreferenceStore::setFloat(std::string_view key, float value) { set(key, prefs::Value::ofFloat(value)); }

void PreferenceStore::set(std::string_view key, prefs::Value value) {
  // Several keys are written every frame with an unchanged value; only a real change needs a write.
  const auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), value);
  } else if (it->second == value) {
    return;
  } else {
    it->second = value;
  }
  markDirty();
}

void PreferenceStore::deleteKey(std::string_view key) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  markDirty();
}

void PreferenceStore::deleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  markDirty();
}

std::vector<std::string> PreferenceStore::keys() const {
  std::vector<std::string> result;
  result.reserve(entries_.size());
  for (const auto& entry : entries_) result.push_back(entry.first);
  return result;
}

void PreferenceStore::markDirty() {
  if (persistent()) dirty_ = true;
}

void PreferenceStore::tick(double unscaledNow) {
  if (!dirty_) return;
  if (!dirtySince_) dirtySince_ = unscaledNow;
  if (backoffPending_) scheduleRetry(unscaledNow);
  if (nextAttempt_ && unscaledNow < *nextAttempt_) return;
  if (unscaledNow - *dirtySince_ < flushDelay_) return;
  if (!write()) scheduleRetry(unscaledNow);
}

void PreferenceStore::scheduleRetry(double now) {
  nextAttempt_ = now + retryDelay_;
  retryDelay_ = std::min(retryDelay_ * 2, kMaxRetryDelay);
  backoffPending_ = false;
}

bool PreferenceStore::flush() {
  if (!dirty_) return true;
  return write();
}

// Writes the whole state to a temporary file, makes it durable, keeps the current file as the
// backup and renames the new one into place. Each rename is atomic, so a crash at any point leaves
// either the old state (in the main file, or in the backup while the main file is missing) or the
// new one, never a mixture.
bool PreferenceStore::write() {
  if (leftAlone_) {
    // The file could not be read: it is left as it is (the warning was given at start-up).
    ++failedWrites_;
    backoffPending_ = true;
    return false;
  }
  const std::string bytes = prefs::FileFormat::encode(entries_);
  const std::filesystem::path file = filePath();
  const std::filesystem::path temporary = withSuffix(file, ".tmp");
  std::error_code ec;

  if (!dirReady_) {
    if ((ec = ops_->createDirectories(dir_))) return writeFailed("creating the directory", ec);
    dirReady_ = true;
  }
  prefs::FileOps::Handle handle = -1;
  if ((ec = ops_->create(temporary, handle))) {
    if (isMissing(ec)) dirReady_ = false;
    return writeFailed("creating the temporary file", ec);
  }
  if ((ec = ops_->write(handle, bytes))) {
    ops_->close(handle);
    ops_->remove(temporary);
    return writeFailed("writing", ec);
  }
  if ((ec = ops_->sync(handle))) {
    ops_->close(handle);
    ops_->remove(temporary);
    return writeFailed("syncing", ec);
  }
  // Some file systems report a deferred write error only at close.
  if ((ec = ops_->close(handle))) {
    ops_->remove(temporary);
    return writeFailed("closing", ec);
  }
  if (!mainIsDamaged_) {
    // The backup is a second line of defence, not a condition of saving: if it cannot be kept
    // (its name taken by a directory, say), the save goes on without it.
    ec = ops_->rename(file, withSuffix(file, ".bak"));
    if (ec && !isMissing(ec) && !backupWarned_) {
      backupWarned_ = true;
      log::warning("prefs: could not keep the backup ", withSuffix(file, ".bak").string(), " (", ec.message(),
                   "); saving without it");
    }
  }
  if ((ec = ops_->rename(temporary, file))) {
    ops_->remove(temporary);
    return writeFailed("renaming into place", ec);
  }
  mainIsDamaged_ = false;
  // Until the directory is synced the renames may still be lost, so the write has not succeeded yet.
  if ((ec = ops_->syncDirectory(dir_))) return writeFailed("syncing the directory", ec);

  if (failedWrites_ > 0) log::info("prefs: saved ", file.string(), " after ", failedWrites_, " failed attempts");
  dirty_ = false;
  dirtySince_.reset();
  failedWrites_ = 0;
  backoffPending_ = false;
  retryDelay_ = kFirstRetryDelay;
  nextAttempt_.reset();
  return true;
}

bool PreferenceStore::writeFailed(std::string_view step, std::error_code ec) {
  if (failedWrites_++ == 0)
    log::warning("prefs: could not save ", filePath().string(), " (", step, ": ", ec.message(),
                 "); keeping the values in memory and retrying");
  backoffPending_ = true;
  return false;
}

void PreferenceStore::load() {
  const std::filesystem::path file = filePath();
  const std::filesystem::path backup = withSuffix(file, ".bak");
  std::string problems;

  const LoadResult main = loadFile(file, problems);
  if (main == LoadResult::Loaded) {
    return;
  }
  if (main == LoadResult::Missing && loadInterruptedSave()) return;
  if (main == LoadResult::Unreadable) {
    // A file that cannot be read may still hold the progress (a permission, a passing fault):
    // it is neither set aside nor written over. The run plays from memory, from the backup's
    // state when that can be read.
    leftAlone_ = true;
    const bool fromBackup = loadFile(backup, problems) == LoadResult::Loaded;
    log::warning("prefs: ", problems, "; playing from memory", fromBackup ? " from the backup's state" : "",
                 ", saving nothing this run and leaving the file as it is");
    return;
  }
  const LoadResult previous = loadFile(backup, problems);
  if (previous == LoadResult::Loaded) {
    if (main == LoadResult::Damaged)
      log::warning("prefs: ", problems, "; restored the previous state from ", backup.filename().string());
    else
      log::info("prefs: ", file.filename().string(), " is missing; restored the previous state from ",
                backup.filename().string());
  } else if (!problems.empty()) {
    log::warning("prefs: ", problems, "; starting with no saved preferences");
  }
}

// A save killed between its two renames leaves no main file, the previous state in the backup
// and the new one, complete and synced, in the temporary file: the newest state there is. Only an
// intact temporary file counts (one killed while being written fails its checks and is left for
// the next save to replace). It is renamed into place at once: the next save starts by writing
// the temporary file again, and a kill during that must not leave the backup as the newest state.
bool PreferenceStore::loadInterruptedSave() {
  const std::filesystem::path file = filePath();
  const std::filesystem::path temporary = withSuffix(file, ".tmp");
  std::string bytes;
  if (ops_->readFile(temporary, bytes)) return false;
  auto entries = prefs::FileFormat::decode(bytes);
  if (!entries) return false;
  entries_ = std::move(*entries);
  log::info("prefs: ", file.filename().string(), " is missing; finished the interrupted save from ",
            temporary.filename().string());
  if (ops_->rename(temporary, file) || ops_->syncDirectory(dir_)) markDirty();
  return true;
}

PreferenceStore::LoadResult PreferenceStore::loadFile(const std::filesystem::path& file, std::string& problems) {
  std::string bytes;
  const std::error_code ec = ops_->readFile(file, bytes);
  if (isMissing(ec)) return LoadResult::Missing;

  std::string reason;
  if (ec) {
    // Not read at all (no permission, not a regular file, far too large): nothing says it is
    // damaged, so it is left where it is.
    if (!problems.empty()) problems += "; ";
    problems += file.string() + " cannot be read (" +
                (ec == std::errc::not_supported ? std::string("not a regular file") : ec.message()) + ")";
    return LoadResult::Unreadable;
  }
  if (auto entries = prefs::FileFormat::decode(bytes, &reason)) {
    entries_ = std::move(*entries);
    return LoadResult::Loaded;
  }

  const std::filesystem::path aside = setAside(file);
  if (!problems.empty()) problems += "; ";
  problems += file.string() + " is damaged (" + reason + ")";
  if (!aside.empty()) {
    problems += " and was set aside as " + aside.filename().string();
  } else {
    problems += " and could not be set aside";
    if (file == filePath()) mainIsDamaged_ = true;
  }
  return LoadResult::Damaged;
}

// Renames a damaged file to the first free "<name>.corrupt-<n>", so nothing is lost and it can be examined later.
std::filesystem::path PreferenceStore::setAside(const std::filesystem::path& file) {
  for (int n = 1; n <= kMaxSetAsideFiles; ++n) {
    const std::filesystem::path candidate = withSuffix(file, ".corrupt-" + std::to_string(n));
    if (ops_->exists(candidate)) continue;
    return ops_->rename(file, candidate) ? std::filesystem::path() : candidate;
  }
  return {};
}

}  // namespace sl
