// The registry of named waypoint paths. Paths add themselves when enabled, under their
// object's name at that moment, and leave when disabled or destroyed. When two enabled paths
// share a name, the one enabled last is found; when it leaves, the earlier one is found again.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Subsystem.h"

namespace sl {

class WaypointPath;

class WaypointRegistry : public Subsystem {
 public:
  static WaypointRegistry& of(Engine& engine) { return engine.subsystemOrAdd<WaypointRegistry>(); }

  // The enabled path registered under that name, or null.
  WaypointPath* find(std::string_view name) const;
  // Every registered path, in the order they registered.
  std::vector<WaypointPath*> paths() const;
  int count() const { return static_cast<int>(entries_.size()); }

 private:
  friend class WaypointPath;
  void add(WaypointPath* path, std::string name);
  void remove(const WaypointPath* path);

  std::vector<std::pair<std::string, Ref<WaypointPath>>> entries_;
};

}  // namespace sl
