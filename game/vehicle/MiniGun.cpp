// The shield's phases.
#include "game/vehicle/MiniGun.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/level/SceneContract.h"

// The flag outlives the scene: a level that ended with the shield up must not start with it.
void MiniGun::start() {
  isShieldTime = false;
  isShieldAnim = false;
}

// Only switches the activation; the shield itself goes up in the next update(), which sets
// isShieldAnim. Ending a running activation also resets both timers, so the next press starts a
// full 5 seconds.
void MiniGun::Shielded() {
  const bool wasRunning = isShieldTime;
  isShieldTime = !isShieldTime;
  if (wasRunning) {
    isShieldAnim = false;
    disableShieldIn = 5;
    reEnableShield = 0;
  }
}

void MiniGun::NotShielded() {
  isShieldAnim = false;
  disableShieldIn = 5;
  reEnableShield = 0;
  isShieldTime = false;
}

void MiniGun::update() {
  // Sent before the early return, so the animator also learns of a shield dropped by Shielded() or
  // NotShielded(), when no activation runs any more. A flag changed further down reaches it on the
  // next update.
  if (ShiledAnim) ShiledAnim->setBool(params::IsShield, isShieldAnim);
  if (!isShieldTime) return;
  const float dt = engine().time().deltaTime();
  if (disableShieldIn >= 0) {
    isShieldAnim = true;
    disableShieldIn -= dt;
    return;
  }
  isShieldAnim = false;
  // Progress grows by a tenth of the elapsed seconds: 4 seconds into the recharge the fill is 0.4.
  reEnableShield += dt / 10.0f;
  sl::ui::Image* image = ShieldButton ? ShieldButton->getComponent<sl::ui::Image>() : nullptr;
  if (image) image->setFillAmount(reEnableShield);
  if (ShieldButton) ShieldButton->setInteractable(false);
  if (reEnableShield >= 1) {
    disableShieldIn = 5;
    reEnableShield = 0;
    isShieldTime = false;
    if (ShieldButton) ShieldButton->setInteractable(true);
  }
}

bool MiniGun::callOperation(std::string_view name) {
  return sl::dispatch(this, name, {{"Shielded", &MiniGun::Shielded}, {"NotShielded", &MiniGun::NotShielded}}) ||
         sl::Component::callOperation(name);
}
