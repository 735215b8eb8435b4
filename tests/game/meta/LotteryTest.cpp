// The lottery wheel: which sector pays at an angle, the cooldown a spin starts, the spin control
// through the cooldown whichever frame step runs first, the controls a turning wheel ignores,
// buying a spin, and the same spin at different frame rates.
#include <string>

#include "MetaFixture.h"
#include "game/meta/lottery.h"

namespace {

class LotteryTest : public MetaFixture {
 protected:
  void openWheel() {
    e().loadSceneNow(e().sceneIndex(scene::Lottery));
    e().step();
  }
  lottery& wheel() { return *e().findComponent<lottery>(); }
  bool spinEnabled() { return wheel().SpinButton->interactable(); }
  void setWheelAngle(float degrees) { wheel().object().child(0)->setLocalEulerAngles({0, 0, degrees}); }
  // Frames until the wheel has stopped; false when it was still turning after a minute.
  bool untilStopped(float frameTime = 1.0f / 60.0f) {
    for (int i = 0; i < static_cast<int>(60 / frameTime) && wheel().turning(); ++i) e().step(frameTime);
    return !wheel().turning();
  }
  // spinReward's frame step after the wheel's: re-enabling a component puts it last in the frame.
  void spinRewardLast() {
    spinReward* timer = spinReward::Instance();
    ASSERT_NE(timer, nullptr);
    timer->setEnabled(false);
    timer->setEnabled(true);
  }
};

TEST_F(LotteryTest, TheSectorUnderTheWheelsAnglePaysItsPrize) {
  struct Case {
    float angle;
    std::string_view key;
    int prize;
    const char* shown;
    bool keepsAspect;
  };
  for (const Case c :
       {Case{0.0f, prefkeys::cash, 1500, "1500 $", false}, Case{45.0f, prefkeys::gold, 15, "15", false},
        Case{359.9f, prefkeys::gold, 50, "50", false}, Case{90.0f, prefkeys::energy, 5, "5", true},
        Case{224.9f, prefkeys::gold, 25, "25", false}, Case{225.0f, prefkeys::cash, 2000, "2000 $", false},
        Case{314.99f, prefkeys::energy, 10, "10", true}}) {
    openWheel();
    const int before = store().getInt(c.key);
    setWheelAngle(c.angle);
    wheel().check();
    EXPECT_EQ(store().getInt(c.key), before + c.prize) << c.angle;
    EXPECT_EQ(wheel().GiveRewardText->text, c.shown) << c.angle;
    EXPECT_EQ(wheel().GiveRewardImage->preserveAspect, c.keepsAspect) << c.angle;
    // The panel shows the paying sector's own picture.
    const auto* picture = wheel()
                              .object()
                              .child(0)
                              ->child(lottery::sectorAt(wheel().wheelAngle()) - 1)
                              ->child(0)
                              ->getComponent<sl::ui::Image>();
    EXPECT_EQ(wheel().GiveRewardImage->sprite, picture->sprite) << c.angle;
  }
}

TEST_F(LotteryTest, ASpinStartsTheCooldownByTheLevelsCompleted) {
  struct Case {
    int levels;
    float cooldown;
    const char* next;
  };
  for (const Case c : {Case{4, 600, "09:59"}, Case{5, 900, "14:59"}}) {
    spinReward::RewardTime = 0;
    store().setInt(prefkeys::reward, 0);
    store().setInt(prefkeys::levels, c.levels);
    store().setInt(prefkeys::spin, 0);
    openWheel();
    EXPECT_TRUE(spinEnabled());
    EXPECT_FALSE(shown("Cooldown"));
    tapControl("Spin");
    EXPECT_TRUE(wheel().turning());
    EXPECT_EQ(store().getInt(prefkeys::spin), -1);
    e().step();
    EXPECT_NEAR(spinReward::RewardTime, c.cooldown, 0.1f) << c.levels;
    EXPECT_TRUE(shown("Cooldown"));
    EXPECT_EQ(wheel().rewardTimeText->text, c.next) << c.levels;
    // The bar spans 600 s for both lengths: a long cooldown leaves it empty for 300 s.
    EXPECT_NEAR(wheel().rewardSlider->fillAmount(), std::max(0.0f, 1 - static_cast<float>(c.cooldown - 1) / 600),
                1e-3f);
  }
}

TEST_F(LotteryTest, OnAFreshInstallTheSpinControlIsEnabledAndTheFirstSpinLeavesTheCounterAtMinusOne) {
  openWheel();
  EXPECT_TRUE(spinEnabled());
  tapControl("Spin");
  EXPECT_EQ(store().getInt(prefkeys::spin), -1);
  EXPECT_TRUE(wheel().BuySpinButton->interactable());
}

// Whichever of the wheel's frame step and spinReward's runs first, the spin control is off from
// the spin until the cooldown has run out, and on again right after.
class SpinControlTest : public LotteryTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SpinControlTest, StaysDisabledThroughTheWholeCooldown) {
  const bool wheelFirst = GetParam();
  openWheel();
  if (wheelFirst) spinRewardLast();
  tapControl("Spin");
  // In the spin's frame a wheel stepped first still reads the stored cooldown as 0.
  EXPECT_EQ(wheel().rewardTimeText->text, wheelFirst ? "10:00" : "09:59");
  // Frames that end with the cooldown still running and the control on.
  int enabledFrames = 0;
  int frames = 0;
  bool running = true;
  while (running) {
    e().step();
    ++frames;
    running = spinReward::cooldownRunning();
    if (running && spinEnabled()) ++enabledFrames;
    ASSERT_LT(frames, 601 * 60);
  }
  EXPECT_EQ(enabledFrames, 0);
  EXPECT_GT(frames, 599 * 60);
  e().step();
  EXPECT_TRUE(spinEnabled());
  EXPECT_FALSE(shown("Cooldown"));
}

INSTANTIATE_TEST_SUITE_P(FrameStepOrder, SpinControlTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? std::string("WheelFirst") : std::string("TimerFirst");
                         });

TEST_F(LotteryTest, ATurningWheelIgnoresBackEscapeAndTheVideoButtonsAndStillPays) {
  holdRegeneration();
  openWheel();
  tapControl("Spin");
  seconds(1);
  const int cash = stored(prefkeys::cash), gold = stored(prefkeys::gold), energy = stored(prefkeys::energy);
  tapControl("Back");
  in().pressKey(sl::Key::Escape);
  e().step();
  in().releaseKey(sl::Key::Escape);
  e().step();
  tapControl("Cash Plus");
  tapControl("Cash Video");
  wheel().BackInapp();
  tapControl("Energy Plus");
  tapControl("Energy Video");
  wheel().BackInapp();
  seconds(1);
  EXPECT_EQ(e().activeSceneIndex(), e().sceneIndex(scene::Lottery));
  EXPECT_FALSE(ads().fullScreen().shown) << "no video while the wheel turns";
  EXPECT_FALSE(MainMenu::isCash || MainMenu::isEnergy);
  EXPECT_TRUE(wheel().turning());
  ASSERT_TRUE(untilStopped());
  const lottery::Sector& paid = lottery::sectors[static_cast<size_t>(lottery::sectorAt(wheel().wheelAngle()) - 1)];
  EXPECT_EQ(stored(prefkeys::cash) + stored(prefkeys::gold) + stored(prefkeys::energy),
            cash + gold + energy + paid.prize);
  EXPECT_TRUE(shown("Prize Panel"));
  // Stopped, back leaves.
  tapControl("Collect");
  tapControl("Back");
  EXPECT_EQ(e().activeSceneIndex(), scene::MainMenu);
}

TEST_F(LotteryTest, ASpinBoughtWithExactlyThePriceLeavesNoGoldAndRestartsTheCooldown) {
  openWheel();
  tapControl("Spin");
  ASSERT_TRUE(untilStopped());
  tapControl("Collect");
  seconds(30);
  EXPECT_FALSE(spinEnabled());
  EXPECT_LT(spinReward::RewardTime, 580);
  // Not enough gold: the gold panel opens and nothing changes.
  store().setInt(prefkeys::gold, 9);
  tapControl("Buy Spin");
  EXPECT_TRUE(shown("Gold Panel"));
  EXPECT_FALSE(wheel().turning());
  EXPECT_EQ(stored(prefkeys::gold), 9);
  wheel().BackInapp();
  store().setInt(prefkeys::gold, 10);
  tapControl("Buy Spin");
  EXPECT_EQ(stored(prefkeys::gold), 0);
  EXPECT_TRUE(wheel().turning());
  EXPECT_GT(spinReward::RewardTime, 599);
  EXPECT_EQ(stored(prefkeys::spin), -2);
  // Pressing it again while the wheel turns costs nothing.
  store().setInt(prefkeys::gold, 10);
  tapControl("Buy Spin");
  EXPECT_EQ(stored(prefkeys::gold), 10);
  EXPECT_TRUE(untilStopped());
}

// The same two spins (a free one, then one bought) with the same seed, at 30, 60 and 120 frames
// a second: each ends on the same angle, so the same sectors pay.
TEST_F(LotteryTest, TheSameSpinsLandOnTheSameSectorsAtAnyFrameRate) {
  struct Landing {
    float first = -1, second = -1;
    int cash = 0, gold = 0, energy = 0;
  };
  const auto spins = [&](float frameTime) {
    engine_.reset();
    engine_ = std::make_unique<sl::Engine>(sl::Engine::Config{.frameTime = frameTime, .seed = 7});
    content::registerBuildList(*engine_);
    spinReward::RewardTime = spinReward::energyTime = 0;
    holdRegeneration();
    store().setInt(prefkeys::gold, 10);
    openWheel();
    Landing l;
    const auto tap = [&](std::string_view name) {
      press(name);
      e().step(frameTime);
      release(name);
      e().step(frameTime);
    };
    tap("Spin");
    EXPECT_TRUE(untilStopped(frameTime));
    l.first = wheel().wheelAngle();
    tap("Collect");
    tap("Buy Spin");
    EXPECT_TRUE(wheel().turning());
    // A short frame must not let the bought spin stop on the first spin's stop request.
    e().step(frameTime);
    EXPECT_TRUE(wheel().turning());
    EXPECT_TRUE(untilStopped(frameTime));
    l.second = wheel().wheelAngle();
    l.cash = stored(prefkeys::cash);
    l.gold = stored(prefkeys::gold);
    l.energy = stored(prefkeys::energy);
    return l;
  };
  const Landing at60 = spins(1.0f / 60);
  EXPECT_NE(at60.first, at60.second);
  for (const float fps : {30.0f, 120.0f}) {
    const Landing l = spins(1.0f / fps);
    EXPECT_NEAR(l.first, at60.first, 0.05f) << fps;
    EXPECT_NEAR(l.second, at60.second, 0.05f) << fps;
    EXPECT_EQ(lottery::sectorAt(l.first), lottery::sectorAt(at60.first)) << fps;
    EXPECT_EQ(lottery::sectorAt(l.second), lottery::sectorAt(at60.second)) << fps;
    EXPECT_EQ(l.cash, at60.cash) << fps;
    EXPECT_EQ(l.gold, at60.gold) << fps;
    EXPECT_EQ(l.energy, at60.energy) << fps;
  }
}

}  // namespace
