// A civilian ("Humans"): a capsule the player's shots can strike (no physics body, so the
// struck object is the civilian itself) and a state machine with the triggers "shock" (scared
// by gunfire) and "die" (shot).
#pragma once

#include "engine/core/Template.h"

namespace content {

const sl::Template& civilianTemplate();

}  // namespace content
