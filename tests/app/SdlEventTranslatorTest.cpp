// The desktop host's events: the mouse is the first touch, real touches get their own fingers,
// keys arrive, positions are in drawable pixels, and the window's focus pauses and resumes.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlEventTranslator.h"

namespace sl {
namespace {

// Feeds hand-built SDL events to the translator and reads the outcome back from the engine and its
// Input. Touches and key presses are looked up after engine.step(), while pause and quit are
// visible straight after handle(). The fixture fixes a scale of 2 and a drawable of 2560 by 1440,
// so expected positions can be worked out by hand.
class SdlEventTranslatorTest : public ::testing::Test {
 protected:
  SdlEventTranslatorTest() {
    events.setScale({2.0f, 2.0f});  // a high-DPI window: two pixels per point
    events.setDrawableSize({2560.0f, 1440.0f});
  }
  static SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y;
    return e;
  }
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
  }
  static SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  Engine engine;
  // Engine has to stay declared above these two: members are built in declaration order, and both
  // are made from it.
  Input& input = Input::of(engine);
  SdlEventTranslator events{engine};
};

TEST_F(SdlEventTranslatorTest, TheLeftMouseButtonIsTouchZeroInDrawablePixels) {
  events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
  engine.step();
  const Touch* t = input.findTouch(Input::mouseFingerId);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->phase, TouchPhase::Began);
  EXPECT_EQ(t->position, glm::vec2(200, 100));
  events.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 50));
  engine.step();
  // A lifted touch can still be found in the step that reports its end.
  EXPECT_EQ(input.findTouch(Input::mouseFingerId)->phase, TouchPhase::Ended);
}

TEST_F(SdlEventTranslatorTest, FingersAreTouchesFromOneUpAndMouseCopiesOfThemAreDropped) {
  // Finger positions are fractions of the drawable: 0.5 of 2560 is 1280 and 0.25 of 1440 is 360.
  events.handle(finger(SDL_FINGERDOWN, 777, 0.5f, 0.25f));
  events.handle(finger(SDL_FINGERDOWN, 778, 0.1f, 0.1f));
  // At scale 2 this click lands on (1280, 360), the very spot of finger 777, as a mouse event made
  // from that touch would.
  SDL_Event copy = mouseButton(SDL_MOUSEBUTTONDOWN, 640, 180);
  copy.button.which = SDL_TOUCH_MOUSEID;
  EXPECT_FALSE(events.handle(copy));
  engine.step();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).fingerId, 1);
  EXPECT_EQ(input.touch(0).position, glm::vec2(1280, 360));
  EXPECT_EQ(input.touch(1).fingerId, 2);
  events.handle(finger(SDL_FINGERUP, 777, 0.5f, 0.25f));
  engine.step();
  // Finger 778 still holds id 2, so the newcomer can only be found as 1 if 777 gave its id back.
  events.handle(finger(SDL_FINGERDOWN, 900, 0.3f, 0.3f));
  engine.step();
  EXPECT_NE(input.findTouch(1), nullptr) << "a lifted finger's id is used again";
}

TEST_F(SdlEventTranslatorTest, KeysArriveAndRepeatsAreIgnored) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_W;
  events.handle(e);
  engine.step();
  EXPECT_TRUE(input.keyPressed(Key::W));
  e.key.repeat = 1;
  EXPECT_FALSE(events.handle(e));
  EXPECT_EQ(SdlEventTranslator::translateKey(SDL_SCANCODE_ESCAPE), Key::Escape);
  // SDL numbers the 0 key after 9, not before 1, so both ends of the digit row are checked.
  EXPECT_EQ(SdlEventTranslator::translateKey(SDL_SCANCODE_0), Key::Num0);
  EXPECT_EQ(SdlEventTranslator::translateKey(SDL_SCANCODE_9), Key::Num9);
  EXPECT_FALSE(SdlEventTranslator::translateKey(SDL_SCANCODE_F13));
}

TEST_F(SdlEventTranslatorTest, LosingFocusPausesTheApplicationAndRegainingItResumes) {
  events.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(engine.applicationPaused());
  events.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(engine.applicationPaused());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  events.handle(quit);
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace sl
