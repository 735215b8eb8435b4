// An interface a component may implement, next to Component, to receive animation events with
// their arguments:
//
//   class EnemyVoice : public sl::Component, public sl::AnimationEventReceiver {
//     bool onAnimationEvent(std::string_view name, const sl::AnimationEventArg& arg) override {
//       if (name == "Sounds") { play(arg.stringValue()); return true; }
//       return false;  // not handled here: the animator falls back to callOperation(name)
//     }
//   };
#pragma once

#include <string_view>

#include "engine/animation/AnimationEventArg.h"

namespace sl {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  // Returns true when the event was handled; otherwise the animator calls callOperation(name).
  virtual bool onAnimationEvent(std::string_view name, const AnimationEventArg& arg) = 0;
};

}  // namespace sl
