// Path lookup by name.
#include "engine/services/WaypointRegistry.h"

#include <algorithm>

#include "engine/services/WaypointPath.h"

namespace sl {

WaypointPath* WaypointRegistry::find(std::string_view name) const {
  // Walks from the newest entry back, so the latest of several equal names wins; an entry whose
  // path is gone is passed over and the search goes on to older ones.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->first == name)
      if (WaypointPath* p = it->second.get()) return p;
  return nullptr;
}

std::vector<WaypointPath*> WaypointRegistry::paths() const {
  std::vector<WaypointPath*> out;
  for (const auto& [name, ref] : entries_)
    if (WaypointPath* p = ref.get()) out.push_back(p);
  return out;
}

void WaypointRegistry::add(WaypointPath* path, std::string name) {
  // Leaves one entry per path and moves a path added again to the end, where `find` looks first.
  remove(path);
  entries_.emplace_back(std::move(name), path);
}

void WaypointRegistry::remove(const WaypointPath* path) {
  std::erase_if(entries_, [path](const auto& e) { return !e.second || e.second.get() == path; });
}

}  // namespace sl
