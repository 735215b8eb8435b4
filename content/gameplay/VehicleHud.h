// The vehicle HUD's controls (HUD[1]), for two thumbs on the 1280×720 reference canvas: the
// hold-to-fire "Vehicle Fire" button bottom right, the "Vehicle Shield" button bottom left (its
// image refills during the recharge), the "Vehicle Health" bar top left, the "Vehicle
// Crosshair" in the middle (child 0 the reticle images the gun colours, child 2 the hit
// marker), the "Vehicle Kill Banner", the red flash in the HUD's hit-overlay child and the
// damage wedges toward whoever hit the vehicle. The
// view turns by dragging anywhere off the controls; the gun fires at the screen's centre.
//
// Keyboard: Space fires (held), F raises or drops the shield, Escape pauses; with the pointer
// locked, the left mouse button fires and the right one raises the shield.
#pragma once

namespace sl {
class Engine;
class Object;
}  // namespace sl

namespace content {
struct VehicleRig;
// Builds the controls under the vehicle HUD's root (whose child 1 is the hit overlay) and
// wires them to the rig.
void buildVehicleHudControls(sl::Engine& engine, sl::Object* hudRoot, VehicleRig& rig);
}  // namespace content
