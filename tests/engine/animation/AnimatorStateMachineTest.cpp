// The animation state machine through the headless loop: triggers, state callbacks, animation
// events, time modes and disabling.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"

namespace sl {
namespace {

using Trace = std::vector<std::string>;

// Records every callback of the state it is attached to as "enter:Name", "update:Name", ...
class StateRecorder : public StateBehaviour {
 public:
  // The recorder borrows the trace and does not own it, so each test declares its Trace before the
  // controller and the engine. Locals are destroyed in reverse order, which keeps the vector alive
  // for as long as a recorder could write to it.
  explicit StateRecorder(Trace* trace) : trace_(trace) {}
  void onStateEnter(Animator&, const StateInfo& s) override { trace_->push_back("enter:" + std::string(s.name)); }
  void onStateUpdate(Animator&, const StateInfo& s) override { trace_->push_back("update:" + std::string(s.name)); }
  void onStateExit(Animator&, const StateInfo& s) override { trace_->push_back("exit:" + std::string(s.name)); }

 private:
  // Recorders on several states can share one trace, so the entries show the order of callbacks
  // across states and not just within one.
  Trace* trace_;
};

// Per-animator state in a callback: counts the entries of its own animator only.
class EntryCounter : public StateBehaviour {
 public:
  // Counts up on each entry, including a re-entry from the state itself, and keeps the number in
  // this instance so that sharing between animators would show.
  void onStateEnter(Animator&, const StateInfo&) override { ++entries; }
  int entries = 0;
};

// Counts the operations animation events call by name.
class Listener : public Component {
 public:
  // The table maps an event's name to the method to run. A name that is not in it goes on to the
  // base class, whose result then tells the caller whether anything handled it.
  bool callOperation(std::string_view n) override {
    return dispatch(this, n, {{"Footstep", &Listener::Footstep}, {"Sounds", &Listener::Sounds}}) ||
           Component::callOperation(n);
  }
  void Footstep() { ++footsteps; }
  void Sounds() { ++plainSounds; }
  int footsteps = 0;
  int plainSounds = 0;
};

// Takes "Sounds" with its argument itself.
class Voice : public Component, public AnimationEventReceiver {
 public:
  // Returning true marks the event as handled, which keeps callOperation from being called for it
  // on this component. Any other name returns false and is left to the lookup by name.
  bool onAnimationEvent(std::string_view name, const AnimationEventArg& arg) override {
    if (name != "Sounds") return false;
    heard.emplace_back(arg.stringValue());
    return true;
  }
  // Notes the call and then passes it on unchanged, so a test can tell whether an event that
  // onAnimationEvent took was delivered a second time by name.
  bool callOperation(std::string_view n) override {
    if (n == "Sounds") ++calledByName;
    return Component::callOperation(n);
  }
  std::vector<std::string> heard;
  int calledByName = 0;
};

// The controller is taken as a shared pointer to const, so several animators can run from one
// description while each keeps its own state and parameters.
Animator* makeAnimator(Engine& e, std::shared_ptr<const AnimatorController> c, const char* name = "actor") {
  Object* o = e.createObject(name);
  return o->addComponent<Animator>(std::move(c));
}

TEST(AnimatorTriggers, ConsumedByExactlyTheOneTransitionThatFires) {
  auto c = std::make_shared<AnimatorController>();
  c->addTrigger("Go");
  c->state("A");
  c->state("B");
  c->state("C");
  c->state("D");
  // Three transitions wait for the same trigger. From A both this one and A -> C could fire, and
  // after it B -> D could, so the end state shows which was tested first and whether the trigger
  // outlived it.
  c->anyState("B").whenTrigger("Go");
  c->transition("A", "C").whenTrigger("Go");
  c->transition("B", "D").whenTrigger("Go");
  ASSERT_TRUE(c->validate().empty());

  Engine e;
  Animator* a = makeAnimator(e, c);
  // No start state is named, so the first frame enters A, the first state added. The trigger is
  // set after that, with the animator known to be in A.
  e.step();
  ASSERT_TRUE(a->isInState("A"));

  a->setTrigger("Go");
  e.step();
  EXPECT_TRUE(a->isInState("B")) << "any-state transitions are tested first";
  EXPECT_FALSE(a->getBool("Go")) << "the firing transition consumes the trigger";
  // A trigger that was still set would move B on to D in one of these frames.
  e.runFrames(5);
  EXPECT_TRUE(a->isInState("B")) << "the consumed trigger must not also drive B -> D";
}

TEST(AnimatorTriggers, StaysSetWhileTheOtherConditionsFail) {
  auto c = std::make_shared<AnimatorController>();
  c->state("Hide");
  c->state("Aim");
  // Both conditions must hold at once. Neither parameter is declared beforehand here; naming them
  // in the transition is enough for the setters below to work.
  c->transition("Hide", "Aim").whenTrigger("Rise").when("CanAim", true);

  Engine e;
  Animator* a = makeAnimator(e, c);
  // Set before the first frame, the trigger has to survive the entry into Hide and two more frames
  // in which CanAim is still false.
  a->setTrigger("Rise");
  e.runFrames(3);
  EXPECT_TRUE(a->isInState("Hide"));
  EXPECT_TRUE(a->getBool("Rise"));

  // The trigger is not set again: the one left over from before fires as soon as the other
  // condition holds, and is then consumed.
  a->setBool("CanAim", true);
  e.step();
  EXPECT_TRUE(a->isInState("Aim"));
  EXPECT_FALSE(a->getBool("Rise"));
}

TEST(StateCallbacks, EnterStayAndLeaveInOrderAlsoThroughAnAnyStateTransition) {
  Trace trace;
  auto c = std::make_shared<AnimatorController>();
  c->state("Idle").behaviour<StateRecorder>(&trace);
  c->state("Walk").behaviour<StateRecorder>(&trace);
  c->state("Dead").behaviour<StateRecorder>(&trace);
  c->transition("Idle", "Walk").when("Move", true);
  c->anyState("Dead").whenTrigger("Die");

  Engine e;
  Animator* a = makeAnimator(e, c);
  e.runFrames(3);
  a->setBool("Move", true);
  e.runFrames(2);
  a->setTrigger("Die");
  e.runFrames(2);

  // Three frames give one enter and two updates of Idle. The frame that changes state logs the
  // exit and then the enter, with no update for either state, so the two frames after Move end in
  // a single update:Walk, and the two after Die in a single update:Dead.
  EXPECT_EQ(trace, (Trace{"enter:Idle", "update:Idle", "update:Idle", "exit:Idle", "enter:Walk", "update:Walk",
                          "exit:Walk", "enter:Dead", "update:Dead"}));
}

TEST(StateCallbacks, EachAnimatorHasItsOwnInstances) {
  auto c = std::make_shared<AnimatorController>();
  c->state("Idle");
  c->state("Hit").behaviour<EntryCounter>();
  // Hit has no transition out, so an animator already in it can enter again only through this self
  // transition. Without it the first animator's count would stop at 1.
  c->anyState("Hit").whenTrigger("Hit").canTransitionToSelf();

  Engine e;
  Animator* first = makeAnimator(e, c, "first");
  Animator* second = makeAnimator(e, c, "second");
  e.step();
  for (int i = 0; i < 3; ++i) {
    first->setTrigger("Hit");
    // A trigger is either set or not, so each one is given frames to fire in before the next is
    // set; three set in the same frame would make one entry.
    e.runFrames(2);
  }
  second->setTrigger("Hit");
  e.runFrames(2);

  // Both animators run the same controller. One shared counter would read 4, where separate ones
  // read 3 and 1.
  ASSERT_NE(first->getBehaviour<EntryCounter>(), second->getBehaviour<EntryCounter>());
  EXPECT_EQ(first->getBehaviour<EntryCounter>()->entries, 3);
  EXPECT_EQ(second->getBehaviour<EntryCounter>()->entries, 1);
}

struct EventCase {
  const char* label;
  bool loop;
  // The event's place as a fraction of the state's length, from 0 at the start to 1 at the end.
  float mark;
  float seconds;  // played after the entry frame
  int expected;
};

// GoogleTest finds this overload by the argument's type, so it has to stay in the namespace of
// EventCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const EventCase& k, std::ostream* out) { *out << k.label; }

class AnimationEventCount : public ::testing::TestWithParam<EventCase> {};

TEST_P(AnimationEventCount, OncePerPassAndOncePerLoop) {
  const EventCase& k = GetParam();
  auto c = std::make_shared<AnimatorController>();
  // With a length of one second, normalized time equals the seconds played, which the checks below
  // rely on.
  c->state("Walk").length(1.0f).loop(k.loop).event(k.mark, "Footstep");

  Engine e;
  Animator* a = makeAnimator(e, c);
  auto* listener = a->object().addComponent<Listener>();
  // This frame enters Walk at time 0 without advancing it. The listener is added before it because
  // a mark at 0 is due right at the entry.
  e.step(0.05f);
  // Rounded because 3.05 / 0.05 in floats may fall just short of 61, and plain truncation would
  // then drop a frame.
  const int frames = static_cast<int>(std::lround(k.seconds / 0.05f));
  for (int i = 0; i < frames; ++i) e.step(0.05f);

  // Normalized time runs on past 1 for looping and one-shot states alike: the one-shot cases end
  // at 5.0.
  EXPECT_NEAR(a->currentState().normalizedTime, k.seconds, 1e-3f);
  EXPECT_EQ(listener->footsteps, k.expected);
}

// By 3.05 s a mark at 0.5 has been passed at 0.5, 1.5 and 2.5. By 2.05 s a mark at 0 has fired at
// 0, 1 and 2, but a mark at 1 just at 1 and 2. The extra 0.05 puts the end one frame past the loop
// point, so float rounding does not decide the count.
INSTANTIATE_TEST_SUITE_P(Marks, AnimationEventCount,
                         ::testing::Values(EventCase{"loopMiddle", true, 0.5f, 3.05f, 3},
                                           EventCase{"loopStart", true, 0.0f, 2.05f, 3},
                                           EventCase{"loopEnd", true, 1.0f, 2.05f, 2},
                                           EventCase{"oneShotStart", false, 0.0f, 5.0f, 1},
                                           EventCase{"oneShotEnd", false, 1.0f, 5.0f, 1}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST(AnimationEvents, ArgumentReachesReceiversAndEveryPassFiresAgain) {
  auto c = std::make_shared<AnimatorController>();
  c->state("Shoot").length(0.5f).loop(false).event(0.2f, "Sounds", "sniper");

  Engine e;
  Animator* a = makeAnimator(e, c);
  auto* voice = a->object().addComponent<Voice>();
  auto* listener = a->object().addComponent<Listener>();
  e.runFrames(60);
  // The 60 frames before cover almost a second, so the half-second state is over. Playing it again
  // starts a new pass, in which the event is due once more.
  a->play("Shoot");
  e.runFrames(60);

  EXPECT_EQ(voice->heard, (std::vector<std::string>{"sniper", "sniper"}));
  EXPECT_EQ(voice->calledByName, 0) << "a receiver that handled the event is not called by name too";
  EXPECT_EQ(listener->plainSounds, 2) << "components without the interface get callOperation";
}

TEST(AnimatorTime, UnscaledAnimatorPlaysWhileTheGameIsFrozen) {
  // The shape of an intro: a one-shot state whose last event ends the freeze and stops the animator.
  class IntroCamera : public Component {
   public:
    bool callOperation(std::string_view n) override {
      return dispatch(this, n, {{"cameraAnim", &IntroCamera::cameraAnim}}) || Component::callOperation(n);
    }
    // This is called by an event of the very animator it switches off, so the animator has to cope
    // with being disabled from its own event.
    void cameraAnim() {
      engine().time().setTimeScale(1.0f);
      getComponent<Animator>()->setEnabled(false);
    }
  };
  auto intro = std::make_shared<AnimatorController>();
  intro->state("Intro").length(1.0f).loop(false).event(1.0f, "cameraAnim");
  auto idle = std::make_shared<AnimatorController>();
  idle->state("Idle").length(1.0f).loop(true);

  Engine e;
  AnimationSystem::of(e);
  e.time().setTimeScale(0.0f);
  Animator* camera = makeAnimator(e, intro, "camera");
  // On scaled time the camera would stand at 0 with the game, and the event that ends the freeze
  // would not come.
  camera->setUpdateMode(Animator::UpdateMode::UnscaledTime);
  camera->object().addComponent<IntroCamera>();
  Animator* soldier = makeAnimator(e, idle, "soldier");

  e.runFrames(30);
  EXPECT_FLOAT_EQ(soldier->currentState().normalizedTime, 0.0f);
  // The first of the 30 frames enters the state, so 29 of them advance it.
  EXPECT_NEAR(camera->currentState().normalizedTime, 29.0f / 60.0f, 1e-4f);
  EXPECT_FLOAT_EQ(e.time().timeScale(), 0.0f);

  // That makes 65 frames, a few more than the 61 or so needed to reach the event at the end of the
  // one-second state.
  e.runFrames(35);
  EXPECT_FLOAT_EQ(e.time().timeScale(), 1.0f) << "the intro's last event ends the freeze";
  EXPECT_FALSE(camera->enabled());
  const float cameraStopped = camera->currentState().normalizedTime;
  // The soldier has already moved for the few frames since the freeze ended, so the check below
  // measures the difference from here: 30 frames of 1/60 s are 0.5.
  const float soldierBefore = soldier->currentState().normalizedTime;
  e.runFrames(30);
  EXPECT_NEAR(soldier->currentState().normalizedTime - soldierBefore, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(camera->currentState().normalizedTime, cameraStopped);
}

TEST(AnimatorEnabling, SwitchedOffAnimatorFiresNothingAndResumesWhereItWas) {
  // Disabling the component and deactivating its whole object must give the same result, so both
  // go through the same steps.
  const std::vector<std::pair<const char*, void (*)(Animator&, bool)>> ways = {
      {"component", [](Animator& a, bool on) { a.setEnabled(on); }},
      {"object", [](Animator& a, bool on) { a.object().setActive(on); }},
  };
  for (const auto& [label, setOn] : ways) {
    SCOPED_TRACE(label);
    Trace trace;
    auto c = std::make_shared<AnimatorController>();
    c->state("Idle").length(1.0f).loop(true).behaviour<StateRecorder>(&trace).event(0.5f, "Footstep");
    c->state("Dead").behaviour<StateRecorder>(&trace);
    c->anyState("Dead").whenTrigger("Die");

    Engine e;
    Animator* a = makeAnimator(e, c);
    auto* listener = a->object().addComponent<Listener>();
    // Ten frames bring Idle to about 0.15, well before the mark at 0.5, so a footstep counted
    // later could come only from an animator that kept running.
    e.runFrames(10);
    setOn(*a, false);
    trace.clear();
    const float stoppedAt = a->currentState().normalizedTime;
    // Set while the animator is off, the trigger must be kept without firing. The 120 frames are
    // two seconds, enough to pass the footstep mark twice if time still ran.
    a->setTrigger("Die");
    e.runFrames(120);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(listener->footsteps, 0);
    EXPECT_TRUE(a->isInState("Idle"));
    EXPECT_FLOAT_EQ(a->currentState().normalizedTime, stoppedAt);

    setOn(*a, true);
    e.step();
    // The waiting trigger fires in the first frame back. There is no second enter:Idle, so
    // switching off and on did not restart the state machine.
    EXPECT_EQ(trace, (Trace{"exit:Idle", "enter:Dead"}));
  }
}

}  // namespace
}  // namespace sl
