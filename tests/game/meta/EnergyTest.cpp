// Energy: the first-run balances, the persistent countdowns on game time, the briefing's price
// and energy bought with gold.
#include "MetaFixture.h"

namespace {

using EnergyTest = MetaFixture;

// The loop asks for the presence of each key and not for its value, as a stored 0 would also break
// the rule that nothing else is written.
TEST_F(EnergyTest, AFirstRunStartsWith500Cash10GoldAnd15EnergyAndNothingElse) {
  open(scene::StartUp);
  EXPECT_EQ(stored(prefkeys::cash), 500);
  EXPECT_EQ(stored(prefkeys::gold), 10);
  EXPECT_EQ(stored(prefkeys::energy), 15);
  for (std::string_view key : {prefkeys::levels, prefkeys::rifle, prefkeys::sniper, prefkeys::SOUND, prefkeys::spin})
    EXPECT_FALSE(store().hasKey(key)) << key;
}

// Each balance is decided by its own key: cash 7 stays while the absent gold still gets its
// first-run 10. Energy 0 tests that a stored zero is not taken for a missing value.
TEST_F(EnergyTest, AStoredBalanceIsNeverOverwrittenAtStartUp) {
  store().setInt(prefkeys::energy, 0);
  store().setInt(prefkeys::cash, 7);
  open(scene::StartUp);
  EXPECT_EQ(stored(prefkeys::cash), 7);
  EXPECT_EQ(stored(prefkeys::gold), 10);
  // Energy 0 is kept; being below the ceiling, the countdown (stored as none, so 0) grants a
  // point in the first frame.
  EXPECT_EQ(stored(prefkeys::energy), 1);
}

TEST_F(EnergyTest, APointComesWhenTheCountdownRunsOutAndRegenerationStopsAtNine) {
  store().setInt(prefkeys::energy, 8);
  store().setInt(prefkeys::energyTimer, 1);
  open(scene::StartUp);
  // The store holds whole seconds only, so the half second is set on the live countdown, and after
  // the scene has opened, since opening loads the stored value over it. The waits then fall on
  // either side of zero: 0.4 s leaves 0.1 s, and 0.2 s more runs it out.
  spinReward::energyTime = 0.5f;
  seconds(0.4f);
  EXPECT_EQ(stored(prefkeys::energy), 8);
  seconds(0.2f);
  EXPECT_EQ(stored(prefkeys::energy), 9);
  EXPECT_EQ(stored(prefkeys::energyTimer), 120);
  // Longer than a full period of 120 s, so a countdown still running at 9 would have granted a
  // point by now.
  seconds(200);
  EXPECT_EQ(stored(prefkeys::energy), 9) << "no regeneration at 9";
  EXPECT_EQ(stored(prefkeys::energyTimer), 120) << "the countdown is frozen, not reset";
}

TEST_F(EnergyTest, APausedGameFreezesBothCountdowns) {
  store().setInt(prefkeys::energy, 4);
  store().setInt(prefkeys::energyTimer, 50);
  store().setInt(prefkeys::reward, 100);
  open(scene::StartUp);
  e().time().setTimeScale(0);
  seconds(30);
  // One frame takes 1/60 s from 50, and the stored value drops the fraction: 49.98 is kept as 49.
  // Ten running seconds later 39.98 is kept as 39, and the reward goes from 100 to 99 and then 89
  // in the same way.
  EXPECT_EQ(stored(prefkeys::energyTimer), 49) << "only the first frame ran";
  EXPECT_EQ(stored(prefkeys::reward), 99);
  EXPECT_EQ(stored(prefkeys::energy), 4);
  e().time().setTimeScale(1);
  seconds(10);
  EXPECT_EQ(stored(prefkeys::energyTimer), 39);
  EXPECT_EQ(stored(prefkeys::reward), 89);
}

TEST_F(EnergyTest, ARestartResumesTheStoredWholeSecondsAndGrantsNothingForTimeClosed) {
  store().setInt(prefkeys::energy, 5);
  store().setInt(prefkeys::energyTimer, 45);
  store().setInt(prefkeys::reward, 300);
  open(scene::StartUp);
  // The first frame has already run when `open` returns, hence the 1/60 s taken off the stored
  // seconds.
  EXPECT_NEAR(spinReward::energyTime, 45.0f - 1.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(spinReward::RewardTime, 300.0f - 1.0f / 60.0f, 1e-4f);
  EXPECT_EQ(stored(prefkeys::energy), 5);
}

TEST_F(EnergyTest, TheBriefingChargesThreeEnergyOnceAndLoadsTheLevelSixSecondsAfterItsStart) {
  store().setInt(prefkeys::energy, 3);
  // Energy 3 is exactly the price. Without this call the missing countdown would grant a point in
  // the first frame, and the level would be paid from 4.
  holdRegeneration();
  Level_Selection::currentLevel = 1;
  open(scene::Briefing);
  tapControl("Play");
  EXPECT_EQ(stored(prefkeys::energy), 0);
  EXPECT_FALSE(control("Play")->getComponent<sl::ui::Button>()->interactable());
  tapControl("Play");
  EXPECT_EQ(stored(prefkeys::energy), 0) << "a second press cannot pay again";
  // The briefing's "start" plays, then the loading panel shows until the level loads.
  seconds(0.6f);
  EXPECT_TRUE(shown("Loading Panel"));
  // The load is bracketed: after 0.6 + 5.5 = 6.1 s of waiting the briefing is still up, because
  // the six seconds count from its start and not from the press. Another 0.6 s takes it past the
  // load.
  seconds(5.5f);
  EXPECT_EQ(e().activeSceneIndex(), scene::Briefing);
  seconds(0.6f);
  EXPECT_EQ(e().activeSceneIndex(), scene::GamePlay);
}

TEST_F(EnergyTest, WithTwoEnergyTheEnergyPanelOpensAndNothingStarts) {
  // One short of the price of 3, so the press may neither charge nor load anything.
  store().setInt(prefkeys::energy, 2);
  store().setInt(prefkeys::gold, 10);
  holdRegeneration();
  open(scene::Briefing);
  tapControl("Play");
  EXPECT_TRUE(shown("Energy Panel"));
  EXPECT_EQ(stored(prefkeys::energy), 2);
  EXPECT_FALSE(shown("Loading Panel"));
  // Gold exactly the price buys 15 energy, and then the start goes through.
  tapControl("Buy Energy");
  EXPECT_EQ(stored(prefkeys::gold), 0);
  // Bought energy is not held to the regeneration ceiling of 9: 2 + 15 = 17, and the start then
  // takes 3 and leaves 14.
  EXPECT_EQ(stored(prefkeys::energy), 17);
  EXPECT_FALSE(shown("Energy Panel"));
  tapControl("Play");
  EXPECT_EQ(stored(prefkeys::energy), 14);
}

TEST_F(EnergyTest, TooLittleGoldSwitchesToTheGoldPanelAndStoresNothing) {
  store().setInt(prefkeys::energy, 2);
  // One below the price of 10, the nearest balance that must be refused.
  store().setInt(prefkeys::gold, 9);
  holdRegeneration();
  open(scene::MainMenu);
  e().findComponent<MainMenu>()->EnergyInapp();
  e().step();
  tapControl("Buy Energy");
  EXPECT_FALSE(shown("Energy Panel"));
  EXPECT_TRUE(shown("Gold Panel"));
  EXPECT_EQ(stored(prefkeys::gold), 9);
  EXPECT_EQ(stored(prefkeys::energy), 2);
}

TEST_F(EnergyTest, TheWaitPanelFillsOverTheLastMinuteAndShowsMinutesAndSeconds) {
  struct Case {
    int timer;
    float fill;
    const char* text;
  };
  for (const Case c : {Case{90, 0, "01:30"}, Case{30, 0.5f, "00:30"}, Case{120, 0, "02:00"}}) {
    store().setInt(prefkeys::energy, 4);
    store().setInt(prefkeys::energyTimer, c.timer);
    // The live countdown is set along with the stored one, and time is stopped before the scene
    // opens. A running frame would take 30 down to 29.98, and neither the text nor the fill would
    // match exactly.
    spinReward::energyTime = static_cast<float>(c.timer);
    e().time().setTimeScale(0);
    open(scene::MainMenu);
    e().step();
    sl::Object* wait = control("Energy Wait");
    ASSERT_TRUE(wait && wait->activeInHierarchy());
    // The fill is the part of the last minute that has passed: 30 s left gives 1 - 30 / 60 = 0.5,
    // and with 60 s or more left it stays at 0.
    EXPECT_FLOAT_EQ(wait->child(0)->getComponent<sl::ui::Image>()->fillAmount(), c.fill) << c.timer;
    EXPECT_EQ(wait->child(1)->getComponent<sl::ui::Text>()->text, c.text);
    e().time().setTimeScale(1);
  }
  store().setInt(prefkeys::energy, 9);
  open(scene::MainMenu);
  e().step();
  EXPECT_FALSE(shown("Energy Wait"));
}

// The limits look at the energy before the grant: 4 becomes 5 and clears the countdown, 5 becomes
// 6 and keeps it, 7 is left as it is.
TEST_F(EnergyTest, EnergyTimerGrantsAPointBelowSixAndZeroesTheCountdownBelowFive) {
  struct Case {
    int energy, after;
    bool zeroed;
  };
  for (const Case c : {Case{4, 5, true}, Case{5, 6, false}, Case{7, 7, false}}) {
    store().setInt(prefkeys::energy, c.energy);
    // Any value but 0 would serve; it makes the clearing visible. The `missionStatus` below is
    // built outside a scene, so `EnergyTimer` is run on the store and the static countdown alone.
    spinReward::energyTime = 80;
    missionStatus m;
    m.EnergyTimer();
    EXPECT_EQ(stored(prefkeys::energy), c.after) << c.energy;
    EXPECT_EQ(spinReward::energyTime == 0, c.zeroed) << c.energy;
  }
}

// Minutes and seconds are each padded to two digits: 95 s is 1 * 60 + 35, so 01:35.
TEST_F(EnergyTest, TheTargetTimeLineReadsMinutesAndSeconds) {
  EXPECT_EQ(missionStatus::targetTimeLine(95), "Complete in less then: 01:35 sec");
  EXPECT_EQ(missionStatus::targetTimeLine(120), "Complete in less then: 02:00 sec");
}

}  // namespace

namespace {

using EditedStoreTest = MetaFixture;

TEST_F(EditedStoreTest, ANegativeEnergyCountsAsNoneAndAHugeCountdownAsAFullPeriod) {
  store().setInt(prefkeys::energy, -4);
  store().setInt(prefkeys::energyTimer, 5000);
  store().setInt(prefkeys::gold, 10);
  open(scene::MainMenu);
  // An upper bound and not an exact value, because the countdown has already run for a frame.
  EXPECT_LE(spinReward::energyTime, 120.0f);
  EXPECT_EQ(e().findComponent<MainMenu>()->energyText->text, "0");
  e().findComponent<MainMenu>()->energyThroughGold(10);
  // The negative balance counts as 0 before the purchase is added: 0 + 15 = 15, where plain
  // addition would give 11.
  EXPECT_EQ(stored(prefkeys::energy), 15);
}

}  // namespace
