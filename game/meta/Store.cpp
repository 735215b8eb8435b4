// The weapon store.
#include "game/meta/Store.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/level/SceneContract.h"
#include "game/meta/EnergyRules.h"
#include "game/meta/MainMenu.h"
#include "game/meta/PrefKeys.h"
#include "game/meta/SliderMenu.h"
#include "game/services/AdsIntegration.h"

using catalogue::Category;

namespace {
void setActive(const sl::Ref<sl::Object>& o, bool on) {
  if (o) o->setActive(on);
}
// Takes the raw pointers that child() and entry() return; a null one is skipped, so callers pass
// them on without a check.
void setActive(sl::Object* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

// The cash and gold texts are written here and at a purchase, not each frame, so code that changes
// a balance elsewhere must refresh its text. Energy differs: CheckEnergy passes its text on every
// update.
void Store::start() {
  isRifle_ = true;
  showPackages();
  if (cashText) cashText->text = std::to_string(prefs().getInt(prefkeys::cash));
  if (GoldText) GoldText->text = std::to_string(prefs().getInt(prefkeys::gold));
  if (energyText) energyText->text = std::to_string(prefs().getInt(prefkeys::energy, prefkeys::energyDisplayDefault));
  gunsInitialization();
  AdsIntegration::RemoveBanners();
  AdsIntegration::RemoveQuillNative();
  AdsIntegration::ShowQuillBannerTopLeft();
}

// The carousel sends no event when its centred item changes; its static index is polled here each
// frame instead.
void Store::update() {
  GunPowerValues();
  CheckEnergy();
}

void Store::CheckEnergy() { energy::showEnergy(energyText.get(), energyWaitPanel.get()); }

// Works in one direction only: it swaps the offer for its owned marker and never swaps back. Slot
// 0 of both arrays belongs to the rifles, slot 1 to the sniper rifles.
void Store::showPackages() {
  for (Category c : {Category::Rifle, Category::Sniper}) {
    const size_t slot = c == Category::Rifle ? 0 : 1;
    const bool owned = prefs().getInt(catalogue::package(c).boughtKey) == 1 || catalogue::packageAddsNothing(c);
    if (!owned) continue;
    setActive(goldButtonForEllitePackage[slot], false);
    setActive(OwnedgoldButtonForEllitePackage[slot], true);
  }
}

void Store::Shop(std::string_view b) {
  if (b == "siperPanel") {
    setActive(SniperPanel, true);
    setActive(RiflesPanel, false);
    setActive(OtherPanel, false);
  } else if (b == "riflePanel") {
    setActive(SniperPanel, false);
    setActive(RiflesPanel, true);
    setActive(OtherPanel, false);
  } else if (b == "otherPanel") {
    setActive(SniperPanel, false);
    setActive(RiflesPanel, false);
    setActive(OtherPanel, true);
  } else if (b == "close") {
    if (NotEnoughCoinsPanel) setActive(NotEnoughCoinsPanel->child(1), false);
    setActive(NotEnoughCoinsPanel, false);
  } else if (b == "notEnoughCoins") {
    if (NotEnoughCoinsPanel) setActive(NotEnoughCoinsPanel->child(1), true);
  }
}

// Treats the pressed control as a tab: it stays uninteractable while its category is shown.
// "elitePackage" skips that step, because its panel opens over the current category and the tab
// must remain as it was.
void Store::ChangePanel(std::string_view name) {
  if (name != "elitePackage") {
    // The former tab is released before the new one is locked, so if both are the same control it
    // still ends up locked.
    if (SelectedButton)
      if (auto* s = SelectedButton->getComponent<sl::ui::Selectable>()) s->setInteractable(true);
    SelectedButton = sl::ui::UiSystem::of(engine()).selected();
    if (SelectedButton)
      if (auto* s = SelectedButton->getComponent<sl::ui::Selectable>()) s->setInteractable(false);
    CurrentPanelname = std::string(name);
  }
  if (name == "snipers") {
    isRifle_ = false;
    // The other category's objects go off before this one's come on, so an object listed in both
    // ends up active.
    for (const auto& o : rifleElementsToEnable) setActive(o, false);
    for (const auto& o : SniperElementsToEnable) setActive(o, true);
  } else if (name == "rifles") {
    for (const auto& o : SniperElementsToEnable) setActive(o, false);
    for (const auto& o : rifleElementsToEnable) setActive(o, true);
    isRifle_ = true;
  } else {
    setActive(elitePackagePanel, true);
  }
}

// Returns null for an index outside the category or an unset handle. The arrays hold 7 rifles and
// 6 sniper rifles, so the catalogue's counts must not outgrow them.
sl::Object* Store::entry(Category c, int index) const {
  if (index < 0 || index >= catalogue::count(c)) return nullptr;
  return c == Category::Rifle ? RiflesObjs[static_cast<size_t>(index)].get()
                              : SnipersObjs[static_cast<size_t>(index)].get();
}

void Store::setEquipLabel(sl::Object* e, std::string_view label) {
  sl::Object* control = e ? e->child(1) : nullptr;
  sl::Object* holder = control ? control->child(0) : nullptr;
  if (auto* t = holder ? holder->getComponent<sl::ui::Text>() : nullptr) t->text = std::string(label);
}

void Store::SniperBuy(std::string_view name) { buy(Category::Sniper, name); }
void Store::RifleBuy(std::string_view name) { buy(Category::Rifle, name); }

// A name that gives no index, or an index without a price such as 0, ends here with nothing
// changed. Otherwise one purchase stores the flag, swaps the entry's controls, takes the price,
// refreshes the balance text and equips the weapon.
void Store::buy(Category c, std::string_view name) {
  const std::optional<int> index = catalogue::indexFromName(c, name);
  if (!index) return;
  const std::optional<catalogue::Price> price = catalogue::price(c, *index);
  if (!price) return;
  sl::PreferenceStore& p = prefs();
  const std::string_view currency = catalogue::currencyKey(price->currency);
  // A balance equal to the price is enough. With 379 gold, rifle 2 at 380 opens the gold panel,
  // plays the animation and stores nothing.
  if (p.getInt(currency) < price->amount) {
    if (price->currency == catalogue::Currency::Cash)
      cashInapp();
    else
      GoldInapp();
    notEnough();
    return;
  }
  p.setInt(catalogue::ownedKey(c, *index), 1);
  if (sl::Object* e = entry(c, *index)) {
    setActive(e->child(0), false);
    setActive(e->child(1), true);
  }
  p.setInt(currency, p.getInt(currency) - price->amount);
  sl::log::info("store: ", c == Category::Rifle ? "rifle " : "sniper ", *index, " bought for ", price->amount, " ",
                currency, ", now ", p.getInt(currency));
  const sl::Ref<sl::ui::Text>& balance = price->currency == catalogue::Currency::Cash ? cashText : GoldText;
  if (balance) balance->text = std::to_string(p.getInt(currency));
  equip(c, name);
  // This purchase may have been the last one missing from the category, in which case the package
  // now adds nothing and must show as owned.
  showPackages();
}

void Store::SniperEquip(std::string_view name) { equip(Category::Sniper, name); }
void Store::RiflesEquip(std::string_view name) { equip(Category::Rifle, name); }

void Store::equip(Category c, std::string_view name) {
  const std::optional<int> index = catalogue::indexFromName(c, name);
  if (!index) return;
  prefs().setInt(catalogue::equipKey(c), *index);
  // Every label in the category is reset before one is marked, so the previously equipped index
  // need not be known.
  for (int i = 0; i < catalogue::count(c); ++i) setEquipLabel(entry(c, i), "Equip");
  setEquipLabel(entry(c, *index), "Equiped");
  sl::log::info("store: ", catalogue::equipKey(c), " ", *index, " equipped");
}

void Store::BuyAllRifles() { buyPackage(Category::Rifle); }
void Store::BuyAllSniper() { buyPackage(Category::Sniper); }

// The package price is flat, whatever part of the category is already owned: 2100 gold less the
// rifles' 2000 leaves 100, with one rifle missing or all six.
void Store::buyPackage(Category c) {
  const catalogue::Package offer = catalogue::package(c);
  sl::PreferenceStore& p = prefs();
  // A package that would add no weapon is already the player's: it costs nothing.
  if (catalogue::packageAddsNothing(c)) {
    p.setInt(offer.boughtKey, 1);
    showPackages();
    return;
  }
  if (p.getInt(prefkeys::gold) < offer.gold) {
    notEnough();
    // BackInapp closes all the currency panels and the package panel, so it has to come before the
    // gold panel is opened; the other way round would hide it again.
    BackInapp();
    setActive(goldInappPanel, true);
    return;
  }
  p.setInt(prefkeys::gold, p.getInt(prefkeys::gold) - offer.gold);
  // Starts at 1 because index 0 has no price and reads as owned by default.
  for (int i = 1; i < catalogue::count(c); ++i) p.setInt(catalogue::ownedKey(c, i), 1);
  p.setInt(offer.boughtKey, 1);
  sl::log::info("store: ", offer.boughtKey, " bought for ", offer.gold, " gold");
  // Reloading the scene makes start rebuild the entries, balances and package markers from the
  // stored values, so none of them is updated here.
  engine().loadScene(engine().activeSceneName());
}

void Store::back() { engine().loadScene(scene::MainMenu); }

void Store::cashInapp() { setActive(cashInappPanel, true); }
void Store::GoldInapp() { setActive(goldInappPanel, true); }
void Store::EnergyInapp() { setActive(energyInappPanel, true); }
void Store::BackInapp() {
  setActive(goldInappPanel, false);
  setActive(cashInappPanel, false);
  setActive(energyInappPanel, false);
  setActive(elitePackagePanel, false);
}

// The panels close only when the helper returns true; otherwise they stay as the helper left them.
void Store::energyThroughGold(int gold) {
  if (energy::buyWithGoldOnScreen(gold, energyInappPanel.get(), goldInappPanel.get(), GoldText.get(), energyText.get()))
    BackInapp();
}

// Only fires the animation trigger. Opening the panel for the missing currency is up to the
// caller, as buy and buyPackage do.
void Store::notEnough() {
  if (!NotEnoughCoinsPanel) return;
  if (auto* a = NotEnoughCoinsPanel->getComponent<sl::Animator>()) a->setTrigger("notEnough");
}

void Store::cashReward() { MainMenu::requestReward(MainMenu::RewardKind::Cash); }
void Store::goldReward() { MainMenu::requestReward(MainMenu::RewardKind::Gold); }
void Store::energyReward() { MainMenu::requestReward(MainMenu::RewardKind::Energy); }

// Sets both categories from storage, whichever is showing, since ChangePanel later only switches
// objects on and off. Exactly one of an entry's two controls is left active, the state buy also
// keeps.
void Store::gunsInitialization() {
  for (Category c : {Category::Sniper, Category::Rifle})
    for (int i = 0; i < catalogue::count(c); ++i) {
      sl::Object* e = entry(c, i);
      if (!e) continue;
      const bool owned = catalogue::owned(c, i);
      setActive(e->child(0), !owned);
      setActive(e->child(1), owned);
    }
  setEquipLabel(entry(Category::Sniper, catalogue::equipped(Category::Sniper)), "Equiped");
  setEquipLabel(entry(Category::Rifle, catalogue::equipped(Category::Rifle)), "Equiped");
}

// Uses isRifle_ to decide which weapon the shared index means: index 3 checks the flag of rifle 3
// or of sniper rifle 3, while the power row is the same. An index without a row leaves the display
// untouched.
void Store::GunPowerValues() {
  const int i = SliderMenu::currentweapon;
  const catalogue::PowerRow* row = catalogue::powerRow(i);
  if (!row) return;
  for (size_t v = 0; v < 4; ++v) {
    if (PowerText[v]) PowerText[v]->text = std::string(row->label[v]);
    if (PowerImage[v]) PowerImage[v]->setFillAmount(row->bar[v]);
  }
  const Category c = isRifle_ ? Category::Rifle : Category::Sniper;
  const std::string key = catalogue::ownedKey(c, i);
  const int value = prefs().getInt(key, i == 0 ? prefkeys::firstModelOwnedDefault : 0);
  if (OwnedImage) OwnedImage->object().setActive(value == 1);
  // The second rifle's stored flag, said once each time the carousel comes to it.
  if (i == 2 && loggedIndex_ != 2) sl::log::info("store: r_2 = ", prefs().getInt(prefkeys::rifleOwned(2)));
  // Recorded for every index, not just 2, so that moving away and coming back logs again while
  // resting on 2 does not.
  loggedIndex_ = i;
}
