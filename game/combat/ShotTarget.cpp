// Shots and the lookup of what they hit.
#include "game/combat/ShotTarget.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/level/SceneContract.h"

// Supplies a shot's impact effects and hit markers, its weapon's damage row, and two lookups from
// a struck object to its target, one climbing to ancestors and one not.
void Shot::impact(size_t which) const {
  if (!effects || !object || which >= effects->size()) return;
  if (const sl::Template& effect = (*effects)[which]) object->engine().instantiate(effect, point);
}

void Shot::showHit(sl::Object* panel) const {
  // Panel and crosshair are tested separately, so either marker can fire without the other.
  if (panel) sl::setTrigger(panel->child(1), params::ShowHealth);
  if (crossHair) sl::setTrigger(crossHair->child(2), params::IsShooting);
}

int damageRow(ShotWeapon weapon) {
  switch (weapon) {
    case ShotWeapon::Rifle:
      return 0;
    case ShotWeapon::Sniper:
      return 1;
    case ShotWeapon::VehicleGun:
      return 2;
    case ShotWeapon::CameraBullet:
    case ShotWeapon::CameraKill:
      break;
  }
  // Not a valid index, so a caller must test for it before reading a table.
  return -1;
}

ShotTarget* shotTargetOf(sl::Object& hitObject) { return hitObject.getComponentInParent<ShotTarget>(); }

ShotTarget* aimedTargetOf(sl::Object& hitObject) { return hitObject.getComponent<ShotTarget>(); }
