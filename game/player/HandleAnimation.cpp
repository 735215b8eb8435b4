// The bindable reload trigger.
#include "game/player/HandleAnimation.h"

#include "engine/animation/Animator.h"
#include "game/level/SceneContract.h"
#include "game/player/StatesManager.h"

// Fires the reload trigger on the object's animator; start() looks up both components, and either
// may be absent: without states the reloading check is skipped, without an animator nothing plays.
void HandleAnimation::start() {
  anim = getComponent<sl::Animator>();
  states = getComponent<StatesManager>();
}

void HandleAnimation::StartReloading() {
  if (states && states->reloading) return;
  if (anim) anim->setTrigger(params::Reload);
}

bool HandleAnimation::callOperation(std::string_view name) {
  return sl::dispatch(this, name, {{"StartReloading", &HandleAnimation::StartReloading}}) ||
         sl::Component::callOperation(name);
}
