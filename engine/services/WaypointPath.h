// A named path of waypoints for PathFollower. The waypoints are the world positions of the
// path object's children in their order, or, when points are set, those points in the path
// object's local space (so moving the path object moves the path). Positions are read when
// asked, so a path follows its object. An open path runs from the first to the last waypoint;
// a closed one also has the leg from the last back to the first.
//
// While enabled, the path is registered with the WaypointRegistry under its object's name.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace sl {

class WaypointPath : public Component {
 public:
  bool closed = false;

  // Local-space points that replace the children as waypoints; an empty list brings them back.
  void setPoints(std::vector<glm::vec3> localPoints) { points_ = std::move(localPoints); }
  const std::vector<glm::vec3>& points() const { return points_; }

  int waypointCount() const;
  // World position of a waypoint; the index is clamped to the path.
  glm::vec3 waypoint(int index) const;
  std::vector<glm::vec3> waypoints() const;
  // Length through every leg, including the closing one of a closed path.
  float length() const;
  // The name the path is registered under (empty while disabled).
  const std::string& registeredName() const { return registeredName_; }

  void onEnable() override;
  void onDisable() override;
  std::string_view typeName() const override { return "WaypointPath"; }

 private:
  std::vector<glm::vec3> points_;
  std::string registeredName_;
};

}  // namespace sl
