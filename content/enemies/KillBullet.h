// The bullet of the bullet camera (HandleShooting::bulletS):
//   root "Kill Bullet": physics body (no gravity), a small sphere collider, the trail line and
//                      bulletRotation; on the shot-debris layer, so it passes the player
//     child 0  "Bullet Model", spun about the flight axis
//     child 1  "Glow"
//     child 2  "Bullet Camera": a camera beside and behind the bullet, its animation (the
//              follow, whose end calls "stop") and camerSlowMo
#pragma once

#include "engine/core/Template.h"

namespace content {

const sl::Template& killBulletTemplate();

}  // namespace content
