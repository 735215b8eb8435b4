// Pictures of the free-to-play screens: the main menu with balances and equipped weapons, the
// briefing with the energy wait panel filling, the rewarded-video stand-in mid-countdown, the
// energy-for-gold panel and the quit panel.
#include "../Screenshots.h"
#include "MetaFixture.h"

namespace {

using MetaScreenshots = Screenshots<MetaFixture>;

TEST_F(MetaScreenshots, DISABLED_MenuBriefingPanelsAndTheVideoStandIn) {
  store().setInt(prefkeys::rifle, 2);
  store().setInt(prefkeys::sniper, 5);
  open(scene::MainMenu);
  seconds(0.5f);
  shot("f2p-main-menu");
  e().findComponent<MainMenu>()->Buttons("back");
  seconds(0.2f);
  ads().skipVideo();  // the quit panel's ad
  seconds(0.1f);
  shot("f2p-quit-panel");

  store().setInt(prefkeys::energy, 4);
  store().setInt(prefkeys::energyTimer, 38);
  spinReward::energyTime = 38;
  Level_Selection::currentLevel = 4;
  Level_Selection::currentTime = 95;
  open(scene::Briefing);
  seconds(0.5f);
  shot("f2p-briefing-energy-wait");

  store().setInt(prefkeys::energy, 2);
  open(scene::Briefing);
  seconds(2.1f);
  ads().closeInterstitial();
  seconds(0.1f);
  tapControl("Play");
  seconds(0.2f);
  shot("f2p-energy-for-gold");
  tapControl("Energy Video");
  seconds(2.2f);
  shot("f2p-rewarded-video");
}

}  // namespace
