// Touches, keys, mouse and axes fed between frames and read through the headless frame loop.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace sl {
namespace {

// Feeds touches, keys and mouse events to the input between engine steps and reads back what each
// step makes of them. Events wait until the next step, which turns them into touch phases, pressed
// and released edges, and axis values that hold for that frame. The order of calls is therefore
// the heart of each test: feed, step, then read. This helper lists the phases in touch order, so
// that several fingers can be compared at once.
std::vector<TouchPhase> phasesOf(const Input& in) {
  std::vector<TouchPhase> out;
  for (const Touch& t : in.touches()) out.push_back(t.phase);
  return out;
}

TEST(InputTouchTest, PressAndReleaseBetweenFramesShowsBeganThenEnded) {
  Engine e;
  Input& in = Input::of(e);
  in.pressTouch(3, {100, 200});
  in.releaseTouch(3, {130, 200});

  // Both events are already waiting, but a finger shows one phase per frame. The release is held
  // back, so this frame still reports the press position, and the next one the end with a delta of
  // 130 - 100 = 30.
  e.step();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).fingerId, 3);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.touch(0).position, glm::vec2(100, 200));

  e.step();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.touch(0).position, glm::vec2(130, 200));
  EXPECT_EQ(in.touch(0).deltaPosition, glm::vec2(30, 0));

  e.step();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTouchTest, TapTwiceBetweenFramesGivesTwoTouchesOneAfterTheOther) {
  Engine e;
  Input& in = Input::of(e);
  in.pressTouch(1, {10, 10});
  in.releaseTouch(1, {10, 10});
  in.pressTouch(1, {50, 50});
  in.releaseTouch(1, {50, 50});

  std::vector<std::pair<TouchPhase, glm::vec2>> seen;
  // Four frames are enough for the four phases; the two extra ones would show a touch that lingers
  // or is repeated.
  for (int i = 0; i < 6; ++i) {
    e.step();
    for (const Touch& t : in.touches()) seen.emplace_back(t.phase, t.position);
  }
  const std::vector<std::pair<TouchPhase, glm::vec2>> expected = {{TouchPhase::Began, {10, 10}},
                                                                  {TouchPhase::Ended, {10, 10}},
                                                                  {TouchPhase::Began, {50, 50}},
                                                                  {TouchPhase::Ended, {50, 50}}};
  EXPECT_EQ(seen, expected);
}

TEST(InputTouchTest, FingersKeepTheirOwnPhasesAndPerFrameDeltas) {
  Engine e;
  Input& in = Input::of(e);
  in.pressTouch(1, {100, 100});
  in.pressTouch(2, {500, 300});
  e.step();
  EXPECT_EQ(phasesOf(in), (std::vector{TouchPhase::Began, TouchPhase::Began}));

  // Two moves of finger 1 between frames add up into one delta; finger 2 stays still.
  in.moveTouch(1, {110, 95});
  in.moveTouch(1, {125, 90});
  e.step();
  EXPECT_EQ(phasesOf(in), (std::vector{TouchPhase::Moved, TouchPhase::Stationary}));
  // Measured from the last frame's position, (100, 100), to the final one, (125, 90). The point
  // between them leaves no trace.
  EXPECT_EQ(in.touch(0).deltaPosition, glm::vec2(25, -10));
  EXPECT_EQ(in.touch(1).deltaPosition, glm::vec2(0, 0));

  e.step();  // no events: the delta is per frame, not left over
  EXPECT_EQ(in.touch(0).deltaPosition, glm::vec2(0, 0));
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);

  // The older finger lifts; the newer one becomes the first touch.
  in.releaseTouch(1, {125, 90});
  in.moveTouch(2, {520, 300});
  e.step();
  // The ended touch keeps its first place for this one frame. Finger 2 moves up only after the
  // next step, so an index must not be kept across frames to follow a finger; fingerId does that.
  EXPECT_EQ(phasesOf(in), (std::vector{TouchPhase::Ended, TouchPhase::Moved}));
  e.step();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).fingerId, 2);
  // Still the point of the press, although the finger has since moved to x = 520.
  EXPECT_EQ(in.touch(0).startPosition, glm::vec2(500, 300));
}

TEST(InputTouchTest, LosingFocusCancelsTouchesAndLetsGoOfKeys) {
  Engine e;
  Input& in = Input::of(e);
  in.pressTouch(1, {10, 10});
  in.pressKey(Key::W);
  e.step();
  // No release is fed for either the finger or the key. The pause alone must end both, and the
  // next step shows it as a canceled touch and a released key.
  e.setApplicationPaused(true);
  e.step();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(in.keyReleased(Key::W));
  EXPECT_FALSE(in.keyDown(Key::W));
}

TEST(InputKeyTest, PressAndReleaseBetweenFramesArePressedThenReleased) {
  Engine e;
  Input& in = Input::of(e);
  in.pressKey(Key::Space);
  in.releaseKey(Key::Space);
  e.step();
  EXPECT_TRUE(in.keyPressed(Key::Space));
  // The frame of the press counts as down although the key is already up again. The release gets
  // the following frame, so a quick tap is not lost.
  EXPECT_TRUE(in.keyDown(Key::Space));
  EXPECT_FALSE(in.keyReleased(Key::Space));
  e.step();
  EXPECT_FALSE(in.keyPressed(Key::Space));
  EXPECT_FALSE(in.keyDown(Key::Space));
  EXPECT_TRUE(in.keyReleased(Key::Space));
  e.step();
  EXPECT_FALSE(in.keyReleased(Key::Space));
}

TEST(InputKeyTest, RepeatedPressesOfAHeldKeyAreOnePress) {
  Engine e;
  Input& in = Input::of(e);
  in.pressKey(Key::A);
  e.step();
  in.pressKey(Key::A);  // platform key repeat
  e.step();
  EXPECT_TRUE(in.keyDown(Key::A));
  EXPECT_FALSE(in.keyPressed(Key::A));
}

TEST(InputAxisTest, HorizontalAndVerticalEaseAtThreePerSecond) {
  struct Case {
    const char* axis;
    Key key;
    float sign;
  };
  for (const Case& c : {Case{"Horizontal", Key::D, 1}, Case{"Horizontal", Key::Left, -1}, Case{"Vertical", Key::W, 1},
                        Case{"Vertical", Key::S, -1}}) {
    SCOPED_TRACE(c.axis);
    Engine e;
    Input& in = Input::of(e);
    in.pressKey(c.key);
    // Ten steps of 0.02 seconds at 3 per second give 0.6. The raw value jumps to the sign of the
    // key at once, without easing.
    for (int i = 0; i < 10; ++i) e.step(0.02f);
    EXPECT_NEAR(in.getAxis(c.axis), c.sign * 0.6f, 1e-4f);
    EXPECT_EQ(in.getAxisRaw(c.axis), c.sign);
    // Another 30 steps would add 1.8, so the value has to be clamped. It lands on exactly 1 or -1,
    // which is why the check allows no tolerance.
    for (int i = 0; i < 30; ++i) e.step(0.02f);
    EXPECT_EQ(in.getAxis(c.axis), c.sign);  // saturates at ±1
    in.releaseKey(c.key);
    for (int i = 0; i < 10; ++i) e.step(0.02f);
    // After the release the value falls back at the same rate, 1 - 0.6 = 0.4, while the raw value
    // is zero already.
    EXPECT_NEAR(in.getAxis(c.axis), c.sign * 0.4f, 1e-4f);
    EXPECT_EQ(in.getAxisRaw(c.axis), 0.0f);
  }
}

TEST(InputAxisTest, ReversingDirectionStartsFromZero) {
  Engine e;
  Input& in = Input::of(e);
  in.pressKey(Key::D);
  for (int i = 0; i < 50; ++i) e.step(0.02f);
  in.releaseKey(Key::D);
  in.pressKey(Key::A);
  e.step(0.02f);  // from +1 straight to 0, then one step toward -1
  // One step is 0.02 * 3 = 0.06. Easing down from +1 without the jump to zero would read 0.94
  // here.
  EXPECT_NEAR(in.getAxis("Horizontal"), -0.06f, 1e-4f);
}

TEST(InputAxisTest, AxesRunOnRealTimeWhileTheGameIsFrozen) {
  Engine e;
  e.time().setTimeScale(0);
  Input& in = Input::of(e);
  in.pressKey(Key::W);
  // Game time stands still at scale 0, but the 0.02 seconds of each step still move the axis, to
  // the same 0.6 as at normal speed.
  for (int i = 0; i < 10; ++i) e.step(0.02f);
  EXPECT_NEAR(in.getAxis("Vertical"), 0.6f, 1e-4f);
}

TEST(InputAxisTest, UnknownAxisReadsZeroWithOneWarning) {
  Engine e;
  Input& in = Input::of(e);
  log::Capture capture;
  EXPECT_EQ(in.getAxis("Jump"), 0.0f);
  // The second read, through the other getter, must not warn again for the same name.
  EXPECT_EQ(in.getAxisRaw("Jump"), 0.0f);
  EXPECT_EQ(capture.count(log::Level::Warning), 1);
}

TEST(InputMouseTest, LeftButtonIsTheFirstTouchAndMovesMouseAxes) {
  Engine e;
  Input& in = Input::of(e);
  in.moveMouse({200, 100});
  // The press carries no position of its own; the touch begins where the last move left the
  // pointer.
  in.pressMouse(MouseButton::Left);
  e.step();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).fingerId, Input::mouseFingerId);
  EXPECT_EQ(in.touch(0).position, glm::vec2(200, 100));

  in.moveMouse({230, 80});
  e.step();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.touch(0).deltaPosition, glm::vec2(30, -20));
  // Mouse axes read a tenth of the motion: 30 across gives 3. The pointer's y went from 100 to 80
  // and reads as +2, because y grows down the screen.
  EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), 2.0f);  // up the screen is +y

  in.releaseMouse(MouseButton::Left);
  e.step();
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.mouseReleased(MouseButton::Left));
}

TEST(InputMouseTest, LockedCursorMovesAxesButNotTheTouch) {
  Engine e;
  Input& in = Input::of(e);
  in.moveMouse({640, 360});
  in.pressMouse(MouseButton::Left);
  e.step();
  in.setCursorLocked(true);
  // The second argument is the relative motion, which feeds the axes at a tenth, -1.5 and -0.5
  // with y turned over. The touch follows the position, which has not changed, and so stays
  // stationary.
  in.moveMouse({640, 360}, {-15, 5});  // relative motion while the pointer stays put
  e.step();
  EXPECT_TRUE(in.cursorLocked());
  EXPECT_EQ(in.touch(0).position, glm::vec2(640, 360));
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
  EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), -1.5f);
  EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), -0.5f);
}

TEST(InputMouseTest, WithoutAMouseTheMouseAxesFollowTheFirstTouch) {
  Engine e;
  Input& in = Input::of(e);
  in.pressTouch(7, {100, 100});
  in.pressTouch(8, {900, 100});
  e.step();
  in.moveTouch(7, {140, 100});
  in.moveTouch(8, {800, 100});
  e.step();
  // Finger 7 was pressed first and moved by 40, which gives 4. Finger 8 moved by -100 and must not
  // take part.
  EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 4.0f);
  e.step();
  EXPECT_EQ(in.getAxis("Mouse X"), 0.0f);
}

}  // namespace
}  // namespace sl
