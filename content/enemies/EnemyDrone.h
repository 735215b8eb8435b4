// The enemy drone template, cloned by InvokeEnemies (DronePrefab) or GamePlayScript::Drone at
// its own position. The layout the game's code relies on:
//   root "Enemy Drone"  tagged "drone": DroneSys, a box collider, a kinematic physics body and
//                       the gun's sound
//     child 0  "Health Display": the world-space canvas facing the camera; panel, bar, number
//     child 1  "Airframe": body, arms and rotors, with the animation state machine that the
//              killing shot stops
//     child 2  "Gun" under the body: its muzzle point and flash
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Template.h"

namespace sl {
class Engine;
class Object;
}  // namespace sl

namespace content {

struct LevelLayout;

// Seconds between the drone's rays while it fires.
inline constexpr float kEnemyDroneShotInterval = 0.75f;

// A drone that appears at `at`.
sl::Template enemyDroneTemplate(glm::vec3 at);

// A level's drone: it appears behind and above the middle of the level's two drone waypoints, so
// it flies in from the far side to the first one.
sl::Template levelDroneTemplate(const LevelLayout& layout);
// The level's two drone waypoints under its vehicle group: volumes tagged "DroneWaypoint".
void placeDroneWaypoints(sl::Engine& engine, sl::Object* group, const LevelLayout& layout);

}  // namespace content
