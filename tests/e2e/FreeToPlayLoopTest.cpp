// The free-to-play loop end to end: from a first run the bot walks the menus, pays 3 energy per
// start, and gets more energy the way a player does; the stored energy each result line reports
// always balances against what was paid and gained.
#include <sstream>
#include <string>

#include "SightlineRun.h"

namespace {

struct Ledger {
  int levels = 0, completed = 0, starts = 0, regenerated = 0, bought = 0, earned = 0;
  std::vector<std::string> mismatches;
};

// The value of `"name":` in a result line, without quotes; empty when the line has none.
std::string field(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const size_t at = line.find(key);
  if (at == std::string::npos) return {};
  const size_t from = at + key.size();
  std::string value = line.substr(from, line.find_first_of(",}", from) - from);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return value;
}

// Follows the output in order: each energy change the game logs, and each result line's energy.
Ledger follow(const std::string& output) {
  Ledger l;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("energy: -3 for a level start") != std::string::npos) ++l.starts;
    if (line.find("energy: +1 regenerated") != std::string::npos) ++l.regenerated;
    if (line.find("energy: +15 for") != std::string::npos) ++l.bought;
    if (line.find("energy: +5 from a rewarded video") != std::string::npos) ++l.earned;
    const std::string energy = field(line, "energy");
    if (line.rfind("{\"level\":", 0) == 0 && line.back() == '}' && !energy.empty()) {
      ++l.levels;
      if (field(line, "outcome") == "complete") ++l.completed;
      const int expected = 15 - 3 * l.starts + l.regenerated + 15 * l.bought + 5 * l.earned;
      if (std::stoi(energy) != expected) l.mismatches.push_back(line + " (expected " + std::to_string(expected) + ")");
    }
  }
  return l;
}

TEST_F(SightlineTest, EightLevelsFromAFirstRunPayTheirEnergyAndTheBotWatchesVideosForMore) {
  const ProgramRun r = sightlineInterleaved("--headless --autoplay --levels 1-8 --seed 1 --verbose");
  ASSERT_EQ(r.status, 0) << r.output;
  const Ledger l = follow(r.output);
  EXPECT_EQ(l.completed, 8) << r.output;
  EXPECT_EQ(l.starts, 8);
  EXPECT_GT(l.earned, 0) << "15 energy pays for five starts; videos paid for the rest";
  EXPECT_TRUE(l.mismatches.empty()) << ::testing::PrintToString(l.mismatches);
}

TEST_F(SightlineTest, WithNoVideoTheBotBuysEnergyWithGold) {
  const ProgramRun r = sightlineInterleaved("--headless --autoplay --levels 1-8 --seed 1 --ads none --verbose");
  ASSERT_EQ(r.status, 0) << r.output;
  const Ledger l = follow(r.output);
  EXPECT_EQ(l.completed, 8) << r.output;
  EXPECT_EQ(l.earned, 0);
  EXPECT_GT(l.bought, 0);
  EXPECT_TRUE(l.mismatches.empty()) << ::testing::PrintToString(l.mismatches);
}

}  // namespace
