// The gameplay scene builds only the chosen level, yet every per-level container keeps one child
// per level, so child n - 1 is level n's wherever the controller, the spawner or the cover look.
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "content/levels/LevelTable.h"

namespace {

class GamePlaySceneTest : public GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GamePlaySceneTest, OnlyTheChosenLevelIsBuilt) {
  const int level = GetParam();
  const content::LevelRow& row = content::kLevels[static_cast<size_t>(level - 1)];
  GamePlayScript& gc = playLevel({.level = level});
  struct Container {
    const char* name;
    sl::Object* object;
    bool filled;  // whether the chosen level's child has content
  };
  const std::vector<Container> containers = {
      {"LevelsToEnable", gc.LevelsToEnable.get(), true},
      {"EnemiesToEnable", gc.EnemiesToEnable.get(), true},
      {"WayPoints", gc.WayPoints.get(), true},
      {"instantiatePoint", gc.instantiatePoint.get(), true},
      {"VehicleEnemies", gc.VehicleEnemies.get(), row.vehicles || row.drones},
      {"HidePoints", e().find("HidePoints"), true},
  };
  for (const Container& c : containers) {
    ASSERT_NE(c.object, nullptr) << c.name;
    ASSERT_EQ(c.object->children().size(), content::kLevels.size()) << c.name;
    for (int i = 0; i < static_cast<int>(content::kLevels.size()); ++i) {
      const sl::Object* child = c.object->child(i);
      if (i == level - 1) {
        EXPECT_EQ(child->children().empty(), !c.filled) << c.name << " child " << i;
      } else {
        EXPECT_TRUE(child->children().empty()) << c.name << " child " << i << " belongs to a level not played";
      }
    }
  }
  EXPECT_TRUE(gc.LevelsToEnable->child(level - 1)->activeSelf());
  EXPECT_GT(gc.LevelsToEnable->child(level - 1)->children().size(), 30u);
}

INSTANTIATE_TEST_SUITE_P(Levels, GamePlaySceneTest, ::testing::Values(1, 3, 5, 12, 20),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

}  // namespace
