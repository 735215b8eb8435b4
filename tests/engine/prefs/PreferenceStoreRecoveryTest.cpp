// Loading from damaged, truncated, unreadable or missing files: the game always starts, with the
// last good state when there is one, one warning, and the bad file kept for examination.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "FaultyFileOps.h"
#include "PrefsTesting.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/FileFormat.h"
#include "engine/prefs/PreferenceStore.h"

namespace sl::prefs {
namespace {

const Entries kCurrent = {{"cash", Value::ofInt(700)}, {"sensitvity", Value::ofFloat(0.1f)}};
const Entries kPrevious = {{"cash", Value::ofInt(500)}};

enum class File { Missing, Current, Previous, Garbage, Truncated, Empty, Unreadable };

std::string contents(File file) {
  switch (file) {
    case File::Current:
    case File::Unreadable:
      return FileFormat::encode(kCurrent);
    case File::Previous:
      return FileFormat::encode(kPrevious);
    case File::Garbage:
      return std::string(
          "\x7f"
          "ELF\0\0garbage\nend 0 0\n",
          22);
    case File::Truncated: {
      const std::string good = FileFormat::encode(kCurrent);
      return good.substr(0, good.size() * 2 / 3);
    }
    case File::Empty:
    case File::Missing:
      return "";
  }
  return "";
}

bool damaged(File file) { return file != File::Missing && file != File::Current && file != File::Previous; }

struct Case {
  const char* name;
  File main;
  File backup;
  Entries expected;
  bool backupRead;
};

const Case kCases[] = {
    {"first run", File::Missing, File::Missing, {}, true},
    {"good file", File::Current, File::Garbage, kCurrent, false},
    {"garbage, no backup", File::Garbage, File::Missing, {}, true},
    {"truncated, no backup", File::Truncated, File::Missing, {}, true},
    {"truncated, backup", File::Truncated, File::Previous, kPrevious, true},
    {"empty, backup", File::Empty, File::Previous, kPrevious, true},
    {"garbage, garbage backup", File::Garbage, File::Garbage, {}, true},
    {"missing after a crash, backup", File::Missing, File::Previous, kPrevious, true},
};

TEST(PreferenceStoreRecovery, StartsFromTheLastGoodStateWithOneWarningAndKeepsBadFiles) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto mainFile = dir.path() / "prefs.dat";
    const auto backupFile = dir.path() / "prefs.dat.bak";
    if (c.main != File::Missing) writeBytes(mainFile, contents(c.main));
    if (c.backup != File::Missing) writeBytes(backupFile, contents(c.backup));
    FaultyFileOps ops;
    if (c.main == File::Unreadable) ops.failReads(mainFile, std::make_error_code(std::errc::permission_denied));

    {
      log::Capture log;
      auto store = PreferenceStore::open(dir.path(), &ops);
      EXPECT_EQ(snapshot(store), c.expected);
      const bool anyDamage = damaged(c.main) || (c.backupRead && damaged(c.backup));
      EXPECT_EQ(log.count(log::Level::Warning), anyDamage ? 1 : 0);

      for (const auto& [file, kind] : {std::pair{mainFile, c.main}, std::pair{backupFile, c.backup}}) {
        if (!damaged(kind) || (file == backupFile && !c.backupRead)) continue;
        const auto aside = std::filesystem::path(file.string() + ".corrupt-1");
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
        EXPECT_EQ(readBytes(aside), contents(kind)) << "the bad file is kept unchanged";
        EXPECT_TRUE(log.contains(aside.filename().string()));
      }

      store.setInt("after", 1);
      ASSERT_TRUE(store.flush());
    }
    log::Capture log;
    Entries expected = c.expected;
    expected["after"] = Value::ofInt(1);
    EXPECT_EQ(snapshot(PreferenceStore::open(dir.path())), expected);
    EXPECT_EQ(log.count(log::Level::Warning), 0);
  }
}

// A main file that cannot be read at all is not known to be damaged: it may hold the progress.
// It is left where it is, unchanged and never written over; the run plays from memory, from the
// backup's state, with one warning; saves fail. Only a regular file is read: a FIFO does not
// block the start, a symlink to a device is not read without end.
struct UnreadableCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;  // puts the main file in place
  bool deniedRead;                                         // the file is good but reading it fails (no permission)
};

class UnreadableFileTest : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsLeftAloneAndTheRunPlaysFromMemory) {
  TempDir dir;
  const auto mainFile = dir.path() / "prefs.dat";
  GetParam().make(mainFile);
  writeBytes(dir.path() / "prefs.dat.bak", contents(File::Previous));
  const auto before = std::filesystem::symlink_status(mainFile).type();
  FaultyFileOps ops;
  if (GetParam().deniedRead) ops.failReads(mainFile, std::make_error_code(std::errc::permission_denied));
  {
    log::Capture log;
    auto store = PreferenceStore::open(dir.path(), &ops);
    EXPECT_EQ(snapshot(store), kPrevious);
    EXPECT_EQ(log.count(log::Level::Warning), 1);
    EXPECT_TRUE(log.contains("cannot be read"));
    store.setInt("after", 1);
    EXPECT_FALSE(store.flush()) << "nothing is saved over a file that could not be read";
  }
  EXPECT_EQ(std::filesystem::symlink_status(mainFile).type(), before);
  if (GetParam().deniedRead) {
    EXPECT_EQ(readBytes(mainFile), contents(File::Current));
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.dat.corrupt-1"));
  EXPECT_EQ(FileFormat::decode(readBytes(dir.path() / "prefs.dat.bak")), kPrevious);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableFileTest,
    ::testing::Values(UnreadableCase{"NoPermission", [](const auto& f) { writeBytes(f, contents(File::Current)); },
                                     true},
                      UnreadableCase{"Fifo", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, false},
                      UnreadableCase{"SymlinkToDevZero",
                                     [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); }, false},
                      UnreadableCase{"Directory", [](const auto& f) { std::filesystem::create_directory(f); }, false}),
    [](const ::testing::TestParamInfo<UnreadableCase>& p) { return p.param.name; });

// The backup's name taken by a directory: saves go on without a backup, with one warning.
TEST(PreferenceStoreRecovery, SavesDoNotDependOnKeepingTheBackup) {
  TempDir dir;
  log::Capture log;
  auto store = PreferenceStore::open(dir.path());
  std::filesystem::create_directories(dir.path() / "prefs.dat.bak" / "inside");
  apply(store, kPrevious);
  ASSERT_TRUE(store.flush());
  apply(store, kCurrent);
  ASSERT_TRUE(store.flush());
  store.setInt("later", 2);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(log.count(log::Level::Warning), 1) << [&] {
    std::string all;
    for (const auto& l : log.lines()) all += l.text + "\n";
    return all;
  }();
  Entries expected = kCurrent;
  expected["later"] = Value::ofInt(2);
  EXPECT_EQ(snapshot(PreferenceStore::open(dir.path())), expected);
}

TEST(PreferenceStoreRecovery, SettingAsideNeverOverwritesEarlierBadFiles) {
  TempDir dir;
  writeBytes(dir.path() / "prefs.dat.corrupt-1", "first");
  writeBytes(dir.path() / "prefs.dat", "second");
  log::Capture log;
  EXPECT_TRUE(PreferenceStore::open(dir.path()).keys().empty());
  EXPECT_EQ(readBytes(dir.path() / "prefs.dat.corrupt-1"), "first");
  EXPECT_EQ(readBytes(dir.path() / "prefs.dat.corrupt-2"), "second");
}

TEST(PreferenceStoreRecovery, TheBackupHoldsThePreviousSave) {
  TempDir dir;
  {
    auto store = PreferenceStore::open(dir.path());
    apply(store, kPrevious);
    ASSERT_TRUE(store.flush());
    apply(store, kCurrent);
    ASSERT_TRUE(store.flush());
  }
  const auto mainFile = dir.path() / "prefs.dat";
  writeBytes(mainFile, readBytes(mainFile).substr(0, 10));
  log::Capture log;
  EXPECT_EQ(snapshot(PreferenceStore::open(dir.path())), kPrevious);
  EXPECT_EQ(log.count(log::Level::Warning), 1);
}

// A save killed between its two renames: no main file, the previous state in the backup and the
// new one in the temporary file. An intact temporary file is the newest state and is used; a torn
// one is not, and the backup is. Either way no warning. An intact one is renamed into place as the
// store opens, before any save can start writing a new temporary file (and be killed doing it).
struct InterruptedSaveCase {
  const char* name;
  File temporary;
  Entries expected;
  bool placedAtOnce;
};

class InterruptedSaveTest : public ::testing::TestWithParam<InterruptedSaveCase> {};

TEST_P(InterruptedSaveTest, UsesTheTemporaryFileOnlyWhenItIsIntact) {
  TempDir dir;
  const auto mainFile = dir.path() / "prefs.dat";
  writeBytes(dir.path() / "prefs.dat.bak", contents(File::Previous));
  writeBytes(dir.path() / "prefs.dat.tmp", contents(GetParam().temporary));
  {
    log::Capture log;
    auto store = PreferenceStore::open(dir.path());
    EXPECT_EQ(snapshot(store), GetParam().expected);
    EXPECT_EQ(log.count(log::Level::Warning), 0);
    if (GetParam().placedAtOnce) {
      EXPECT_EQ(FileFormat::decode(readBytes(mainFile)), GetParam().expected);
      EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.dat.tmp"));
    }
    store.setInt("after", 1);
    ASSERT_TRUE(store.flush());
  }
  log::Capture log;
  Entries saved = GetParam().expected;
  saved["after"] = Value::ofInt(1);
  EXPECT_EQ(snapshot(PreferenceStore::open(dir.path())), saved);
  EXPECT_EQ(FileFormat::decode(readBytes(mainFile)), saved);
  EXPECT_EQ(log.count(log::Level::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterruptedSaveTest,
                         ::testing::Values(InterruptedSaveCase{"IntactTemporaryFile", File::Current, kCurrent, true},
                                           InterruptedSaveCase{"TornTemporaryFile", File::Truncated, kPrevious, false},
                                           InterruptedSaveCase{"EmptyTemporaryFile", File::Empty, kPrevious, false}),
                         [](const ::testing::TestParamInfo<InterruptedSaveCase>& p) { return p.param.name; });

}  // namespace
}  // namespace sl::prefs
