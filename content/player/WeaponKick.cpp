// Rifle sound and recoil per firing pass.
#include "content/player/WeaponKick.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/StateInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace content {

// Ties a rifle's sound and recoil to its firing animation state. Entry resets the pass counter,
// fires at once and sets the full kick; updates fire again when the loop count changes and ease
// the kick out; exit puts the model back at zero.
void WeaponKick::shot(sl::Animator& animator) {
  if (auto* source = animator.object().getComponent<sl::AudioSource>())
    if (source->clip) source->playOneShot(source->clip, 0.8f);
}

// Moves the holder's shown model back along the bore by `kick` metres.
void WeaponKick::pose(sl::Animator& animator, float kick) {
  for (const auto& model : animator.object().children())
    if (model->activeSelf()) model->setLocalPosition({0.0f, 0.0f, kick});
}

void WeaponKick::onStateEnter(sl::Animator& animator, const sl::StateInfo&) {
  passes_ = 0;
  shot(animator);
  pose(animator, 0.03f);
}

void WeaponKick::onStateUpdate(sl::Animator& animator, const sl::StateInfo& state) {
  const int pass = state.loopCount();
  // Entry already fired pass 0. A jump from pass 1 to 3 within one update gives one shot, not two.
  if (pass != passes_) {
    passes_ = pass;
    shot(animator);
  }
  const float within = state.normalizedTime - std::floor(state.normalizedTime);
  // Squared falloff: 0.03 at the start of a pass, 0.0075 halfway, near 0 at its end.
  pose(animator, 0.03f * (1.0f - within) * (1.0f - within));
}

void WeaponKick::onStateExit(sl::Animator& animator, const sl::StateInfo&) { pose(animator, 0.0f); }

}  // namespace content
