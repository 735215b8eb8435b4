// How a level ends: stars, payout, the stored progress, and the first outcome holding.
#include <limits>
#include <string>

#include "../GameFixture.h"
#include "engine/input/Input.h"
#include "engine/services/AdNetworks.h"
#include "engine/ui/Text.h"
#include "game/level/SceneContract.h"
#include "game/player/PlayerMovement.h"

namespace {

using LevelOutcomeTest = GameFixture;

// Level 3 on foot, no soldiers to fight: the outcome is driven directly.
content::LevelRequest footLevel3() { return {.level = 3, .mode = 1, .enemies = 0}; }

TEST_F(LevelOutcomeTest, FirstThreeStarCompletionPaysAndRecords) {
  store().setInt(prefkeys::cash, 500);
  store().setInt(prefkeys::gold, 10);
  GamePlayScript& gc = playLevel(footLevel3());
  GamePlayScript::starHeadShot = 1;  // a head shot landed
  gc.LevelComplete();
  EXPECT_EQ(gc.lastStars(), 3);
  EXPECT_EQ(store().getInt(prefkeys::cash), 1100);
  EXPECT_EQ(store().getInt(prefkeys::gold), 17);
  EXPECT_EQ(store().getInt(prefkeys::levels), 3);
  EXPECT_EQ(store().getInt("star2"), 3);
  EXPECT_TRUE(gc.LevelCompletePanel->activeInHierarchy());
  EXPECT_EQ(gc.cashText->text, "600");
  EXPECT_EQ(gc.GoldText->text, "7");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(gc.stars[static_cast<size_t>(i)]->activeSelf());
  EXPECT_EQ(e().time().timeScale(), 0.0f);
  EXPECT_FALSE(gc.HUD[0]->activeSelf());
}

// Balances near the 32-bit limit: the award saturates at the limit instead of overflowing, and a
// negative stored balance is paid into as 0.
TEST_F(LevelOutcomeTest, ThePayoutSaturatesAndNeverLeavesANegativeBalance) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    int cash, gold, cashAfter, goldAfter;
  };
  for (const Case c :
       {Case{kMax - 100, kMax - 1, kMax, kMax}, Case{kMax, kMax, kMax, kMax}, Case{-50, -2147483647 - 1, 600, 7}}) {
    SCOPED_TRACE(std::to_string(c.cash) + " cash, " + std::to_string(c.gold) + " gold");
    store().deleteAll();
    store().setInt(prefkeys::cash, c.cash);
    store().setInt(prefkeys::gold, c.gold);
    GamePlayScript& gc = playLevel(footLevel3());
    GamePlayScript::starHeadShot = 1;
    gc.LevelComplete();
    EXPECT_EQ(store().getInt(prefkeys::cash), c.cashAfter);
    EXPECT_EQ(store().getInt(prefkeys::gold), c.goldAfter);
  }
}

TEST_F(LevelOutcomeTest, ReplaysPayOnlyWhenTheStarRecordRisesAndStoreTheLatestCount) {
  struct Replay {
    int headShot;  // 1: three stars within the target time, 0: two
    int expectedStars;
    int cashPaid;
    int goldPaid;
  };
  const Replay replays[] = {{1, 3, 600, 7}, {0, 2, 0, 0}, {1, 3, 600, 7}};
  for (const Replay& r : replays) {
    const int cash = store().getInt(prefkeys::cash);
    const int gold = store().getInt(prefkeys::gold);
    GamePlayScript& gc = playLevel(footLevel3());
    GamePlayScript::starHeadShot = r.headShot;
    gc.LevelComplete();
    EXPECT_EQ(gc.lastStars(), r.expectedStars);
    EXPECT_EQ(gc.cashText->text, std::to_string(200 * r.expectedStars)) << "the award shows even when not paid";
    EXPECT_EQ(store().getInt(prefkeys::cash) - cash, r.cashPaid);
    EXPECT_EQ(store().getInt(prefkeys::gold) - gold, r.goldPaid);
    EXPECT_EQ(store().getInt("star2"), r.expectedStars);
  }
  EXPECT_EQ(store().getInt(prefkeys::levels), 3);
}

TEST_F(LevelOutcomeTest, FirstOutcomeHolds) {
  {
    GamePlayScript& gc = playLevel(footLevel3());
    gc.LevelComplete();
    const int cash = store().getInt(prefkeys::cash);
    gc.LevelComplete();
    gc.Levelfail();
    EXPECT_EQ(store().getInt(prefkeys::cash), cash) << "completion pays once";
    EXPECT_TRUE(gc.completed());
    EXPECT_FALSE(gc.LevelFailPanel->activeSelf());
  }
  {
    GamePlayScript& gc = playLevel(footLevel3());
    const int cash = store().getInt(prefkeys::cash);
    gc.Levelfail();
    gc.LevelComplete();
    EXPECT_TRUE(gc.failed());
    EXPECT_FALSE(gc.LevelCompletePanel->activeSelf());
    EXPECT_EQ(store().getInt(prefkeys::cash), cash);
  }
}

TEST_F(LevelOutcomeTest, ScheduledFailureWaitsTwoSecondsOfGameTime) {
  GamePlayScript& gc = playLevel(footLevel3());
  gc.InvokeFail();
  e().runSeconds(1.9);
  EXPECT_FALSE(gc.ended());
  e().runSeconds(0.2);
  EXPECT_TRUE(gc.failed());
  EXPECT_TRUE(gc.LevelFailPanel->activeSelf());
}

TEST_F(LevelOutcomeTest, TimeStarAtExactlyTheTargetTime) {
  GamePlayScript& gc = playLevel(footLevel3());
  e().runFrames(30);
  Level_Selection::currentTime = gc.clock();
  gc.LevelComplete();
  EXPECT_EQ(GamePlayScript::starTimeShot, 1);
  EXPECT_EQ(gc.lastStars(), 2);

  GamePlayScript& late = playLevel(footLevel3());
  e().runFrames(30);
  Level_Selection::currentTime = late.clock() - 0.001f;
  late.LevelComplete();
  EXPECT_EQ(GamePlayScript::starTimeShot, 0);
  EXPECT_EQ(late.lastStars(), 1);
}

TEST_F(LevelOutcomeTest, VehicleModeWithNothingToKillCompletesOnTheFirstFrame) {
  content::applyLevelRequest({.level = 3, .mode = 2, .enemies = 0, .time = 1});
  e().loadSceneNow(scene::GamePlay);
  e().step();
  GamePlayScript* gc = GamePlayScript::Instance();
  ASSERT_NE(gc, nullptr);
  EXPECT_TRUE(gc->completed());
  EXPECT_EQ(gc->clock(), 0.0f);
  EXPECT_EQ(gc->lastStars(), 3) << "body and head-shot stars from the start, and the time star";
}

}  // namespace

// A full-screen ad over a level holds the level still, as a phone's ad screen covers the game:
// the clock stops under it and the level goes on at its own pace once it closes; a paused level
// stays paused after an ad on its pause panel.
TEST_F(LevelOutcomeTest, AFullScreenAdHoldsTheLevelUntilItCloses) {
  GamePlayScript& gc = playLevel(footLevel3());
  e().runFrames(30);
  const float before = gc.clock();
  auto& ads = sl::AdNetworks::of(e());
  ads.loadInterstitial("level");
  ads.showInterstitial();
  ASSERT_TRUE(ads.fullScreen().shown);
  e().runSeconds(3);
  EXPECT_NEAR(gc.clock(), before, 1e-4f) << "the clock ran under the ad";
  EXPECT_EQ(e().time().timeScale(), 0.0f);
  ads.closeInterstitial();
  e().runSeconds(1);
  EXPECT_EQ(e().time().timeScale(), 1.0f);
  EXPECT_GT(gc.clock(), before + 0.9f);

  gc.LevelPause();
  ads.loadInterstitial("level");
  ads.showInterstitial();
  e().runSeconds(3);
  ads.closeInterstitial();
  e().runFrames(5);
  EXPECT_EQ(e().time().timeScale(), 0.0f) << "a paused level stays paused after the ad";
}

// A desktop player looks with a locked pointer, but an ad over the level is closed by clicking
// its close control: while it shows the pointer is free and in sight, then locked again.
TEST_F(LevelOutcomeTest, AFullScreenAdOverTheLevelFreesThePointer) {
  playLevel(footLevel3());
  e().runFrames(5);
  const sl::Input& in = sl::Input::of(e());
  ASSERT_TRUE(in.cursorLocked());
  EXPECT_FALSE(in.cursorVisible());
  auto& ads = sl::AdNetworks::of(e());
  ads.loadInterstitial("level");
  ads.showInterstitial();
  e().runFrames(2);
  EXPECT_FALSE(in.cursorLocked()) << "a locked pointer cannot reach the ad's close control";
  EXPECT_TRUE(in.cursorVisible());
  e().runSeconds(3);
  ads.closeInterstitial();
  e().runFrames(2);
  EXPECT_TRUE(in.cursorLocked());
  EXPECT_FALSE(in.cursorVisible());
}

// The failure panel's advice follows what ended the level: a player killed by a grenade behind
// cover is told to move away from the next one, not to stay behind cover; in the vehicle the
// advice is the shield.
TEST_F(LevelOutcomeTest, TheFailurePanelAdvisesByWhatEndedTheLevel) {
  struct Case {
    const char* name;
    int mode;
    bool blast;
    const char* advice;  // a part of the advice
  };
  for (const Case& c : {Case{"shot on foot", 1, false, "Stay behind cover"},
                        Case{"grenade on foot", 1, true, "grenade"}, Case{"in the vehicle", 2, false, "shield"}}) {
    SCOPED_TRACE(c.name);
    GamePlayScript& gc = playLevel({.level = 3, .mode = c.mode, .enemies = 3});
    if (sl::Object* player = e().findWithTag(tags::Player))
      if (auto* body = player->getComponent<PlayerMovement>()) body->reportHit(player->position(), c.blast);
    gc.Levelfail();
    e().step();
    ASSERT_TRUE(gc.LevelFailPanel->activeInHierarchy());
    sl::Object* hint = gc.LevelFailPanel->findDescendant("Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_NE(hint->getComponent<sl::ui::Text>()->text.find(c.advice), std::string::npos)
        << hint->getComponent<sl::ui::Text>()->text;
  }
}
