// The scenes the game can load, by build index and name, and which one is active or pending.
//
// A scene is a builder that creates its objects. A load asked for during a frame happens at the
// end of that frame (or of the next one, for an asynchronous load); the engine tears the old
// scene down and runs the builder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class Engine;

class SceneList {
 public:
  using Builder = std::function<void(Engine&)>;

  void add(std::string name, Builder builder);
  int count() const { return static_cast<int>(scenes_.size()); }
  bool contains(int index) const { return index >= 0 && index < count(); }
  // The build index of the scene of that name, or -1.
  int index(std::string_view name) const;
  // The scene's name; empty for an index out of range.
  const std::string& name(int index) const;
  const Builder& builder(int index) const { return scenes_[static_cast<size_t>(index)].builder; }

  // Asks for a load at the end of this frame (`load`) or the next (`loadAsync`); false, with an
  // error in the log, for an unknown scene. A later request replaces an earlier one.
  bool load(int index);
  bool load(std::string_view name);
  bool loadAsync(int index);
  bool loadAsync(std::string_view name);
  bool loadPending() const { return pending_ >= 0; }
  void dropPendingLoad() { pending_ = -1; }
  // At the end of a frame: the scene to load now, or -1.
  int takeDueLoad();

  // Records that the scene at `index` was loaded.
  void loaded(int index) {
    active_ = index;
    ++loads_;
  }
  int active() const { return active_; }
  const std::string& activeName() const { return name(active_); }
  uint64_t loadCount() const { return loads_; }

 private:
  struct Scene {
    std::string name;
    Builder builder;
  };
  std::vector<Scene> scenes_;
  int active_ = -1;
  int pending_ = -1;
  int pendingDelay_ = 0;  // frames to wait before the pending load
  uint64_t loads_ = 0;
};

}  // namespace sl
