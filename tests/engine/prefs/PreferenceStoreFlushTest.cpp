// When the store writes: never on a set call, once shortly after the first change, never when
// clean, and after a failure with one warning and backed-off retries.
#include <gtest/gtest.h>

#include <functional>

#include "FaultyFileOps.h"
#include "PrefsTesting.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace sl::prefs {
namespace {

class PreferenceStoreFlush : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  // Runs whole frames until `until` seconds of real time, calling `frame` and then tick each frame.
  void runUntil(double until, const std::function<void(int)>& frame = {}) {
    for (; now_ < until; now_ += kFrame, ++frameIndex_) {
      if (frame) frame(frameIndex_);
      store_.tick(now_);
    }
  }

  Entries onDisk() const { return snapshot(PreferenceStore::open(dir_.path())); }

  TempDir dir_;
  FaultyFileOps ops_;
  PreferenceStore store_ = PreferenceStore::open(dir_.path(), &ops_);
  double now_ = 0;
  int frameIndex_ = 0;
};

TEST_F(PreferenceStoreFlush, SetCallsNeverWrite) {
  for (int i = 0; i < 1000; ++i) store_.setInt("reward", i);
  store_.setFloat("sensitvity", 0.3f);
  EXPECT_EQ(ops_.steps(), 0);
  EXPECT_TRUE(store_.dirty());
}

TEST_F(PreferenceStoreFlush, WritesOnceTheDelayAfterTheFirstChangeEvenWhileValuesKeepChanging) {
  const auto countDown = [this](int frame) { store_.setInt("reward", 1000 - frame); };
  const double delay = store_.flushDelay();
  runUntil(delay - 2 * kFrame, countDown);
  EXPECT_EQ(ops_.writeAttempts(), 0);
  runUntil(delay + 2 * kFrame, countDown);
  EXPECT_EQ(ops_.writeAttempts(), 1);
  EXPECT_EQ(onDisk().size(), 1u);

  // Clean frames, and frames that write unchanged values, write nothing.
  const int attempts = ops_.writeAttempts();
  runUntil(now_ + 0.01);  // past the frame in which the last countdown value was set
  const int afterLast = ops_.writeAttempts();
  runUntil(now_ + 5.0, [this](int) { store_.setInt("reward", store_.getInt("reward")); });
  EXPECT_EQ(ops_.writeAttempts(), afterLast);
  EXPECT_LE(afterLast - attempts, 1);
  EXPECT_FALSE(store_.dirty());
  EXPECT_EQ(onDisk(), snapshot(store_));
}

TEST_F(PreferenceStoreFlush, ExplicitFlushWritesNowAndOnlyWhenDirty) {
  EXPECT_TRUE(store_.flush());
  EXPECT_EQ(ops_.steps(), 0) << "nothing to write";

  store_.setInt("levels", 3);
  runUntil(0.1);
  EXPECT_TRUE(store_.flush());
  EXPECT_EQ(ops_.writeAttempts(), 1);
  EXPECT_EQ(onDisk(), (Entries{{"levels", Value::ofInt(3)}}));

  runUntil(5.0);
  EXPECT_TRUE(store_.flush());
  EXPECT_EQ(ops_.writeAttempts(), 1) << "the delayed write must not repeat a flushed change";
}

TEST_F(PreferenceStoreFlush, FailedWritesKeepTheValuesWarnOnceAndRetryWithBackoff) {
  log::Capture log;
  ops_.failWrites(std::make_error_code(std::errc::no_space_on_device));
  store_.setInt("cash", 7);
  runUntil(30.0);
  EXPECT_FALSE(store_.flush()) << "a failed write is never reported as success";

  // One attempt per frame would be 1800; backing off from one second leaves a handful.
  EXPECT_GE(ops_.writeAttempts(), 3);
  EXPECT_LE(ops_.writeAttempts(), 10);
  EXPECT_EQ(log.count(log::Level::Warning), 1);
  EXPECT_TRUE(store_.dirty());
  EXPECT_EQ(store_.getInt("cash"), 7);
  EXPECT_TRUE(onDisk().empty());

  ops_.failWrites({});
  runUntil(now_ + PreferenceStore::kMaxRetryDelay + 1.0);
  EXPECT_FALSE(store_.dirty());
  EXPECT_EQ(onDisk(), (Entries{{"cash", Value::ofInt(7)}}));
  EXPECT_EQ(log.count(log::Level::Warning), 1);
}

}  // namespace
}  // namespace sl::prefs
