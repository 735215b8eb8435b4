// The career score: each level's best run (stars × 1000 + whole seconds left), summed, written
// to "ScoreToPost" on every completion.
#include <cstdlib>
#include <string>

#include "../GameFixture.h"
#include "content/PlayReport.h"
#include "game/meta/CareerScore.h"

namespace {

using CareerScoreTest = GameFixture;

TEST_F(CareerScoreTest, ASeriesOfCompletionsKeepsEachLevelsBestAndSumsThem) {
  struct Step {
    CareerRun run;
    bool rises;
    int career;
  };
  const Step steps[] = {
      {{1, 2, 30}, true, 2030},         // first completion of level 1
      {{1, 2, 29}, false, 2030},        // slower: the best stays
      {{1, 2, 30}, false, 2030},        // as good: the best stays
      {{1, 3, 0}, true, 3000},          // a star more outweighs any time
      {{2, 1, 75}, true, 3000 + 1075},  // a second level adds its best
      {{20, 3, 5}, true, 4075 + 3005},  // the last level counts too
      {{1, 2, 999}, false, 7080},       // fewer stars never win, whatever the time
      {{2, 1, 80}, true, 3000 + 1080 + 3005},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("level " + std::to_string(s.run.level) + ", " + std::to_string(s.run.stars) + " stars, " +
                 std::to_string(s.run.secondsLeft) + " s left");
    EXPECT_EQ(CareerScore::record(store(), s.run), s.rises);
    EXPECT_EQ(CareerScore::score(store()), s.career);
    EXPECT_EQ(store().getInt(prefkeys::ScoreToPost), s.career);
  }
  EXPECT_EQ(CareerScore::best(store(), 1), (CareerRun{1, 3, 0}));
  EXPECT_EQ(CareerScore::best(store(), 3), std::nullopt);
}

TEST_F(CareerScoreTest, SecondsLeftComeFromTheClockAsTheResultLinePrintsIt) {
  struct Case {
    float clock;
    float levelTime;
    int left;
  };
  const Case cases[] = {
      {27.5f, 60, 32},  {0.0f, 60, 60}, {59.0f, 60, 1},   {59.94f, 60, 0},
      {60.0f, 60, 0},   {75.3f, 60, 0}, {27.96f, 60, 32},  // printed 28.0
      {27.04f, 60, 33},  // printed 27.0: the printed clock decides, not the clock's own 32.96 s left
      {12.25f, 85, 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("clock " + std::to_string(c.clock));
    EXPECT_EQ(CareerScore::secondsLeft(c.clock, c.levelTime), c.left);
  }
}

TEST_F(CareerScoreTest, ACompletedLevelWritesTheCareerScoreFromItsResultLine) {
  EXPECT_FALSE(store().hasKey(prefkeys::ScoreToPost));
  GamePlayScript& gc = playLevel({.level = 3, .mode = 1, .enemies = 0});
  e().runFrames(200);
  GamePlayScript::starHeadShot = 1;
  gc.LevelComplete();
  const std::string line = content::levelResultJson(gc);
  const size_t at = line.find("\"clock\":");
  ASSERT_NE(at, std::string::npos);
  const double clock = std::strtod(line.c_str() + at + 8, nullptr);
  const int left = static_cast<int>((std::lround(Level_Selection::currentTime * 10) - std::lround(clock * 10)) / 10);
  EXPECT_GT(left, 0);
  EXPECT_EQ(store().getInt(prefkeys::ScoreToPost), 3 * 1000 + left);
  EXPECT_EQ(CareerScore::best(store(), 3), (CareerRun{3, 3, left}));
}

}  // namespace
