// The main menu: balances, equipped weapons, the sound toggle, the lottery badge, the currency
// panels and the quit panel. Its static flags are read by other scenes: the pending
// rewarded-video kind and the sound setting.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/Sprite.h"

class MainMenu : public sl::Component {
 public:
  sl::Ref<sl::Object> QuitPanel;
  std::array<sl::Ref<sl::ui::Image>, 2> weaponsButtons;
  std::array<sl::Ref<sl::ui::Text>, 2> weaponsText;
  std::vector<Sprite> riflesImages;
  std::vector<Sprite> snipersImages;
  sl::Ref<sl::ui::Text> cashText, goldText, energyText;
  std::string RateUsUrl = "https://play.google.com/store/apps/details?id=com.sightline.game";
  sl::Ref<sl::Object> lotteryNotification;
  sl::Ref<sl::Object> cashInappPanel, goldInappPanel, energyInappPanel;
  sl::Ref<sl::Object> energyWaitPanel;
  sl::Ref<sl::Object> LoadingPanel;
  static bool isGold;
  static bool isCash;
  static bool isEnergy;
  // True when sound is on; rebuilt from the stored "SOUND" whenever a menu or a level opens.
  static bool isSound;
  std::array<Sprite, 2> soundImages;
  sl::Ref<sl::ui::Button> soundButton;
  static sl::Ref<MainMenu> instance;

  void start() override;
  void update() override;
  void Buttons(std::string_view btnName);
  void Nextloadlev();
  void LoadShOp();
  void lotteryload();
  void lottery();
  void cashInapp();
  void GoldInapp();
  void EnergyInapp();
  void BackInapp();
  void energyThroughGold(int gold);
  void cashReward();
  void goldReward();
  void energyReward();
  void ad1(const std::string& url);

  // What every screen's rewarded-video buttons do: mark the kind the video pays, then ask for
  // the video. The kind is set first, so a network that reports at once pays this kind.
  enum class RewardKind { Cash, Gold, Energy };
  static void requestReward(RewardKind kind);
  bool callOperation(std::string_view name) override;

  // Applies the stored sound setting to `isSound` and the global audio pause; every scene that
  // can start a run calls it, so a level opened directly honours the setting too.
  static void applyStoredSound(sl::Engine& engine);

  // The name shown for an equipped index.
  static std::string weaponName(int index);

  std::string_view typeName() const override { return "MainMenu"; }

 private:
  void showSoundIcon();
};
