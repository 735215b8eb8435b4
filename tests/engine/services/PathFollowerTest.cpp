// Waypoint paths, their registry and the path follower, driven by the headless loop.
// Frames are 1/16 s, so speeds of 4 and 16 units a second move 0.25 and 1 unit a frame exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "CaseNames.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/PathFollower.h"
#include "engine/services/WaypointPath.h"
#include "engine/services/WaypointRegistry.h"

namespace sl {
namespace {

// Runs an engine a fixed number of frames and checks where a follower stands and on which frame it
// reports each waypoint and path end. The fixture's callbacks store those reports in lists, so a
// typical test sets a path, starts the follower, runs frames and compares the lists. Callbacks
// must be in place before startMoving(), which can report waypoint 0 before it returns. The loop
// and turn tests build an engine of their own, and the registry tests look paths up by name as
// they come and go.
constexpr float kFrame = 1.0f / 16.0f;

// A sixteenth is a power of two, so adding up these steps in floating point leaves no rounding
// error that could shift an arrival by a frame.
Engine::Config frames() { return Engine::Config{.frameTime = kFrame, .seed = 1}; }

// A path object whose waypoints are its children.
WaypointPath* pathOfChildren(Engine& e, const char* name, std::vector<glm::vec3> points) {
  // Lives until the function returns, so the children and the path component are all added within
  // its scope. The component goes on last, when the waypoints it takes from the children exist.
  Engine::Construction c(e);
  Object* o = e.createObject(name);
  for (size_t i = 0; i < points.size(); ++i) e.createObject("wp" + std::to_string(i), o)->setPosition(points[i]);
  return o->addComponent<WaypointPath>();
}

// Bounds the straight-line distance, not each component, and prints both vectors on failure.
void expectNear(const glm::vec3& a, const glm::vec3& b, const char* note = "") {
  EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-4f)
      << note << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// The defaulted comparison lets a test compare a whole list of arrivals at once, covering order,
// indices and frames together.
struct Arrival {
  int index;
  uint64_t frame;
  bool operator==(const Arrival&) const = default;
};

class PathFollowerTest : public ::testing::Test {
 protected:
  PathFollowerTest() : e(frames()) {
    path = pathOfChildren(e, "PathA", {{0, 0, 0}, {5, 0, 0}, {5, 0, -3}});
    walker = e.createObject("walker");
    follower = walker->addComponent<PathFollower>();
    follower->speed = 4.0f;
    // Zero turns the walker at once, so its forward vector can be compared with the current leg on
    // any frame.
    follower->turnRate = 0.0f;
    follower->onArrived = [this](int i) { arrivals.push_back({i, e.time().frameCount()}); };
    follower->onPathEnd = [this] { ends.push_back(e.time().frameCount()); };
  }
  // Declared first, so it is built before the constructor body uses it to create the path and the
  // walker.
  Engine e;
  WaypointPath* path;
  Object* walker;
  PathFollower* follower;
  std::vector<Arrival> arrivals;
  std::vector<uint64_t> ends;
};

TEST_F(PathFollowerTest, WalksAThreePointPathArrivingOnSchedule) {
  follower->setPath(path);
  EXPECT_FALSE(follower->isRunning()) << "setting a path does not start a stopped follower";
  follower->startMoving();
  EXPECT_EQ(arrivals, (std::vector<Arrival>{{0, 0}})) << "it jumps to the first waypoint";

  e.runFrames(10);
  expectNear(walker->position(), {2.5f, 0, 0});
  expectNear(walker->forward(), {1, 0, 0});
  e.runFrames(15);
  expectNear(walker->forward(), {0, 0, -1}, "turned onto the second leg");
  // These frames run on to 40, eight past the end at 32, so a second end report or any further
  // movement would show.
  e.runFrames(15);
  // 5 units at 0.25 a frame, then 3 more.
  EXPECT_EQ(arrivals, (std::vector<Arrival>{{0, 0}, {1, 20}, {2, 32}}));
  EXPECT_EQ(ends, (std::vector<uint64_t>{32}));
  EXPECT_FALSE(follower->isRunning());
  expectNear(walker->position(), {5, 0, -3});
}

TEST_F(PathFollowerTest, StopHoldsTheObjectWhereItIs) {
  follower->setPath(path);
  follower->startMoving();
  e.runFrames(8);
  // Eight frames at 0.25 units have brought the walker to x = 2; the eight that follow must add
  // nothing.
  follower->stop();
  e.runFrames(8);
  EXPECT_FALSE(follower->isRunning());
  EXPECT_EQ(follower->targetIndex(), -1);
  expectNear(walker->position(), {2, 0, 0});
  EXPECT_EQ(arrivals.size(), 1u);

  follower->startMoving();
  expectNear(walker->position(), {0, 0, 0}, "starting again begins the path again");
}

TEST_F(PathFollowerTest, StandsStillWhileGameTimeIsFrozen) {
  follower->setPath(path);
  follower->startMoving();
  e.time().setTimeScale(0.0f);
  e.runFrames(10);
  expectNear(walker->position(), {0, 0, 0});
  e.time().setTimeScale(1.0f);
  // Four frames give exactly one unit, so the ten frozen frames are not made up for afterwards.
  e.runFrames(4);
  expectNear(walker->position(), {1, 0, 0});
}

struct SpeedCase {
  float speed;
  float multiplier;
  // Counted from the start, including the four frames at the old speed. For speed 2 times 1.5 a
  // frame covers 0.1875 units; the remaining 4 units take 21.3 frames, so the arrival falls on the
  // 22nd, frame 26.
  uint64_t framesToSecondWaypoint;
};

class PathFollowerSpeedTest : public PathFollowerTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(PathFollowerSpeedTest, ArrivesSoonerWhenSpedUp) {
  const SpeedCase& c = GetParam();
  follower->setPath(path);
  follower->startMoving();
  e.runFrames(4);  // a change of speed on the way takes effect from the next frame
  follower->setSpeed(c.speed);
  follower->speedMultiplier = c.multiplier;
  e.runFrames(100);
  // Stops the test before the next line would index past the end of the list.
  ASSERT_GE(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[1].frame, c.framesToSecondWaypoint);
}

// 1 unit in the first 4 frames, then 4 units at the new speed: 4 + ceil(4 / (speed × multiplier / 16)).
INSTANTIATE_TEST_SUITE_P(Speeds, PathFollowerSpeedTest,
                         ::testing::Values(SpeedCase{4, 1, 20}, SpeedCase{4, 2, 12}, SpeedCase{8, 1, 12},
                                           SpeedCase{2, 1.5f, 26}, SpeedCase{64, 1, 5}),
                         [](const ::testing::TestParamInfo<SpeedCase>& p) {
                           return "speed" + casenames::number(p.param.speed) + "_times" +
                                  casenames::number(p.param.multiplier);
                         });

struct LoopCase {
  const char* name;
  bool closed;
  PathFollower::LoopMode mode;
  std::vector<int> arrivals;  // after 7 frames
  int ends;
  bool running;
};

class PathFollowerLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(PathFollowerLoopTest, RunsThePassesOfItsMode) {
  const LoopCase& c = GetParam();
  Engine e(frames());
  Object* pathObject = e.createObject("line");
  // Moving the object off the origin tells local points from world ones: the first waypoint must
  // come out at x = 10.
  pathObject->setPosition({10, 0, 0});
  auto* line = pathObject->addComponent<WaypointPath>();
  line->setPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});  // local to the path object
  line->closed = c.closed;
  Object* walker = e.createObject("walker");
  auto* f = walker->addComponent<PathFollower>();
  f->speed = 16.0f;  // one unit a frame
  f->loopMode = c.mode;
  std::vector<int> seen;
  int ends = 0;
  f->onArrived = [&](int i) { seen.push_back(i); };
  f->onPathEnd = [&] { ++ends; };
  f->setPath(line);
  f->startMoving();
  expectNear(walker->position(), {10, 0, 0});
  e.runFrames(7);
  EXPECT_EQ(seen, c.arrivals);
  EXPECT_EQ(ends, c.ends);
  EXPECT_EQ(f->isRunning(), c.running);
}

using LM = PathFollower::LoopMode;
// Waypoints 1 and 2 are reached on frames 1 and 2. An open loop ends its pass at waypoint 2, is
// back at 0 on frame 4 and ends again on frame 6. On a closed path the 2-unit leg back to 0
// belongs to the pass, so the end comes on frame 4 and frame 7 is still within the second pass.
// Ping-pong reports an end at each turn: frames 2, 4 and 6.
INSTANTIATE_TEST_SUITE_P(Modes, PathFollowerLoopTest,
                         ::testing::Values(LoopCase{"OpenOnce", false, LM::Once, {0, 1, 2}, 1, false},
                                           // The walk back from the last waypoint to the first is 2 units: 2 frames.
                                           LoopCase{"OpenLoop", false, LM::Loop, {0, 1, 2, 0, 1, 2}, 2, true},
                                           LoopCase{"PingPong", false, LM::PingPong, {0, 1, 2, 1, 0, 1, 2, 1}, 3, true},
                                           LoopCase{"ClosedOnce", true, LM::Once, {0, 1, 2, 0}, 1, false},
                                           LoopCase{"ClosedLoop", true, LM::Loop, {0, 1, 2, 0, 1, 2}, 1, true}),
                         [](const ::testing::TestParamInfo<LoopCase>& p) { return std::string(p.param.name); });

TEST_F(PathFollowerTest, MoveToPathWalksToTheFirstWaypointFirst) {
  walker->setPosition({0, 0, 4});
  // Without this the walker would jump to waypoint 0 and report it at once. Now it walks the 4
  // units there in 16 frames, then the 5 units to waypoint 1 in 20 more, which makes frame 36.
  follower->moveToPath = true;
  follower->setPath(path);
  follower->startMoving();
  EXPECT_TRUE(arrivals.empty());
  e.runFrames(36);
  EXPECT_EQ(arrivals, (std::vector<Arrival>{{0, 16}, {1, 36}}));
}

TEST_F(PathFollowerTest, SwitchesPathsByNameThroughTheRegistry) {
  WaypointPath* other = pathOfChildren(e, "PathB", {{0, 0, 10}, {0, 0, 12}});
  WaypointRegistry& registry = WaypointRegistry::of(e);
  EXPECT_EQ(registry.find("PathA"), path);
  EXPECT_EQ(registry.find("PathB"), other);
  EXPECT_EQ(registry.find("PathC"), nullptr);

  // As a patrolling soldier does: on reaching the second waypoint, take the other path.
  follower->onArrived = [&](int i) {
    // Recorded before switching, because the switch brings a report of the new path's waypoint 0
    // in the same frame, and the list must show 1 ahead of that 0.
    arrivals.push_back({i, e.time().frameCount()});
    // The path check keeps waypoint 1 of PathB from triggering the switch again, since the index
    // alone fits both paths.
    if (follower->path() == path && i == 1) follower->setPathByName("PathB");
  };
  ASSERT_TRUE(follower->setPathByName("PathA"));
  follower->startMoving();
  e.runFrames(20);
  EXPECT_EQ(follower->path(), other);
  expectNear(walker->position(), {0, 0, 10}, "a running follower starts along the new path at once");
  e.runFrames(8);
  EXPECT_EQ(arrivals, (std::vector<Arrival>{{0, 0}, {1, 20}, {0, 20}, {1, 28}}));
  // PathA was left at its middle waypoint, so the one end reported is PathB's, 2 units or 8 frames
  // after the switch.
  EXPECT_EQ(ends, (std::vector<uint64_t>{28}));

  // Opened just before the failing call, so the count covers that call's warning alone.
  log::Capture capture;
  EXPECT_FALSE(follower->setPathByName("PathC"));
  EXPECT_EQ(follower->path(), other) << "an unknown name changes nothing";
  EXPECT_EQ(capture.count(log::Level::Warning), 1);
}

TEST_F(PathFollowerTest, RegistryFollowsEnableDisableAndDestroy) {
  WaypointRegistry& registry = WaypointRegistry::of(e);
  WaypointPath* twin = pathOfChildren(e, "PathA", {{0, 0, 0}, {1, 0, 0}});
  EXPECT_EQ(registry.find("PathA"), twin) << "the most recently enabled of two namesakes";
  twin->object().setActive(false);
  EXPECT_EQ(registry.find("PathA"), path) << "the earlier one again once the later leaves";
  twin->object().setActive(true);
  EXPECT_EQ(registry.find("PathA"), twin);
  e.destroy(&twin->object());
  e.step();
  EXPECT_EQ(registry.find("PathA"), path);
  EXPECT_EQ(registry.count(), 1);

  follower->setPath(path);
  follower->startMoving();
  e.runFrames(2);
  // The follower is in the middle of a leg here; afterwards it must report a null path instead of
  // keeping a pointer to the destroyed one.
  e.destroy(&path->object());
  e.runFrames(2);
  EXPECT_EQ(registry.find("PathA"), nullptr);
  EXPECT_EQ(follower->path(), nullptr);
  EXPECT_FALSE(follower->isRunning()) << "a follower whose path is gone stops";
}

TEST_F(PathFollowerTest, CallbackCanStopTheFollower) {
  follower->onArrived = [&](int i) {
    arrivals.push_back({i, e.time().frameCount()});
    // Stops the follower from inside its own callback. The 40 frames below would be enough to
    // finish the path at 32, so the empty end list is due to this call.
    if (i == 1) follower->stop();
  };
  follower->setPath(path);
  follower->startMoving();
  e.runFrames(40);
  EXPECT_EQ(arrivals, (std::vector<Arrival>{{0, 0}, {1, 20}}));
  EXPECT_TRUE(ends.empty());
  expectNear(walker->position(), {5, 0, 0});
}

struct TurnCase {
  const char* name;
  float turnRate;
  bool yawOnly;
  glm::vec3 forwardAfterHalfASecond;
};

class PathFollowerTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(PathFollowerTurnTest, TurnsTowardTheTravelDirection) {
  const TurnCase& c = GetParam();
  Engine e(frames());
  // Up a slope along +X: the object starts facing -Z, so the turn is 90 degrees to the right.
  WaypointPath* slope = pathOfChildren(e, "slope", {{0, 0, 0}, {20, 20, 0}});
  Object* walker = e.createObject("walker");
  auto* f = walker->addComponent<PathFollower>();
  f->turnRate = c.turnRate;
  f->yawOnly = c.yawOnly;
  f->setPath(slope);
  f->startMoving();
  e.runFrames(8);
  // Eight frames are half a second, so 90 degrees a second gives 45 degrees: halfway from -Z to
  // +X, which is (1, 0, -1) normalised.
  expectNear(walker->forward(), c.forwardAfterHalfASecond);
  // With yaw only, the walker stays upright although the path climbs; otherwise its up vector
  // leans back to stay at right angles to the slope's (1, 1, 0).
  expectNear(walker->up(), c.yawOnly ? glm::vec3(0, 1, 0) : glm::normalize(glm::vec3(-1, 1, 0)));
}

INSTANTIATE_TEST_SUITE_P(
    Rates, PathFollowerTurnTest,
    ::testing::Values(TurnCase{"AtOnceAboutYaw", 0.0f, true, {1, 0, 0}},
                      TurnCase{"AtNinetyDegreesASecond", 90.0f, true, glm::normalize(glm::vec3(1, 0, -1))},
                      TurnCase{"AtOnceAlongTheSlope", 0.0f, false, glm::normalize(glm::vec3(1, 1, 0))}),
    [](const ::testing::TestParamInfo<TurnCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace sl
