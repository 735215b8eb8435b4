// Target marking, fire control and shot resolution of the vehicle gun.
#include "game/vehicle/csGun.h"

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"
#include "game/combat/ShotScenery.h"
#include "game/combat/ShotTarget.h"
#include "game/combat/SoldierAlert.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"
#include "game/meta/GameSettings.h"
#include "game/vehicle/csBarrelFunction.h"

namespace {
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// How far marking looks; the shots have their own reach, RaycastMaxLength.
constexpr float kMarkRange = 1000.0f;

sl::Object* at(const std::vector<sl::Ref<sl::Object>>& points, size_t i) {
  // An index past the list and an empty slot both give null, so callers need only one test.
  return i < points.size() ? points[i].get() : nullptr;
}

}  // namespace

void csGun::awake() {
  // Passes on the fire key so that the barrels spin on the same key that fires the gun; this
  // replaces the key set on the barrel component.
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
      // FirePointOrder is a public field and the list may have shrunk, so an index out of range
      // starts again at 0.
      if (FirePointOrder < 0 || static_cast<size_t>(FirePointOrder) >= count) FirePointOrder = 0;
      out.push_back(static_cast<size_t>(FirePointOrder));
      // With three fire points, successive calls return 0, 1, 2 and then 0 again.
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
  // The tinted images are the children of child 0, not child 0 itself; without a crosshair or that
  // child nothing is coloured.
  sl::Object* images = CrossHair ? CrossHair->child(0) : nullptr;
  if (!images) return;
  for (const auto& part : images->children())
    if (auto* image = part->getComponent<sl::ui::Image>()) image->color = color;
}

void csGun::markFrom(sl::Object& point) {
  sl::RaycastHit hit;
  ShotTarget* target = nullptr;
  if (sl::PhysicsWorld::of(engine()).raycast(point.position(), point.forward(), kMarkRange, hit) && hit.object)
    target = aimedTargetOf(*hit.object);
  if (target) {
    // Logged when the marked collider changes, not every step, so the log stays readable.
    sl::Object* marked = hit.collider ? &hit.collider->object() : hit.object;
    if (loggedMark_ != marked) sl::log::info(marked->name());
    loggedMark_ = marked;
    sl::Object* panel = target->healthDisplay();
    // A target without a health panel stores null here, which the branch for a lost target
    // tolerates.
    HealthCanvasTemp = panel;
    if (panel) panel->setActive(true);
    setCrosshairColor(hitTargetColor());
  } else {
    // Forgetting the mark means that aiming at the same object again later is logged again.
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
  // The two timers run in opposite directions: FireDelay counts up from the last shot, ReloadDelay
  // counts down from the start of the reload pause. The gate opens when the first has passed its
  // limit and the second has dropped below 0. Both advance before the gate is tested in this step.
  FireDelay += dt;
  ReloadDelay -= dt;
  markTargets();
  const bool held = sl::Input::of(engine()).keyDown(AttackKey) || csBarrelFunction::isMiniGunShooting;
  if (held && fireGateOpen()) {
    FireDelay = 0;
    fire();
  }
  // Set on each physics step, whether or not a shot was fired.
  SoldierAlert::IsPlayerFiring = true;
}

// Shares the gate and the timers with the held button, so calling it cannot beat the cadence. The
// timers advance only in fixedUpdate().
void csGun::WeaponFire() {
  if (!fireGateOpen()) return;
  FireDelay = 0;
  fire();
}

void csGun::fire() {
  // The count goes up, and one call counts as one round however many fire points shoot. With
  // MaxBulletAmmo at 3, two shots leave it at 1 and 2; the third sets it back to 0 and starts the
  // reload pause.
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
  // The bullet is tilted slightly upward for show; the ray that decides the hit uses the fire
  // point's own forward direction.
  if (Bullet)
    if (sl::Object* b = engine().instantiate(Bullet, from, point->rotation()))
      b->setForward(b->forward() + glm::vec3(0, 0.05f, 0));
  if (RaycastFireSound)
    if (sl::Object* sound = engine().instantiate(RaycastFireSound, from)) engine().destroy(sound, 0.5f);
  if (BulletType == Kind::Ray) {
    sl::RaycastHit hit;
    // resolveHit() dereferences both the object and the collider, so a hit lacking either is
    // dropped here.
    if (sl::PhysicsWorld::of(engine()).raycast(from, point->forward(), RaycastMaxLength, hit) && hit.object &&
        hit.collider)
      resolveHit(hit);
  }
  if (isMuzzle && Muzzle)
    if (sl::Object* flash = engine().instantiate(Muzzle, from, point->rotation())) engine().destroy(flash, 0.2f);
  // The index ties three lists together: fire point i kicks barrel i and ejects from case point i.
  // If a list is shorter, that part of the shot is skipped.
  if (auto* barrels = getComponent<csBarrelFunction>()) barrels->Recoil(static_cast<int>(i));
  if (isCatridge && CatridgeCase)
    if (sl::Object* casePoint = at(CatridgeCasePoint, i))
      if (sl::Object* c = engine().instantiate(CatridgeCase, casePoint->position(), casePoint->rotation()))
        engine().destroy(c, 4.0f);
}

// ---- one hit

void csGun::resolveHit(const sl::RaycastHit& hit) {
  // A target that takes the shot ends it; anything else is scenery.
  if (ShotTarget* target = shotTargetOf(*hit.object)) {
    Shot shot;
    shot.weapon = ShotWeapon::VehicleGun;
    // A difficulty of 0 or below becomes 1, so the divisor stays positive and damage is then
    // undivided.
    shot.divisor = Level_Selection::currentDifficulty > 0 ? Level_Selection::currentDifficulty : 1.0f;
    shot.collider = &hit.collider->object();
    shot.object = hit.object;
    shot.point = hit.point;
    shot.effects = &smokePArticle;
    shot.crossHair = CrossHair.get();
    shot.banner = SpriteShot.get();
    // A target may refuse the shot by returning false; the hit then goes on to the scenery effects
    // like one on a wall.
    if (target->takeShot(shot)) return;
  }
  hitScenery(object(), hit, smokePArticle, bulletHole);
}

bool csGun::callOperation(std::string_view name) {
  return sl::dispatch(this, name, {{"WeaponFire", &csGun::WeaponFire}}) || csGunBase::callOperation(name);
}
