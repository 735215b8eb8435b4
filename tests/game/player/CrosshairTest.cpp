// The crosshair widgets and their selector on a bare canvas: the selection, the spread's easing
// (closing to the centre without spread, a long frame jumping to the target) and the spin.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "game/player/Crosshair.h"
#include "game/player/CrosshairManager.h"

namespace {

class CrosshairTest : public ::testing::Test {
 protected:
  CrosshairTest() {
    canvas = engine.createObject("Canvas");
    canvas->addComponent<sl::ui::Canvas>();
  }

  Crosshair* widget(const char* name) {
    sl::Object* o = engine.createObject(name, canvas);
    o->addComponent<sl::ui::RectLayout>();
    auto* c = o->addComponent<Crosshair>();
    for (glm::vec2 up : {glm::vec2(0, 1), glm::vec2(1, 0)}) {
      sl::Object* part = engine.createObject("Part", o);
      part->addComponent<sl::ui::RectLayout>();
      c->parts.push_back({part->addComponent<sl::ui::Image>(), up});
    }
    return c;
  }
  static glm::vec2 partAt(const Crosshair& c, size_t i) {
    return c.parts[i].image->object().getComponent<sl::ui::RectLayout>()->anchoredPosition;
  }

  sl::Engine engine;
  sl::Object* canvas = nullptr;
};

TEST_F(CrosshairTest, TheSelectionShowsOnlyTheWidgetAtTheIndex) {
  Crosshair* plain = widget("Plain");
  Crosshair* scope = widget("Scope");
  auto* manager = canvas->addComponent<CrosshairManager>();
  manager->crosshairs = {plain, scope};
  engine.step();
  EXPECT_EQ(CrosshairManager::GetInstance(), manager);
  EXPECT_TRUE(plain->object().activeSelf());
  EXPECT_FALSE(scope->object().activeSelf());
  for (int index : {1, 1, 0}) {
    manager->index = index;
    manager->start();
    EXPECT_EQ(plain->object().activeSelf(), index == 0);
    EXPECT_EQ(scope->object().activeSelf(), index == 1);
    EXPECT_EQ(manager->activeCrosshair.get(), index == 0 ? plain : scope);
  }
  manager->DefineCrosshairByName("no such widget");
  EXPECT_EQ(manager->activeCrosshair.get(), plain);
  manager->DefineCrosshairByName("Scope");
  EXPECT_EQ(manager->activeCrosshair.get(), scope);
}

TEST_F(CrosshairTest, SpreadRestsAtDefaultOpensOnWiggleAndClosesWithoutSpread) {
  Crosshair* open = widget("Open");
  Crosshair* closed = widget("Closed");
  closed->allowSpread = false;
  engine.runFrames(30);
  EXPECT_FLOAT_EQ(open->currentSpread, open->defaultSpread);
  EXPECT_FLOAT_EQ(partAt(*open, 0).y, open->defaultSpread);
  EXPECT_FLOAT_EQ(partAt(*open, 1).x, open->defaultSpread);
  // Without spread the parts close on the centre within spreadSpeed seconds and stay there.
  EXPECT_FLOAT_EQ(closed->currentSpread, 0.0f);
  closed->WiggleCrosshair();
  closed->ChangeCursorSpread(40);
  engine.runFrames(30);
  EXPECT_FLOAT_EQ(partAt(*closed, 0).y, 0.0f);

  // Wiggles every frame open the crosshair gradually toward the wiggle spread.
  float last = open->currentSpread;
  for (int frame = 0; frame < 120; ++frame) {
    open->WiggleCrosshair();
    engine.step();
    EXPECT_GE(open->currentSpread, last - 1e-4f);
    last = open->currentSpread;
  }
  EXPECT_GT(last, 40.0f);
  EXPECT_LT(last, open->wiggleSpread);
  engine.runFrames(600);
  EXPECT_NEAR(open->currentSpread, open->defaultSpread, 0.05f) << "and it closes when they stop";

  // A frame longer than spreadSpeed jumps to that frame's target.
  open->ChangeCursorSpread(33);
  engine.step(0.3f);
  EXPECT_FLOAT_EQ(open->currentSpread, 33.0f);
}

TEST_F(CrosshairTest, ASpinTurnsAndSnapsBack) {
  Crosshair* c = widget("Spinner");
  c->object().setLocalEulerAngles({0, 0, 10});
  engine.step();
  c->rotateCursor(2);  // one turn at 0.5 turns a second
  engine.runFrames(60);
  // Half way round after one second.
  const float z = c->object().localEulerAngles().z;
  EXPECT_NEAR(std::abs(z), 170.0f, 1.0f);
  engine.runFrames(70);
  EXPECT_NEAR(c->object().localEulerAngles().z, 10.0f, 1e-3f) << "back to where it was";
}

}  // namespace
