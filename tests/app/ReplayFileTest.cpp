// The replay file: what is written reads back the same, a file cut anywhere reads up to its last
// whole record, and damaged, foreign or newer files are refused without trusting their contents.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Replay.h"
#include "app/ReplayFile.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"

namespace {

namespace fs = std::filesystem;

class ReplayFileTest : public ::testing::Test {
 protected:
  ReplayFileTest()
      : path((fs::temp_directory_path() / ("replay-file-test-" + std::to_string(::getpid()) + ".rec")).string()) {}
  ~ReplayFileTest() override { fs::remove(path); }

  // A short run: a header, a store, three frames of input and a checksum.
  std::string writeSample() {
    app::ReplayWriter w;
    EXPECT_TRUE(w.open(path));
    app::ReplayHeader h;
    h.gameVersion = "test";
    h.seed = 42;
    h.arguments = {"--autoplay=win", "--levels", "1-2"};
    h.width = 640;
    h.height = 360;
    w.writeHeader(h);
    w.writeStore({{"cash", sl::prefs::Value::ofInt(1200)}, {"volume", sl::prefs::Value::ofFloat(0.5f)}});
    for (uint64_t f : {3u, 7u, 9u}) {
      app::ReplayFrame fr;
      fr.frame = f;
      fr.timeStep = f == 7 ? 0.02f : 1.0f / 60.0f;
      if (f == 9) fr.focusChanges = {true, false};
      fr.events.push_back({sl::Input::EventType::TouchPress, 2, {100.0f + static_cast<float>(f), 50.0f}, {}});
      fr.events.push_back({sl::Input::EventType::ButtonPress, 3, {}, {}});
      w.writeFrame(fr);
    }
    w.writeCheck({60, 0x1234567890abcdefull});
    w.writeEnd(61);
    w.close();
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::string path;
};

TEST_F(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
  writeSample();
  const app::ReplayReadResult r = app::readReplayFile(path);
  ASSERT_TRUE(r.ok()) << r.error;
  const app::ReplayData& d = r.data;
  EXPECT_EQ(d.header.gameVersion, "test");
  EXPECT_EQ(d.header.seed, 42u);
  EXPECT_EQ(d.header.arguments, (std::vector<std::string>{"--autoplay=win", "--levels", "1-2"}));
  EXPECT_EQ(d.header.width, 640);
  EXPECT_EQ(d.header.height, 360);
  ASSERT_EQ(d.store.size(), 2u);
  EXPECT_EQ(d.store.at("cash").asInt(), 1200);
  EXPECT_EQ(d.store.at("volume").asFloat(), 0.5f);
  ASSERT_EQ(d.frames.size(), 3u);
  EXPECT_EQ(d.frames[1].frame, 7u);
  EXPECT_EQ(d.frames[1].timeStep, 0.02f);
  EXPECT_EQ(d.frames[2].focusChanges, (std::vector<bool>{true, false}));
  ASSERT_EQ(d.frames[0].events.size(), 2u);
  EXPECT_EQ(d.frames[0].events[0].type, sl::Input::EventType::TouchPress);
  EXPECT_EQ(d.frames[0].events[0].channel, 2);
  EXPECT_EQ(d.frames[0].events[0].position.x, 103.0f);
  ASSERT_EQ(d.checks.size(), 1u);
  EXPECT_EQ(d.checks[0].checksum, 0x1234567890abcdefull);
  EXPECT_EQ(d.endFrame, 61u);
  EXPECT_FALSE(d.cut());
}

// A run that dies leaves a file cut at any byte: it reads up to its last whole record, or, cut
// before the header and the store are whole, it is refused.
TEST_F(ReplayFileTest, AFileCutAnywhereReadsUpToItsLastWholeRecord) {
  const std::string bytes = writeSample();
  size_t readable = 0;
  for (size_t n = 0; n < bytes.size(); ++n) {
    const app::ReplayReadResult r = app::parseReplay(std::string_view(bytes).substr(0, n));
    if (!r.ok()) {
      EXPECT_EQ(readable, 0u) << "cut at " << n << ": " << r.error;
      continue;
    }
    ++readable;
    EXPECT_TRUE(r.data.cut()) << "cut at " << n;
    EXPECT_LE(r.data.lastFrame(), 60u);
  }
  EXPECT_GT(readable, 0u);
}

// Any one byte changed: refused with a message, or (a change the checks cannot see, such as the
// version going down) read; never more than was written.
TEST_F(ReplayFileTest, AnyChangedByteIsRefusedOrHarmless) {
  const std::string bytes = writeSample();
  for (size_t i = 0; i < bytes.size(); ++i) {
    for (unsigned char flip : {0x01u, 0x80u, 0xFFu}) {
      std::string changed = bytes;
      changed[i] = static_cast<char>(static_cast<unsigned char>(changed[i]) ^ flip);
      const app::ReplayReadResult r = app::parseReplay(changed);
      if (r.ok()) {
        EXPECT_LE(r.data.frames.size(), 3u);
      } else {
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
        EXPECT_FALSE(r.error.empty());
      }
    }
  }
}

// One byte changed in the run's records (the second frame's touch): the file reads up to the
// record before, says it is damaged there, and reads nothing after. The same change in the
// header or the starting store refuses the file.
TEST_F(ReplayFileTest, AChangedRecordOfTheRunEndsWhatIsTrusted) {
  const std::string bytes = writeSample();
  std::string changed = bytes;
  // The frame records' touch x coordinates are 103, 107 and 109 as floats; change 107's.
  const float x = 107.0f;
  const std::string pattern(reinterpret_cast<const char*>(&x), sizeof x);
  const size_t at = bytes.find(pattern);
  ASSERT_NE(at, std::string::npos);
  changed[at + 1] = static_cast<char>(changed[at + 1] ^ 0x01);
  const app::ReplayReadResult r = app::parseReplay(changed);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_NE(r.data.damage.find("fails its checksum"), std::string::npos) << r.data.damage;
  ASSERT_EQ(r.data.frames.size(), 1u);
  EXPECT_EQ(r.data.lastFrame(), 3u);
  EXPECT_TRUE(r.data.cut());
  EXPECT_TRUE(r.data.checks.empty());

  std::string header = bytes;
  const size_t seedAt = bytes.find("test");
  ASSERT_NE(seedAt, std::string::npos);
  header[seedAt] = 'b';
  EXPECT_FALSE(app::parseReplay(header).ok());
  EXPECT_TRUE(app::parseReplay(bytes).data.damage.empty());
}

struct RefusedCase {
  const char* name;
  std::string bytes;
  const char* message;
};

TEST_F(ReplayFileTest, ForeignNewerAndEmptyFilesAreRefused) {
  const std::string good = writeSample();
  std::string newer = good;
  newer[8] = 2;
  std::string hugeLength = good;
  hugeLength[13] = static_cast<char>(0xFF), hugeLength[14] = static_cast<char>(0xFF),
  hugeLength[15] = static_cast<char>(0xFF);
  const RefusedCase cases[] = {
      {"empty", "", "not a sightline replay"},
      {"text", "hello, this is not a replay at all", "not a sightline replay"},
      {"newer", newer, "newer version"},
      {"only the start", good.substr(0, 12), "ends before its header"},
      {"a record longer than any", hugeLength, "damaged replay"},
  };
  for (const RefusedCase& c : cases) {
    const app::ReplayReadResult r = app::parseReplay(c.bytes);
    EXPECT_FALSE(r.ok()) << c.name;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.name << ": " << r.error;
  }
}

TEST_F(ReplayFileTest, OnlyRegularFilesAreRead) {
  EXPECT_NE(app::readReplayFile("/dev/zero").error.find("not a regular file"), std::string::npos);
  EXPECT_NE(app::readReplayFile(fs::temp_directory_path().string()).error.find("not a regular file"),
            std::string::npos);
  EXPECT_NE(app::readReplayFile(path + ".missing").error.find("no such file"), std::string::npos);
}

}  // namespace

namespace app {
namespace {

TEST(ReplayedStoreTest, LeavesTheDevicesLeaderboardKeysOut) {
  const sl::prefs::Entries store = {{"cash", sl::prefs::Value::ofInt(700)},
                                    {"board.token.0", sl::prefs::Value::ofInt(12345)},
                                    {"board.name", sl::prefs::Value::ofInt(3)},
                                    {"bestStars0", sl::prefs::Value::ofInt(3)},
                                    {"boardwalk", sl::prefs::Value::ofInt(1)}};
  const sl::prefs::Entries kept = replayedStore(store);
  EXPECT_EQ(kept.size(), 3u);
  EXPECT_TRUE(kept.count("cash") && kept.count("bestStars0") && kept.count("boardwalk"));
}

TEST(ReplayedStoreTest, TheChecksumDoesNotSeeTheLeaderboardKeys) {
  sl::Engine engine;
  sl::PreferenceStore& store = sl::Preferences::store(engine);
  const uint64_t before = stateChecksum(engine);
  store.setInt("board.runNext", 4);
  EXPECT_EQ(stateChecksum(engine), before);
  store.setInt("ScoreToPost", 3020);
  EXPECT_NE(stateChecksum(engine), before);
}

}  // namespace
}  // namespace app
