// The mission briefing: balances, the level's target time, the energy display, and the play
// control that pays a level's energy before the gameplay scene loads.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class missionStatus : public sl::Component {
 public:
  sl::Ref<sl::Object> cashInappPanel, goldInappPanel, energyInappPanel;
  sl::Ref<sl::ui::Text> cashText, goldText, energyText;
  sl::Ref<sl::ui::Text> crntTime;
  sl::Ref<sl::Object> LoadingPanel;
  sl::Ref<sl::Object> energyWaitPanel;
  sl::Ref<sl::Object> keepGoingPanel;

  void start() override;
  void update() override;
  void CheckEnergy2();
  // Pays a level start; true when it paid (and fired "start").
  bool CheckEnergy();
  void Play();
  void LoadGP();
  void back();
  void GotoStore();
  void cashInapp();
  void GoldInapp();
  void EnergyInapp();
  void BackInapp();
  void energyThroughGold(int gold);
  void EnergyTimer();
  bool callOperation(std::string_view name) override;

  // "Complete in less then: mm:ss sec" for a target time in seconds.
  static std::string targetTimeLine(float seconds);

  std::string_view typeName() const override { return "missionStatus"; }
};
