// An animation-state callback for HUD and health-display effects: while its state plays it shows
// a target (a child of the animator's object, or the object itself), fades its graphics in and
// out over the state's normalized time and eases its scale. Hit markers, kill banners, the blood
// overlay and the floating health number pop with it. A flash with a sound plays it once each
// time the state starts, on the animator's object's audio source.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/StateBehaviour.h"

namespace sl {
class AnimatorController;
class AudioClip;
class Object;
}  // namespace sl

namespace content {

class HudFlash : public sl::StateBehaviour {
 public:
  // `child` < 0 animates the animator's own object and never hides it.
  HudFlash(int child, float fadeIn, float fadeOut, float scaleFrom, float scaleTo,
           std::shared_ptr<const sl::AudioClip> sound = nullptr)
      : child_(child),
        fadeIn_(fadeIn),
        fadeOut_(fadeOut),
        scaleFrom_(scaleFrom),
        scaleTo_(scaleTo),
        sound_(std::move(sound)) {}

  void onStateEnter(sl::Animator& animator, const sl::StateInfo& state) override;
  void onStateUpdate(sl::Animator& animator, const sl::StateInfo& state) override;
  void onStateExit(sl::Animator& animator, const sl::StateInfo& state) override;

 private:
  sl::Object* target(sl::Animator& animator) const;
  void apply(sl::Object& target, float t) const;

  int child_;
  float fadeIn_;
  float fadeOut_;
  float scaleFrom_;
  float scaleTo_;
  std::shared_ptr<const sl::AudioClip> sound_;
};

// One effect of a flash state machine: `trigger` plays it (again, if it is playing) for `length`
// seconds on `child` (see HudFlash).
struct FlashEffect {
  std::string trigger;
  int child = 0;
  float length = 0.5f;
  float fadeIn = 0.0f;
  float fadeOut = 0.5f;
  float scaleFrom = 1.0f;
  float scaleTo = 1.0f;
  std::shared_ptr<const sl::AudioClip> sound;  // played as the flash starts; none when null
};
// A state machine that rests in "Hidden" and plays each effect on its trigger.
std::shared_ptr<sl::AnimatorController> flashController(const std::vector<FlashEffect>& effects);

}  // namespace content
