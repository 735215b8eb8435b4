// The gameplay scene's own sounds: an ambient bed under the fight that suits the level's place
// and sky (wind on open ground, a distant fire at industry and depots, the city in streets and
// towns, night sounds after dark), and a sting when the level is won or lost.
#pragma once

#include <string_view>

namespace sl {
class Engine;
}

namespace content {

// The bed's clip name for a level's place (as the level table words it) and sky (3 = night).
std::string_view ambientBedFor(std::string_view place, int sky);
// Adds the bed and the outcome sting for the chosen level to the scene being built.
void addLevelSounds(sl::Engine& engine);

}  // namespace content
