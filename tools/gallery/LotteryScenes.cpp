// The gallery's lottery wheel set.
#include <string>
#include <vector>

#include "game/meta/lottery.h"
#include "tests/game/meta/MetaFixture.h"
#include "tools/gallery/Gallery.h"

namespace gallery {
namespace {

// The wheel at rest with its free spin, turning at full speed, the prize panel once it stops,
// and the cooldown with a spin to buy.
class LotterySet : public Pictures<MetaFixture> {
  void pictures() override {
    holdRegeneration();
    e().loadSceneNow(e().sceneIndex(scene::Lottery));
    seconds(0.5f);
    shot("lottery-wheel-at-rest");
    tapControl("Spin");
    seconds(2.0f);
    auto* wheel = e().findComponent<lottery>();
    if (!reached(wheel && wheel->turning(), "the spin")) return;
    shot("lottery-mid-spin");
    if (!reached(e().runUntil([&] { return !wheel->turning(); }, 60 * 60), "the stop")) return;
    seconds(0.4f);
    shot("lottery-prize-panel");
    tapControl("Collect");
    seconds(3.0f);
    shot("lottery-cooldown");
  }
};

bool takeLottery(const std::string& dir) {
  LotterySet set;
  return set.take(dir);
}

}  // namespace

const std::vector<Set>& lotterySets() {
  static const std::vector<Set> sets = {
      {"lottery", "the lottery wheel at rest, mid-spin, its prize panel and the cooldown", takeLottery},
  };
  return sets;
}

}  // namespace gallery
