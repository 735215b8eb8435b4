// Sliders and scrollbars driven by touches: dragging, clamping, whole numbers, value events,
// and the placing of their handles.
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"

namespace sl::ui {
namespace {

// The screen has the canvas's reference size, so one canvas unit is one pixel and the tests can
// work out touch points directly: 640 - 200 = 440 for the left end.
class SliderTest : public UiFixture {
 protected:
  // A 400×40 slider across the screen's centre (x 440..840), its handle 20 wide.
  SliderTest() {
    Object* o = addRect(canvasObject, "Slider", {400, 40});
    o->addComponent<Image>();
    slider = o->addComponent<Slider>();
    Object* area = engine.createObject("Handle Slide Area", o);
    area->addComponent<RectLayout>()->stretchToParent();
    handle = engine.createObject("Handle", area);
    auto* h = handle->addComponent<RectLayout>();
    h->anchorMin = {0, 0};
    h->anchorMax = {0, 1};
    h->sizeDelta = {20, 0};
    handle->addComponent<Image>();
    slider->handle = handle;
    slider->setRange(0, 10);
    // Added after setRange, so events holds only what a test itself causes.
    slider->onValueChanged.add([this](float v) { events.push_back(v); });
  }

  // Takes a fraction of the track, not a slider value: 0.25 is x 540, which is the value 2.5 in
  // the range 0 to 10.
  static glm::vec2 atValue(float t) { return {440.0f + 400.0f * t, 360.0f}; }

  Slider* slider = nullptr;
  Object* handle = nullptr;
  std::vector<float> events;
};

TEST_F(SliderTest, PressingTheTrackJumpsAndDraggingFollowsTheFinger) {
  input.pressTouch(1, atValue(0.25f));
  engine.step();
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  // Two frames pass through the fractions 0.5 and 0.75, and each change of value gives one event,
  // hence 5 and 7.5 after the 2.5 of the press.
  dragTo(1, atValue(0.25f), atValue(0.75f), 2);
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  EXPECT_EQ(events, (std::vector<float>{2.5f, 5.0f, 7.5f}));

  // Past the end it stops at the maximum, and stays there without further events.
  dragTo(1, atValue(0.75f), {1200, 420}, 2);
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  EXPECT_EQ(events.back(), 10.0f);
  const size_t count = events.size();
  // Both points lie beyond the track's end at 840, so the clamped value stays 10 and no event may
  // follow.
  dragTo(1, {1200, 420}, {1250, 300}, 2);
  EXPECT_EQ(events.size(), count);
  input.releaseTouch(1, {1250, 300});
  engine.step();

  // The handle sits on the value.
  EXPECT_NEAR(centreOf(handle).x, atValue(1.0f).x, 1e-3f);
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotJump) {
  slider->setValue(5);
  // centreOf runs the layout first, so the handle is already at x 640 for the value 5. The finger
  // lands at 646, where a jump would give 5.15.
  const glm::vec2 grab = centreOf(handle) + glm::vec2(6, 0);
  input.pressTouch(1, grab);
  engine.step();
  EXPECT_FLOAT_EQ(slider->value(), 5.0f);
  dragTo(1, grab, grab + glm::vec2(40, 0), 2);
  // 40 of the track's 400 pixels are one unit, and the 6-pixel grab offset is kept throughout the
  // drag.
  EXPECT_FLOAT_EQ(slider->value(), 6.0f);
}

TEST_F(SliderTest, WholeNumbersRoundTouchedValues) {
  slider->setWholeNumbers(true);
  struct Case {
    float t;
    float expected;
  };
  // The touches stand for 2.4, 2.6, 9.6 and 0.1, each rounded to the nearest whole number.
  for (const Case& c : {Case{0.24f, 2}, Case{0.26f, 3}, Case{0.96f, 10}, Case{0.01f, 0}}) {
    SCOPED_TRACE(c.t);
    // Starts each case from the middle without an event. The handle is then at x 640, clear of all
    // four touch points, so a tap jumps instead of grabbing it.
    slider->setValueWithoutNotify(5);
    tap(1, atValue(c.t));
    EXPECT_EQ(slider->value(), c.expected);
  }
}

TEST_F(SliderTest, SettingFromCodeClampsAndNotifiesOnlyOnChange) {
  slider->setValue(20);
  slider->setValue(10);
  slider->setValue(-3);
  slider->setValueWithoutNotify(4);
  slider->setValue(4);
  // 20 is clamped to 10 and notifies; 10 is no change; -3 is clamped to 0 and notifies; the silent
  // 4 makes the last setValue(4) no change either.
  EXPECT_EQ(events, (std::vector<float>{10.0f, 0.0f}));
  slider->setRange(5, 8);  // the value 4 is moved into the new range
  EXPECT_EQ(slider->value(), 5.0f);
  // A change forced by the range notifies like any other.
  EXPECT_EQ(events.back(), 5.0f);
}

TEST_F(SliderTest, OneFingerDragsTheSliderWhileAnotherHoldsAButton) {
  // Centred at (1090, 560), well clear of the slider's right end at 840.
  Button* fire = addButton(canvasObject, "Fire", {120, 120}, {450, -200});
  ButtonCounts counts;
  watch(fire, counts);
  input.pressTouch(5, centreOf(fire));
  // Both fingers go down before the same step, so one frame has to deliver two presses to two
  // controls.
  input.pressTouch(6, atValue(0.1f));
  engine.step();
  EXPECT_EQ(counts, (ButtonCounts{1, 0, 0}));
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);

  dragTo(6, atValue(0.1f), atValue(0.6f));
  input.releaseTouch(6, atValue(0.6f));
  engine.step();
  EXPECT_FLOAT_EQ(slider->value(), 6.0f);
  EXPECT_TRUE(fire->pressed());
  EXPECT_EQ(counts, (ButtonCounts{1, 0, 0}));

  // Lifting the button's finger over the slider releases the button (no click) and leaves the
  // slider alone.
  input.moveTouch(5, atValue(0.9f));
  input.releaseTouch(5, atValue(0.9f));
  engine.step();
  // A click needs the finger to lift over the button, so only the release is counted.
  EXPECT_EQ(counts, (ButtonCounts{1, 1, 0}));
  // The finger lifted where the slider would read 9, but it was never the slider's finger.
  EXPECT_FLOAT_EQ(slider->value(), 6.0f);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresTouches) {
  slider->setInteractable(false);
  tap(1, atValue(0.5f));
  EXPECT_EQ(slider->value(), 0.0f);
  EXPECT_TRUE(events.empty());
}

TEST_F(UiFixture, ScrollbarHandleMovesWithTheFingerOverItsTravel) {
  // A 400-wide track with a quarter-length handle: 300 pixels of travel.
  Object* o = addRect(canvasObject, "Scrollbar", {400, 40});
  o->addComponent<Image>();
  auto* bar = o->addComponent<Scrollbar>();
  Object* handle = engine.createObject("Handle", o);
  handle->addComponent<RectLayout>();
  handle->addComponent<Image>();
  bar->handle = handle;
  // A quarter of 400 is a handle 100 long, so its centre travels from 440 + 50 = 490 to 840 - 50 =
  // 790.
  bar->setSize(0.25f);
  std::vector<float> events;
  bar->onValueChanged.add([&](float v) { events.push_back(v); });

  const glm::vec2 grab = centreOf(handle);
  EXPECT_NEAR(grab.x, 490.0f, 1e-3f);
  input.pressTouch(1, grab);
  engine.step();
  EXPECT_EQ(bar->value(), 0.0f);
  dragTo(1, grab, grab + glm::vec2(150, 0), 3);
  // 150 of the 300 pixels of travel. Measured against the whole track it would be 0.375.
  EXPECT_NEAR(bar->value(), 0.5f, 1e-5f);
  EXPECT_EQ(events.size(), 3u);
  dragTo(1, grab + glm::vec2(150, 0), grab + glm::vec2(900, 0), 1);
  // The finger is far past the end, and the value stops at exactly 1.
  EXPECT_EQ(bar->value(), 1.0f);
  input.releaseTouch(1, grab + glm::vec2(900, 0));
  engine.step();
  EXPECT_NEAR(centreOf(handle).x, 790.0f, 1e-3f);
}

}  // namespace
}  // namespace sl::ui
