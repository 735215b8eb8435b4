// The weapon store: one category at a time (rifles or sniper rifles) in a carousel whose centred
// entry drives the four power bars and the owned marker; buy controls for weapons not owned,
// equip controls once they are; two package offers for gold; the shared balance bar, energy
// display and currency panels, and the not-enough panel with its "notEnough" animation.
//
// Each entry object has child 0, the buy control, and child 1, the equip control, whose child 0
// carries the equip label ("Equip" or "Equiped").
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/WeaponCatalogue.h"

class Store : public sl::Component {
 public:
  sl::Ref<sl::Object> SniperPanel, RiflesPanel, OtherPanel;
  sl::Ref<sl::Object> NotEnoughCoinsPanel;
  std::array<sl::Ref<sl::Object>, 6> SnipersObjs;
  std::array<sl::Ref<sl::Object>, 7> RiflesObjs;
  std::vector<sl::Ref<sl::Object>> rifleElementsToEnable;
  std::vector<sl::Ref<sl::Object>> SniperElementsToEnable;
  std::array<sl::Ref<sl::ui::Text>, 4> PowerText;
  std::array<sl::Ref<sl::ui::Image>, 4> PowerImage;
  sl::Ref<sl::ui::Text> cashText, GoldText, energyText;
  sl::Ref<sl::Object> cashInappPanel, goldInappPanel, energyInappPanel;
  sl::Ref<sl::Object> energyWaitPanel;
  sl::Ref<sl::ui::Image> OwnedImage;
  sl::Ref<sl::Object> elitePackagePanel;
  std::array<sl::Ref<sl::Object>, 2> goldButtonForEllitePackage;
  std::array<sl::Ref<sl::Object>, 2> OwnedgoldButtonForEllitePackage;

  void start() override;
  void update() override;
  void Shop(std::string_view BtnName);
  void ChangePanel(std::string_view name);
  void SniperBuy(std::string_view name);
  void RifleBuy(std::string_view name);
  void SniperEquip(std::string_view name);
  void RiflesEquip(std::string_view name);
  void BuyAllRifles();
  void BuyAllSniper();
  void back();
  void cashInapp();
  void GoldInapp();
  void EnergyInapp();
  void BackInapp();
  void energyThroughGold(int gold);
  void notEnough();
  void cashReward();
  void goldReward();
  void energyReward();
  void gunsInitialization();
  void GunPowerValues();
  void CheckEnergy();

  bool isRifle() const { return isRifle_; }
  std::string_view typeName() const override { return "Store"; }

 private:
  void buy(catalogue::Category category, std::string_view name);
  void equip(catalogue::Category category, std::string_view name);
  void buyPackage(catalogue::Category category);
  // The package control or its owned marker: owned once bought, or once it would add nothing.
  void showPackages();
  sl::Object* entry(catalogue::Category category, int index) const;
  static void setEquipLabel(sl::Object* entry, std::string_view label);

  sl::Ref<sl::Object> SelectedButton;
  std::string CurrentPanelname;
  bool isRifle_ = true;
  int loggedIndex_ = -1;  // the centred index whose stored flag was last logged
};
