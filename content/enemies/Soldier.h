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
//     child 3  "Hips", the humanoid skeleton with the desert-camouflage body; the legs share
//              one material and the body another. The "EnemyHead" sphere rides the head bone
//              and the rifle the right hand.
#pragma once

#include "engine/core/Template.h"

namespace content {

const sl::Template& soldierTemplate();

}  // namespace content
