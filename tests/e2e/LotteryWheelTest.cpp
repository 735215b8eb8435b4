// The lottery wheel end to end in the headless loop: from a first run's start-up screen a finger
// opens the wheel from the main menu and spins it; the stored balances rise by exactly what the
// sector under the pointer pays, and the free spin is gone until the cooldown ends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/services/AdNetworks.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"
#include "game/meta/MainMenu.h"
#include "game/meta/PrefKeys.h"
#include "game/meta/lottery.h"
#include "game/meta/spinReward.h"

namespace {

class LotteryWheelRun : public ::testing::TestWithParam<uint64_t> {
 protected:
  void SetUp() override {
    Level_Selection::resetConfiguration();
    spinReward::RewardTime = spinReward::energyTime = 0;
    MainMenu::isCash = MainMenu::isGold = MainMenu::isEnergy = false;
    engine = std::make_unique<sl::Engine>(sl::Engine::Config{.seed = GetParam()});
    content::registerBuildList(*engine);
    engine->loadSceneNow(scene::StartUp);
  }
  sl::PreferenceStore& store() { return sl::Preferences::store(*engine); }
  int balance(std::string_view key) { return store().getInt(key); }

  // A finger down and up on the middle of the control's rect on the screen, as the platform
  // feeds a touch; false when the screen has no such control in view.
  bool touch(std::string_view name) {
    sl::ui::UiSystem::of(*engine).layoutNow();
    sl::Object* canvas = engine->find(names::Canvas);
    sl::Object* control = canvas ? canvas->findDescendant(name) : nullptr;
    if (!control) control = engine->find(name);  // the ad stand-ins over every screen
    if (!control || !control->activeInHierarchy()) return false;
    const sl::ui::Rect r = control->getComponent<sl::ui::RectLayout>()->screenRect();
    const glm::vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    sl::Input& in = sl::Input::of(*engine);
    in.pressTouch(1, at);
    engine->step();
    in.releaseTouch(1, at);
    engine->step();
    return true;
  }
  bool until(const std::function<bool()>& condition, float seconds) {
    return engine->runUntil(condition, static_cast<int>(seconds * 60));
  }
  // Closes a full-screen interstitial the way a player does, by its close control once it shows.
  void closeInterstitial() {
    sl::AdNetworks& ads = sl::AdNetworks::of(*engine);
    if (!ads.fullScreen().shown) return;
    ASSERT_FALSE(ads.fullScreen().video);
    ASSERT_TRUE(until([&] { return ads.interstitialClosable(); }, 5));
    engine->step();
    ASSERT_TRUE(touch("Close Ad"));
    ASSERT_FALSE(ads.fullScreen().shown);
  }

  std::unique_ptr<sl::Engine> engine;
};

TEST_P(LotteryWheelRun, AFingerOpensTheWheelFromTheMainMenuAndASpinPaysTheSectorUnderThePointer) {
  ASSERT_TRUE(until([&] { return engine->activeSceneIndex() == scene::MainMenu; }, 30));
  engine->runFrames(30);
  closeInterstitial();
  ASSERT_TRUE(touch("Lottery"));
  const int lotteryScene = engine->sceneIndex(scene::Lottery);
  ASSERT_TRUE(until([&] { return engine->activeSceneIndex() == lotteryScene; }, 10));
  engine->runFrames(30);
  closeInterstitial();
  const int cash = balance(prefkeys::cash), gold = balance(prefkeys::gold), energy = balance(prefkeys::energy);
  EXPECT_EQ(cash, 500);
  EXPECT_EQ(gold, 10);
  EXPECT_EQ(energy, 15);

  ASSERT_TRUE(touch("Spin"));
  auto* wheel = engine->findComponent<lottery>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(wheel->turning());
  ASSERT_TRUE(until([&] { return !wheel->turning(); }, 30));
  const int k = lottery::sectorAt(wheel->wheelAngle());
  ASSERT_GE(k, 1);
  const lottery::Sector& paid = lottery::sectors[static_cast<size_t>(k - 1)];
  EXPECT_EQ(balance(prefkeys::cash), cash + (paid.key == prefkeys::cash ? paid.prize : 0)) << k;
  EXPECT_EQ(balance(prefkeys::gold), gold + (paid.key == prefkeys::gold ? paid.prize : 0)) << k;
  EXPECT_EQ(balance(prefkeys::energy), energy + (paid.key == prefkeys::energy ? paid.prize : 0)) << k;
  EXPECT_EQ(balance(prefkeys::spin), -1);
  EXPECT_GT(balance(prefkeys::reward), 585) << "a spin takes at most 7 s and its slowing down";

  // The balance bar shows the new amounts; the prize panel closes; the spin is not free again.
  engine->step();
  EXPECT_EQ(wheel->CashText->text, std::to_string(balance(prefkeys::cash)));
  EXPECT_EQ(wheel->GoldText->text, std::to_string(balance(prefkeys::gold)));
  EXPECT_EQ(wheel->EnergyText->text, std::to_string(balance(prefkeys::energy)));
  ASSERT_TRUE(touch("Collect"));
  EXPECT_FALSE(wheel->rewardPanel->activeSelf());
  ASSERT_TRUE(touch("Spin"));
  EXPECT_FALSE(wheel->turning());
  ASSERT_TRUE(touch("Back"));
  EXPECT_EQ(engine->activeSceneIndex(), scene::MainMenu);
}

// Different seeds stop the wheel on different sectors.
INSTANTIATE_TEST_SUITE_P(Seeds, LotteryWheelRun, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<uint64_t>& i) { return "Seed" + std::to_string(i.param); });

}  // namespace
