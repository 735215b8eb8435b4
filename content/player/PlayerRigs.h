// The two player rigs of the gameplay scene: on foot (mode 1) and in the vehicle (mode 2).
// Each is a root object holding its look rig (root -> child 0 pivot -> child 0 camera holder
// "Holder 2" -> the main camera) and the player object the enemies aim at.
//
// The on-foot player (tagged "Player", on its own layer) is a soldier with a physics body, a
// capsule, an animation state machine on a humanoid rig, the combat components, a rifle and a
// sniper rifle in its hands and on its back (four weapon holders, one child per store model),
// the muzzle, casing and shot effects, and the "headShot" and "reload" sound objects. It starts
// crouched behind its cover and stands up to aim; the look rig follows it and keeps the camera
// at its head height.
#pragma once

#include <array>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Template.h"

namespace sl {
class Camera;
class Engine;
class Object;
}  // namespace sl

class InputManager;
class HandleShooting;
class PlayerMovement;
class VehiclePlayer;
class MiniGun;
class csGun;
class csBarrelFunction;

namespace content {

struct FootRig {
  sl::Object* root = nullptr;
  sl::Object* lookRig = nullptr;               // carries FreeCameraLook
  sl::Object* player = nullptr;                // tagged "Player"
  std::array<sl::Object*, 4> weaponHolders{};  // 0, 2 rifles; 1, 3 sniper rifles
  // For wiring the HUD while the scene is built; not kept.
  InputManager* input = nullptr;
  HandleShooting* shooting = nullptr;
  PlayerMovement* movement = nullptr;
  sl::Camera* camera = nullptr;  // the main camera
};
FootRig buildFootRig(sl::Engine& engine, const glm::vec3& position, float yawDegrees);

// The vehicle rig (content/player/VehicleRig.cpp): root (at the world origin) -> child 0 the
// turret's gun as seen from outside, child 1 the vehicle, child 2 the look rig. The look rig's
// main camera carries the intro (mode2Camera and its state machine) and, under its child 0, the
// gunner's rotary gun, shown when the intro ends.
struct VehicleRig {
  sl::Object* root = nullptr;
  sl::Object* lookRig = nullptr;  // carries FreeCameraLook
  sl::Object* vehicle = nullptr;  // tagged "VehiclePlayer", carries VehiclePlayer and MiniGun
  sl::Object* camera = nullptr;   // the main camera, with the intro
  sl::Object* gun = nullptr;      // csGun and csBarrelFunction; hidden until the intro ends
  // For wiring the HUD while the scene is built; not kept.
  VehiclePlayer* player = nullptr;
  MiniGun* shield = nullptr;
  csGun* gunControl = nullptr;
  csBarrelFunction* barrels = nullptr;
};
VehicleRig buildVehicleRig(sl::Engine& engine, const glm::vec3& position, float yawDegrees);

// Scene values of the on-foot rig that tests and the HUD rely on.
namespace footrig {
inline constexpr float kRifleFireRate = 0.11f;  // seconds between rifle shots
inline constexpr float kSniperFireRate = 1.0f;
inline constexpr float kYawLimit = 60.0f;     // degrees either side of the starting facing
inline constexpr float kSniperFovMin = 8.0f;  // the zoom slider's range, degrees
inline constexpr float kSniperFovMax = 30.0f;
inline constexpr float kSniperFovStart = 18.0f;
}  // namespace footrig

// Scene values of the vehicle rig that tests and the HUD rely on.
namespace vehiclerig {
inline constexpr float kYawLimit = 80.0f;  // degrees either side of the starting facing
inline constexpr float kTiltDown = 15.0f;  // the lowest the gun looks, degrees
inline constexpr float kTiltUp = 30.0f;
inline constexpr float kIntroSeconds = 3.5f;  // the fly-in, on unscaled time
inline constexpr float kGunRange = 300.0f;    // the shot ray's length
}  // namespace vehiclerig

}  // namespace content
