// The gallery's free-to-play set.
#include <string>
#include <vector>

#include "tests/game/meta/MetaFixture.h"
#include "tools/gallery/Gallery.h"

namespace gallery {
namespace {

// The main menu with balances and equipped weapons, the quit panel, the briefing with the energy
// wait panel filling, the energy-for-gold panel and the rewarded-video stand-in mid-countdown.
class MetaSet : public Pictures<MetaFixture> {
  void pictures() override {
    store().setInt(prefkeys::rifle, 2);
    store().setInt(prefkeys::sniper, 5);
    open(scene::MainMenu);
    seconds(0.5f);
    shot("f2p-main-menu");
    e().findComponent<MainMenu>()->Buttons("back");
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
    seconds(0.3f);
    tapControl("Play");
    seconds(0.2f);
    if (!reached(shown("Energy Panel"), "the energy panel")) return;
    shot("f2p-energy-for-gold");
    tapControl("Energy Video");
    seconds(2.2f);
    if (!reached(ads().fullScreen().rewarded, "the rewarded video")) return;
    shot("f2p-rewarded-video");
  }
};

bool takeMeta(const std::string& dir) {
  MetaSet set;
  return set.take(dir);
}

}  // namespace

const std::vector<Set>& metaSets() {
  static const std::vector<Set> sets = {
      {"f2p", "the main menu, the quit panel, the briefing's energy wait, the energy panel, a rewarded video",
       takeMeta},
  };
  return sets;
}

}  // namespace gallery
