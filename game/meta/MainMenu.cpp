// The main menu.
#include "game/meta/MainMenu.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/meta/EnergyRules.h"
#include "game/meta/PrefKeys.h"
#include "game/services/AdsIntegration.h"

// Runs the menu scene: start fills the screen from the store, update refreshes the energy display,
// and the button handlers open panels, buy energy or lead to other scenes. Play, store and lottery
// show the loading panel first and schedule the scene change by method name, with callOperation
// holding the table of those names. The currency flags are static and mark which reward a video
// pays; requestReward sets them before asking for the ad.
bool MainMenu::isGold = false;
bool MainMenu::isCash = false;
bool MainMenu::isEnergy = false;
// The inverse of the stored value: SOUND 0 means true here, and 1 means false.
bool MainMenu::isSound = false;
sl::Ref<MainMenu> MainMenu::instance;

namespace {
constexpr float kLoadDelay = 6.0f;

void setActive(const sl::Ref<sl::Object>& o, bool on) {
  if (o) o->setActive(on);
}

// Clamps the index to the list, so with 3 pictures index 6 gives the third. An empty list gives
// null, and start then leaves the image as it is.
const Sprite* pick(const std::vector<Sprite>& pictures, int index) {
  // Must come before the clamp, whose upper bound would be -1 for an empty list, below its lower
  // bound.
  if (pictures.empty()) return nullptr;
  return &pictures[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(pictures.size()) - 1))];
}
}  // namespace

void MainMenu::applyStoredSound(sl::Engine& engine) {
  isSound = prefs().getInt(prefkeys::SOUND) == 0;
  sl::AudioSystem::of(engine).setPaused(!isSound);
}

std::string MainMenu::weaponName(int index) {
  // Index 0 gives "weapon 1" and 4 gives "weapon 5"; anything outside 0..4 gives "weapon 6".
  return "weapon " + std::to_string(index >= 0 && index <= 4 ? index + 1 : 6);
}

void MainMenu::showSoundIcon() {
  if (!soundButton) return;
  // Picture 0 stands for sound on, picture 1 for muted.
  if (auto* img = soundButton->object().getComponent<sl::ui::Image>()) soundImages[isSound ? 0 : 1].applyTo(*img);
}

void MainMenu::start() {
  instance = this;
  // No reward kind is pending when the menu opens, whatever an earlier scene left in these static
  // flags.
  isGold = isEnergy = isCash = false;
  // Has to run before showSoundIcon, which picks its picture from isSound.
  applyStoredSound(engine());
  showSoundIcon();
  // The badge is only switched on here; while the wait lasts it keeps the state the scene gave it.
  if (prefs().getInt(prefkeys::reward) <= 0) setActive(lotteryNotification, true);
  if (cashText) cashText->text = std::to_string(storedCount(prefkeys::cash));
  if (goldText) goldText->text = std::to_string(storedCount(prefkeys::gold));
  if (energyText) energyText->text = std::to_string(storedCount(prefkeys::energy, prefkeys::energyDisplayDefault));
  const int r = equippedRifle();
  const int s = equippedSniper();
  if (weaponsButtons[0])
    if (const Sprite* p = pick(riflesImages, r)) p->applyTo(*weaponsButtons[0]);
  if (weaponsButtons[1])
    if (const Sprite* p = pick(snipersImages, s)) p->applyTo(*weaponsButtons[1]);
  if (weaponsText[0]) weaponsText[0]->text = weaponName(r);
  if (weaponsText[1]) weaponsText[1]->text = weaponName(s);
  AdsIntegration::RemoveBanners();
  AdsIntegration::ShowQuillNative();
}

void MainMenu::update() { energy::showEnergy(energyText.get(), energyWaitPanel.get()); }

void MainMenu::Buttons(std::string_view btnName) {
  if (btnName == "play" || btnName == "store") {
    setActive(LoadingPanel, true);
    // Both names must match entries in callOperation's table, spelled exactly the same.
    invoke(btnName == "play" ? "Nextloadlev" : "LoadShOp", kLoadDelay);
    AdsIntegration::ShowQuillNative();
    AdsIntegration::ShowQuillInterstitial();
  } else if (btnName == "quitYes") {
    engine().quit();
  } else if (btnName == "back") {
    if (!QuitPanel) return;
    // The same button opens and closes the quit panel, and ads are requested only on opening.
    if (!QuitPanel->activeSelf()) {
      AdsIntegration::ShowQuillNative();
      AdsIntegration::PausePanelAds();
      QuitPanel->setActive(true);
    } else {
      QuitPanel->setActive(false);
    }
  } else if (btnName == "rateUs") {
    engine().openUrl(RateUsUrl);
  } else if (btnName == "sound") {
    isSound = !isSound;
    // Stored inverted, in the form applyStoredSound reads back when a scene opens.
    prefs().setInt(prefkeys::SOUND, isSound ? 0 : 1);
    sl::AudioSystem::of(engine()).setPaused(!isSound);
    showSoundIcon();
  }
}

// Goes to the scene after this one by index, so the order of the scenes decides where play leads.
void MainMenu::Nextloadlev() { engine().loadScene(engine().activeSceneIndex() + 1); }
void MainMenu::LoadShOp() { engine().loadScene("Shop"); }
void MainMenu::lotteryload() { engine().loadScene("Lottery"); }

void MainMenu::lottery() {
  setActive(LoadingPanel, true);
  invoke("lotteryload", kLoadDelay);
  AdsIntegration::ShowQuillNative();
  AdsIntegration::ShowQuillInterstitial();
}

void MainMenu::cashInapp() { setActive(cashInappPanel, true); }
void MainMenu::GoldInapp() { setActive(goldInappPanel, true); }
void MainMenu::EnergyInapp() { setActive(energyInappPanel, true); }
void MainMenu::BackInapp() {
  setActive(goldInappPanel, false);
  setActive(cashInappPanel, false);
  setActive(energyInappPanel, false);
}

void MainMenu::energyThroughGold(int gold) {
  // A purchase closes all three currency panels. When gold is short the call has just opened the
  // gold panel, so BackInapp must not run.
  if (energy::buyWithGoldOnScreen(gold, energyInappPanel.get(), goldInappPanel.get(), goldText.get(), energyText.get()))
    BackInapp();
}

void MainMenu::requestReward(RewardKind kind) {
  // Assigning all three flags leaves exactly one true, clearing the kind of an earlier request.
  isCash = kind == RewardKind::Cash;
  isGold = kind == RewardKind::Gold;
  isEnergy = kind == RewardKind::Energy;
  AdsIntegration::ShowTandemRewardedAd();
}

void MainMenu::cashReward() { requestReward(RewardKind::Cash); }
void MainMenu::goldReward() { requestReward(RewardKind::Gold); }
void MainMenu::energyReward() { requestReward(RewardKind::Energy); }

void MainMenu::ad1(const std::string& url) { engine().openUrl(url); }

bool MainMenu::callOperation(std::string_view name) {
  // Names outside this table fall through to the base class. A new method scheduled by name needs
  // its own entry here.
  return sl::dispatch(this, name,
                      {{"Nextloadlev", &MainMenu::Nextloadlev},
                       {"LoadShOp", &MainMenu::LoadShOp},
                       {"lotteryload", &MainMenu::lotteryload}}) ||
         Component::callOperation(name);
}
