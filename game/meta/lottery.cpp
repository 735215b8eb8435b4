// The lottery wheel.
#include "game/meta/lottery.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/level/SceneContract.h"
#include "game/meta/EnergyRules.h"
#include "game/meta/MainMenu.h"
#include "game/meta/PrefKeys.h"
#include "game/meta/spinReward.h"

const std::array<lottery::Sector, 8> lottery::sectors = {{{0, 45, 1500, prefkeys::cash},
                                                          {45, 90, 15, prefkeys::gold},
                                                          {90, 135, 5, prefkeys::energy},
                                                          {135, 180, 1000, prefkeys::cash},
                                                          {180, 225, 25, prefkeys::gold},
                                                          {225, 270, 2000, prefkeys::cash},
                                                          {270, 315, 10, prefkeys::energy},
                                                          {315, 360, 50, prefkeys::gold}}};

namespace {
void setActive(const sl::Ref<sl::Object>& o, bool on) {
  if (o) o->setActive(on);
}

// Speeds are per sixtieth of a second; the easing takes 1/60 of the gap every sixtieth of a
// second, which as a continuous rate is this many per second.
const double kFramesPerSecond = 60.0;
const double kEaseRate = -kFramesPerSecond * std::log1p(-1.0 / kFramesPerSecond);
}  // namespace

int lottery::sectorAt(float angle) {
  for (size_t k = 0; k < sectors.size(); ++k)
    if (angle >= sectors[k].from && angle < sectors[k].to) return static_cast<int>(k) + 1;
  return 0;
}

float lottery::wheelAngle() const {
  const sl::Object* wheel = object().child(0);
  if (!wheel) return 0;
  // To a thousandth of a degree, so an angle set as 45 is not read back as 44.99999.
  double a = std::round(static_cast<double>(wheel->localEulerAngles().z) * 1000.0) / 1000.0;
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360.0;
  return static_cast<float>(a);
}

void lottery::setWheelAngle(double degrees) {
  angle_ = std::fmod(degrees, 360.0);
  if (angle_ < 0) angle_ += 360.0;
  if (sl::Object* wheel = object().child(0)) wheel->setLocalEulerAngles({0, 0, static_cast<float>(angle_)});
}

void lottery::start() {
  isCheck = false;
  if (CashText) CashText->text = std::to_string(storedCount(prefkeys::cash));
  if (GoldText) GoldText->text = std::to_string(storedCount(prefkeys::gold));
  if (EnergyText) EnergyText->text = std::to_string(storedCount(prefkeys::energy, prefkeys::energyDisplayDefault));
  if (SpinButton) SpinButton->setInteractable(prefs().getInt(prefkeys::spin, prefkeys::spinOnOpenDefault) > 0);
}

void lottery::update() {
  // The cooldown display, and the spin control only while the free spin is there and the wheel
  // is still. The cooldown is read so that it counts from the spin's own frame whichever of this
  // step and spinReward's runs first.
  const int r = spinReward::cooldownSeconds();
  if (r <= 0) {
    setActive(rewardGameObject, false);
  } else {
    setActive(rewardGameObject, true);
    if (rewardSlider) rewardSlider->setFillAmount(1.0f - static_cast<float>(r) / barSpan);
    if (rewardTimeText) rewardTimeText->text = energy::minutesSeconds(r);
  }
  if (SpinButton) SpinButton->setInteractable(r <= 0 && !isLottery);

  if (isLottery) {
    turn(engine().time().deltaTime());
    if (isLottery && isCheck && Currentspeed <= stoppedSpeed) {
      setActive(rewardPanel, true);
      check();
      sl::log::info("lottery: stopped at ", Currentspeed, " ok");
      isLottery = false;
      if (SpinButton) SpinButton->setInteractable(r <= 0);
    }
  }

  energy::showEnergy(EnergyText.get(), energyWaitPanel.get());
}

void lottery::turn(float seconds) {
  // The frame is cut where the stop request falls and where the slowing wheel reaches the
  // stopped speed, and each piece is eased exactly: the same spin ends at the same angle at any
  // frame rate.
  double left = seconds;
  while (left > 0 && !(isCheck && Currentspeed <= stoppedSpeed)) {
    double piece = left;
    if (!isCheck && spinTime_ < stopAt_) piece = std::min(piece, static_cast<double>(stopAt_ - spinTime_));
    const bool slowingToRest = isCheck && speed <= 0 && Currentspeed > stoppedSpeed;
    double untilRest = 0;
    if (slowingToRest) {
      untilRest = std::log(static_cast<double>(Currentspeed) / stoppedSpeed) / kEaseRate;
      piece = std::min(piece, untilRest);
    }
    const double c = Currentspeed, target = speed;
    const double decay = std::exp(-kEaseRate * piece);
    const double turned = kFramesPerSecond * (target * piece + (c - target) * (1.0 - decay) / kEaseRate);
    Currentspeed = static_cast<float>(target + (c - target) * decay);
    if (slowingToRest && piece >= untilRest) Currentspeed = stoppedSpeed;
    setWheelAngle(angle_ + turned);
    spinTime_ += static_cast<float>(piece);
    left -= piece;
    // The scheduled stop request runs after the frame step; its moment is taken here.
    if (!isCheck && spinTime_ >= stopAt_) stop();
  }
}

void lottery::Lottery() {
  if (isLottery) return;
  sl::PreferenceStore& p = prefs();
  spinReward::startCooldown();
  // A new spin waits for its own stop request: one left over from the last spin would stop the
  // wheel at once wherever a frame is too short to lift it past the stopped speed.
  isCheck = false;
  speed = spinSpeed;
  isLottery = true;
  spinTime_ = 0;
  stopAt_ = engine().random().range(shortestRun, longestRun);
  invoke("stop", stopAt_);
  angle_ = wheelAngle();
  p.setInt(prefkeys::spin, p.getInt(prefkeys::spin) - 1);
  const bool freeSpinsLeft = p.getInt(prefkeys::spin) > 0;
  if (SpinButton) SpinButton->setInteractable(false);
  if (BuySpinButton) BuySpinButton->setInteractable(!freeSpinsLeft);
  sl::log::info("lottery: spin for ", stopAt_, " s, cooldown ", spinReward::RewardTime, " s");
}

void lottery::BuySpin(int gold) {
  if (isLottery) return;
  sl::PreferenceStore& p = prefs();
  if (storedCount(prefkeys::gold) < gold) {
    GoldInapp();
    return;
  }
  p.setInt(prefkeys::gold, storedCount(prefkeys::gold) - gold);
  if (GoldText) GoldText->text = std::to_string(storedCount(prefkeys::gold));
  sl::log::info("lottery: a spin bought for ", gold, " gold");
  Lottery();
}

void lottery::stop() {
  isCheck = true;
  speed = 0;
}

void lottery::show() { isLottery = false; }

void lottery::check() {
  const float angle = wheelAngle();
  sl::log::info("lottery: wheel at ", angle, " degrees");
  const int k = sectorAt(angle);
  if (k == 0) return;
  const Sector& s = sectors[static_cast<size_t>(k - 1)];
  GiveReward(s.key, s.prize, k);
}

void lottery::GiveReward(std::string_view preferences, int reward, int index) {
  sl::log::info("lottery: yes, ", reward, " ", preferences);
  addToBalance(preferences, reward);
  sl::Object* wheel = object().child(0);
  sl::Object* sector = wheel ? wheel->child(index - 1) : nullptr;
  if (sector)
    if (auto* animator = sector->getComponent<sl::Animator>()) animator->setTrigger("prize");
  if (CashText) CashText->text = std::to_string(storedCount(prefkeys::cash));
  if (GoldText) GoldText->text = std::to_string(storedCount(prefkeys::gold));
  if (GiveRewardText)
    GiveRewardText->text = std::to_string(reward) + (preferences == prefkeys::cash ? std::string(" $") : std::string());
  if (GiveRewardImage && sector)
    if (sl::Object* picture = sector->child(0))
      if (auto* image = picture->getComponent<sl::ui::Image>()) {
        GiveRewardImage->sprite = image->sprite;
        GiveRewardImage->color = image->color;
        GiveRewardImage->spriteAspect = image->spriteAspect;
      }
  if (GiveRewardImage && preferences != prefkeys::cash && preferences != prefkeys::gold)
    GiveRewardImage->preserveAspect = true;
}

void lottery::close() { setActive(rewardPanel, false); }

// Leaving, or a rewarded video whose payout reloads the screen, would drop a turning wheel's
// prize with its spin already spent: both wait until the wheel has stopped.
void lottery::back() {
  if (isLottery) return;
  engine().loadScene(scene::MainMenu);
}

void lottery::cashInapp() { setActive(cashInappPanel, true); }
void lottery::GoldInapp() { setActive(goldInappPanel, true); }
void lottery::EnergyInapp() { setActive(energyInappPanel, true); }
void lottery::BackInapp() {
  setActive(goldInappPanel, false);
  setActive(cashInappPanel, false);
  setActive(energyInappPanel, false);
}

void lottery::energyThroughGold(int gold) {
  if (isLottery) return;
  if (energy::buyWithGoldOnScreen(gold, energyInappPanel.get(), goldInappPanel.get(), GoldText.get(), EnergyText.get()))
    BackInapp();
}

void lottery::cashReward() {
  if (!isLottery) MainMenu::requestReward(MainMenu::RewardKind::Cash);
}
void lottery::goldReward() {
  if (!isLottery) MainMenu::requestReward(MainMenu::RewardKind::Gold);
}
void lottery::energyReward() {
  if (!isLottery) MainMenu::requestReward(MainMenu::RewardKind::Energy);
}

bool lottery::callOperation(std::string_view name) {
  return sl::dispatch(this, name, {{"stop", &lottery::stop}}) || Component::callOperation(name);
}
