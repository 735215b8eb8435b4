// The firing loop and magazines through the fire, aim, reload and switch controls: the rifle's
// cadence and its reload after one empty interval, the sniper rifle's one shot per press, the
// weapon switch, and the capsule over repeated crouches.
#include <vector>

#include "CaseNames.h"
#include "PlayerFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/player/CrosshairManager.h"
#include "game/player/CrouchColliderAnim.h"

namespace {

using PlayerFiringTest = PlayerFixture;

constexpr float kStep = 0.02f;

// The parameter is the fire rate in seconds between shots.
class RifleCadenceTest : public PlayerFixture, public ::testing::WithParamInterface<float> {};

TEST_P(RifleCadenceTest, FiresEveryIntervalWhileHeldAndReloadsAfterOneEmptyInterval) {
  const float fireRate = GetParam();
  // Physics steps from one shot to the next: the rate rounded up to whole steps, plus one. 0.09
  // gives 5 + 1 = 6, 0.11 gives 7 and 0.15 gives 9. These rates lie midway between multiples of
  // the step, so float error cannot tip the rounding.
  const uint64_t interval = static_cast<uint64_t>(std::ceil(fireRate / kStep)) + 1;
  startLevel({.enemies = 0});
  shooting->fireRate = fireRate;
  aim();

  press("Fire");
  std::vector<uint64_t> shots;
  uint64_t reloadStep = 0;
  int last = shooting->curBullets[0];
  // The frame cap ends the loop if no reload ever comes; reloadStep then stays 0 and the checks
  // below fail instead of hanging.
  for (int frame = 0; frame < 5000 && reloadStep == 0; ++frame) {
    e().step();
    const int now = shooting->curBullets[0];
    if (now < last) shots.push_back(steps());
    // The reload shows as a jump from 0 straight to 30, which needs the count of the frame before,
    // so last is updated after both checks. At a rate of 0.09 it is due 12 steps after the last
    // shot.
    if (last == 0 && now == 30) reloadStep = steps();
    last = now;
  }
  // Has to stop the test on failure, because shots.back() below needs at least one shot.
  ASSERT_EQ(shots.size(), 30u) << "a full magazine";
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i] - shots[i - 1], interval) << "shot " << i;
  // One interval notices the empty magazine, the next one reloads.
  EXPECT_EQ(reloadStep, shots.back() + 2 * interval);

  // The reload animation drops the aim, so the trigger no longer fires.
  e().runSeconds(0.2);
  EXPECT_TRUE(anim->isInState("Reload")) << anim->currentState().name;
  EXPECT_TRUE(states->reloading);
  EXPECT_EQ(input->mouse2, 0.0f);
  EXPECT_EQ(shooting->curBullets[0], 30);
  release("Fire");
}

INSTANTIATE_TEST_SUITE_P(FireRates, RifleCadenceTest, ::testing::Values(0.09f, 0.11f, 0.15f),
                         casenames::Numbered{"every"});

TEST_F(PlayerFiringTest, SniperFiresOncePerPressThenTheFireControlReloads) {
  startLevel({.enemies = 0});
  tap("Switch");
  // Outlasts the half second by which the models trail a switch, so the sniper rifle is in the
  // hands before aiming.
  e().runSeconds(1.2);
  ASSERT_EQ(HandleShooting::selectedGun, "sniper");
  aim();
  EXPECT_EQ(CrosshairManager::GetInstance()->index, 1) << "the scope is up";
  EXPECT_FALSE(input->weapons[1]->activeSelf()) << "the scope hides the rifle in the hands";
  EXPECT_TRUE(input->slider->object().activeSelf());

  press("Fire");
  uint64_t shot = 0;
  for (int frame = 0; frame < 20 && shot == 0; ++frame) {
    e().step();
    // The sniper magazine holds one round, so a count of 0 marks the shot. Zero in shot itself
    // means that none has been seen yet.
    if (shooting->curBullets[1] == 0) shot = steps();
  }
  ASSERT_NE(shot, 0u);
  EXPECT_EQ(input->mouse1, 0.0f) << "one shot per press";
  EXPECT_FALSE(HandleShooting::isSniperEmpty) << "not in the step of the shot";
  // Advances by a physics step and not by a frame, since a frame may run no step and the flag
  // would then still be down.
  runSteps(1);
  EXPECT_TRUE(HandleShooting::isSniperEmpty) << "in the step after it";
  e().runSeconds(1.5);
  EXPECT_EQ(shooting->curBullets[1], 0) << "holding fires no second shot";
  release("Fire");
  // Lets the release take effect before the next tap, so that the tap counts as a new press.
  e().step();

  // Pressing fire with the empty rifle reloads it.
  tap("Fire");
  // The round is back as soon as the tap ends, while the reloading state checked below lasts until
  // the animation is over.
  EXPECT_EQ(shooting->curBullets[1], 1);
  EXPECT_TRUE(input->weapons[1]->activeSelf());
  EXPECT_EQ(CrosshairManager::GetInstance()->index, 0);
  e().runSeconds(0.2);
  EXPECT_TRUE(states->reloading);
  e().runSeconds(2.5);
  EXPECT_FALSE(states->reloading);
  EXPECT_FALSE(HandleShooting::isSniperEmpty) << "the reload's end clears the flag";
}

// The parameter is how many times the switch control is tapped.
class SwitchTest : public PlayerFixture, public ::testing::WithParamInterface<int> {};

TEST_P(SwitchTest, SwitchesWithinHalfASecondLeaveTheModelsOfTheLastOne) {
  const int presses = GetParam();
  startLevel({.enemies = 0});
  for (int i = 0; i < presses; ++i) {
    tap("Switch");
    // Three taps with these short waits still end within half a second of the first one, so the
    // rifle model must be showing at the check after the loop.
    e().runSeconds(0.1);
  }
  EXPECT_TRUE(input->weapons[0]->activeSelf()) << "the models follow half a second after a switch";
  e().runSeconds(0.6);
  // Each press toggles between two guns, so an odd count ends on the sniper rifle: 1 and 3 do, 2
  // returns to the rifle.
  const bool sniper = presses % 2 == 1;
  EXPECT_EQ(HandleShooting::selectedGun, sniper ? "sniper" : "rifle");
  EXPECT_EQ(input->weapons[0]->activeSelf(), !sniper);
  EXPECT_EQ(input->weapons[1]->activeSelf(), sniper);
  // The carried models mirror the ones in the hands: the gun that is not selected shows here.
  EXPECT_EQ(input->weaponsToCarry[0]->activeSelf(), sniper);
  EXPECT_EQ(input->weaponsToCarry[1]->activeSelf(), !sniper);
  EXPECT_EQ(shooting->curBullets[0], 30) << "switching does not reload or spend";
  EXPECT_EQ(shooting->curBullets[1], 1);
}

INSTANTIATE_TEST_SUITE_P(Presses, SwitchTest, ::testing::Values(1, 2, 3), casenames::Numbered{"presses"});

TEST_F(PlayerFiringTest, TheCrouchCapsuleKeepsItsHeightOverRepeatedCrouches) {
  startLevel({.enemies = 0});
  auto* capsule = player->getComponent<sl::CapsuleCollider>();
  // Several rounds are needed because a height changed by relative amounts could look right once
  // and drift with each crouch.
  for (int round = 0; round < 4; ++round) {
    ASSERT_TRUE(anim->isInState("Hide")) << round;
    EXPECT_FLOAT_EQ(capsule->height(), CrouchColliderAnim::crouchedHeight) << round;
    // A centre at half the height keeps the capsule's bottom at the player's origin, whatever the
    // height is.
    EXPECT_FLOAT_EQ(capsule->center().y, CrouchColliderAnim::crouchedHeight / 2) << round;
    EXPECT_TRUE(states->onGround) << "the crouched capsule still stands on the ground";
    tap("Aim");
    e().runSeconds(0.5);
    ASSERT_TRUE(anim->isInState("Aim")) << round;
    EXPECT_FLOAT_EQ(capsule->height(), CrouchColliderAnim::standingHeight);
    // Aim toggles, so this second tap sends the player back to the Hide state that the next round
    // asserts first.
    tap("Aim");
    e().runSeconds(0.5);
  }
}

}  // namespace
