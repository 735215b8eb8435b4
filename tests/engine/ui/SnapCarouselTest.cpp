// The snapping carousel: drags scroll the strip, release settles on the nearest item, buttons
// on the items let go once the finger drags, and a linked scrollbar follows.
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SnapCarousel.h"

namespace sl::ui {
namespace {

class SnapCarouselTest : public UiFixture {
 protected:
  // A 600×200 viewport in the centre with five 200×150 items 20 apart: a pitch of 220.
  SnapCarouselTest() {
    Object* viewport = addRect(canvasObject, "Carousel", {600, 200});
    viewport->addComponent<Image>();
    carousel = viewport->addComponent<SnapCarousel>();
    carousel->itemSize = {200, 150};
    carousel->spacing = 20;
    Object* content = engine.createObject("Content", viewport);
    content->addComponent<RectLayout>();
    for (int i = 0; i < 5; ++i) buttons.push_back(addButton(content, "Item" + std::to_string(i), {1, 1}));
    carousel->onIndexChanged.add([this](int i) { indexEvents.push_back(i); });
  }

  // Drags from the centre by a number of item pitches (negative: to the left) and lets go.
  void swipe(float pitches) {
    const glm::vec2 from{640, 360};
    const glm::vec2 to = from + glm::vec2(220.0f * pitches, 0);
    input.pressTouch(1, from);
    engine.step();
    dragTo(1, from, to);
    input.releaseTouch(1, to);
    engine.step();
  }

  SnapCarousel* carousel = nullptr;
  std::vector<Button*> buttons;
  std::vector<int> indexEvents;
};

TEST_F(SnapCarouselTest, ReleaseSettlesOnTheNearestItem) {
  struct Case {
    float pitches;
    int index;
  };
  for (const Case& c : {Case{-1.3f, 1}, Case{-1.6f, 2}, Case{0.4f, 0}, Case{-9.0f, 4}}) {
    SCOPED_TRACE(c.pitches);
    carousel->setPosition(0);
    indexEvents.clear();
    swipe(c.pitches);
    EXPECT_TRUE(carousel->settling() || carousel->position() == static_cast<float>(c.index));
    engine.runFrames(120);
    EXPECT_FALSE(carousel->settling());
    EXPECT_EQ(carousel->position(), static_cast<float>(c.index));
    EXPECT_EQ(carousel->currentIndex(), c.index);
    if (c.index != 0) {
      ASSERT_FALSE(indexEvents.empty());
      EXPECT_EQ(indexEvents.back(), c.index);
    }
    EXPECT_NEAR(centreOf(buttons[static_cast<size_t>(c.index)]).x, 640.0f, 1e-3f);
  }
}

TEST_F(SnapCarouselTest, SettlingEasesAFractionOfTheRemainingWayEachFrame) {
  carousel->snapTo(2);
  engine.step();  // 1/60 s at rate 10: a sixth of the way
  EXPECT_NEAR(carousel->position(), 2.0f / 6.0f, 1e-5f);
  engine.step();
  EXPECT_NEAR(carousel->position(), 2.0f / 6.0f + (2.0f - 2.0f / 6.0f) / 6.0f, 1e-5f);
  carousel->snapTo(3, false);
  EXPECT_EQ(carousel->position(), 3.0f);
  EXPECT_EQ(indexEvents, (std::vector<int>{1, 3}));  // item 1 became the nearest on the way
}

TEST_F(SnapCarouselTest, DraggingOverAnItemsButtonReleasesItWithoutClick) {
  ButtonCounts counts;
  watch(buttons[0], counts);
  tap(1, {640, 360});
  EXPECT_EQ(counts, (ButtonCounts{1, 1, 1}));  // a tap on the centred item clicks it

  swipe(-1.0f);
  EXPECT_EQ(counts, (ButtonCounts{2, 2, 1}));  // pressed, then let go once the drag began
  engine.runFrames(120);
  EXPECT_EQ(carousel->currentIndex(), 1);

  // A move below the drag threshold still clicks the item now centred.
  ButtonCounts second;
  watch(buttons[1], second);
  input.pressTouch(1, {640, 360});
  engine.step();
  dragTo(1, {640, 360}, {646, 360}, 2);
  input.releaseTouch(1, {646, 360});
  engine.step();
  EXPECT_EQ(second, (ButtonCounts{1, 1, 1}));
  EXPECT_EQ(carousel->currentIndex(), 1);
}

TEST_F(SnapCarouselTest, ALinkedScrollbarShowsAndMovesThePosition) {
  Object* barObject = addRect(canvasObject, "Bar", {400, 20}, {0, -200});
  auto* bar = barObject->addComponent<Scrollbar>();
  carousel->scrollbar = bar;
  carousel->snapTo(2, false);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  bar->setValue(0.8f);  // between item 3 (0.75) and 4 (1.0)
  engine.runFrames(120);
  EXPECT_EQ(carousel->currentIndex(), 3);
  EXPECT_FLOAT_EQ(bar->value(), 0.75f);
}

}  // namespace
}  // namespace sl::ui
