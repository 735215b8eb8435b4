// The vehicle mode from the player's seat: the intro that freezes the level and hands over,
// the health bar and the failure at 0 health, and the shield's phases.
#include <vector>

#include "VehicleFixture.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"

namespace {

using VehicleModeTest = VehicleFixture;

// The level is loaded but not run past its intro, so the first checks see the frozen state and the
// later ones the same objects after the hand-over.
TEST_F(VehicleModeTest, IntroFreezesTheLevelThenHandsOverToThePlayer) {
  GamePlayScript& gc = loadVehicleLevel();
  sl::Object* root = vehicle->root();
  sl::Object* gunner = gun->object().parent()->child(0);
  EXPECT_EQ(e().time().timeScale(), 0.0f);
  EXPECT_FALSE(gc.HUD[1]->activeSelf());
  EXPECT_FALSE(look->enabled());
  EXPECT_FALSE(gunner->activeSelf()) << "the gunner's gun waits for the intro's end";
  EXPECT_TRUE(root->child(0)->activeSelf()) << "the turret gun shows in the intro";

  // The intro plays on unscaled time while the level clock stands still.
  const glm::vec3 early = cameraObject()->position();
  // This stops half a second before the intro's end, so the checks below see the last stretch of
  // the freeze.
  e().runSeconds(content::vehiclerig::kIntroSeconds - 0.5);
  EXPECT_EQ(e().time().timeScale(), 0.0f);
  EXPECT_EQ(gc.clock(), 0.0f);
  EXPECT_GT(glm::distance(cameraObject()->position(), early), 1.0f) << "the camera flies";
  EXPECT_EQ(e().time().fixedStepCount(), 0u) << "no physics step while frozen";

  // From 0.5 s before the end, 0.6 s leads about 0.1 s past it, and the hand-over must be complete
  // by then.
  e().runSeconds(0.6);
  EXPECT_EQ(e().time().timeScale(), 1.0f);
  EXPECT_TRUE(gc.HUD[1]->activeSelf());
  EXPECT_FALSE(gc.HUD[0]->activeSelf());
  EXPECT_TRUE(look->enabled());
  EXPECT_TRUE(gun->object().activeInHierarchy());
  EXPECT_FALSE(root->child(0)->activeSelf());
  // An animator still running could go on writing the camera's position, so it has to be off for
  // the exact zero below to hold.
  EXPECT_FALSE(cameraObject()->getComponent<sl::Animator>()->enabled());
  EXPECT_EQ(cameraObject()->localPosition(), glm::vec3(0.0f)) << "back in the gunner's seat";
  e().runSeconds(1.0);
  EXPECT_GT(gc.clock(), 0.9f) << "the clock runs from the hand-over";
  EXPECT_FALSE(gc.ended());
}

// The counter is a static local so that the lambda can use it without a capture. It is set back to
// 0 because a static keeps its value if the test is run again in the same process.
TEST_F(VehicleModeTest, HealthBarDrainsTowardTheHealthAndZeroFailsTheLevelOnce) {
  static int fails = 0;
  fails = 0;
  GamePlayScript::onLevelEnded = [](GamePlayScript& gc) { fails += gc.failed() ? 1 : 0; };
  GamePlayScript& gc = startVehicleLevel();
  ASSERT_TRUE(player->health);
  EXPECT_EQ(player->health->fillAmount(), 1.0f) << "starts full";
  // A health of 40 stands for a fill of 0.4. After 0.2 s the bar must lie strictly between the old
  // 1.0 and that target, and 4 s later within 0.01 of it.
  player->PlayerHealth = 40;
  e().runSeconds(0.2);
  const float partway = player->health->fillAmount();
  EXPECT_LT(partway, 1.0f);
  EXPECT_GT(partway, 0.4f) << "drains smoothly, not at once";
  e().runSeconds(4.0);
  EXPECT_NEAR(player->health->fillAmount(), 0.4f, 0.01f);
  EXPECT_FALSE(gc.ended());

  // A value below zero stands for a last hit larger than the health left; one step must be enough
  // to fail the level.
  player->PlayerHealth = -5;
  e().step();
  EXPECT_TRUE(gc.failed());
  EXPECT_TRUE(gc.LevelFailPanel->activeSelf());
  EXPECT_FALSE(gc.HUD[1]->activeSelf());
  EXPECT_EQ(e().time().timeScale(), 0.0f);
  // Frames go on running at time scale 0, so these 30 give a repeated failure the chance to raise
  // the count above 1.
  e().runFrames(30);
  EXPECT_EQ(fails, 1) << "every frame at 0 health calls the failure; it acts once";
  // The callback is a static member and would outlive this test, so it is cleared before other
  // levels end.
  GamePlayScript::onLevelEnded = nullptr;
}

// One timeline is followed throughout, so each wait builds on those before it. The tap and the
// short frame runs add a few sixtieths of a second to the sums.
TEST_F(VehicleModeTest, ShieldRunsFiveSecondsThenRechargesTenWithTheButtonDisabled) {
  startVehicleLevel();
  auto* button = control("Vehicle Shield")->getComponent<sl::ui::Button>();
  auto* face = control("Vehicle Shield")->getComponent<sl::ui::Image>();
  sl::Object* dome = vehicle->findDescendant("Dome");
  ASSERT_TRUE(button && face && dome);
  EXPECT_FALSE(MiniGun::isShieldAnim);

  tap("Vehicle Shield");
  EXPECT_TRUE(MiniGun::isShieldAnim);
  e().runFrames(2);
  EXPECT_TRUE(dome->activeInHierarchy()) << "the dome follows the flag";
  // With the frames already run this is nearly 4.9 s after the press, just inside the five
  // seconds; the next 0.4 s lead past them.
  e().runSeconds(4.8);
  EXPECT_TRUE(MiniGun::isShieldAnim) << "up for five seconds";
  e().runSeconds(0.4);
  EXPECT_FALSE(MiniGun::isShieldAnim);
  EXPECT_FALSE(button->interactable());
  e().runFrames(2);
  EXPECT_FALSE(dome->activeInHierarchy());

  // Recharging: presses do nothing, and the button's image fills over ten seconds.
  e().runSeconds(4.0);
  const float fill = face->fillAmount();
  // The shield fell about 5 s after the press and roughly 9.3 s have now passed, so the recharge
  // is some 4.2 to 4.3 s into its ten and the image a little over 0.42 full.
  EXPECT_NEAR(fill, 0.42f, 0.03f);
  tap("Vehicle Shield");
  EXPECT_FALSE(MiniGun::isShieldAnim);
  EXPECT_TRUE(shield->isShieldTime);
  // This brings the recharge to about 10.5 s, just past its end.
  e().runSeconds(6.2);
  EXPECT_TRUE(button->interactable());
  EXPECT_FALSE(shield->isShieldTime);
  EXPECT_EQ(face->fillAmount(), 1.0f);
  EXPECT_EQ(shield->disableShieldIn, 5.0f);

  // Ready again: a press raises it, a second press drops it at once with no recharge.
  tap("Vehicle Shield");
  EXPECT_TRUE(MiniGun::isShieldAnim);
  e().runSeconds(1.0);
  tap("Vehicle Shield");
  EXPECT_FALSE(MiniGun::isShieldAnim);
  EXPECT_FALSE(shield->isShieldTime);
  EXPECT_TRUE(button->interactable());
  // About a second of the countdown was used up before the second press, so 5 here means it was
  // reset and not merely paused near 4.
  EXPECT_EQ(shield->disableShieldIn, 5.0f) << "a full five seconds for the next time";
}

TEST_F(VehicleModeTest, AShieldLeftUpByOneLevelIsDownWhenTheNextStarts) {
  startVehicleLevel();
  tap("Vehicle Shield");
  ASSERT_TRUE(MiniGun::isShieldAnim);
  e().runSeconds(1.0);
  ASSERT_TRUE(MiniGun::isShieldAnim) << "the level ends with the shield up";

  // The next level, loaded without the fixture's own reset of the flag.
  content::LevelRequest request;
  request.level = 3;
  request.mode = 2;
  request.enemies = 1;
  // loadVehicleLevel would clear the static flag itself and hide what is tested, so playLevel is
  // called directly.
  playLevel(request);
  e().runFrames(2);
  EXPECT_FALSE(MiniGun::isShieldAnim) << "down from the start, frozen intro included";
  // The vehicle is looked up again because the fixture's pointer was set for the first level and
  // this path does not renew it.
  sl::Object* dome = e().findWithTag(tags::VehiclePlayer)->findDescendant("Dome");
  ASSERT_NE(dome, nullptr);
  EXPECT_FALSE(dome->activeInHierarchy());
}

TEST_F(VehicleModeTest, NotShieldedDropsTheShieldAndLeavesTheButtonReady) {
  startVehicleLevel();
  auto* button = control("Vehicle Shield")->getComponent<sl::ui::Button>();
  ASSERT_NE(button, nullptr);
  tap("Vehicle Shield");
  e().runSeconds(2.0);
  ASSERT_TRUE(MiniGun::isShieldAnim);

  // As the scene calls it.
  ASSERT_TRUE(shield->callOperation("NotShielded"));
  EXPECT_FALSE(MiniGun::isShieldAnim);
  // About 3 s of the shield's time were left. Waiting 6 s outlasts them, so a countdown still
  // running would have ended by now and begun a recharge, which the checks below would show.
  e().runSeconds(6.0);
  EXPECT_FALSE(MiniGun::isShieldAnim) << "stays down";
  EXPECT_FALSE(shield->isShieldTime);
  EXPECT_TRUE(button->interactable()) << "no recharge";
  EXPECT_EQ(shield->disableShieldIn, 5.0f);

  tap("Vehicle Shield");
  EXPECT_TRUE(MiniGun::isShieldAnim) << "ready for the next activation";
}

}  // namespace
