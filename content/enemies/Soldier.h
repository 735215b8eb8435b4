// The enemy soldier template, cloned by enemy spawning (GamePlayScript::Enemies) and placed in
// levels. The layout the game's code relies on:
//   root "Soldier"  tagged "EnemyBody": EnemyBehavior, an animation state machine ("State",
//                   "StartRunning", "Cover", "IsShooting", "ThrowGrenade", "Dead"), a physics
//                   body, a capsule (the body hit zone, below the head), the death sound
//     child 0  "Health Display": the world-space canvas (the first canvas among the children),
//              turned to face the camera; its child 0 is the panel (hidden until aimed at), whose
//              child 0 holds the bar and child 1 the floating number with the "ShowHealth"
//              trigger. Hidden at death.
//     child 1  "Shadow", a soft blob under the feet
//     child 2  "Grenade Point", where a thrown grenade leaves the hand
//     child 3  "Hips", the humanoid skeleton with the camouflaged body; the legs share one
//              material (slot 0 of its MaterialSlots) and the body another (slot 1). The "EnemyHead" sphere rides the
//              head bone and the rifle the right hand.
#pragma once

#include "engine/core/Template.h"

namespace content {

// Riflemen, snipers and pistol-armed officers stand at their cover from the start (behaviour
// class 1); runners are riflemen that come in later and run a waypoint path to their cover
// (class 2, with a path follower).
enum class SoldierKind { Rifle, Sniper, Pistol, Runner };
const sl::Template& soldierTemplate(SoldierKind kind = SoldierKind::Rifle);

}  // namespace content
