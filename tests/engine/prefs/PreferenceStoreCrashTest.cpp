// A crash or power loss at any step of a write leaves the old or the new state, never a torn one.
#include <gtest/gtest.h>

#include "FaultyFileOps.h"
#include "PrefsTesting.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace sl::prefs {
namespace {

const Entries kOlder = {{"cash", Value::ofInt(100)}};
const Entries kOld = {
    {"cash", Value::ofInt(500)},
    {"gold", Value::ofInt(10)},
    {"sensitvity", Value::ofFloat(0.5f)},
    {"odd key\n=", Value::ofInt(1)},
};
// Changes a value, changes a key's type and adds a key.
const Entries kNew = {
    {"cash", Value::ofInt(300)},     {"gold", Value::ofFloat(2.5f)}, {"sensitvity", Value::ofFloat(0.75f)},
    {"odd key\n=", Value::ofInt(1)}, {"star3", Value::ofInt(2)},
};

struct Scenario {
  const char* name;
  FaultyFileOps::Crash crash;
  bool hasBackup;  // a state was written before the old one, so the write also replaces a backup
};

const Scenario kScenarios[] = {
    {"process dies, first save", FaultyFileOps::Crash::Process, false},
    {"process dies, later save", FaultyFileOps::Crash::Process, true},
    {"power fails, first save", FaultyFileOps::Crash::PowerLoss, false},
    {"power fails, later save", FaultyFileOps::Crash::PowerLoss, true},
};

void writeOldState(const std::filesystem::path& dir, bool withOlderState) {
  if (withOlderState) {
    auto store = PreferenceStore::open(dir);
    apply(store, kOlder);
    ASSERT_TRUE(store.flush());
  }
  auto store = PreferenceStore::open(dir);
  apply(store, kOld);
  ASSERT_TRUE(store.flush());
}

// Opens the old state through `ops`, changes it to the new one and flushes.
bool saveNewState(const std::filesystem::path& dir, FaultyFileOps& ops) {
  auto store = PreferenceStore::open(dir, &ops);
  EXPECT_EQ(snapshot(store), kOld);
  apply(store, kNew);
  return store.flush();
}

TEST(PreferenceStoreCrash, EveryStepOfAWriteLeavesTheOldOrTheNewState) {
  for (const auto& scenario : kScenarios) {
    SCOPED_TRACE(scenario.name);
    int stepsOfAWrite = 0;
    {
      TempDir dir;
      writeOldState(dir.path(), scenario.hasBackup);
      FaultyFileOps ops;
      ASSERT_TRUE(saveNewState(dir.path(), ops));
      stepsOfAWrite = ops.steps();
    }
    ASSERT_GT(stepsOfAWrite, 0);

    // Step stepsOfAWrite is past the last one: the write completes and the crash follows it.
    bool sawOld = false, sawNew = false;
    for (int step = 0; step <= stepsOfAWrite; ++step) {
      SCOPED_TRACE("crash at step " + std::to_string(step));
      TempDir dir;
      writeOldState(dir.path(), scenario.hasBackup);
      {
        log::Capture quiet;  // the crashed store's warning is expected
        FaultyFileOps ops;
        ops.crashAtStep(step, scenario.crash);
        const bool saved = saveNewState(dir.path(), ops);
        EXPECT_EQ(saved, step == stepsOfAWrite) << "a failed write must not report success";
        if (saved) ops.crashNow(scenario.crash);
      }

      {
        log::Capture log;
        auto store = PreferenceStore::open(dir.path());
        const Entries state = snapshot(store);
        EXPECT_TRUE(state == kOld || state == kNew);
        if (step == stepsOfAWrite) {
          EXPECT_EQ(state, kNew) << "a reported success must survive";
        }
        EXPECT_EQ(log.count(log::Level::Warning), 0) << "no file may be left damaged";
        sawOld |= state == kOld;
        sawNew |= state == kNew;

        // The directory stays usable: the next save and load work normally.
        apply(store, kNew);
        store.setInt("after", 1);
        ASSERT_TRUE(store.flush());
      }
      log::Capture log;
      EXPECT_EQ(PreferenceStore::open(dir.path()).getInt("after"), 1);
      EXPECT_EQ(log.count(log::Level::Warning), 0);
    }
    EXPECT_TRUE(sawOld && sawNew);
  }
}

// Every failed step of a save but one is reported and leaves the old or the new state. The one
// is keeping the backup: the save does not depend on it, and goes on to the new state with a
// warning that it has no backup.
TEST(PreferenceStoreCrash, AnyFailedStepIsReportedAndLeavesTheOldOrTheNewState) {
  int stepsOfAWrite = 0, backupStep = -1;
  {
    TempDir dir;
    writeOldState(dir.path(), true);
    FaultyFileOps ops;
    ASSERT_TRUE(saveNewState(dir.path(), ops));
    stepsOfAWrite = ops.steps();
    backupStep = ops.backupRenameStep();
  }
  ASSERT_GE(backupStep, 0);
  for (int step = 0; step < stepsOfAWrite; ++step) {
    SCOPED_TRACE("failure at step " + std::to_string(step));
    TempDir dir;
    writeOldState(dir.path(), true);
    FaultyFileOps ops;
    ops.failStep(step, std::make_error_code(std::errc::no_space_on_device));
    if (step == backupStep) {
      log::Capture log;
      auto store = PreferenceStore::open(dir.path(), &ops);
      apply(store, kNew);
      EXPECT_TRUE(store.flush());
      EXPECT_EQ(log.count(log::Level::Warning), 1);
      EXPECT_EQ(snapshot(PreferenceStore::open(dir.path())), kNew);
      continue;
    }
    {
      log::Capture log;
      auto store = PreferenceStore::open(dir.path(), &ops);
      apply(store, kNew);
      EXPECT_FALSE(store.flush());
      EXPECT_TRUE(store.dirty());
      EXPECT_EQ(log.count(log::Level::Warning), 1);
      const Entries state = snapshot(PreferenceStore::open(dir.path()));
      EXPECT_TRUE(state == kOld || state == kNew);
      // The retry succeeds once the file system works again.
      EXPECT_TRUE(store.flush());
    }
    EXPECT_EQ(snapshot(PreferenceStore::open(dir.path())), kNew);
  }
}

}  // namespace
}  // namespace sl::prefs
