// The start-up and loading screen (build index 0): it carries the objects that persist for the
// whole run (the start-up object and the menu music) and moves on to the main menu.
#pragma once

namespace sl {
class Engine;
}

namespace content {
void buildStartUpScene(sl::Engine& engine);
// The objects that persist for the whole run: the start-up object with the energy and lottery
// countdowns, the ad networks and their stand-ins' placeholders. Created by the start-up scene;
// a menu screen opened directly creates them too, once.
void ensurePersistentObjects(sl::Engine& engine);
}  // namespace content
