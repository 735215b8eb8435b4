// The animation subsystem: after the frame's update hooks, scheduled operations and routines, it
// updates every active, enabled Animator (in the order they were enabled), then runs the
// inverse-kinematics pass over them. Animators register themselves while enabled.
//
// Hosts should add it at start-up (AnimationSystem::of(engine)) so that it never has to be added
// from inside another subsystem's hook.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

namespace sl {

class Animator;

class AnimationSystem : public Subsystem {
 public:
  static AnimationSystem& of(Engine& engine) { return engine.subsystemOrAdd<AnimationSystem>(); }

  void afterUpdate(Engine& engine) override;

  void add(Animator* animator);
  void remove(Animator* animator);
  // Animators enabled now.
  int animatorCount() const { return static_cast<int>(animators_.size() - holes_); }

 private:
  void compact();

  std::vector<Animator*> animators_;
  size_t holes_ = 0;
  bool running_ = false;
};

}  // namespace sl
