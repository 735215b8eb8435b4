// Path following: distance budget per frame, waypoint arrivals, loop modes and turning.
#include "engine/services/PathFollower.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/services/WaypointPath.h"
#include "engine/services/WaypointRegistry.h"

namespace sl {
namespace {

// Within this distance a waypoint counts as reached, so float rounding over many frames cannot
// cost an extra frame.
constexpr float kArriveSlack = 1e-4f;

// Walks an object along a WaypointPath by spending a distance budget each frame. update moves
// toward target_ and passes each waypoint reached to arrive, which runs the callbacks and picks
// the next target from the loop mode. startMoving, stop and setPath raise generation_; arrive and
// update compare it with a copy taken before calling out, so that a callback's change is not
// overwritten. Turning comes once, after the frame's moves, toward the last direction travelled.
glm::quat rotateTowards(glm::quat from, glm::quat to, float maxRadians) {
  float d = glm::dot(from, to);
  // A quaternion and its negation are the same rotation; flipping the sign selects the shorter way
  // round.
  if (d < 0.0f) {
    to = -to;
    d = -d;
  }
  // The dot product is the cosine of half the angle. Rounding can lift it just above 1, where acos
  // would give NaN.
  const float angle = 2.0f * std::acos(std::min(1.0f, d));
  // A step that covers the angle lands exactly on the target, and the division below is kept from
  // a near-zero angle. With 90 degrees to go and a step of 6, slerp gets 1/15.
  if (angle <= maxRadians || angle < 1e-6f) return to;
  return glm::slerp(from, to, maxRadians / angle);
}

}  // namespace

void PathFollower::setPath(WaypointPath* path) {
  path_ = path;
  // Raised here too, since a stopped follower takes the path without going through startMoving.
  ++generation_;
  if (running_) startMoving();
}

bool PathFollower::setPathByName(std::string_view name) {
  WaypointPath* p = WaypointRegistry::of(engine()).find(name);
  if (!p) {
    log::warning("PathFollower on '", object().name(), "': no path named '", name, "'");
    return false;
  }
  setPath(p);
  return true;
}

void PathFollower::startMoving() {
  ++generation_;
  WaypointPath* p = path_.get();
  if (!p || p->waypointCount() == 0) {
    running_ = false;
    log::warning("PathFollower on '", object().name(), "': no path to follow");
    return;
  }
  running_ = true;
  target_ = 0;
  direction_ = 1;
  closingLeg_ = false;
  if (!moveToPath) {
    object().setPosition(p->waypoint(0));
    arrive(0);
  }
}

void PathFollower::stop() {
  ++generation_;
  running_ = false;
}

void PathFollower::start() {
  if (autoStart && !running_) startMoving();
}

void PathFollower::arrive(int index) {
  const uint64_t gen = generation_;
  if (onArrived) onArrived(index);
  if (gen != generation_ || !running_) return;
  WaypointPath* p = path_.get();
  if (!p) {
    running_ = false;
    return;
  }
  const int n = p->waypointCount();
  const LoopMode mode = n < 2 ? LoopMode::Once : loopMode;
  bool endOfPass = false;
  int next = index + 1;
  if (n < 2) {
    endOfPass = true;
  } else if (mode == LoopMode::PingPong) {
    next = index + direction_;
    if (next < 0 || next >= n) {
      endOfPass = true;
      // With three waypoints, going forward from 2 gives 3, which is outside; the direction
      // becomes -1 and next becomes 1.
      direction_ = -direction_;
      next = index + direction_;
    }
  } else if (p->closed) {
    // With four waypoints the targets run 1, 2, 3, 0. Arriving at 0 on the closing leg ends the
    // pass, and 1 is next because the object already stands at 0.
    if (closingLeg_) {
      endOfPass = true;
      closingLeg_ = false;
      next = 1;
    } else if (next == n) {
      next = 0;
      closingLeg_ = true;
    }
  } else if (next == n) {
    endOfPass = true;
    next = 0;
  }
  if (endOfPass) {
    // Cleared before onPathEnd, so the callback sees a stopped follower and may call startMoving;
    // the check below then leaves the new run alone.
    if (mode == LoopMode::Once) running_ = false;
    if (onPathEnd) onPathEnd();
    if (gen != generation_ || !running_) return;
  }
  target_ = next;
}

void PathFollower::update() {
  if (!running_) return;
  WaypointPath* p = path_.get();
  if (!p || p->waypointCount() == 0) {
    running_ = false;
    return;
  }
  const float dt = engine().time().deltaTime();
  float budget = std::max(0.0f, effectiveSpeed()) * dt;
  glm::vec3 travel(0.0f);
  // Every waypoint can be passed at most once or twice a frame; the cap keeps a path whose
  // waypoints all coincide from spinning forever.
  int arrivalsLeft = p->waypointCount() * 2 + 2;
  while (running_ && budget > 0.0f && arrivalsLeft > 0) {
    const uint64_t gen = generation_;
    const glm::vec3 pos = object().position();
    const glm::vec3 to = p->waypoint(target_) - pos;
    const float d = glm::length(to);
    // A waypoint the object already stands on gives no direction, so the previous one is kept.
    if (d > 1e-6f) travel = to / d;
    if (d <= budget + kArriveSlack) {
      object().setPosition(pos + to);
      // The rest goes to the next leg in the same frame: a budget of 1.0 with 0.4 to go leaves
      // 0.6. The slack can take it slightly below zero, which also ends the loop.
      budget -= d;
      --arrivalsLeft;
      arrive(target_);
      if (gen != generation_) break;  // a callback restarted, stopped or re-pathed the follower
      p = path_.get();
      if (!p) break;
    } else {
      object().setPosition(pos + travel * budget);
      budget = 0.0f;
    }
  }
  if (faceTravel && glm::dot(travel, travel) > 0.0f) turnToward(travel, dt);
}

void PathFollower::turnToward(const glm::vec3& direction, float dt) {
  glm::vec3 dir = direction;
  glm::quat target;
  if (yawOnly) {
    dir.y = 0.0f;
    // Travel straight up or down has no heading, so the rotation is left as it is.
    if (glm::dot(dir, dir) < 1e-10f) return;
    // Forward is -Z: a yaw of θ points it at (-sin θ, 0, -cos θ).
    target = glm::angleAxis(std::atan2(-dir.x, -dir.z), glm::vec3(0.0f, 1.0f, 0.0f));
  } else {
    // The up vector must not be parallel to the direction, so near-vertical travel uses Z instead.
    const glm::vec3 up = std::fabs(dir.y) > 0.999f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    target = glm::quatLookAt(glm::normalize(dir), up);
  }
  const glm::quat now = object().rotation();
  if (turnRate <= 0.0f)
    object().setRotation(target);
  else
    object().setRotation(rotateTowards(now, target, glm::radians(turnRate) * dt));
}

}  // namespace sl
