// The soldiers' grenade: dropped at a hiding player, it warns for three seconds (a pulsing red
// ring on the ground around it as wide as its blast, and a quickening beep), then bursts into
// damaging fragments, fire and smoke, and leaves a scorch mark.
//
// Layout of the clone (the child positions are what SelfDestruction and a bot rely on):
//   "Grenade indicator"  tag "Grenade", SelfDestruction (DestroyAfter = kGrenadeFuse + 1)
//     0 "Grenade"        the grenade, its warning ring and beeps; hidden when it goes off
//     1 "Blast"          inactive until the last second: fragments (ParticleDetection), fireball,
//                        sparks and flash
//     2 "Scorch Mark"    detached at once so it outlives the grenade; shows with the blast, with
//                        the explosion's sound and its smoke, and stays for a minute
#pragma once

#include <string_view>

#include "engine/core/Template.h"
#include "game/level/SceneContract.h"

namespace content {

// The clone's tag, so anything (a bot) can find a live grenade in constant time.
inline constexpr std::string_view kGrenadeTag = tags::Grenade;
// Seconds from landing to the blast.
inline constexpr float kGrenadeFuse = 3.0f;
// How far the fragments reach from the grenade, and the radius of the warning ring.
inline constexpr float kGrenadeBlastRadius = 3.3f;

// The hand grenade soldiers drop at a hiding player, and the light charge they use against the
// player's vehicle (two fragments: a blast under the hull costs it up to 20 health).
enum class GrenadeCharge { Hand, Light };
inline constexpr int kLightChargeFragments = 2;
const sl::Template& grenadeTemplate(GrenadeCharge charge = GrenadeCharge::Hand);

}  // namespace content
