// The HUD effect envelope.
#include "content/player/HudFlash.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateInfo.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace content {

// Drives a HUD pop from an animator state: entering the state shows the target at its first frame,
// each update moves tint and scale along normalized time, and leaving hides or resets it. The
// target is looked up again on every callback, and nothing is drawn when it is missing.
// flashController builds the states that carry these callbacks.
sl::Object* HudFlash::target(sl::Animator& animator) const {
  return child_ < 0 ? &animator.object() : animator.object().child(child_);
}

void HudFlash::apply(sl::Object& o, float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  float alpha = 1.0f;
  // The zero checks also guard the divisions; with no fade-in the target is opaque at once.
  if (fadeIn_ > 0 && t < fadeIn_) alpha = t / fadeIn_;
  // Taking the smaller alpha lets overlapping fades meet without a jump. With fadeOut 0.3, t =
  // 0.85 gives 0.15 / 0.3 = 0.5.
  if (fadeOut_ > 0 && t > 1.0f - fadeOut_) alpha = std::min(alpha, (1.0f - t) / fadeOut_);
  for (sl::ui::Graphic* g : o.getComponentsInChildren<sl::ui::Graphic>(true)) g->setTint({1, 1, 1, alpha});
  // Eases out: fast at first, settling at the end.
  const float k = 1.0f - (1.0f - t) * (1.0f - t);
  const float s = scaleFrom_ + (scaleTo_ - scaleFrom_) * k;
  o.setLocalScale({s, s, 1.0f});
}

void HudFlash::onStateEnter(sl::Animator& animator, const sl::StateInfo&) {
  if (sound_)
    if (auto* source = animator.object().getComponent<sl::AudioSource>()) source->playOneShot(sound_);
  sl::Object* o = target(animator);
  if (!o) return;
  if (child_ >= 0) o->setActive(true);
  // Clears the alpha and scale left from the previous play before the first update.
  apply(*o, 0.0f);
}

void HudFlash::onStateUpdate(sl::Animator& animator, const sl::StateInfo& state) {
  if (sl::Object* o = target(animator)) apply(*o, state.normalizedTime);
}

void HudFlash::onStateExit(sl::Animator& animator, const sl::StateInfo&) {
  sl::Object* o = target(animator);
  if (!o) return;
  if (child_ >= 0) {
    o->setActive(false);
  } else {
    // The animator's own object stays visible, so it must get back full tint and unit scale.
    for (sl::ui::Graphic* g : o->getComponentsInChildren<sl::ui::Graphic>(true)) g->setTint({1, 1, 1, 1});
    o->setLocalScale({1, 1, 1});
  }
}

std::shared_ptr<sl::AnimatorController> flashController(const std::vector<FlashEffect>& effects) {
  auto c = std::make_shared<sl::AnimatorController>();
  c->state("Hidden");
  c->defaultState("Hidden");
  for (const FlashEffect& f : effects) {
    c->addTrigger(f.trigger);
    const std::string name = "Show " + f.trigger;
    c->state(name).length(f.length).loop(false).behaviour<HudFlash>(f.child, f.fadeIn, f.fadeOut, f.scaleFrom,
                                                                    f.scaleTo, f.sound);
    // Allowing self-transition makes a repeated trigger restart a flash that is still playing.
    c->anyState(name).whenTrigger(f.trigger).canTransitionToSelf();
    c->transition(name, "Hidden").exitTime(1.0f);
  }
  return c;
}

}  // namespace content
