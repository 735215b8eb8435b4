// The mission briefing.
#include "game/meta/missionStatus.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/level/Level_Selection.h"
#include "game/meta/EnergyRules.h"
#include "game/meta/PrefKeys.h"
#include "game/meta/spinReward.h"
#include "game/services/AdsIntegration.h"

namespace {
// Fills the briefing screen once from the stored balances and the static target time, then
// refreshes the energy display each frame. CheckEnergy charges the stored energy for a level; Play
// takes none itself, but shows the loading panel and schedules LoadGP by name for kLoadDelay
// later. callOperation maps that name to the method.
constexpr float kLoadDelay = 6.0f;
void setActive(const sl::Ref<sl::Object>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

std::string missionStatus::targetTimeLine(float t) {
  // Splits off the whole minutes and drops the fraction of a second: 125.7 gives m = 2 and s = 5,
  // so minutesSeconds receives 125.
  const int m = static_cast<int>(std::floor(t / 60));
  const int s = static_cast<int>(std::floor(t - 60.0f * static_cast<float>(m)));
  return "Complete in less then: " + energy::minutesSeconds(m * 60 + s) + " sec";
}

void missionStatus::start() {
  AdsIntegration::RemoveBanners();
  AdsIntegration::ShowQuillNative();
  sl::log::info("briefing: target time ", Level_Selection::currentTime);
  if (cashText) cashText->text = std::to_string(storedCount(prefkeys::cash));
  if (goldText) goldText->text = std::to_string(storedCount(prefkeys::gold));
  if (crntTime) crntTime->text = targetTimeLine(Level_Selection::currentTime);
}

void missionStatus::update() { CheckEnergy2(); }

void missionStatus::CheckEnergy2() { energy::showEnergy(energyText.get(), energyWaitPanel.get()); }

// Tests the balance before changing anything, so a refusal leaves the energy as it was and just
// opens the energy panel.
bool missionStatus::CheckEnergy() {
  sl::PreferenceStore& p = prefs();
  if (storedCount(prefkeys::energy, prefkeys::energyDisplayDefault) < energy::startCost) {
    EnergyInapp();
    return false;
  }
  if (auto* animator = object().getComponent<sl::Animator>()) animator->setTrigger("start");
  p.setInt(prefkeys::energy, storedCount(prefkeys::energy, prefkeys::energyDisplayDefault) - energy::startCost);
  sl::log::info("energy: -", energy::startCost, " for a level start, now ", storedCount(prefkeys::energy));
  if (energyText) energyText->text = std::to_string(storedCount(prefkeys::energy, prefkeys::energyDisplayDefault));
  // Disables the control that was just pressed, so a second press of it cannot pay the cost again.
  if (sl::Object* pressed = sl::ui::UiSystem::of(engine()).selected())
    if (auto* control = pressed->getComponent<sl::ui::Selectable>()) control->setInteractable(false);
  return true;
}

void missionStatus::Play() {
  setActive(LoadingPanel, true);
  invoke("LoadGP", kLoadDelay);
  AdsIntegration::ShowQuillNative();
  AdsIntegration::ShowQuillInterstitial();
}

// Steps by scene index, so the gameplay scene must directly follow this one in the scene order, as
// back's scene must directly precede it.
void missionStatus::LoadGP() { engine().loadSceneAsync(engine().activeSceneIndex() + 1); }
void missionStatus::back() { engine().loadScene(engine().activeSceneIndex() - 1); }
void missionStatus::GotoStore() { engine().loadScene("Shop"); }

void missionStatus::cashInapp() { setActive(cashInappPanel, true); }
void missionStatus::GoldInapp() { setActive(goldInappPanel, true); }
void missionStatus::EnergyInapp() { setActive(energyInappPanel, true); }
void missionStatus::BackInapp() {
  setActive(goldInappPanel, false);
  setActive(cashInappPanel, false);
  setActive(energyInappPanel, false);
  setActive(keepGoingPanel, false);
}

void missionStatus::energyThroughGold(int gold) {
  if (energy::buyWithGoldOnScreen(gold, energyInappPanel.get(), goldInappPanel.get(), goldText.get(), energyText.get()))
    BackInapp();
}

void missionStatus::EnergyTimer() {
  sl::PreferenceStore& p = prefs();
  // From 4 the count becomes 5, still below 6, so the panel is left alone and the zeroed
  // energyTime makes spinReward's next update add another point and restart its period. From 5 it
  // becomes 6 and the panel closes; from 6 up nothing is added and the panel just closes.
  if (storedCount(prefkeys::energy) <= 5) {
    p.setInt(prefkeys::energy, storedCount(prefkeys::energy) + 1);
    if (storedCount(prefkeys::energy) < 6) {
      spinReward::energyTime = 0;
      return;
    }
  }
  setActive(energyWaitPanel, false);
}

bool missionStatus::callOperation(std::string_view name) {
  return sl::dispatch(this, name,
                      {{"LoadGP", &missionStatus::LoadGP},
                       {"Play", &missionStatus::Play},
                       {"EnergyTimer", &missionStatus::EnergyTimer}}) ||
         Component::callOperation(name);
}
