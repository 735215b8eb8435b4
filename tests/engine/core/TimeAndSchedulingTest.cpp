// Game time, the time scale, scheduled operations and timed routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sl {
namespace {

// Tests how game time drives scheduled calls, routines and fixed steps, by running an engine for
// set spans at different time scales. One component notes the game time of each ring and counts
// ticks, reached by name through its dispatch table; another counts fixed updates. A coroutine
// writes the game time around each kind of wait. The tests then compare these records with what
// the scale should allow, and a last test checks that equal seeds give equal random numbers.
class Alarm : public Component {
 public:
  void Ring() { rings.push_back(engine().time().time()); }
  void Tick() { ++ticks; }
  bool callOperation(std::string_view n) override {
    return dispatch(this, n, {{"Ring", &Alarm::Ring}, {"Tick", &Alarm::Tick}});
  }
  std::vector<double> rings;
  int ticks = 0;
};

TEST(SchedulingTest, ScheduledOperationWaitsInGameTimeAndStandsStillAtScaleZero) {
  Engine e;
  auto* a = e.createObject("alarm")->addComponent<Alarm>();
  e.time().setTimeScale(0);
  a->invoke("Ring", 2.0f);
  e.runSeconds(10);
  EXPECT_TRUE(a->rings.empty()) << "no game time passes at time scale 0";
  EXPECT_TRUE(a->isInvoking("Ring"));

  e.time().setTimeScale(1);
  // 1.95 and then 0.1 seconds straddle the due time of 2. The ten seconds spent at scale 0 count
  // for nothing.
  e.runSeconds(1.95);
  EXPECT_TRUE(a->rings.empty());
  e.runSeconds(0.1);
  ASSERT_EQ(a->rings.size(), 1u);
  // Calls run on frames, so the ring may come up to one frame of 1/60 second after it is due.
  EXPECT_NEAR(a->rings[0], 2.0, 1.0 / 60 + 1e-6);
  e.runSeconds(3);
  EXPECT_EQ(a->rings.size(), 1u) << "runs once";
}

TEST(SchedulingTest, DestroyingOrDisablingTheOwnerCancelsItsSchedule) {
  Engine e;
  auto* a = e.createObject("a")->addComponent<Alarm>();
  auto* b = e.createObject("b")->addComponent<Alarm>();
  a->invoke("Ring", 1.0f);
  b->invoke("Ring", 1.0f);
  // The raw pointer b must not be used once its object is destroyed; the Ref can still be asked
  // and then reads as empty.
  Ref<Alarm> bRef = b;
  a->setEnabled(false);
  e.destroy(&b->object());
  e.runSeconds(2);
  EXPECT_TRUE(a->rings.empty());
  EXPECT_FALSE(bRef);
  EXPECT_EQ(e.scheduledCount(), 0u);
}

TEST(SchedulingTest, RepeatingAndUnknownNames) {
  Engine e;
  auto* a = e.createObject("a")->addComponent<Alarm>();
  a->invokeRepeating("Tick", 0.5f, 0.25f);
  e.runSeconds(1.51);  // due at 0.5, 0.75, 1.0, 1.25, 1.5
  EXPECT_EQ(a->ticks, 5);
  a->cancelInvoke("Tick");
  e.runSeconds(1);
  EXPECT_EQ(a->ticks, 5);

  log::Capture logs;
  // One warning in total is expected, whether it comes when the call is scheduled or when it falls
  // due.
  a->invoke("NoSuchOperation", 0.1f);
  e.runSeconds(0.2);
  EXPECT_EQ(logs.count(log::Level::Warning), 1);
}

// Leaves one mark at the start and one after each wait: a second of game time, a frame, then half
// a second of real time. The coroutine holds only references to its arguments, so the engine and
// the vector must live as long as it runs.
Routine countdown(Engine& e, std::vector<double>& marks) {
  marks.push_back(e.time().time());
  co_await WaitSeconds{1.0};
  marks.push_back(e.time().time());
  co_await NextFrame{};
  marks.push_back(e.time().time());
  co_await WaitRealSeconds{0.5};
  marks.push_back(e.time().time());
}

TEST(RoutineTest, WaitsInGameTimeRealTimeAndFrames) {
  Engine e;
  auto* a = e.createObject("a")->addComponent<Alarm>();
  std::vector<double> marks;
  a->startRoutine(countdown(e, marks));
  ASSERT_EQ(marks.size(), 1u) << "runs up to its first wait at once";
  e.time().setTimeScale(0);
  e.runSeconds(3);
  EXPECT_EQ(marks.size(), 1u);
  e.time().setTimeScale(1);
  // Stops as soon as the second mark appears, so that the single step further down is the one
  // frame that NextFrame waits for.
  ASSERT_TRUE(e.runUntil([&] { return marks.size() == 2; }, 120));
  EXPECT_NEAR(marks[1] - marks[0], 1.0, 1.0 / 60 + 1e-6);
  EXPECT_EQ(marks.size(), 2u);
  e.step();
  ASSERT_EQ(marks.size(), 3u);
  e.time().setTimeScale(0);  // real-time waits go on while the game is frozen
  // Slightly over the 0.5 second wait, by more than one frame of 1/60, so that rounding cannot
  // leave the routine a frame short.
  e.runSeconds(0.52);
  EXPECT_EQ(marks.size(), 4u);
  EXPECT_EQ(e.routineCount(), 0u);
}

TEST(RoutineTest, StopsWithItsComponent) {
  Engine e;
  Object* o = e.createObject("a");
  auto* a = o->addComponent<Alarm>();
  std::vector<double> marks;
  a->startRoutine(countdown(e, marks));
  e.destroy(o);
  e.runSeconds(2);
  EXPECT_EQ(marks.size(), 1u);
  EXPECT_EQ(e.routineCount(), 0u);
}

class StepCounter : public Component {
 public:
  void fixedUpdate() override { ++steps; }
  int steps = 0;
};

TEST(TimeTest, SlowMotionKeepsPhysicsStepsPerGameSecond) {
  struct Case {
    float scale;
    float step;
  };
  // The step shrinks with the scale, so a frame runs about as many steps in both cases. A game
  // second holds 50 steps in the first and 2500 in the second, which takes about 3000 frames.
  for (const Case c : {Case{1.0f, 0.02f}, Case{0.02f, 0.02f * 0.02f}}) {
    Engine e;
    auto* counter = e.createObject("c")->addComponent<StepCounter>();
    e.time().setTimeScale(c.scale);
    e.time().setFixedDeltaTime(c.step);
    e.step();  // start
    const int before = counter->steps;
    const double t0 = e.time().time();
    while (e.time().time() - t0 < 1.0 - 1e-9) e.step();
    // The loop ends on a whole frame and may pass one second slightly, so this uses the time that
    // really went by. The margin of 1.5 covers a part step carried over at either end.
    const double expected = (e.time().time() - t0) / c.step;
    EXPECT_NEAR(counter->steps - before, expected, 1.5) << "scale " << c.scale;
    EXPECT_NEAR(counter->steps - before, 1.0 / c.step, 3) << "scale " << c.scale;
  }
}

TEST(TimeTest, ScaleZeroRunsFramesButNoStepsAndNoGameTime) {
  Engine e;
  auto* counter = e.createObject("c")->addComponent<StepCounter>();
  e.time().setTimeScale(0);
  e.runFrames(30);
  EXPECT_EQ(counter->steps, 0);
  EXPECT_EQ(e.time().time(), 0.0);
  EXPECT_NEAR(e.time().unscaledTime(), 0.5, 1e-6);
}

TEST(RandomTest, SeededRunsRepeat) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    const float x = a.range(5.0f, 10.0f);
    EXPECT_EQ(x, b.range(5.0f, 10.0f));
    EXPECT_GE(x, 5.0f);
    EXPECT_LE(x, 10.0f);
    differs |= x != c.range(5.0f, 10.0f);
    const int k = a.range(0, 3);
    // The other two generators draw as well, so that all three have used up the same number of
    // draws in each round.
    b.range(0, 3);
    c.range(0, 3);
    EXPECT_TRUE(k >= 0 && k < 3);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace sl
