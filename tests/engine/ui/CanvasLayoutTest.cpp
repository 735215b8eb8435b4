// Canvas scaling from the reference layout to real screens, rect layout, and the draw list the
// renderer receives.
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace sl::ui {
namespace {

// Allows a hundredth of a pixel per side, because the expected rects are worked out in floats here
// and by the layout separately. The checks are not fatal, so one wrong side still lets the other
// three report.
void expectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.w, expected.w, 0.01f);
  EXPECT_NEAR(actual.h, expected.h, 0.01f);
}

// Bounds are checked by at(), so a command that is absent throws and fails the test instead of
// reading past the end. The kind is not checked: the index must be that of a quad.
const QuadCommand& quadOf(const Layer& layer, size_t index) { return layer.commands.at(index).quad; }

TEST_F(UiFixture, ReferenceLayoutScalesToWideScreens) {
  // Laid out for 1280×720: a pause button 20 units in from the top-right corner, a bar along the
  // bottom edge, a 100-unit square in the centre.
  Object* pause = engine.createObject("Pause", canvasObject);
  auto* pauseRect = pause->addComponent<RectLayout>();
  // With anchors and pivot all at the top-right corner, the offset runs from the parent's corner
  // to the rect's own corner. At scale 1.5 on a 1920-wide screen the left edge is 1920 - 30 - 300
  // = 1590 and the top is 30.
  pauseRect->anchorMin = pauseRect->anchorMax = pauseRect->pivot = {1, 1};
  pauseRect->sizeDelta = {200, 100};
  pauseRect->anchoredPosition = {-20, -20};
  pause->addComponent<Image>();
  Object* bar = engine.createObject("Bar", canvasObject);
  auto* barRect = bar->addComponent<RectLayout>();
  // The anchors span the parent's width, so a sizeDelta.x of 0 means exactly as wide as the
  // parent, while y has a single anchor and 80 is the plain height.
  barRect->anchorMin = {0, 0};
  barRect->anchorMax = {1, 0};
  barRect->pivot = {0.5f, 0};
  barRect->sizeDelta = {0, 80};
  bar->addComponent<Image>();
  addRect(canvasObject, "Centre", {100, 100})->addComponent<Image>();

  struct Case {
    glm::vec2 screen;
    float scale;
    Rect pause, bar, centre;
  };
  // The square root of 2.8125 is about 1.677, which makes the canvas about 1431 by 644 units on
  // this wider screen.
  const float s = std::sqrt(2400.0f / 1280.0f * 1080.0f / 720.0f);  // geometric blend of 1.875 and 1.5
  // Rects are in screen pixels with y growing downwards, so the bar's top at scale 1.5 is 1080 -
  // 80 * 1.5 = 960.
  const Case cases[] = {
      {{1920, 1080}, 1.5f, {1590, 30, 300, 150}, {0, 960, 1920, 120}, {885, 465, 150, 150}},
      {{2400, 1080},
       s,
       {2400 - 220 * s, 20 * s, 200 * s, 100 * s},
       {0, 1080 - 80 * s, 2400, 80 * s},
       {1200 - 50 * s, 540 - 50 * s, 100 * s, 100 * s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.x);
    input.setScreenSize(c.screen.x, c.screen.y);
    // The new screen size shows in the scale and the draw list only after a frame has run.
    engine.step();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
    ASSERT_EQ(ui.drawList().layers.size(), 1u);
    const Layer& layer = ui.drawList().layers[0];
    ASSERT_EQ(layer.commands.size(), 3u);
    // Commands come in the order the siblings were created, which ties each index to its widget.
    expectRect(quadOf(layer, 0).rect, c.pause);
    expectRect(quadOf(layer, 1).rect, c.bar);
    expectRect(quadOf(layer, 2).rect, c.centre);
    expectRect(pauseRect->screenRect(), c.pause);
    // Touches land by the same mapping.
    EXPECT_EQ(ui.hitTest({c.pause.x + 2, c.pause.y + 2}), pause);
    // Two pixels outside the button there is no other graphic, and the canvas itself does not
    // answer.
    EXPECT_EQ(ui.hitTest({c.pause.x - 2, c.pause.y + 2}), nullptr);
  }
}

TEST_F(UiFixture, ChildRectsFollowTheirParentsRotationAndScale) {
  // A 200×100 panel turned 90° and doubled; its child sits at its right edge.
  Object* panel = addRect(canvasObject, "Panel", {200, 100});
  panel->setLocalEulerAngles({0, 0, 90});
  panel->setLocalScale({2, 2, 1});
  Object* child = engine.createObject("Child", panel);
  auto* r = child->addComponent<RectLayout>();
  // The child's centre is at (100, 0) in the panel's units; doubling makes it (200, 0) and the
  // quarter turn (0, 200), with +y up.
  r->setFixed({1, 0.5f}, {20, 20});
  child->addComponent<Image>();
  engine.step();
  const QuadCommand& q = quadOf(ui.drawList().layers[0], 0);
  // The panel's right edge is 200 screen pixels above the centre after the turn.
  expectRect(q.rect, {640 - 20, 360 - 200 - 20, 40, 40});
  // The turn is reported apart from the rect, which stays an upright 40×40 box around the child's
  // centre.
  EXPECT_NEAR(q.rotationDegrees, 90.0f, 1e-3f);
  EXPECT_EQ(ui.hitTest({640, 150}), child);
  // Here the child would be if the panel were neither turned nor doubled: 640 + 100.
  EXPECT_EQ(ui.hitTest({740, 360}), nullptr);
}

TEST_F(UiFixture, DrawListWalksActiveContentDepthFirst) {
  Object* a = addRect(canvasObject, "A", {100, 100});
  a->addComponent<Image>()->sprite = "rounded";
  Object* a1 = addRect(a, "A1", {50, 50});
  auto* label = a1->addComponent<Text>();
  label->text = "01:05";
  label->fontSize = 30;
  Object* hidden = addRect(a, "Hidden", {10, 10});
  hidden->addComponent<Image>();
  // An inactive object adds no command, which the count of three below depends on.
  hidden->setActive(false);
  Object* b = addRect(canvasObject, "B", {100, 100});
  auto* bImage = b->addComponent<Image>();
  bImage->fillMethod = FillMethod::Radial360;
  // Past the full amount on purpose: the command must carry 1.0.
  bImage->setFillAmount(1.7f);
  // A second Image on the same object, switched off, must not draw B twice.
  b->addComponent<Image>()->setEnabled(false);

  // A world-space canvas on an enemy, drawn after the overlay by its sort order.
  Object* enemy = engine.createObject("Enemy");
  enemy->setPosition({3, 2, -10});
  Object* barCanvas = engine.createObject("HealthCanvas", enemy);
  auto* world = barCanvas->addComponent<Canvas>();
  world->renderMode = Canvas::RenderMode::WorldSpace;
  world->worldSize = {200, 30};
  world->sortOrder = 1;
  Object* fill = engine.createObject("Fill", barCanvas);
  fill->addComponent<RectLayout>()->stretchToParent();
  fill->addComponent<Image>()->raycastTarget = true;

  engine.step();
  const DrawList& list = ui.drawList();
  ASSERT_EQ(list.layers.size(), 2u);
  const Layer& overlay = list.layers[0];
  ASSERT_EQ(overlay.commands.size(), 3u);
  EXPECT_EQ(overlay.commands[0].kind, Command::Kind::Quad);
  EXPECT_EQ(overlay.commands[0].quad.sprite, "rounded");
  EXPECT_EQ(overlay.commands[1].kind, Command::Kind::Text);
  EXPECT_EQ(overlay.commands[1].text.text, "01:05");
  EXPECT_EQ(overlay.commands[1].text.size, 30.0f);
  EXPECT_EQ(overlay.commands[2].quad.fill, FillMethod::Radial360);
  EXPECT_EQ(overlay.commands[2].quad.fillAmount, 1.0f);

  const Layer& worldLayer = list.layers[1];
  EXPECT_TRUE(worldLayer.worldSpace);
  // The fourth column of the matrix is its translation, so this shows that the canvas takes its
  // place from its parent, the enemy.
  EXPECT_EQ(worldLayer.world[3], glm::vec4(3, 2, -10, 1));
  ASSERT_EQ(worldLayer.commands.size(), 1u);
  // A world canvas measures from its own centre, so 200×30 starts at (-100, -15).
  expectRect(worldLayer.commands[0].quad.rect, {-100, -15, 200, 30});
  EXPECT_EQ(ui.hitTest({640, 360}), b);  // the later sibling, on top

  canvas->setEnabled(false);
  engine.step();
  EXPECT_EQ(ui.drawList().layers.size(), 1u);
  // The world canvas is still drawn and its image is a raycast target, yet a screen hit test does
  // not find it.
  EXPECT_EQ(ui.hitTest({640, 360}), nullptr);
}

TEST_F(UiFixture, ControlsTintTheirGraphicWhilePressedAndDisabled) {
  Button* b = addButton(canvasObject, "B", {200, 100});
  b->object().getComponent<Image>()->color = {1, 0, 0, 1};
  // Reads the draw list again at each call, since every step may change it, and returns a copy of
  // the colour.
  auto colour = [&] { return quadOf(ui.drawList().layers[0], 0).color; };
  engine.step();
  EXPECT_EQ(colour(), glm::vec4(1, 0, 0, 1));
  input.pressTouch(1, {640, 360});
  engine.step();
  // The tint multiplies the image's own colour: 1 * 0.78 in red, while green and blue stay 0.
  EXPECT_EQ(colour(), glm::vec4(0.78f, 0, 0, 1));
  // Lifting the finger first makes the last check see the disabled tint and not the pressed one.
  input.releaseTouch(1, {640, 360});
  engine.step();
  b->setInteractable(false);
  engine.step();
  EXPECT_EQ(colour(), glm::vec4(0.78f, 0, 0, 0.5f));
}

TEST_F(UiFixture, TextWidthUsesThePluggedMeasureOrTheEstimate) {
  auto* t = addRect(canvasObject, "T", {100, 40})->addComponent<Text>();
  t->text = "ab\nwider";
  t->fontSize = 20;
  // The widest line counts, not the whole string: "wider" has 5 characters, so 0.55 * 20 * 5 = 55.
  EXPECT_FLOAT_EQ(t->preferredWidth(), 0.55f * 20 * 5);
  // Takes effect at once, with no frame in between: 5 * 20 = 100. Measuring both lines as one
  // string of 8 characters would give 160.
  ui.measureText = [](std::string_view s, float size) { return static_cast<float>(s.size()) * size; };
  EXPECT_FLOAT_EQ(t->preferredWidth(), 100.0f);
}

}  // namespace
}  // namespace sl::ui
