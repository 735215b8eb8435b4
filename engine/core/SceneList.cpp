// The scene list and its load requests.
#include "engine/core/SceneList.h"

#include "engine/core/Log.h"

namespace sl {

// Keeps scenes in the order they were added, so a build index is a position in the list, and holds
// at most one pending load. Requests only record an index and a delay. takeDueLoad then counts the
// delay down and hands the index out once.
void SceneList::add(std::string name, Builder builder) { scenes_.push_back({std::move(name), std::move(builder)}); }

int SceneList::index(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& SceneList::name(int index) const {
  static const std::string none;
  return contains(index) ? scenes_[static_cast<size_t>(index)].name : none;
}

bool SceneList::load(int index) {
  if (!contains(index)) {
    log::error("loadScene: there is no scene with build index ", index);
    return false;
  }
  pending_ = index;
  pendingDelay_ = 0;
  return true;
}

bool SceneList::load(std::string_view name) {
  const int i = index(name);
  if (i < 0) {
    log::error("loadScene: there is no scene named '", name, "'");
    return false;
  }
  return load(i);
}

bool SceneList::loadAsync(int index) {
  if (!load(index)) return false;
  // Must follow load, which sets the delay to 0.
  pendingDelay_ = 1;
  return true;
}

bool SceneList::loadAsync(std::string_view name) {
  const int i = index(name);
  if (i < 0) {
    log::error("loadSceneAsync: there is no scene named '", name, "'");
    return false;
  }
  return loadAsync(i);
}

int SceneList::takeDueLoad() {
  if (pending_ < 0) return -1;
  // After loadAsync the first call lowers the delay from 1 to 0 and gives -1; the second gives the
  // index.
  if (pendingDelay_ > 0) {
    --pendingDelay_;
    return -1;
  }
  const int index = pending_;
  pending_ = -1;
  return index;
}

}  // namespace sl
