// The scheduler's order and its rules: due time then scheduling order, cancellation with the
// owner, and operations scheduled while operations run.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sl {
namespace {

// Answers every operation name: writes "who.name" to a shared journal, then runs what `then`
// holds for that name.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string who) : journal_(journal), who_(std::move(who)) {}
  bool callOperation(std::string_view n) override {
    journal_.push_back(who_ + "." + std::string(n));
    frames[std::string(n)].push_back(engine().time().frameCount());
    if (auto it = then.find(std::string(n)); it != then.end()) it->second();
    return true;
  }
  std::map<std::string, std::function<void()>> then;
  std::map<std::string, std::vector<uint64_t>> frames;  // the frame of each call, by name

 private:
  std::vector<std::string>& journal_;
  std::string who_;
};

using Journal = std::vector<std::string>;

TEST(SchedulerTest, RunsByDueTimeThenInTheOrderScheduled) {
  Engine e;
  Journal j;
  auto* a = e.createObject("a")->addComponent<Recorder>(j, "a");
  auto* b = e.createObject("b")->addComponent<Recorder>(j, "b");
  // All come due within the first frame (1/60 s): earlier due first, equal due in scheduling order.
  a->invoke("late", 0.012f);
  b->invoke("tie1", 0.006f);
  a->invoke("tie2", 0.006f);
  b->invoke("early", 0.001f);
  a->invoke("tie3", 0.006f);
  e.step();
  EXPECT_EQ(j, (Journal{"b.early", "b.tie1", "a.tie2", "a.tie3", "a.late"}));
  EXPECT_EQ(e.scheduledCount(), 0u);
}

TEST(SchedulerTest, ARepeatingOperationCountsAsScheduledAnewEachTimeItRuns) {
  Engine e;
  Journal j;
  auto* a = e.createObject("a")->addComponent<Recorder>(j, "a");
  auto* b = e.createObject("b")->addComponent<Recorder>(j, "b");
  a->invokeRepeating("tick", 0.5f, 0.5f);  // due at 0.5, then 1.0: rescheduled at 0.5
  b->invoke("once", 1.0f);                 // due at 1.0, scheduled at the start: before the repeat
  a->invoke("after", 1.0f);
  e.runSeconds(1.1);
  EXPECT_EQ(j, (Journal{"a.tick", "b.once", "a.after", "a.tick"}));
  ASSERT_EQ(a->frames["tick"].size(), 2u);
  EXPECT_EQ(a->frames["tick"][1], b->frames["once"][0]) << "both came due in the same frame";
}

TEST(SchedulerTest, DestroyingTheOwnerCancelsEveryOperationItHas) {
  Engine e;
  Journal j;
  Object* o = e.createObject("a");
  auto* a = o->addComponent<Recorder>(j, "a");
  auto* b = e.createObject("b")->addComponent<Recorder>(j, "b");
  a->invoke("one", 0.5f);
  a->invokeRepeating("many", 0.1f, 0.1f);
  b->invoke("kept", 0.5f);
  e.runSeconds(0.15);
  EXPECT_EQ(j, (Journal{"a.many"}));
  EXPECT_EQ(e.scheduledCount(), 3u);
  e.destroy(o);
  e.step();
  EXPECT_EQ(e.scheduledCount(), 1u) << "only the other component's operation is left";
  EXPECT_TRUE(b->isInvoking("kept"));
  e.runSeconds(1);
  EXPECT_EQ(j, (Journal{"a.many", "b.kept"}));
  EXPECT_EQ(e.scheduledCount(), 0u);
}

TEST(SchedulerTest, AnOperationThatDisablesAnotherOwnerCancelsItsOperationsDueInTheSameFrame) {
  Engine e;
  Journal j;
  auto* a = e.createObject("a")->addComponent<Recorder>(j, "a");
  auto* b = e.createObject("b")->addComponent<Recorder>(j, "b");
  auto* c = e.createObject("c")->addComponent<Recorder>(j, "c");
  a->invoke("switchOff", 0.5f);
  b->invoke("cancelled", 0.5f);
  c->invoke("stillRuns", 0.5f);
  a->then["switchOff"] = [&] {
    b->setEnabled(false);
    e.destroy(&c->object());  // destroys at the end of the frame: its operation runs first
  };
  e.runSeconds(0.6);
  EXPECT_EQ(j, (Journal{"a.switchOff", "c.stillRuns"}));
  b->setEnabled(true);
  e.runSeconds(1);
  EXPECT_EQ(j.size(), 2u) << "enabling again does not bring cancelled operations back";
}

TEST(SchedulerTest, CancellingByNameKeepsTheOwnersOtherOperations) {
  Engine e;
  Journal j;
  auto* a = e.createObject("a")->addComponent<Recorder>(j, "a");
  a->invoke("x", 0.2f);
  a->invoke("y", 0.3f);
  a->invoke("x", 0.4f);
  a->invokeRepeating("z", 0.1f, 0.1f);
  a->then["z"] = [&] { a->cancelInvoke("z"); };  // a repeating operation stopping itself
  a->cancelInvoke("x");
  EXPECT_FALSE(a->isInvoking("x"));
  EXPECT_TRUE(a->isInvoking("y"));
  EXPECT_TRUE(a->isInvoking(""));
  e.runSeconds(1);
  EXPECT_EQ(j, (Journal{"a.z", "a.y"}));
  EXPECT_FALSE(a->isInvoking(""));
}

TEST(SchedulerTest, OperationsScheduledWhileRunningRunWhenDue) {
  Engine e;
  Journal j;
  auto* a = e.createObject("a")->addComponent<Recorder>(j, "a");
  auto* b = e.createObject("b")->addComponent<Recorder>(j, "b");
  bool oneShotStillScheduled = true;
  bool repeatingStillScheduled = false;
  a->then["first"] = [&] {
    oneShotStillScheduled = a->isInvoking("first");
    a->invoke("now", 0);       // due at once: joins this frame's pass, after what is already due
    a->invoke("later", 0.5f);  // half a second of game time from this frame
  };
  b->then["every"] = [&] { repeatingStillScheduled = b->isInvoking("every"); };
  a->invoke("first", 0.19f);  // both due in the frame that ends at 0.2 s
  b->invoke("sameFrame", 0.195f);
  b->invokeRepeating("every", 0.5f, 10.0f);
  e.runSeconds(0.3);
  EXPECT_EQ(j, (Journal{"a.first", "b.sameFrame", "a.now"}));
  EXPECT_EQ(a->frames["now"], a->frames["first"]);
  EXPECT_FALSE(oneShotStillScheduled) << "a one-shot operation is off the list while it runs";
  e.runSeconds(0.3);
  EXPECT_EQ(j.size(), 4u) << "'later' waits its half second";
  EXPECT_EQ(j.back(), "b.every");
  EXPECT_TRUE(repeatingStillScheduled) << "a repeating operation is already rescheduled while it runs";
  e.runSeconds(0.15);
  ASSERT_EQ(j.size(), 5u);
  EXPECT_EQ(j.back(), "a.later");
  const double firstAt = static_cast<double>(a->frames["first"][0]) / 60.0;
  const double laterAt = static_cast<double>(a->frames["later"][0]) / 60.0;
  EXPECT_NEAR(laterAt - firstAt, 0.5, 1.0 / 60 + 1e-6);
}

TEST(SchedulerTest, ManyOperationsStillRunInOrderAfterCancellations) {
  // Enough cancelled operations that the queue drops its stale entries along the way.
  Engine e;
  Journal j;
  std::vector<Recorder*> owners;
  for (int i = 0; i < 10; ++i) owners.push_back(e.createObject("o")->addComponent<Recorder>(j, std::to_string(i)));
  Journal expected;
  for (int k = 0; k < 300; ++k) {
    Recorder* r = owners[static_cast<size_t>(k % 10)];
    const std::string name = "op" + std::to_string(k);
    r->invoke(name, 0.01f * static_cast<float>(k % 30));
    if (k % 3 != 0) r->cancelInvoke(name);
  }
  for (int d = 0; d < 30; ++d)
    for (int k = d; k < 300; k += 30)
      if (k % 3 == 0) expected.push_back(std::to_string(k % 10) + ".op" + std::to_string(k));
  EXPECT_EQ(e.scheduledCount(), 100u);
  e.runSeconds(1);
  EXPECT_EQ(j, expected);
  EXPECT_EQ(e.scheduledCount(), 0u);
}

}  // namespace
}  // namespace sl
