// Shared fire of enemy vehicles and drones.
#include "game/enemies/EnemyGunfire.h"

#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/SceneContract.h"
#include "game/player/IkHandler.h"
#include "game/player/InputManager.h"
#include "game/player/PlayerMovement.h"
#include "game/player/ShakeCamera.h"
#include "game/vehicle/MiniGun.h"
#include "game/vehicle/ShakeCameraForVehicle.h"
#include "game/vehicle/VehiclePlayer.h"

namespace gunfire {
namespace {

// The overlay number selects a child of the canvas, and the trigger is set on that screen's own
// child 1.
void bloodOverlay(sl::Engine& engine, int overlay) {
  sl::Object* canvas = engine.find(names::Canvas);
  sl::Object* screen = canvas ? canvas->child(overlay) : nullptr;
  sl::setTrigger(screen ? screen->child(1) : nullptr, params::BloodSplatter);
}

template <class Shake>
Shake* cameraShake(sl::Engine& engine) {
  // The template argument decides which shake is sought, on foot or vehicle; the result is null
  // when the main camera is not under one.
  sl::Camera* cam = sl::Camera::main(engine);
  return cam ? cam->object().getComponentInParent<Shake>() : nullptr;
}

}  // namespace

void findHealthDisplay(sl::Object& owner, sl::Ref<sl::ui::Image>& bar, sl::Ref<sl::Object>& number,
                       sl::Ref<sl::Object>& panel) {
  sl::ui::Canvas* canvas = nullptr;
  // Stops at the first child whose subtree holds a canvas. Without one, all three references keep
  // their former values.
  for (const auto& child : owner.children())
    if ((canvas = child->getComponentInChildren<sl::ui::Canvas>(true))) break;
  if (!canvas || !(panel = canvas->object().child(0))) return;
  if (sl::Object* holder = panel->child(0))
    if (sl::Object* b = holder->child(0)) bar = b->getComponent<sl::ui::Image>();
  number = panel->child(1);
}

void showHealth(float health, sl::ui::Image* bar, sl::Object* number) {
  // The bar's fill doubles as the record of the last value shown, so the text is rewritten only
  // when health has changed. Without a bar the number is not updated either.
  if (!bar || bar->fillAmount() == health / 100.0f) return;
  bar->setFillAmount(health / 100.0f);
  if (auto* text = number ? number->getComponent<sl::ui::Text>() : nullptr) {
    char digits[32];
    // Rounds to whole points: 37.6 shows as 38, and a target at 0.3 shows 0 although it is still
    // alive.
    std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(health));
    text->text = digits;
  }
}

glm::vec3 drawAimError(sl::Engine& engine) {
  sl::Random& r = engine.random();
  // The integer range leaves out its upper end, so each component is -1 or 0, and one draw in
  // eight has no error at all.
  return {static_cast<float>(r.range(-1, 1)), static_cast<float>(r.range(-1, 1)), static_cast<float>(r.range(-1, 1))};
}

// True guarantees that both the collider and the object of the hit are set, so callers can use
// them directly. Since the error shifts the origin, the ray runs parallel to the true line and
// misses by the same distance at any range, up to its limit of 100.
bool cast(sl::Engine& engine, const sl::Object& muzzle, const sl::Object& target, const glm::vec3& aimError,
          sl::RaycastHit& hit) {
  const glm::vec3 from = muzzle.position();
  const glm::vec3 aimPoint = target.position() + glm::vec3(0, engine.random().range(1.0f, 1.5f), 0);
  const glm::vec3 along = aimPoint - from;
  if (glm::length(along) < 1e-6f) return false;
  // The aim error moves where the ray starts, not where it points.
  return sl::PhysicsWorld::of(engine).raycast(from + aimError, glm::normalize(along), 100.0f, hit) && hit.collider &&
         hit.object;
}

void tracerAndFlash(sl::Engine& engine, const sl::Template& bullets, const glm::vec4& color, const sl::Object& muzzle,
                    const glm::vec3& to, sl::Object* muzzleFlash) {
  const glm::vec3 from = muzzle.position();
  // A hit point almost on the muzzle gives no direction to fly in, so the tracer is skipped; the
  // flash still bursts.
  if (bullets && glm::length(to - from) > 1e-4f) {
    const glm::vec3 v = glm::normalize(to - from) * 100.0f;
    if (sl::Object* b = engine.instantiate(bullets, from, muzzle.rotation())) {
      b->setRotation(sl::lookRotation(v));
      if (auto* body = b->getComponent<sl::PhysicsBody>()) body->setVelocity(v);
      if (auto* line = b->getComponent<sl::LineRenderer>()) {
        line->startColor = color;
        // The tail turns redder and fades out: a start of (1, 0.55, 0.2, 1) ends at (1, 0.33,
        // 0.06, 0).
        line->endColor = {color.r, color.g * 0.6f, color.b * 0.3f, 0.0f};
      }
    }
  }
  if (auto* flash = muzzleFlash ? muzzleFlash->getComponent<sl::ParticleSystem>() : nullptr) flash->emit(1000);
}

void hitPlayerOnFoot(sl::Engine& engine, sl::Object& player, int overlay, float damage, const glm::vec3& from) {
  auto* movement = player.getComponent<PlayerMovement>();
  // Hits on a player already at 0 are dropped, so the death steps below run only for the hit that
  // crosses it.
  if (!movement || movement->PlayerHealth <= 0) return;
  movement->reportHit(from);
  if (auto* shake = cameraShake<ShakeCamera>(engine)) shake->positionShakeSpeed = 0.5f;
  bloodOverlay(engine, overlay);
  movement->PlayerHealth -= damage;
  if (movement->PlayerHealth > 0) return;
  // The fall; its death state fails the level.
  if (auto* input = player.getComponent<InputManager>()) {
    // Both mouse inputs are cleared so that a button held at the moment of death does not stay
    // pressed.
    input->mouse2 = 0;
    input->mouse1 = 0;
  }
  sl::log::info("dead");
  if (auto* ik = player.getComponent<IkHandler>()) ik->setEnabled(false);
  sl::setTrigger(&player, params::DeadS);
}

// Only lowers the health, possibly below 0; no level failure is started here.
void hitPlayerVehicle(sl::Engine& engine, sl::Object& vehicle, int overlay, float damage, const glm::vec3& from) {
  // The target may be an object on the vehicle (the gunner): the health is the vehicle's.
  auto* health = vehicle.getComponentInParent<VehiclePlayer>();
  if (!health || health->PlayerHealth <= 0) return;
  // The hit shows, and where it came from, even when the shield takes it.
  health->reportHit(from);
  if (auto* shake = cameraShake<ShakeCameraForVehicle>(engine)) shake->positionShakeSpeed = 0.5f;
  bloodOverlay(engine, overlay);
  if (!MiniGun::isShieldAnim) health->PlayerHealth -= damage;
}

// Moves the speed towards 0.1 by a share of the gap: a dt of 0.02 closes a tenth of it, and from
// 0.2 upward the clamp lands exactly on 0.1 instead of overshooting.
void settleVehicleShake(sl::Engine& engine, float dt) {
  if (auto* shake = cameraShake<ShakeCameraForVehicle>(engine))
    shake->positionShakeSpeed += (0.1f - shake->positionShakeSpeed) * glm::clamp(dt * 5.0f, 0.0f, 1.0f);
}

}  // namespace gunfire
