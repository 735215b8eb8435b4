// The pieces every menu screen shows around its own controls: the balance bar (cash, gold,
// energy, each with a "+" that opens its panel), the energy-wait panel under the energy count,
// the three currency panels as overlays, and the full-screen loading panel.
#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace content {

// The gold price bound on the buy-energy controls.
constexpr int kEnergyGoldPrice = 10;

struct CurrencyActions {
  std::function<void()> cashInapp, GoldInapp, EnergyInapp, BackInapp;
  std::function<void(int)> energyThroughGold;
  std::function<void()> cashReward, goldReward, energyReward;
};

// The actions bound to a screen component's own operations of those names; each does nothing
// once the component is gone.
template <class Screen>
CurrencyActions currencyActionsOf(const sl::Ref<Screen>& screen) {
  const auto call = [screen](void (Screen::*op)()) {
    return [screen, op] {
      if (screen) (screen.get()->*op)();
    };
  };
  CurrencyActions a;
  a.cashInapp = call(&Screen::cashInapp);
  a.GoldInapp = call(&Screen::GoldInapp);
  a.EnergyInapp = call(&Screen::EnergyInapp);
  a.BackInapp = call(&Screen::BackInapp);
  a.energyThroughGold = [screen](int gold) {
    if (screen) screen->energyThroughGold(gold);
  };
  a.cashReward = call(&Screen::cashReward);
  a.goldReward = call(&Screen::goldReward);
  a.energyReward = call(&Screen::energyReward);
  return a;
}

struct CurrencyWidgets {
  sl::ui::Text* cashText = nullptr;
  sl::ui::Text* goldText = nullptr;
  sl::ui::Text* energyText = nullptr;
  sl::Object* energyWaitPanel = nullptr;
  sl::Object* cashInappPanel = nullptr;
  sl::Object* goldInappPanel = nullptr;
  sl::Object* energyInappPanel = nullptr;
};

// The balance bar along the top right and the energy-wait panel below it.
CurrencyWidgets buildBalanceBar(sl::Object* ui, const CurrencyActions& actions);
// The three currency panels, hidden, drawn over everything else of the screen.
void buildCurrencyPanels(sl::Object* ui, const CurrencyActions& actions, CurrencyWidgets& widgets);
// The loading panel, hidden.
sl::Object* buildLoadingPanel(sl::Object* ui);

}  // namespace content
