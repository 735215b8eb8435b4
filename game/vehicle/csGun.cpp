// Target marking, fire control and shot resolution of the vehicle gun.
#include "game/vehicle/csGun.h"

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/PathFollower.h"
#include "engine/ui/Image.h"
#include "game/enemies/DroneSys.h"
#include "game/enemies/EnemyTargets.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/VehicleAI.h"
#include "game/level/GamePlayScript.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"
#include "game/meta/GameSettings.h"
#include "game/player/HandleShooting.h"
#include "game/vehicle/csBarrelFunction.h"

namespace {
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kMarkRange = 1000.0f;

sl::Object* at(const std::vector<sl::Ref<sl::Object>>& points, size_t i) {
  return i < points.size() ? points[i].get() : nullptr;
}

}  // namespace

void csGun::awake() {
  if (auto* barrels = getComponent<csBarrelFunction>()) barrels->BarrelRotateKeyInput(AttackKey);
}

std::vector<size_t> csGun::selectFirePoints() {
  std::vector<size_t> out;
  if (FirePoint.empty()) return out;
  const size_t count = FirePoint.size();
  switch (AttackType) {
    case Attack::BothAttack:
      for (size_t i = 0; i < count; ++i) out.push_back(i);
      break;
    case Attack::OrderAttack: {
      if (FirePointOrder < 0 || static_cast<size_t>(FirePointOrder) >= count) FirePointOrder = 0;
      out.push_back(static_cast<size_t>(FirePointOrder));
      FirePointOrder = static_cast<size_t>(FirePointOrder) + 1 >= count ? 0 : FirePointOrder + 1;
      break;
    }
    case Attack::RandomAttack:
      out.push_back(static_cast<size_t>(engine().random().range(0, static_cast<int>(count))));
      break;
  }
  return out;
}

// ---- marking

void csGun::setCrosshairColor(const glm::vec4& color) {
  sl::Object* images = CrossHair ? CrossHair->child(0) : nullptr;
  if (!images) return;
  for (const auto& part : images->children())
    if (auto* image = part->getComponent<sl::ui::Image>()) image->color = color;
}

void csGun::showCrosshairHit() {
  if (CrossHair) sl::setTrigger(CrossHair->child(2), params::IsShooting);
}

void csGun::markFrom(sl::Object& point) {
  sl::RaycastHit hit;
  sl::Object* target = nullptr;
  if (sl::PhysicsWorld::of(engine()).raycast(point.position(), point.forward(), kMarkRange, hit) && hit.object) {
    sl::Object& o = *hit.object;
    if (o.compareTag(tags::EnemyBody) || o.compareTag(tags::EnemyHead) || o.compareTag(tags::Drone) ||
        o.compareTag(tags::EnemyVehicle))
      target = &o;
  }
  if (target) {
    // Logged when the marked collider changes, not every step, so the log stays readable.
    sl::Object* marked = hit.collider ? &hit.collider->object() : target;
    if (loggedMark_ != marked) sl::log::info(marked->name());
    loggedMark_ = marked;
    sl::Object* panel = healthPanelOf(*target);
    HealthCanvasTemp = panel;
    if (panel) panel->setActive(true);
    setCrosshairColor(hitTargetColor());
  } else {
    loggedMark_.reset();
    if (HealthCanvasTemp) HealthCanvasTemp->setActive(false);
    setCrosshairColor(kWhite);
  }
}

void csGun::markTargets() {
  for (size_t i : selectFirePoints())
    if (sl::Object* point = at(FirePoint, i)) markFrom(*point);
}

// ---- fire control

bool csGun::fireGateOpen() const { return ReloadDelay < 0 && FireDelay > MaxFireDelayTime; }

void csGun::fixedUpdate() {
  const float dt = engine().time().deltaTime();
  FireDelay += dt;
  ReloadDelay -= dt;
  markTargets();
  const bool held = sl::Input::of(engine()).keyDown(AttackKey) || csBarrelFunction::isMiniGunShooting;
  if (held && fireGateOpen()) {
    FireDelay = 0;
    fire();
  }
  EnemyBehavior::IsPlayerFiring = true;
}

void csGun::WeaponFire() {
  if (!fireGateOpen()) return;
  FireDelay = 0;
  fire();
}

void csGun::fire() {
  BulletAmmo += 1;
  // The shot that fills the magazine still fires; the reload pause follows it.
  if (BulletAmmo >= MaxBulletAmmo) {
    BulletAmmo = 0;
    ReloadDelay = MaxReloadDelayTime;
  }
  for (size_t i : selectFirePoints()) shootFrom(i);
}

void csGun::shootFrom(size_t i) {
  sl::Object* point = at(FirePoint, i);
  if (!point) return;
  const glm::vec3 from = point->position();
  if (Bullet)
    if (sl::Object* b = engine().instantiate(Bullet, from, point->rotation())) b->setForward(b->forward() + glm::vec3(0, 0.05f, 0));
  if (RaycastFireSound)
    if (sl::Object* sound = engine().instantiate(RaycastFireSound, from)) engine().destroy(sound, 0.5f);
  if (BulletType == Kind::Ray) {
    sl::RaycastHit hit;
    if (sl::PhysicsWorld::of(engine()).raycast(from, point->forward(), RaycastMaxLength, hit) && hit.object &&
        hit.collider)
      resolveHit(hit);
  }
  if (isMuzzle && Muzzle)
    if (sl::Object* flash = engine().instantiate(Muzzle, from, point->rotation())) engine().destroy(flash, 0.2f);
  if (auto* barrels = getComponent<csBarrelFunction>()) barrels->Recoil(static_cast<int>(i));
  if (isCatridge && CatridgeCase)
    if (sl::Object* casePoint = at(CatridgeCasePoint, i))
      if (sl::Object* c = engine().instantiate(CatridgeCase, casePoint->position(), casePoint->rotation()))
        engine().destroy(c, 4.0f);
}

// ---- one hit

void csGun::resolveHit(const sl::RaycastHit& hit) {
  sl::Object& target = *hit.object;
  sl::Object& colliderObject = hit.collider->object();
  sl::Random& random = engine().random();
  const float D = Level_Selection::currentDifficulty > 0 ? Level_Selection::currentDifficulty : 1.0f;
  auto impact = [&](size_t which) {
    if (smokePArticle[which]) engine().instantiate(smokePArticle[which], hit.point);
  };

  // A head hitbox belongs to its soldier's physics body, so the hit object of a head shot is the
  // soldier: the struck collider tells a head from a body.
  const bool head = colliderObject.compareTag(tags::EnemyHead) || target.compareTag(tags::EnemyHead);
  EnemyBehavior* soldier = nullptr;
  if (head)
    soldier = colliderObject.getComponentInParent<EnemyBehavior>();
  else if (target.compareTag(tags::EnemyBody))
    soldier = target.getComponent<EnemyBehavior>();
  if (soldier && soldier->Health > 0) {
    if (head)
      GamePlayScript::starHeadShot = 1;
    else
      GamePlayScript::starBodyShot = 1;
    impact(1);
    showCrosshairHit();
    soldier->Health -= head ? random.range(50.0f / D, 80.0f / D) : random.range(10.0f / D, 15.0f / D);
    if (soldier->EnemyFloatingHealth) sl::setTrigger(soldier->EnemyFloatingHealth.get(), params::ShowHealth);
    if (soldier->Health <= 0) {
      sl::Object& body = soldier->object();
      if (SpriteShot) SpriteShot->setTrigger(head ? params::HeadShot : params::BodyShot);
      sl::setTrigger(&body, params::Dead);
      GamePlayScript::EnemiesRemainig -= 1;
      if (sl::Object* first = body.child(0)) first->setActive(false);
      engine().destroy(&body, 5.5f);
      if (soldier->EnemyState == 2)
        if (auto* follower = body.getComponent<sl::PathFollower>()) follower->stop();
    }
    return;
  }
  if (head || target.compareTag(tags::EnemyBody)) return;

  if (target.compareTag(tags::Obstacle) || target.compareTag(tags::Container) || target.compareTag(tags::Block)) {
    HandleShooting::hitScenery(object(), hit, smokePArticle, bulletHole);
    return;
  }

  if (colliderObject.compareTag(tags::Drone)) {
    auto* drone = target.getComponent<DroneSys>();
    if (!drone || drone->Health <= 0) return;
    impact(0);
    if (drone->healthCanvas) sl::setTrigger(drone->healthCanvas->child(1), params::ShowHealth);
    showCrosshairHit();
    drone->Health -= random.range(5.0f / D, 15.0f / D);
    if (drone->Health <= 0) {
      if (sl::Object* second = target.child(1))
        if (auto* anim = second->getComponent<sl::Animator>()) anim->setEnabled(false);
      blowUp(engine(), target, drone->Explosive, hit.point);
    }
    return;
  }

  if (colliderObject.compareTag(tags::EnemyVehicle)) {
    auto* vehicle = target.getComponent<VehicleAI>();
    if (!vehicle || vehicle->Health <= 0) return;
    impact(0);
    showCrosshairHit();
    if (vehicle->healthCanvas) sl::setTrigger(vehicle->healthCanvas->child(1), params::ShowHealth);
    vehicle->Health -= random.range(5.0f / D, 10.0f / D);
    if (vehicle->Health <= 0) {
      blowUp(engine(), target, vehicle->Explosive, hit.point);
    }
  }
}

bool csGun::callOperation(std::string_view name) {
  return sl::dispatch(this, name, {{"WeaponFire", &csGun::WeaponFire}}) || csGunBase::callOperation(name);
}
