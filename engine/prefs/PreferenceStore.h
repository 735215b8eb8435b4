// The preference store: named 32-bit int and float values kept across runs. Every read and write is
// served from memory; the store writes its file itself, atomically, shortly after a change and
// whenever the engine asks, and recovers from a damaged file without stopping the game.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/FileOps.h"
#include "engine/prefs/Value.h"

namespace sl {

class PreferenceStore {
 public:
  static constexpr double kDefaultFlushDelay = 0.5;
  // After a failed write the store waits this long before retrying, doubling up to the maximum.
  static constexpr double kFirstRetryDelay = 1.0;
  static constexpr double kMaxRetryDelay = 60.0;
  static constexpr std::string_view kFileName = "prefs.dat";

  // A store kept in memory only: it never touches the disk and every flush succeeds.
  PreferenceStore() = default;
  // Loads `dir`/prefs.dat (creating `dir` if needed). A damaged file is set aside and the backup of
  // the previous good state, or else an empty store, is used, with one warning. A save that was
  // killed between its renames is finished from its intact temporary file. A file that cannot be
  // read at all (no permission, not a regular file) is left alone: one warning, the backup's
  // state or an empty one in memory, and no write this run. `ops` defaults to the
  // real file system and must outlive the store.
  static PreferenceStore open(std::filesystem::path dir, prefs::FileOps* ops = nullptr);
  // Opens the store in defaultDirectory().
  static PreferenceStore open();
  // $XDG_DATA_HOME/sightline, else ~/.local/share/sightline.
  static std::filesystem::path defaultDirectory();

  PreferenceStore(PreferenceStore&& other) noexcept;
  PreferenceStore& operator=(PreferenceStore&& other) noexcept;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  // Writes pending changes, so values set before the store goes away are not lost.
  ~PreferenceStore();

  bool hasKey(std::string_view key) const;
  // A missing key, or one holding a float, reads as `defaultValue`: a key has one type and a read of
  // the other type is treated like a read of a missing key.
  int getInt(std::string_view key) const { return getInt(key, 0); }
  int getInt(std::string_view key, int defaultValue) const;
  // A missing key, or one holding an int, reads as `defaultValue`.
  float getFloat(std::string_view key, float defaultValue = 0) const;
  // A write replaces the key's value and type. Writing the value a key already holds changes nothing
  // and schedules no write.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  // Removes one key (nothing when it is missing); written like any other change.
  void deleteKey(std::string_view key);
  // Removes every key; the empty store is written like any other change.
  void deleteAll();
  // Every key, sorted; for debugging.
  std::vector<std::string> keys() const;
  // Every key with its value, sorted.
  const prefs::Entries& entries() const { return entries_; }

  // Called every frame with the real (unscaled) time. Writes the file once the store has been dirty
  // for flushDelay() seconds, counted from the first tick that sees the first unwritten change; after
  // a failed write, waits with growing delays before the next attempt.
  void tick(double unscaledNow);
  // Writes the file now if there are unwritten changes. True when the file holds the current state
  // (including when there was nothing to write); false when writing failed, in which case the values
  // stay in memory, the store stays dirty and tick() retries.
  bool flush();

  bool dirty() const { return dirty_; }
  double flushDelay() const { return flushDelay_; }
  void setFlushDelay(double seconds) { flushDelay_ = seconds; }
  // Empty for a memory-only store.
  const std::filesystem::path& directory() const { return dir_; }
  std::filesystem::path filePath() const { return dir_ / kFileName; }

 private:
  enum class LoadResult { Loaded, Missing, Damaged, Unreadable };

  bool persistent() const { return ops_ != nullptr; }
  void set(std::string_view key, prefs::Value value);
  void markDirty();
  void load();
  LoadResult loadFile(const std::filesystem::path& file, std::string& problems);
  bool loadInterruptedSave();
  std::filesystem::path setAside(const std::filesystem::path& file);
  bool write();
  bool writeFailed(std::string_view step, std::error_code ec);
  void scheduleRetry(double now);
  void moveFrom(PreferenceStore& other) noexcept;

  prefs::Entries entries_;
  prefs::FileOps* ops_ = nullptr;
  std::filesystem::path dir_;
  bool dirReady_ = false;
  // The main file is damaged but could not be set aside: the next write must not back it up over
  // the good backup.
  bool mainIsDamaged_ = false;
  // The main file exists but could not be read: this run never writes it.
  bool leftAlone_ = false;
  bool backupWarned_ = false;
  bool dirty_ = false;
  std::optional<double> dirtySince_;
  double flushDelay_ = kDefaultFlushDelay;

  // Write failures: a streak logs one warning; retries back off.
  int failedWrites_ = 0;
  bool backoffPending_ = false;
  double retryDelay_ = kFirstRetryDelay;
  std::optional<double> nextAttempt_;
};

}  // namespace sl
