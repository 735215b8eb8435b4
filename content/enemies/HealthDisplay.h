// The health display that soldiers, enemy vehicles and drones carry: a world-space canvas whose
// child 0 is the panel (hidden until a shot shows it); the panel's child 0 holds the bar and its
// child 1 is the number, with the "ShowHealth" trigger.
#pragma once

namespace sl {
class Engine;
class Object;
}  // namespace sl

namespace content {

// The display, `height` above `owner` and scaled by `scale`, turned to face the camera.
sl::Object* enemyHealthDisplay(sl::Engine& e, sl::Object* owner, float height, float scale);

}  // namespace content
