// Aiming, firing requests, the state flags, the look point and zoom, reload and switch.
#include "game/player/InputManager.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/combat/SoldierAlert.h"
#include "game/level/SceneContract.h"
#include "game/player/CrosshairManager.h"
#include "game/player/FreeCameraLook.h"
#include "game/player/HandleShooting.h"
#include "game/player/PlayerMovement.h"
#include "game/player/ShakeCamera.h"
#include "game/player/StatesManager.h"

namespace {
// Turns aim and fire requests into the state other player components read. aim() and isShoot()
// record them in mouse2 and mouse1, and the next physics step combines them with ground contact
// and reloading into the flags in StatesManager, moves the field of view and casts the look ray
// that fills lookPosition and lookHitPosition. Reloading writes HandleShooting's magazines
// directly, and switching changes its selectedGun at once while the models follow half a second
// later. start() must have found the camera rig, or no look point is computed.
constexpr std::string_view kRifle = "rifle";
constexpr std::string_view kSniper = "sniper";

void setActive(const sl::Ref<sl::Object>& o, bool active) {
  if (o) o->setActive(active);
}
}  // namespace

StatesManager* InputManager::statesNow() {
  if (!states) states = getComponent<StatesManager>();
  return states.get();
}

void InputManager::runCrosshairSelection(int crosshairIndex) {
  if (!crosshair_) crosshair_ = CrosshairManager::GetInstance();
  if (!crosshair_) return;
  crosshair_->index = crosshairIndex;
  crosshair_->start();
}

sl::Camera* InputManager::mainCamera() const {
  return camTrans ? camTrans->getComponentInChildren<sl::Camera>(true) : nullptr;
}

void InputManager::setShakeEnabled(bool enabled) {
  // The shaker sits on the main camera's parent, the camera holder.
  sl::Camera* cam = mainCamera();
  sl::Object* holder = cam ? cam->object().parent() : nullptr;
  if (!holder) return;
  if (auto* shake = holder->getComponent<ShakeCamera>()) shake->setEnabled(enabled);
}

void InputManager::aim(bool isAim) {
  // A dead player neither aims nor fires.
  if (auto* m = getComponent<PlayerMovement>(); isAim && m && m->dead()) isAim = false;
  // With the sniper flagged empty, a request of either kind only lowers mouse2; crosshair, models
  // and shake are left alone.
  if (HandleShooting::isSniperEmpty && HandleShooting::selectedGun != kRifle) {
    mouse2 = 0;
    return;
  }
  StatesManager* s = statesNow();
  auto* anim = getComponent<sl::Animator>();
  const bool sniper = HandleShooting::selectedGun == kSniper;
  // An aim request during a reload takes the lowering branch, just like a release.
  if (isAim && !(s && s->reloading)) {
    mouse2 = 1;
    if (anim) anim->setBool(params::IsHiding, false);
    if (sniper) {
      // The scope view hides the sniper rifle in the hands.
      setActive(weapons[1], false);
      if (slider) slider->object().setActive(true);
    }
    runCrosshairSelection(sniper ? 1 : 0);
    setShakeEnabled(true);
  } else {
    mouse2 = 0;
    if (anim) anim->setBool(params::IsHiding, true);
    runCrosshairSelection(0);
    if (sniper) {
      setActive(weapons[1], true);
      if (slider) slider->object().setActive(false);
    }
    setShakeEnabled(false);
  }
}

void InputManager::isShoot(bool isShooting) {
  if (auto* m = getComponent<PlayerMovement>(); m && m->dead()) isShooting = false;
  // Press and release both come here while the sniper is flagged empty; ReloadWeapon() does
  // nothing if a round is already loaded.
  if (HandleShooting::isSniperEmpty && HandleShooting::selectedGun != kRifle) {
    ReloadWeapon();
    return;
  }
  if (isShooting && mouse2 == 1) {
    if (HandleShooting::selectedGun == kSniper) {
      if (auto* source = getComponent<sl::AudioSource>()) {
        source->clip = sniperClip;
        source->play();
      }
    }
    mouse1 = 1;
    SoldierAlert::IsPlayerFiring = true;
  } else {
    // Fire requests without aiming are dropped.
    mouse1 = 0;
  }
}

void InputManager::start() {
  crosshair_ = CrosshairManager::GetInstance();
  look_ = FreeCameraLook::GetInstance();
  if (look_) camPivot = look_->object().child(0);
  if (camPivot) camTrans = camPivot->child(0);
  states = getComponent<StatesManager>();
  // Every ray-cast layer but the player's own, so the look and the shots pass through the
  // player's body. Trigger volumes (cover points) stay out as well: they must never swallow a shot.
  layerMask = sl::layers::defaultRaycast & ~sl::layers::bit(object().layer());
  // Shared through states so that HandleShooting casts its shots with the same mask as the look
  // ray.
  if (states) states->layerMask = layerMask;
}

void InputManager::fixedUpdate() {
  const sl::Input& in = sl::Input::of(engine());
  horizontal = in.getAxis("Horizontal");
  vertical = in.getAxis("Vertical");

  // Whatever killed the player (a soldier's shot, a blast), a held aim or trigger lets go.
  if (auto* m = getComponent<PlayerMovement>(); m && m->dead()) mouse1 = mouse2 = 0;
  StatesManager* s = statesNow();
  if (!s) return;
  // mouse2 stays set in the air, so a held aim resumes on landing.
  s->aiming = s->onGround && mouse2 > 0;
  s->walk = fire3 > 0;
  s->horizontal = horizontal;
  s->vertical = vertical;
  if (s->aiming) {
    // A sniper without a slider falls back to aimFov.
    targetFov = HandleShooting::selectedGun == kSniper && slider ? slider->value() : aimFov;
    s->shoot = mouse1 > 0.5f && !s->reloading;
  } else {
    s->shoot = false;
    targetFov = normalFov;
  }

  // The view widens a little while the trigger is held; targetFov is recomputed every step.
  if (s->shoot) targetFov += 5;
  const float dt = engine().time().deltaTime();
  // Closes part of the gap each step: at 0.02 s the factor is 0.3, so from 60 toward 40 the view
  // goes to 54, then 49.8. The clamp stops a long step from overshooting.
  curFov += (targetFov - curFov) * std::clamp(15.0f * dt, 0.0f, 1.0f);
  if (sl::Camera* cam = mainCamera()) cam->fieldOfView = curFov;

  if (!camTrans) return;
  const glm::vec3 origin = camTrans->position();
  const glm::vec3 dir = camTrans->forward();
  // There are two look points: this one, a fixed 20 units ahead, steers IkHandler's helper and the
  // head; the ray's hit point below directs marking and shots, and equals this one when nothing is
  // hit within 100 units.
  s->lookPosition = origin + dir * 20.0f;
  sl::RaycastHit hit;
  if (sl::PhysicsWorld::of(engine()).raycast(origin, dir, 100.0f, hit, layerMask))
    s->lookHitPosition = hit.point;
  else
    s->lookHitPosition = s->lookPosition;
  // Recentres the camera transform on its pivot, after the ray has used its position.
  camTrans->setLocalPosition(glm::vec3(0.0f));
}

void InputManager::ReloadWeapon() {
  auto* shooting = getComponent<HandleShooting>();
  auto* anim = getComponent<sl::Animator>();
  if (!shooting) return;
  auto playReloadSound = [this] {
    if (sl::Object* o = engine().find(names::ReloadSound))
      if (auto* source = o->getComponent<sl::AudioSource>()) source->play();
  };
  if (HandleShooting::selectedGun == kRifle) {
    // A full magazine of 30 is left alone. The refill is immediate and does not wait for the
    // animation.
    if (shooting->curBullets[0] <= 29) {
      if (anim) anim->setTrigger(params::Reload);
      playReloadSound();
      shooting->curBullets[0] = 30;
    }
  } else if (HandleShooting::selectedGun == kSniper && shooting->curBullets[1] <= 0) {
    if (anim) anim->setTrigger(params::Reload);
    playReloadSound();
    shooting->curBullets[1] = 1;
    setActive(weapons[1], true);
    runCrosshairSelection(0);
  }
}

void InputManager::SwitchWeapon() {
  if (auto* anim = getComponent<sl::Animator>()) anim->setTrigger(params::Switch);
  HandleShooting::selectedGun = HandleShooting::selectedGun == kRifle ? std::string(kSniper) : std::string(kRifle);
  aim(false);
  // Needed on its own because aim() returns before choosing a crosshair when the sniper is flagged
  // empty.
  runCrosshairSelection(0);
  invoke(HandleShooting::selectedGun == kSniper ? "SniperSwitch" : "RifleSwitch", 0.5f);
}

// Index 0 is the rifle and 1 the sniper in both arrays; weaponsToCarry shows the one not in the
// hands.
void InputManager::RifleSwitch() {
  setActive(weapons[0], true);
  setActive(weapons[1], false);
  setActive(weaponsToCarry[0], false);
  setActive(weaponsToCarry[1], true);
}

void InputManager::SniperSwitch() {
  setActive(weapons[1], true);
  setActive(weapons[0], false);
  setActive(weaponsToCarry[1], false);
  setActive(weaponsToCarry[0], true);
}

// SwitchWeapon() asks for RifleSwitch and SniperSwitch by these strings, so both sides must change
// together.
bool InputManager::callOperation(std::string_view name) {
  return sl::dispatch(this, name,
                      {{"ReloadWeapon", &InputManager::ReloadWeapon},
                       {"SwitchWeapon", &InputManager::SwitchWeapon},
                       {"RifleSwitch", &InputManager::RifleSwitch},
                       {"SniperSwitch", &InputManager::SniperSwitch}}) ||
         sl::Component::callOperation(name);
}
