// Touch routing to buttons: several fingers at once, press/release/click rules, which control
// is on top, touches that come and go between frames, and keyboard hotkeys.
#include <vector>

#include "UiFixture.h"

namespace sl::ui {
namespace {

using ButtonRoutingTest = UiFixture;

TEST_F(ButtonRoutingTest, ADragFingerAndAHeldButtonFingerWorkIndependently) {
  Button* fire = addButton(canvasObject, "Fire", {160, 160}, {450, -150});
  ButtonCounts counts;
  watch(fire, counts);

  // Finger 1 looks around on the open screen; finger 2 then holds the fire button.
  input.pressTouch(1, {300, 300});
  engine.step();
  input.pressTouch(2, centreOf(fire));
  engine.step();
  EXPECT_EQ(counts, (ButtonCounts{1, 0, 0}));
  EXPECT_FALSE(input.findTouch(1)->startedOverUi);
  EXPECT_TRUE(input.findTouch(2)->startedOverUi);

  for (int i = 1; i <= 5; ++i) {
    input.moveTouch(1, {300.0f + 20.0f * i, 300.0f - 5.0f * i});
    engine.step();
    const Touch* look = input.findTouch(1);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->phase, TouchPhase::Moved);
    EXPECT_EQ(look->deltaPosition, glm::vec2(20, -5));
    EXPECT_EQ(input.touch(0).fingerId, 1);  // the look finger stays the first touch
  }
  EXPECT_TRUE(fire->pressed());
  EXPECT_EQ(counts, (ButtonCounts{1, 0, 0}));

  input.releaseTouch(2, centreOf(fire));
  engine.step();
  EXPECT_EQ(counts, (ButtonCounts{1, 1, 1}));

  // The drag goes on untouched by the button's release.
  input.moveTouch(1, {420, 270});
  engine.step();
  EXPECT_EQ(input.findTouch(1)->deltaPosition, glm::vec2(20, -5));
  EXPECT_EQ(counts, (ButtonCounts{1, 1, 1}));
}

TEST_F(ButtonRoutingTest, ReleaseFiresWhereverTheFingerLiftsButClickOnlyOverTheButton) {
  struct Case {
    const char* name;
    glm::vec2 liftOffset;  // from the button's centre
    ButtonCounts expected;
  };
  for (const Case& c : {Case{"lift over it", {30, 10}, {1, 1, 1}}, Case{"slide off and lift", {300, 0}, {1, 1, 0}},
                        Case{"slide off the edge", {0, -51}, {1, 1, 0}}}) {
    SCOPED_TRACE(c.name);
    Button* b = addButton(canvasObject, c.name, {200, 100});
    ButtonCounts counts;
    watch(b, counts);
    const glm::vec2 centre = centreOf(b);
    input.pressTouch(4, centre);
    engine.step();
    dragTo(4, centre, centre + c.liftOffset);
    EXPECT_EQ(counts, (ButtonCounts{1, 0, 0}));  // sliding off does not release
    input.releaseTouch(4, centre + c.liftOffset);
    engine.step();
    EXPECT_EQ(counts, c.expected);
    engine.destroy(&b->object());
    engine.step();
  }
}

TEST_F(ButtonRoutingTest, ACanceledTouchReleasesWithoutClick) {
  Button* b = addButton(canvasObject, "B", {200, 100});
  ButtonCounts counts;
  watch(b, counts);
  input.pressTouch(1, centreOf(b));
  engine.step();
  input.cancelTouch(1);
  engine.step();
  EXPECT_EQ(counts, (ButtonCounts{1, 1, 0}));
}

TEST_F(ButtonRoutingTest, TheTopmostThingUnderTheFingerTakesTheTouch) {
  // Two overlapping buttons, the later sibling over the earlier one: x 480..680 and 600..800.
  Button* under = addButton(canvasObject, "Under", {200, 100}, {-60, 0});
  Button* over = addButton(canvasObject, "Over", {200, 100}, {60, 0});
  const glm::vec2 overlap{640, 360}, underOnly{500, 360};

  struct Case {
    const char* name;
    bool overInteractable;
    bool panelOnTop;  // a plain image over both
    bool panelTakesTouches;
    glm::vec2 at;
    int underPresses, overPresses;
  };
  const Case cases[] = {
      {"later sibling wins", true, false, false, overlap, 0, 1},
      {"lower one where it is alone", true, false, false, underOnly, 1, 0},
      {"non-interactable top passes nothing", false, false, false, overlap, 0, 0},
      {"a covering image swallows the touch", true, true, true, overlap, 0, 0},
      {"an image that takes no touches lets it through", true, true, false, overlap, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ButtonCounts u, o;
    watch(under, u);
    watch(over, o);
    over->setInteractable(c.overInteractable);
    Object* panel = nullptr;
    if (c.panelOnTop) {
      panel = addRect(canvasObject, "Panel", {1280, 720});
      panel->addComponent<Image>()->raycastTarget = c.panelTakesTouches;
    }
    tap(1, c.at);
    EXPECT_EQ(u.press, c.underPresses);
    EXPECT_EQ(o.press, c.overPresses);
    under->onPress.clear(), under->onRelease.clear(), under->onClick.clear();
    over->onPress.clear(), over->onRelease.clear(), over->onClick.clear();
    if (panel) engine.destroy(panel);
    engine.step();
  }
}

TEST_F(ButtonRoutingTest, AHigherSortOrderCanvasIsOnTopOfALaterOne) {
  Object* topObject = engine.createObject("Top");
  topObject->addComponent<Canvas>()->sortOrder = 5;
  Button* top = addButton(topObject, "TopButton", {200, 100});
  Button* below = addButton(canvasObject, "Below", {200, 100});  // sort order 0, made later
  ButtonCounts t, b;
  watch(top, t);
  watch(below, b);
  tap(1, {640, 360});
  EXPECT_EQ(t.click, 1);
  EXPECT_EQ(b.press, 0);
  EXPECT_EQ(ui.selected(), &top->object());
}

TEST_F(ButtonRoutingTest, ATapBetweenTwoFramesIsNotLost) {
  Button* b = addButton(canvasObject, "B", {200, 100});
  ButtonCounts counts;
  watch(b, counts);
  input.pressTouch(1, centreOf(b));
  input.releaseTouch(1, centreOf(b));
  engine.step();
  EXPECT_EQ(counts, (ButtonCounts{1, 0, 0}));
  engine.step();
  EXPECT_EQ(counts, (ButtonCounts{1, 1, 1}));
}

TEST_F(ButtonRoutingTest, PressRunsBeforeTheFramesUpdates) {
  // Game code reads the effect of a press in the same frame.
  struct Reader : Component {
    bool* held = nullptr;
    std::vector<bool>* seen = nullptr;
    void update() override { seen->push_back(*held); }
  };
  Button* b = addButton(canvasObject, "B", {200, 100});
  bool held = false;
  b->onPress.add([&] { held = true; });
  b->onRelease.add([&] { held = false; });
  std::vector<bool> seen;
  auto* reader = engine.createObject("Reader")->addComponent<Reader>();
  reader->held = &held;
  reader->seen = &seen;
  tap(1, centreOf(b));
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ButtonRoutingTest, HidingAHeldButtonReleasesItOnce) {
  Button* b = addButton(canvasObject, "B", {200, 100});
  ButtonCounts counts;
  watch(b, counts);
  input.pressTouch(1, centreOf(b));
  engine.step();
  b->object().setActive(false);
  EXPECT_EQ(counts, (ButtonCounts{1, 1, 0}));
  input.releaseTouch(1, {640, 360});
  engine.step();
  b->object().setActive(true);
  engine.step();
  EXPECT_EQ(counts, (ButtonCounts{1, 1, 0}));
}

TEST_F(ButtonRoutingTest, AHotkeyPressesAndClicksTheButton) {
  Button* reload = addButton(canvasObject, "Reload", {100, 100});
  reload->hotkey = Key::R;
  ButtonCounts counts;
  watch(reload, counts);

  input.pressKey(Key::R);
  engine.step();
  EXPECT_EQ(counts, (ButtonCounts{1, 0, 0}));
  EXPECT_TRUE(reload->pressed());
  EXPECT_EQ(ui.selected(), &reload->object());
  engine.step();
  EXPECT_EQ(counts, (ButtonCounts{1, 0, 0}));  // holding the key holds the button
  input.releaseKey(Key::R);
  engine.step();
  EXPECT_EQ(counts, (ButtonCounts{1, 1, 1}));

  reload->setInteractable(false);
  input.pressKey(Key::R);
  input.releaseKey(Key::R);
  engine.runFrames(2);
  EXPECT_EQ(counts, (ButtonCounts{1, 1, 1}));
}

// A key reaches only what a finger could: a full-screen card on a canvas in front (an ad over
// the game) takes the back key from the screen under it, even while the card has no control
// bound to the key yet; once the card shows its close control, the key closes the card.
TEST_F(ButtonRoutingTest, AHotkeyDoesNotReachAButtonUnderACanvasInFront) {
  Button* quit = addButton(canvasObject, "Quit", {180, 80}, {500, -280});
  quit->hotkey = Key::Escape;
  ButtonCounts quitCounts;
  watch(quit, quitCounts);

  Object* front = engine.createObject("Front");
  front->addComponent<Canvas>()->sortOrder = 1000;
  Object* card = engine.createObject("Card", front);
  card->addComponent<RectLayout>()->stretchToParent();
  card->addComponent<Image>();
  Button* close = addButton(card, "Close", {140, 70}, {500, 280});
  close->hotkey = Key::Escape;
  ButtonCounts closeCounts;
  watch(close, closeCounts);
  close->object().setActive(false);

  const auto pressEscape = [&] {
    input.pressKey(Key::Escape);
    engine.step();
    input.releaseKey(Key::Escape);
    engine.step();
  };
  pressEscape();
  EXPECT_EQ(quitCounts, (ButtonCounts{})) << "the card covers the screen's back control";
  close->object().setActive(true);
  pressEscape();
  EXPECT_EQ(closeCounts, (ButtonCounts{1, 1, 1}));
  EXPECT_EQ(quitCounts, (ButtonCounts{}));
  card->setActive(false);
  pressEscape();
  EXPECT_EQ(quitCounts, (ButtonCounts{1, 1, 1})) << "with the card gone the screen answers its key again";
}

// Within one canvas too: a panel's full-screen dim built over a screen keeps the screen's back
// key from the screen's back control, and the panel's own close control answers it.
TEST_F(ButtonRoutingTest, AHotkeyDoesNotReachAButtonUnderAPanelOfItsOwnCanvas) {
  Button* back = addButton(canvasObject, "Back", {180, 80}, {-500, -280});
  back->hotkey = Key::Escape;
  ButtonCounts backCounts;
  watch(back, backCounts);
  Object* dim = engine.createObject("Dim", canvasObject);
  dim->addComponent<RectLayout>()->stretchToParent();
  dim->addComponent<Image>();
  Button* close = addButton(dim, "Close", {240, 70}, {0, -150});
  ButtonCounts closeCounts;
  watch(close, closeCounts);

  input.pressKey(Key::Escape);
  engine.step();
  input.releaseKey(Key::Escape);
  engine.step();
  EXPECT_EQ(backCounts, (ButtonCounts{})) << "the dim covers the back control";
  close->hotkey = Key::Escape;
  input.pressKey(Key::Escape);
  engine.step();
  input.releaseKey(Key::Escape);
  engine.step();
  EXPECT_EQ(closeCounts, (ButtonCounts{1, 1, 1}));
  EXPECT_EQ(backCounts, (ButtonCounts{}));
}

}  // namespace
}  // namespace sl::ui
