// The on-foot HUD's controls, laid out for two thumbs on the 1280×720 reference canvas: AIM on
// the left, FIRE on the right (hold to fire; the view can be dragged with another finger
// meanwhile), RELOAD and SWITCH beside it. Also the sniper zoom slider (shown while scoped),
// the ammunition counter, the health bar, the crosshair with the sniper scope and the hit
// marker, the kill banner, and the blood overlay in the HUD's hit-overlay child.
//
// Keyboard: Space fires (held), Q toggles aiming, R reloads, E switches weapons. In a window the
// pointer is locked during play: moving the mouse looks around, the left button fires (held) and
// the right one toggles aiming.
#pragma once

namespace sl {
class Engine;
class Object;
}  // namespace sl

namespace content {
struct FootRig;
// Builds the controls under the foot HUD's root (whose child 1 is the hit overlay) and wires
// them to the rig.
void buildFootHudControls(sl::Engine& engine, sl::Object* hudRoot, FootRig& rig);
}  // namespace content
