// The bot at the briefing's energy panel: a rewarded energy video when one comes, energy for
// gold when none does, and a clean stop when it can have neither.
#include "MetaFixture.h"
#include "game/services/AutoPlayer.h"

namespace {

class BotEnergyTest : public MetaFixture {
 protected:
  // Runs frames until the run asks to quit or the scene changes, at most `limit`.
  void runUntilDone(long limit) {
    for (long f = 0; f < limit && !e().quitRequested() && e().activeSceneIndex() == scene::Briefing; ++f) e().step();
  }
};

TEST_F(BotEnergyTest, ShortOfEnergyTheBotWatchesAVideoElseBuysElseStops) {
  struct Case {
    sl::AdNetworks::Fill fill;
    int gold;
    bool starts;  // the level's start is paid and the gameplay scene loads
    int energy;   // the stored energy afterwards
    int goldLeft;
  };
  for (const Case c :
       {Case{sl::AdNetworks::Fill::Ready, 0, true, 4, 0}, Case{sl::AdNetworks::Fill::None, 10, true, 14, 0},
        Case{sl::AdNetworks::Fill::Fail, 10, true, 14, 0}, Case{sl::AdNetworks::Fill::None, 9, false, 2, 9}}) {
    SCOPED_TRACE(static_cast<int>(c.fill));
    TearDown();
    SetUp();
    store().setInt(prefkeys::energy, 2);
    store().setInt(prefkeys::gold, c.gold);
    store().setInt(prefkeys::cash, 0);
    holdRegeneration();
    ads().fill = c.fill;
    Level_Selection::currentLevel = 1;
    open(scene::Briefing);
    AutoPlayer& bot = AutoPlayer::install(e(), AutoPlayer::Goal::Win, 1, 1);
    // A video reloads the briefing; the bot then pays and the level loads.
    for (int pass = 0; pass < 3 && e().activeSceneIndex() == scene::Briefing && !e().quitRequested(); ++pass)
      runUntilDone(60L * 30);
    EXPECT_EQ(e().activeSceneIndex() == scene::GamePlay, c.starts);
    EXPECT_EQ(e().quitRequested(), !c.starts);
    EXPECT_EQ(bot.finished(), !c.starts);
    EXPECT_EQ(stored(prefkeys::energy), c.energy);
    EXPECT_EQ(stored(prefkeys::gold), c.goldLeft);
  }
}

}  // namespace
