// Runs the animators and their IK pass once per frame.
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"

namespace sl {

void AnimationSystem::add(Animator* a) {
  if (!a || a->systemIndex_ >= 0) return;
  a->systemIndex_ = static_cast<int>(animators_.size());
  animators_.push_back(a);
}

void AnimationSystem::remove(Animator* a) {
  if (!a || a->systemIndex_ < 0) return;
  animators_[static_cast<size_t>(a->systemIndex_)] = nullptr;
  a->systemIndex_ = -1;
  ++holes_;
  if (!running_) compact();
}

void AnimationSystem::compact() {
  if (holes_ == 0) return;
  size_t w = 0;
  for (Animator* a : animators_) {
    if (!a) continue;
    a->systemIndex_ = static_cast<int>(w);
    animators_[w++] = a;
  }
  animators_.resize(w);
  holes_ = 0;
}

void AnimationSystem::afterUpdate(Engine& engine) {
  running_ = true;
  // Animators enabled during the pass start with the next frame.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->advance(a->frameDelta(engine.time()));
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->runIKPass();
  running_ = false;
  compact();
}

}  // namespace sl
