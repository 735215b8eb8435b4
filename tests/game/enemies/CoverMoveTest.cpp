// The player's cover moves between the level's three hide points, and the level content placed
// for them: hide point volumes and pre-placed soldiers.
#include "../player/PlayerFixture.h"
#include "content/enemies/LevelPlacement.h"
#include "game/player/AnimationHandler.h"

namespace {

using CoverMoveTest = PlayerFixture;

// One move in each direction from the middle of the row. The index and the HUD must change inside
// the ButtonAssignment call itself, while the end of aiming is checked one step later.
TEST_F(CoverMoveTest, MoveHidesTheHudEndsAimingAndEndsWithinAFewSeconds) {
  struct Case {
    const char* button;
    int index;
  };
  for (const Case c : {Case{"left", 0}, Case{"right", 2}}) {
    SCOPED_TRACE(c.button);
    startLevel({.enemies = 0});
    GamePlayScript& gc = *GamePlayScript::Instance();
    content::LevelLayout layout;
    const glm::vec3 p = player->position();
    // The player's own position is the middle point, index 1, so a single move reaches an end of
    // the row: left gives 0, right gives 2.
    layout.hidePoints = {p + glm::vec3(-3, 0, 0), p, p + glm::vec3(3, 0, 0)};
    sl::Object* parent = e().createObject("HidePoints");
    content::placeHidePoints(e(), e().createObject("HidePoints 1", parent), layout);
    auto* handler = player->addComponent<AnimationHandler>();
    handler->hidePointsParent = parent;
    // Time to settle into cover; the move is tested from the hiding state, which the next line
    // requires.
    e().runSeconds(1.2);
    ASSERT_TRUE(AnimationHandler::isHiding);
    aim();

    handler->ButtonAssignment(c.button);
    EXPECT_EQ(handler->hidePointIndex(), c.index);
    EXPECT_TRUE(handler->moving());
    EXPECT_FALSE(gc.HUD[0]->activeSelf());
    e().step();
    EXPECT_EQ(input->mouse2, 0.0f) << "aiming ends";
    // The same way again is refused at the end of the row.
    handler->ButtonAssignment(c.button);
    EXPECT_EQ(handler->hidePointIndex(), c.index);

    // Waits half a second of game time beyond the handler's own timeout, so a move that ends by
    // timing out passes too.
    const double began = e().time().time();
    while (handler->moving() && e().time().time() < began + AnimationHandler::MoveTimeout + 0.5) e().step();
    EXPECT_FALSE(handler->moving()) << "arrived, within reach or timed out";
    EXPECT_TRUE(gc.HUD[0]->activeSelf());
    // The static flag and the animator's parameter are separate state and must agree again after
    // the move.
    EXPECT_TRUE(AnimationHandler::isHiding);
    EXPECT_TRUE(anim->getBool(params::IsHiding));
    // Rebuilds the fixture so that the second direction starts from the middle again; pointers
    // taken in this pass must not be used after it.
    TearDown();
    SetUp();
  }
}

TEST_F(CoverMoveTest, PlacesNoMoreSoldiersThanTheLevelCountsFacingThePlayer) {
  sl::Engine::Construction build(e());
  // Three spots but a count of 2: the count limits the placement, and the third spot stays empty.
  Level_Selection::CurrentEnemies = 2;
  content::LevelLayout layout;
  layout.playerPosition = {0, 0, 0};
  layout.soldierSpots = {{-5, 0, -20}, {5, 0, -25}, {0, 0, -30}};
  sl::Object* group = e().createObject("Enemies 3");
  // The last argument is the level index from zero, so 2 means level 3, matching the group's name
  // and the _3 path names below.
  content::placeLevelSoldiers(e(), group, layout, 2);
  ASSERT_EQ(group->children().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    sl::Object* s = group->child(static_cast<int>(i));
    EXPECT_TRUE(s->compareTag(tags::EnemyBody));
    // Pairs soldier i with spot i, so placement has to follow the order of the spots. A dot
    // product above 0.999 allows about 2.5 degrees of error.
    const glm::vec3 toPlayer = glm::normalize(layout.playerPosition - layout.soldierSpots[i]);
    EXPECT_GT(glm::dot(s->forward(), toPlayer), 0.999f);
    auto* b = s->getComponent<EnemyBehavior>();
    EXPECT_EQ(b->PathName[0], "PathA_3");
    EXPECT_EQ(b->PathName[1], "PathB_3");
  }
}

TEST_F(CoverMoveTest, SnipersHoldTheFarSpotsAndOfficersCommandEveryThirdLevel) {
  struct Case {
    int level;
    int snipers, officers;
  };
  // Of the sampled levels, those with level % 3 == 2 (2, 5 and 11) have an officer; snipers go
  // from none to one by level 4 and two by level 10.
  for (const Case c : {Case{1, 0, 0}, Case{2, 0, 1}, Case{4, 1, 0}, Case{5, 1, 1}, Case{10, 2, 0}, Case{11, 2, 1}}) {
    SCOPED_TRACE(c.level);
    sl::Engine::Construction build(e());
    // As many soldiers as spots, so the count leaves no spot out.
    Level_Selection::CurrentEnemies = 5;
    content::LevelLayout layout;
    layout.playerPosition = {0, 0, 0};
    // The two farthest spots, z -60 and -45, sit third and fourth in the list. Choosing snipers by
    // list order would put one at -20 and fail the -40 check below.
    layout.soldierSpots = {{-5, 0, -20}, {5, 0, -25}, {0, 0, -60}, {-8, 0, -45}, {8, 0, -30}};
    sl::Object* group = e().createObject("Enemies " + std::to_string(c.level));
    content::placeLevelSoldiers(e(), group, layout, c.level - 1);
    int snipers = 0, officers = 0;
    for (const auto& child : group->children()) {
      const auto* soldier = child->getComponent<EnemyBehavior>();
      if (!soldier) continue;
      if (soldier->weapons == EnemyBehavior::Weapon::Sniper) {
        ++snipers;
        EXPECT_LT(child->position().z, -40.0f) << "snipers stand farthest";
      }
      // Officers are recognised by their pistol alone.
      if (soldier->weapons == EnemyBehavior::Weapon::Pistol) ++officers;
    }
    EXPECT_EQ(snipers, c.snipers);
    EXPECT_EQ(officers, c.officers);
  }
}

}  // namespace
