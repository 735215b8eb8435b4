// Where a run starts: the scene, the level set before it, and whether a window goes on from
// the start-up screen into the level; and the briefing reached directly showing level 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseNames.h"
#include "app/StartPlan.h"
#include "content/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"

namespace app {
namespace {

Options parsed(const std::vector<std::string>& args) {
  const ParseResult r = parseOptions(args);
  EXPECT_TRUE(r.ok()) << r.error;
  return r.options;
}

struct StartCase {
  std::vector<std::string> args;
  int scene;
  int level;  // the level configuration set first; 0: none
  bool playAfterStartUp;
};

class StartPlanTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartPlanTest, StartsWhereTheCommandLineSays) {
  const StartCase& c = GetParam();
  sl::Engine engine;
  content::registerBuildList(engine);
  const StartPlan plan = planStart(parsed(c.args), engine);
  ASSERT_TRUE(plan.error.empty()) << plan.error;
  EXPECT_EQ(plan.scene, c.scene);
  EXPECT_EQ(plan.level ? plan.level->level : 0, c.level);
  EXPECT_EQ(plan.playAfterStartUp, c.playAfterStartUp);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartPlanTest,
    ::testing::Values(
        // Nothing asked: the start-up screen, as a player's tap on the icon.
        StartCase{{}, scene::StartUp, 0, false},
        // A level alone: in a window through the start-up screen into it, headless straight in.
        StartCase{{"--level", "4"}, scene::StartUp, 4, true},
        StartCase{{"--headless", "--level", "4"}, scene::GamePlay, 4, false},
        // The bot plays from the menus whatever level it starts with.
        StartCase{{"--autoplay", "--level", "4"}, scene::StartUp, 4, false},
        StartCase{{"--headless", "--autoplay", "--levels", "2-3"}, scene::StartUp, 0, false},
        // A scene asked for is where the run starts; one that shows a level shows level 1's
        // unless told.
        StartCase{{"--scene", "3"}, scene::Briefing, 1, false},
        StartCase{{"--scene", "GamePlay"}, scene::GamePlay, 1, false},
        StartCase{{"--scene", "3", "--level", "7"}, scene::Briefing, 7, false},
        StartCase{{"--scene", "1"}, scene::MainMenu, 0, false},
        StartCase{{"--headless", "--scene", "4", "--level", "3", "--mode", "2"}, scene::GamePlay, 3, false}),
    [](const ::testing::TestParamInfo<StartCase>& p) { return casenames::joined(p.param.args, "no_options"); });

TEST(StartPlanTest, ASceneThatDoesNotExistIsAnErrorNamingTheScenes) {
  sl::Engine engine;
  content::registerBuildList(engine);
  EXPECT_NE(planStart(parsed({"--scene", "99"}), engine).error.find("only"), std::string::npos);
  const std::string named = planStart(parsed({"--scene", "Nowhere"}), engine).error;
  EXPECT_NE(named.find("Nowhere"), std::string::npos);
  EXPECT_NE(named.find("MissionBriefing"), std::string::npos) << named;
}

// Whatever an earlier run or a test left in the level configuration, the briefing reached
// directly shows level 1.
TEST(StartPlanTest, TheBriefingReachedDirectlyShowsLevelOne) {
  Level_Selection::resetConfiguration();
  sl::Engine engine;
  content::registerBuildList(engine);
  const StartPlan plan = planStart(parsed({"--scene", "3"}), engine);
  ASSERT_TRUE(plan.level);
  content::applyLevelRequest(*plan.level);
  engine.loadSceneNow(plan.scene);
  engine.step();
  bool missionOne = false;
  for (const sl::ui::Text* t : engine.findComponents<sl::ui::Text>())
    missionOne = missionOne || t->text.rfind("MISSION 1:", 0) == 0;
  EXPECT_TRUE(missionOne);
  Level_Selection::resetConfiguration();
}

}  // namespace
}  // namespace app
