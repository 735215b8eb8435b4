// What the player's weapons know of anything they can shoot, on foot, from the vehicle's gun and
// through the bullet camera: the target takes the shot itself (its damage per weapon, its death),
// shows its health display while it is aimed at, and tells the autoplay bot whether it still
// stands, whether it is firing, where to aim at it and whether to fire at it. Soldiers, drones and
// enemy vehicles each implement it in their component; neither the weapons nor the bot look at
// what kind of enemy they face.
#pragma once

#include <array>
#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Template.h"

namespace sl {
class Animator;
class Object;
}  // namespace sl

// The weapon a shot comes from; each target keeps its damage per weapon.
enum class ShotWeapon {
  Rifle,         // the on-foot rifle
  Sniper,        // the on-foot sniper rifle
  VehicleGun,    // the vehicle's rotary gun
  CameraBullet,  // the bullet camera's bullet striking its soldier
  CameraKill,    // the bullet camera's certain kill, one second after the shot
};

// The part a shot is known to be aimed at. Shots leave it to the target to tell from what they
// struck; the bullet camera's certain kill remembers the part its shot hit.
enum class ShotPart { Struck, Head, Body };

struct Shot {
  ShotWeapon weapon = ShotWeapon::Rifle;
  // The weapon's damage divisor (the equipped model's for the rifles, the difficulty for the gun).
  float divisor = 1;
  // The struck collider's object and the hit object (the physics body owning the collider, or
  // the collider's own object).
  sl::Object* collider = nullptr;
  sl::Object* object = nullptr;
  ShotPart part = ShotPart::Struck;
  // Where impact effects appear, and the weapon's effects: [0] scenery, drones and vehicles,
  // [1] soldiers, [2] containers.
  glm::vec3 point{0.0f};
  const std::array<sl::Template, 3>* effects = nullptr;
  // The weapon's crosshair (child 2 carries the hit marker) and kill banner, when it has them.
  sl::Object* crossHair = nullptr;
  sl::Animator* banner = nullptr;

  // Clones effect `which` at the impact point.
  void impact(size_t which) const;
  // Fires "ShowHealth" on the health display's number (child 1 of `panel`) and the crosshair's
  // hit marker.
  void showHit(sl::Object* panel) const;
};

// What one shot takes off a target, before the weapon's divisor: uniform in [min, max].
struct DamageRange {
  float min, max;
};

// The row of a weapon in a target's damage table: the rifle 0, the sniper rifle 1, the vehicle
// gun 2; -1 for the bullet camera, which rolls no damage.
int damageRow(ShotWeapon weapon);

class ShotTarget {
 public:
  virtual ~ShotTarget() = default;

  // Takes the shot: false when it does not take this one (already down, or struck somewhere it
  // does not count), so the weapon goes on to what else the shot may strike.
  virtual bool takeShot(const Shot& shot) = 0;
  // The health display's panel, shown while a weapon is aimed at the target.
  virtual sl::Object* healthDisplay() const = 0;
  // Whether the autoplay bot should fire at it now.
  virtual bool botShouldShoot() const = 0;
  // Still standing: its health is above 0.
  virtual bool alive() const = 0;
  // Firing at the player now: a soldier risen with his laser sight showing, a machine in its
  // firing phase.
  virtual bool shooting() const = 0;
  // The world points to aim at, best first; never empty.
  virtual std::vector<glm::vec3> aimPoints() const = 0;
};

// The target a shot striking `hitObject` hits: the one on it or on its nearest ancestor.
ShotTarget* shotTargetOf(sl::Object& hitObject);
// The target a weapon aimed at `hitObject` marks (crosshair red, health display shown): the
// one on the object itself.
ShotTarget* aimedTargetOf(sl::Object& hitObject);
