// Holding a parameter through a state.
#include "content/player/StateParameter.h"

#include "engine/animation/Animator.h"

namespace content {

void StateParameter::onStateEnter(sl::Animator& animator, const sl::StateInfo&) {
  animator.setFloat(parameter_, value_);
}

void StateParameter::onStateExit(sl::Animator& animator, const sl::StateInfo&) { animator.setFloat(parameter_, 0.0f); }

}  // namespace content
