// The store end to end: the bot wins level 1, goes to the store by touch, buys rifle 1 with the
// cash it won and equips it, then plays level 2 holding rifle 1.
#include <sstream>
#include <string>
#include <vector>

#include "SightlineRun.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

// Lines of the output that contain `text`, in order.
std::vector<std::string> linesWith(const std::string& output, const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line))
    if (line.find(text) != std::string::npos) out.push_back(line);
  return out;
}

class StoreLoopTest : public SightlineTest {
 protected:
  // A saved progress with this much cash, the rest as on a first run.
  void startWithCash(int cash) {
    sl::PreferenceStore store = sl::PreferenceStore::open(dir / "data");
    store.setInt("cash", cash);
    ASSERT_TRUE(store.flush());
  }
};

TEST_F(StoreLoopTest, TheCashOfLevelOneBuysRifleOneWhichLevelTwoIsPlayedWith) {
  // 600 short of rifle 1's 4500: level 1's three stars pay exactly that.
  startWithCash(3900);
  const ProgramRun r = sightlineInterleaved("--headless --autoplay --levels 1-2 --seed 1 --buy rifle:1 --verbose");
  ASSERT_EQ(r.status, 0) << r.output;
  const auto results = linesWith(r.output, "{\"level\":");
  ASSERT_EQ(results.size(), 2u) << r.output;
  EXPECT_NE(results[0].find("\"cash\":4500"), std::string::npos) << results[0];
  EXPECT_NE(results[1].find("\"level\":2"), std::string::npos) << results[1];
  EXPECT_EQ(linesWith(r.output, "store: rifle 1 bought for 4500 cash, now 0").size(), 1u) << r.output;
  EXPECT_EQ(linesWith(r.output, "autoplay: rifle 1 equipped in the store").size(), 1u);
  const auto held = linesWith(r.output, ": in hand rifle ");
  ASSERT_EQ(held.size(), 2u) << r.output;
  EXPECT_NE(held[0].find("level 1: in hand rifle 0, sniper 0"), std::string::npos) << held[0];
  EXPECT_NE(held[1].find("level 2: in hand rifle 1, sniper 0"), std::string::npos) << held[1];
  EXPECT_EQ(sl::PreferenceStore::open(dir / "data").getInt("rifle"), 1);
}

TEST_F(StoreLoopTest, TooLittleCashLeavesTheEquippedRifleAndTheBotPlaysOn) {
  const ProgramRun r = sightlineInterleaved("--headless --autoplay --levels 1-2 --seed 1 --buy rifle:1 --verbose");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(linesWith(r.output, "{\"level\":").size(), 2u) << r.output;
  EXPECT_EQ(linesWith(r.output, "autoplay: cannot afford rifle 1").size(), 1u) << r.output;
  EXPECT_EQ(linesWith(r.output, "level 2: in hand rifle 0").size(), 1u) << r.output;
}

}  // namespace
