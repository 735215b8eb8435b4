// How a soldier dies, by the kind of kill. Every weapon's kill runs the same steps in
// EnemyBehavior::Killed (the health display hidden, "Dead", one death less still needed, the
// body removed later, the path follower stopped); the kinds differ only in the data below.
#pragma once

#include <string_view>

enum class KillPath {
  OnFootBody,        // the on-foot player's shot to the body
  OnFootHead,        // the on-foot player's shot to the head
  BulletCameraBody,  // the bullet camera's certain kill of a soldier shot in the body
  BulletCameraHead,  // the bullet camera's certain kill of a soldier shot in the head
  BulletStrike,      // the bullet camera's bullet striking its soldier
  GunBody,           // the vehicle gun's shot to the body
  GunHead,           // the vehicle gun's shot to the head
};

struct KillSteps {
  // Every movement and rotation of the soldier's physics body frozen.
  bool freeze = false;
  // The capsule collider (on the struck object or above) and the first sphere collider in the
  // struck object's subtree disabled.
  bool collidersOff = false;
  // The kill banner's trigger, none when empty.
  std::string_view banner;
  // Seconds of game time until the body is removed.
  float destroyAfter = 5.5f;
  // What is removed: the struck object itself (the head alone) instead of the whole soldier.
  bool destroyStruck = false;
  // The object named "headShot" plays its sound, with two log lines.
  bool headShotSound = false;
};

const KillSteps& killSteps(KillPath path);
