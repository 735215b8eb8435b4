// The level-select screen: which levels are playable, the stars they show, and the page buttons.
#include <optional>

#include "../GameFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

using LevelSelectTest = GameFixture;

// Levels 1 to 10 sit on the first panel and 11 to 20 on the second, ten children each: level 11
// gives panel 1, child 0, and level 20 gives panel 1, child 9. The level must be within 1..20,
// since 21 would wrap round to the button of level 11. The button belongs to the loaded scene, so
// fetch it again after each load.
sl::ui::Button* levelButton(Level_Selection& s, int level) {
  sl::Object* page = s.LevelsPanels[level <= 10 ? 0 : 1].get();
  return page->child((level - 1) % 10)->getComponent<sl::ui::Button>();
}

// The last playable level is the stored count plus one, held at 20: a count of 10 opens level 11,
// while 20 opens nothing further.
TEST_F(LevelSelectTest, UnlocksUpToTheNextLevelAndShowsStoredStars) {
  struct Case {
    std::optional<int> levels;  // stored "levels"; empty leaves it absent
    int lastPlayable;
  };
  // A stored count below 0 (a damaged or hand-edited store) counts as 0: level 1 stays playable.
  for (const Case c : {Case{{}, 1}, Case{10, 11}, Case{20, 20}, Case{-1, 1}, Case{-2147483647 - 1, 1}}) {
    // Clearing first keeps one case's count out of the next, so the case without a count really
    // finds none.
    store().deleteAll();
    if (c.levels) store().setInt(prefkeys::levels, *c.levels);
    // Star keys count from 0, so "star0" belongs to level 1.
    store().setInt("star0", 2);
    e().loadSceneNow(scene::LevelSelect);
    e().step();
    auto* select = e().findComponent<Level_Selection>();
    ASSERT_NE(select, nullptr);
    for (int level = 1; level <= 20; ++level) {
      sl::ui::Button* b = levelButton(*select, level);
      const bool playable = level <= c.lastPlayable;
      EXPECT_EQ(b->interactable(), playable) << "level " << level << " with levels " << c.levels.value_or(0);
      EXPECT_EQ(b->object().child(4)->activeSelf(), !playable) << "the lock shows on locked levels";
    }
    const sl::Object& first = levelButton(*select, 1)->object();
    // The colour comes from the screen's own list, so a change of palette does not break the test.
    const glm::vec4 earned = select->LevelStarSprite[1].color;
    EXPECT_EQ(first.child(1)->getComponent<sl::ui::Image>()->color, earned);
    EXPECT_EQ(first.child(2)->getComponent<sl::ui::Image>()->color, earned);
    EXPECT_NE(first.child(3)->getComponent<sl::ui::Image>()->color, earned) << "two stars of three";
  }
}

TEST_F(LevelSelectTest, LevelButtonWritesTheConfigurationThenTheBriefingLoads) {
  e().loadSceneNow(scene::LevelSelect);
  e().step();
  auto* select = e().findComponent<Level_Selection>();
  select->Buttons("LevelNext");
  select->Buttons("LevelNext");
  EXPECT_EQ(select->pageCounter(), 2);
  EXPECT_TRUE(select->LevelsPanels[1]->activeSelf());
  // The handler is invoked directly, without a pointer, so level 1 can be chosen after paging on.
  // The two checks below must come before the next frame.
  levelButton(*select, 1)->onClick.invoke();
  EXPECT_EQ(Level_Selection::currentLevel, 1) << "written before the briefing loads";
  EXPECT_EQ(Level_Selection::currentMode, 1);
  e().runFrames(3);
  EXPECT_EQ(e().activeSceneIndex(), scene::Briefing);
}

}  // namespace
