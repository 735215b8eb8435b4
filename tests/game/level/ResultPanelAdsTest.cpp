// The ads of a level's result panels: the first complete or fail panel of a run shows the
// once-only result-panel ad through the stand-ins (a labelled card over the panel, which a touch
// closes), later panels the pause panel's ad, and a network with no fill shows nothing while the
// panel still comes up.
#include <string>

#include "../meta/MetaFixture.h"
#include "CaseNames.h"
#include "content/menus/StartUpScene.h"
#include "game/services/AdsIntegration.h"
#include "game/vehicle/VehiclePlayer.h"

namespace {

struct ResultCase {
  const char* name;
  bool complete;  // else the vehicle is destroyed
  sl::AdNetworks::Fill fill;
  int adsShown;  // full-screen stand-ins the panel brings
};

class ResultPanelAdsTest : public MetaFixture, public ::testing::WithParamInterface<ResultCase> {
 protected:
  // Vehicle level 3: with no enemies to fight it completes by itself; with one it fails at the
  // vehicle's destruction after the intro. Runs until its panel shows.
  GamePlayScript& playToTheEnd(const ResultCase& c) {
    GamePlayScript& gc = playLevel({.level = 3, .mode = 2, .enemies = c.complete ? 0 : 1});
    if (!c.complete) {
      EXPECT_TRUE(e().runUntil([&] { return e().time().timeScale() == 1.0f; }, 60 * 30)) << "the intro ends";
      if (auto* v = e().findComponent<VehiclePlayer>()) v->PlayerHealth = 0;
    }
    sl::Object* panel = c.complete ? gc.LevelCompletePanel.get() : gc.LevelFailPanel.get();
    EXPECT_TRUE(e().runUntil([&] { return panel && panel->activeInHierarchy(); }, 60 * 30)) << c.name;
    e().step();  // the stand-ins draw what the panel asked for
    return gc;
  }
  int fullScreenShown() { return ads().interstitialsShown() + ads().videosShown(); }
  int onceOnlyCalls(bool complete) {
    return complete ? AdsIntegration::calls.completePanelAds : AdsIntegration::calls.failPanelAds;
  }
};

TEST_P(ResultPanelAdsTest, TheFirstPanelOfARunShowsTheOnceOnlyAdAndLaterOnesThePausePanels) {
  const ResultCase c = GetParam();
  // The run's persistent objects, as the start-up screen leaves them: the ad stand-ins drawn.
  content::ensurePersistentObjects(e());
  e().step();
  ASSERT_TRUE(AdsIntegration::AdLoaded);
  ads().fill = c.fill;
  const int once = onceOnlyCalls(c.complete);
  const int before = fullScreenShown();

  playToTheEnd(c);
  EXPECT_EQ(onceOnlyCalls(c.complete), once + 1);
  EXPECT_FALSE(AdsIntegration::AdLoaded) << "used up for the run";
  EXPECT_EQ(fullScreenShown(), before + c.adsShown);
  EXPECT_EQ(shown("Ad Card"), c.adsShown > 0) << "the labelled stand-in over the panel";
  if (ads().fullScreen().video) {
    tapControl("Skip Ad");
  } else if (ads().fullScreen().shown) {
    seconds(sl::AdNetworks::kInterstitialLock + 0.1f);
    tapControl("Close Ad");
  }
  e().step();
  EXPECT_FALSE(shown("Ad Card")) << "a touch closes it";

  // The level again: the panel shows the pause panel's ad, not the once-only one.
  const int pause = AdsIntegration::calls.pausePanelAds;
  playToTheEnd(c);
  EXPECT_EQ(onceOnlyCalls(c.complete), once + 1);
  EXPECT_EQ(AdsIntegration::calls.pausePanelAds, pause + 1);
  EXPECT_EQ(fullScreenShown(), before + 2 * c.adsShown);
}

INSTANTIATE_TEST_SUITE_P(Panels, ResultPanelAdsTest,
                         ::testing::Values(ResultCase{"complete", true, sl::AdNetworks::Fill::Ready, 1},
                                           ResultCase{"fail", false, sl::AdNetworks::Fill::Ready, 1},
                                           ResultCase{"complete no fill", true, sl::AdNetworks::Fill::None, 0},
                                           ResultCase{"fail no fill", false, sl::AdNetworks::Fill::None, 0}),
                         [](const ::testing::TestParamInfo<ResultCase>& p) {
                           return casenames::identifier(p.param.name);
                         });

}  // namespace
