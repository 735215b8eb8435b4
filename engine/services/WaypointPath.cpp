// Waypoint positions and registration of a path.
#include "engine/services/WaypointPath.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/services/WaypointRegistry.h"

namespace sl {

// Explicit points win as soon as there is one; otherwise each child counts as a waypoint.
int WaypointPath::waypointCount() const {
  return points_.empty() ? object().childCount() : static_cast<int>(points_.size());
}

glm::vec3 WaypointPath::waypoint(int index) const {
  const int n = waypointCount();
  // Returning here also keeps the clamp below valid, since n - 1 would be under its lower bound of
  // 0.
  if (n == 0) return object().position();
  const int i = std::clamp(index, 0, n - 1);
  if (!points_.empty()) return object().transformPoint(points_[static_cast<size_t>(i)]);
  return object().child(i)->position();
}

std::vector<glm::vec3> WaypointPath::waypoints() const {
  std::vector<glm::vec3> out;
  const int n = waypointCount();
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(waypoint(i));
  return out;
}

float WaypointPath::length() const {
  const std::vector<glm::vec3> w = waypoints();
  float total = 0.0f;
  for (size_t i = 1; i < w.size(); ++i) total += glm::distance(w[i - 1], w[i]);
  // With two waypoints, the closing leg retraces the only other one: 3 units apart gives a closed
  // length of 6.
  if (closed && w.size() > 1) total += glm::distance(w.back(), w.front());
  return total;
}

void WaypointPath::onEnable() {
  // The name is copied now, so renaming the object while enabled leaves its registry entry
  // unchanged.
  registeredName_ = object().name();
  WaypointRegistry::of(engine()).add(this, registeredName_);
}

void WaypointPath::onDisable() {
  // Looks the registry up without creating one, unlike `of`.
  if (WaypointRegistry* r = engine().subsystem<WaypointRegistry>()) r->remove(this);
  registeredName_.clear();
}

}  // namespace sl
