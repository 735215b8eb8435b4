// The balance bar, the energy-wait panel, the currency panels and the loading panel.
#include "content/menus/CurrencyPanels.h"

#include <string>
#include <string_view>

#include "content/ui/UiKit.h"

namespace content {
namespace {
using namespace kit;

// Builds the currency widgets that the menu scenes share and hands back raw pointers to the ones a
// screen updates later. Small helpers make one balance box, one hidden overlay, one offer and one
// close button, and the public builders put these together. A scene calls buildBalanceBar first,
// passes the CurrencyWidgets it got to buildCurrencyPanels once its own controls are in place, and
// copies the pointers into its component. Taps reach that component through the callbacks in
// CurrencyActions, and an empty callback leaves its button without effect.
sl::ui::Text* balance(sl::Object* ui, const char* name, float x, const char* label, glm::vec4 color,
                      const std::function<void()>& open) {
  sl::Object* box = &image(ui, name, at({1, 1}, {x, -130}, {230, 64}), colors::panel, "rounded")->object();
  // The label and the value share the room left of the + control without overlapping, so a
  // long balance at a large text size stops at the label instead of running into it.
  const float labelWidth = std::string_view(label).size() > 4 ? 84.0f : 56.0f;
  // The label and value widths add up to 146 for any label: ENERGY, with six letters, takes 84 and
  // leaves 62, while CASH and GOLD take 56 and leave 90.
  text(box, "Label", at({0, 0.5f}, {14, 0}, {labelWidth, 40}), label, 20, color, sl::ui::TextAlign::Left, true);
  sl::ui::Text* value = text(box, "Value", at({1, 0.5f}, {-66, 0}, {146 - labelWidth, 44}), "0", 30, colors::white,
                             sl::ui::TextAlign::Right, true);
  sl::ui::Button* plus =
      button(box, std::string(name) + " Plus", at({1, 0.5f}, {-8, 0}, {48, 48}), "+", colors::green, "circle", 34);
  if (open) plus->onClick.add(open);
  return value;
}

sl::Object* overlay(sl::Object* ui, const char* name, const char* title, glm::vec4 titleColor) {
  sl::Object* dim = &image(ui, name, fill(), colors::dim)->object();
  image(dim, "Box", at({0.5f, 0.5f}, {0, 0}, {640, 420}), glm::vec4(0.1f, 0.12f, 0.1f, 0.97f), "rounded");
  text(dim, "Title", at({0.5f, 0.5f}, {0, 160}, {600, 60}), title, 44, titleColor, sl::ui::TextAlign::Center, true);
  // Hidden before the caller adds its buttons; they become children of the dimmer, after Box and
  // Title, so they draw over both and show and hide with it.
  dim->setActive(false);
  return dim;
}

void offer(sl::Object* panel, const char* name, float y, const std::string& label, glm::vec4 color,
           const std::function<void()>& act) {
  sl::ui::Button* b = button(panel, name, at({0.5f, 0.5f}, {0, y}, {520, 86}), label, color, "rounded", 28);
  if (act) b->onClick.add(act);
}

void closeButton(sl::Object* panel, const std::function<void()>& close) {
  sl::ui::Button* b = button(panel, "Close Panel", at({0.5f, 0.5f}, {0, -150}, {240, 70}), "CLOSE", colors::grey);
  b->hotkey = sl::Key::Escape;  // back closes the panel, not the screen under it
  if (close) b->onClick.add(close);
}
}  // namespace

CurrencyWidgets buildBalanceBar(sl::Object* ui, const CurrencyActions& a) {
  CurrencyWidgets w;
  // The boxes stand 240 apart and are 230 wide, which leaves a gap of 10 between neighbours.
  w.cashText = balance(ui, "Cash", -640, "CASH", colors::white, a.cashInapp);
  w.goldText = balance(ui, "Gold", -400, "GOLD", colors::gold, a.GoldInapp);
  w.energyText = balance(ui, "Energy", -160, "ENERGY", colors::green, a.EnergyInapp);
  // Child 0 the bar's fill, child 1 the countdown.
  sl::Object* wait = node(ui, "Energy Wait", at({1, 1}, {-160, -196}, {230, 40}));
  sl::ui::Image* fillBar = image(wait, "Bar", at({0, 0.5f}, {8 + 107, 0}, {214, 12}), colors::green, "rounded");
  fillBar->fillMethod = sl::ui::FillMethod::Horizontal;
  fillBar->setFillAmount(0);
  fillBar->raycastTarget = false;
  text(wait, "Countdown", at({0.5f, 0.5f}, {0, -20}, {220, 26}), "00:00", 22, colors::white);
  // The track comes last to keep the bar at child 0 and the countdown at child 1. It therefore
  // draws over the bar, which still shows through its 0.15 alpha.
  image(wait, "Track", at({0, 0.5f}, {8 + 107, 0}, {214, 12}), glm::vec4(1, 1, 1, 0.15f), "rounded")->raycastTarget =
      false;
  wait->setActive(false);
  w.energyWaitPanel = wait;
  return w;
}

void buildCurrencyPanels(sl::Object* ui, const CurrencyActions& a, CurrencyWidgets& w) {
  w.energyInappPanel = overlay(ui, "Energy Panel", "MORE ENERGY", colors::green);
  // The label and the callback take the price from the same constant, so they can't disagree. The
  // 15 is only label text: the callback passes the price, not the amount of energy.
  offer(w.energyInappPanel, "Buy Energy", 70, "BUY 15 ENERGY FOR " + std::to_string(kEnergyGoldPrice) + " GOLD",
        colors::orange, [a] {
          if (a.energyThroughGold) a.energyThroughGold(kEnergyGoldPrice);
        });
  offer(w.energyInappPanel, "Energy Video", -40, "WATCH A VIDEO: +5 ENERGY", colors::olive, a.energyReward);
  closeButton(w.energyInappPanel, a.BackInapp);

  w.goldInappPanel = overlay(ui, "Gold Panel", "MORE GOLD", colors::gold);
  offer(w.goldInappPanel, "Gold Video", 30, "WATCH A VIDEO: +1 GOLD", colors::olive, a.goldReward);
  closeButton(w.goldInappPanel, a.BackInapp);

  w.cashInappPanel = overlay(ui, "Cash Panel", "MORE CASH", colors::white);
  offer(w.cashInappPanel, "Cash Video", 30, "WATCH A VIDEO: +200 CASH", colors::olive, a.cashReward);
  closeButton(w.cashInappPanel, a.BackInapp);
}

sl::Object* buildLoadingPanel(sl::Object* ui) {
  sl::Object* p = &image(ui, "Loading Panel", fill(), glm::vec4(0.05f, 0.06f, 0.05f, 0.97f), "gradient-v")->object();
  text(p, "Loading", at({0.5f, 0.5f}, {0, 0}, {800, 80}), "LOADING...", 56, colors::khaki, sl::ui::TextAlign::Center,
       true);
  p->setActive(false);
  return p;
}

}  // namespace content
