// A file system for tests that wraps the real one, counts the steps of each write and can fail
// them, or "crash" at a chosen step: the process dies (everything done so far stays on disk) or the
// power fails (file data not yet synced is torn and renames not yet made durable are undone).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/prefs/PosixFileOps.h"

namespace sl::prefs {

class FaultyFileOps : public FileOps {
 public:
  enum class Crash { Process, PowerLoss };

  // Crashes at the given write step (counted from 0 across every create, write, sync, close,
  // rename, syncDirectory and remove); every operation fails from then on.
  void crashAtStep(int step, Crash kind) { crashStep_ = step, crashKind_ = kind; }
  // Makes only the given write step fail with `ec`; the ones after it work again.
  void failStep(int step, std::error_code ec) { failStep_ = step, failStepError_ = ec; }
  // Crashes now, between two operations.
  void crashNow(Crash kind);
  // Makes every write of file data fail with `ec` until cleared with an empty error code.
  void failWrites(std::error_code ec) { writeError_ = ec; }
  // Makes reading `file` fail with `ec`.
  void failReads(const std::filesystem::path& file, std::error_code ec) { unreadable_ = file, readError_ = ec; }

  int steps() const { return steps_; }
  // The step that renamed (or tried to rename) the main file to its backup, or -1.
  int backupRenameStep() const { return backupRenameStep_; }
  // One per create, so one per attempt to write the file.
  int writeAttempts() const { return creates_; }
  bool crashed() const { return crashed_; }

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

 private:
  struct Rename {
    std::filesystem::path from, to;
    std::optional<std::string> replaced;  // what `to` held before, to restore on power loss
  };

  // Counts a step; an error when the step must fail, after crashing if this is the crash step.
  std::error_code step(bool& crashingNow);
  void loseUnsyncedState();

  PosixFileOps& real_ = PosixFileOps::instance();
  int steps_ = 0;
  int backupRenameStep_ = -1;
  int creates_ = 0;
  int crashStep_ = -1;
  Crash crashKind_ = Crash::Process;
  bool crashed_ = false;
  int failStep_ = -1;
  std::error_code failStepError_;
  std::error_code writeError_;
  std::filesystem::path unreadable_;
  std::error_code readError_;
  std::map<Handle, std::filesystem::path> handles_;
  std::set<std::filesystem::path> unsynced_;
  std::vector<Rename> pendingRenames_;
};

}  // namespace sl::prefs
