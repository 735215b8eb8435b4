// The gallery's free-to-play set.
#include <string>
#include <vector>

#include "game/meta/Store.h"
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

// The weapon store: the rifles with the carousel moved on to a rifle not yet owned, the sniper
// rifles with their power bars, a refused buy with the not-enough banner over the gold panel,
// and the package panel with one package owned.
class StoreSet : public Pictures<MetaFixture> {
  void pictures() override {
    store().setInt(prefkeys::cash, 12000);
    store().setInt(prefkeys::gold, 400);
    store().setInt(prefkeys::energy, 20);
    store().setInt("r_1", 1);
    store().setInt("s_2", 1);
    store().setInt(prefkeys::rifle, 1);
    store().setInt(prefkeys::sniper, 2);
    e().loadScene("Shop");
    seconds(0.5f);
    tapControl("Next Arrow");
    seconds(1.0f);
    tapControl("Next Arrow");
    seconds(1.2f);
    shot("store-rifles");

    tapControl("Snipers Tab");
    seconds(0.3f);
    sl::Object* snipers = e().find("Snipers");
    if (!reached(snipers && snipers->activeInHierarchy(), "the sniper rifles")) return;
    if (sl::Object* next = snipers->findDescendant("Next Arrow")) {
      const sl::ui::Rect r = next->getComponent<sl::ui::RectLayout>()->screenRect();
      const glm::vec2 at{r.x + r.w / 2, r.y + r.h / 2};
      for (int i = 0; i < 3; ++i) {
        in().pressTouch(1, at);
        e().step();
        in().releaseTouch(1, at);
        seconds(1.0f);
      }
    }
    shot("store-snipers");

    // Sniper rifle 3 costs 450 gold: 400 is not enough.
    e().findComponent<Store>()->SniperBuy("_3");
    seconds(0.4f);
    shot("store-not-enough");

    store().setInt(prefkeys::allSnipers, 1);
    e().loadScene("Shop");
    seconds(0.3f);
    tapControl("Packages Tab");
    seconds(0.3f);
    shot("store-packages");

    open(scene::MainMenu);
    seconds(0.5f);
    shot("store-main-menu-pictures");
  }
};

bool takeStore(const std::string& dir) {
  StoreSet set;
  return set.take(dir);
}

}  // namespace

const std::vector<Set>& metaSets() {
  static const std::vector<Set> sets = {
      {"f2p", "the main menu, the quit panel, the briefing's energy wait, the energy panel, a rewarded video",
       takeMeta},
      {"store", "the weapon store's rifles and sniper rifles, a refused buy, the packages, the menu's weapon pictures",
       takeStore},
  };
  return sets;
}

}  // namespace gallery
