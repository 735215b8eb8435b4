// The energy rules every menu screen shares: the energy count with its wait panel (a bar that
// fills over the last minute and a mm:ss countdown), energy bought with gold, and the price of
// a level start.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace energy {

constexpr int startCost = 3;
constexpr int perGoldPurchase = 15;
constexpr float barSpan = 60.0f;  // the wait bar fills over the last 60 s of the countdown

// Whole seconds as "mm:ss", each part at least two digits.
std::string minutesSeconds(int seconds);

// The per-frame energy display: the count, and while it is below the regeneration ceiling the
// wait panel (child 0 carries the bar, child 1 the countdown text); else the panel hides.
void showEnergy(sl::ui::Text* energyText, sl::Object* energyWaitPanel);

// Pays `gold` gold for 15 energy. False, with nothing stored, when the gold is short.
bool buyWithGold(int gold);

// A screen's "energy for gold" control: buys, and shows the new gold and energy counts; when the
// gold is short, swaps the energy panel for the gold panel instead. True when it bought.
bool buyWithGoldOnScreen(int gold, sl::Object* energyPanel, sl::Object* goldPanel, sl::ui::Text* goldText,
                         sl::ui::Text* energyText);

}  // namespace energy
