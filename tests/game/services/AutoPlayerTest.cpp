// The autoplay bot plays a level through touches alone, to win or to lose.
#include <type_traits>

#include "../GameFixture.h"
#include "content/enemies/Grenade.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "game/player/FreeCameraLook.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerMovement.h"
#include "game/services/AutoPlayer.h"

namespace {

class AutoPlayerTest : public GameFixture {
 protected:
  // Runs frames until the level ends, at most `limit`; returns the frames run.
  long runUntilEnded(GamePlayScript& gc, long limit) {
    long frames = 0;
    while (!gc.ended() && frames < limit) {
      e().step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(AutoPlayerTest, WinsByTouchOnFootAndInTheVehicle) {
  for (const int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    GamePlayScript& gc = playLevel({.level = mode == 1 ? 1 : 3, .mode = mode});
    AutoPlayer& bot = AutoPlayer::install(e(), AutoPlayer::Goal::Win, 1, 1);
    const long frames = runUntilEnded(gc, 60L * 60 * 5);
    EXPECT_TRUE(gc.ended()) << "after " << frames << " frames";
    EXPECT_TRUE(gc.completed());
    e().runFrames(5);
    EXPECT_EQ(bot.levelsEnded(), 1);
    EXPECT_TRUE(bot.finished());
    // Once done, it has lifted every finger.
    EXPECT_EQ(sl::Input::of(e()).touchCount(), 0);
    TearDown();
    SetUp();
  }
}

TEST_F(AutoPlayerTest, RunsFromAGrenadeToTheNextCover) {
  GamePlayScript& gc = playLevel({.level = 1, .mode = 1, .enemies = 0});
  AutoPlayer::install(e(), AutoPlayer::Goal::Win, 1, 1);
  sl::Object* player = e().findWithTag(tags::Player);
  auto* movement = player->getComponent<PlayerMovement>();
  e().runSeconds(1.0);
  const glm::vec3 start = player->position();
  e().instantiate(content::grenadeTemplate(), start, glm::quat(1, 0, 0, 0));
  for (int frame = 0; frame < 60 * 6; ++frame) e().step();
  EXPECT_GT(glm::length(player->position() - start), 4.0f) << "moved to the next hide point";
  EXPECT_EQ(movement->PlayerHealth, 100.0f) << "out of the blast";
  EXPECT_FALSE(gc.ended());
}

TEST_F(AutoPlayerTest, LosesAnOnFootLevelByStandingInTheOpen) {
  GamePlayScript& gc = playLevel({.level = 1, .mode = 1});
  AutoPlayer::install(e(), AutoPlayer::Goal::Lose, 1, 1);
  const long frames = runUntilEnded(gc, 60L * 60 * 5);
  EXPECT_TRUE(gc.ended()) << "after " << frames << " frames";
  EXPECT_TRUE(gc.failed());
}

// A phone call mid-level: focus goes while the bot's look finger is down, and Input cancels every
// touch. The bot forgets its cancelled fingers and starts clean: it looks again, the view turns
// again, and it still wins, however often the calls come.
TEST_F(AutoPlayerTest, PlaysOnAfterFocusLossesWhileItsFingersAreDown) {
  GamePlayScript& gc = playLevel({.level = 1, .mode = 1});
  AutoPlayer::install(e(), AutoPlayer::Goal::Win, 1, 1);
  sl::Input& in = sl::Input::of(e());
  const sl::Object* pivot =
      e().findComponent<FreeCameraLook>() ? &e().findComponent<FreeCameraLook>()->object() : nullptr;
  ASSERT_NE(pivot, nullptr);
  int calls = 0;
  long frames = 0;
  while (!gc.ended() && frames < 60L * 60 * 5) {
    e().step();
    ++frames;
    if (calls < 5 && in.findTouch(AutoPlayer::kLookFinger) && frames % 7 == 0) {
      e().setApplicationPaused(true);
      e().setApplicationPaused(false);
      ++calls;
      e().step();
      ++frames;
      EXPECT_EQ(in.findTouch(AutoPlayer::kLookFinger) ? in.findTouch(AutoPlayer::kLookFinger)->phase
                                                      : sl::TouchPhase::Canceled,
                sl::TouchPhase::Canceled);
      // Within a second the bot has a finger down again and the view turns.
      const glm::quat before = pivot->rotation();
      bool looked = false, turned = false;
      for (int i = 0; i < 60 && !gc.ended() && !(looked && turned); ++i, ++frames) {
        e().step();
        const sl::Touch* t = in.findTouch(AutoPlayer::kLookFinger);
        looked |= t && t->phase != sl::TouchPhase::Canceled;
        turned |= glm::abs(glm::dot(before, pivot->rotation())) < 0.99999f;
      }
      EXPECT_TRUE(gc.ended() || looked) << "call " << calls << ": the bot never looked again";
      EXPECT_TRUE(gc.ended() || turned) << "call " << calls << ": the view never turned again";
    }
  }
  EXPECT_EQ(calls, 5);
  EXPECT_TRUE(gc.completed()) << "after " << frames << " frames";
}

}  // namespace

// The bot acts only through the on-screen controls: with the aim control gone from the HUD it
// cannot raise the player's aim, and with the fire control gone it never fires.
TEST_F(AutoPlayerTest, ActsOnlyThroughTheOnScreenControls) {
  GamePlayScript& gc = playLevel({.level = 1, .mode = 1});
  sl::Object* aim = e().find("Aim");
  sl::Object* fire = e().find("Fire");
  ASSERT_NE(aim, nullptr);
  ASSERT_NE(fire, nullptr);
  aim->setActive(false);
  fire->setActive(false);
  AutoPlayer::install(e(), AutoPlayer::Goal::Win, 1, 1);
  const InputManager* im = e().findComponent<InputManager>();
  ASSERT_NE(im, nullptr);
  for (int i = 0; i < 600; ++i) {
    e().step();
    ASSERT_LT(im->mouse2, 0.5f) << "aimed without the aim control, frame " << i;
  }
  EXPECT_FALSE(gc.ended());
  EXPECT_EQ(gc.EnemiesRemainig, 3);
}
