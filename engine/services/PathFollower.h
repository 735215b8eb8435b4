// Moves its object along a WaypointPath at a set speed, every frame in game time (so it stands
// still while the time scale is 0 or the component is disabled).
//
// startMoving() begins at the path's first waypoint: the object jumps there, or, with
// moveToPath, walks there from where it stands. (The name is not start(): that is the
// component's lifecycle hook.) Each waypoint reached calls onArrived with its index, the jump
// to the first one included. At the end of a pass onPathEnd is called: at the last waypoint
// of an open path, back at the first after the closing leg of a closed one, and at either end
// in ping-pong. Once then stops; Loop goes round again (an open path walks straight back to
// its first waypoint); PingPong turns back. A path of fewer than two waypoints is run once.
//
// The callbacks may stop the follower or give it a new path; what they change wins over the
// rest of that arrival. While moving, the object turns toward its direction of travel at
// turnRate degrees a second (about the vertical axis only, unless yawOnly is off).
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/services/WaypointPath.h"

namespace sl {

class WaypointPath;

class PathFollower : public Component {
 public:
  enum class LoopMode { Once, Loop, PingPong };

  float speed = 5.0f;            // units a second along the path
  float speedMultiplier = 1.0f;  // scales speed: 2 runs twice as fast
  LoopMode loopMode = LoopMode::Once;
  bool moveToPath = false;  // walk to the first waypoint instead of jumping there
  bool autoStart = false;   // start moving on the component's first frame
  bool faceTravel = true;   // turn toward the direction of travel
  float turnRate = 360.0f;  // degrees a second; 0 or less turns at once
  bool yawOnly = true;      // turn about the vertical axis only, keeping the object upright
  std::function<void(int index)> onArrived;
  std::function<void()> onPathEnd;

  // Makes `path` the current one. A running follower starts along it at once (as startMoving
  // would); a stopped one waits for startMoving.
  void setPath(WaypointPath* path);
  // The same with the path registered under `name`; false (and no change) when there is none.
  bool setPathByName(std::string_view name);
  WaypointPath* path() const { return path_.get(); }

  void startMoving();
  // Stops where it is; startMoving begins the path again.
  void stop();
  bool isRunning() const { return running_; }
  void setSpeed(float unitsPerSecond) { speed = unitsPerSecond; }
  float effectiveSpeed() const { return speed * speedMultiplier; }
  // The waypoint being walked to, or -1 when not running.
  int targetIndex() const { return running_ ? target_ : -1; }

  void start() override;
  void update() override;
  std::string_view typeName() const override { return "PathFollower"; }

 private:
  void arrive(int index);
  void turnToward(const glm::vec3& direction, float dt);

  Ref<WaypointPath> path_;
  bool running_ = false;
  int target_ = 0;
  int direction_ = 1;        // ping-pong: +1 forward, -1 back
  bool closingLeg_ = false;  // closed path: walking from the last waypoint back to the first
  uint64_t generation_ = 0;  // raised by every start, stop and path change
};

}  // namespace sl
