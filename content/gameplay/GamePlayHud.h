// The gameplay scene's screens: the two HUDs and the three panels, wired to the controller.
#pragma once

class GamePlayScript;

namespace sl {
class Engine;
}

namespace content {
struct FootRig;
struct VehicleRig;
void buildGamePlayScreens(sl::Engine& engine, GamePlayScript& controller, FootRig& foot, VehicleRig& vehicle);
}  // namespace content
