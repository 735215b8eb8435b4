// The kinds of a soldier's death.
#include "game/enemies/SoldierKill.h"

#include <array>

#include "game/level/SceneContract.h"

namespace {
// In the order of KillPath.
const std::array<KillSteps, 7> kSteps = {{
    // freeze, colliders off, banner, destroy after, destroy the struck part, head-shot sound
    {false, true, params::BodyShot, 5.5f, false, false},   // OnFootBody
    {true, true, params::HeadShot, 5.5f, false, true},     // OnFootHead
    {true, true, params::BodyShot, 5.5f, false, false},    // BulletCameraBody
    {true, true, params::HeadShot, 5.5f, true, false},     // BulletCameraHead
    {false, false, {}, 4.5f, false, false},                // BulletStrike
    {false, false, params::BodyShot, 5.5f, false, false},  // GunBody
    {false, false, params::HeadShot, 5.5f, false, false},  // GunHead
}};
}  // namespace

const KillSteps& killSteps(KillPath path) { return kSteps[static_cast<size_t>(path)]; }
