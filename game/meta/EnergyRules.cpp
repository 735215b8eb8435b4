// The shared energy display and the energy purchase.
#include "game/meta/EnergyRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/meta/PrefKeys.h"
#include "game/meta/spinReward.h"

namespace energy {

// Shows the stored energy and its countdown on a menu, and trades gold for energy. Counts are read
// through storedCount and the timer through storedEnergyTimer, so a negative stored value reads as
// 0. Buying has two layers: buyWithGold changes the store, and buyWithGoldOnScreen calls it and
// then shows the outcome in the texts or panels.
std::string minutesSeconds(int seconds) {
  const float t = static_cast<float>(seconds);
  const int m = static_cast<int>(std::floor(t / 60));
  // The remainder after whole minutes: 75 s gives m = 1 and s = 15, shown as "01:15".
  const int s = static_cast<int>(std::floor(t - 60.0f * static_cast<float>(m)));
  char out[16];
  std::snprintf(out, sizeof out, "%02d:%02d", m, s);
  return out;
}

void showEnergy(sl::ui::Text* energyText, sl::Object* energyWaitPanel) {
  const int e = storedCount(prefkeys::energy, prefkeys::energyDisplayDefault);
  if (energyText) energyText->text = std::to_string(e);
  if (!energyWaitPanel) return;
  if (e >= spinReward::energyCeiling) {
    energyWaitPanel->setActive(false);
    return;
  }
  energyWaitPanel->setActive(true);
  const int t = storedEnergyTimer();
  // With 45 s left the fill is 1 - 45/60 = 0.25, and it reaches 1 when the timer is 0.
  if (sl::Object* bar = energyWaitPanel->child(0))
    if (auto* image = bar->getComponent<sl::ui::Image>()) image->setFillAmount(1.0f - static_cast<float>(t) / barSpan);
  if (sl::Object* label = energyWaitPanel->child(1))
    if (auto* text = label->getComponent<sl::ui::Text>()) text->text = minutesSeconds(t);
}

bool buyWithGold(int gold) {
  sl::PreferenceStore& p = prefs();
  // Tested before either write, so gold and energy change together or not at all.
  if (storedCount(prefkeys::gold) < gold) return false;
  p.setInt(prefkeys::gold, storedCount(prefkeys::gold) - gold);
  p.setInt(prefkeys::energy, storedCount(prefkeys::energy) + perGoldPurchase);
  sl::log::info("energy: +", perGoldPurchase, " for ", gold, " gold, now ", storedCount(prefkeys::energy));
  return true;
}

bool buyWithGoldOnScreen(int gold, sl::Object* energyPanel, sl::Object* goldPanel, sl::ui::Text* goldText,
                         sl::ui::Text* energyText) {
  if (!buyWithGold(gold)) {
    if (energyPanel) energyPanel->setActive(false);
    if (goldPanel) goldPanel->setActive(true);
    return false;
  }
  // Read back from the store after the purchase, so the labels show what was saved.
  if (goldText) goldText->text = std::to_string(storedCount(prefkeys::gold));
  if (energyText) energyText->text = std::to_string(storedCount(prefkeys::energy));
  return true;
}

}  // namespace energy
