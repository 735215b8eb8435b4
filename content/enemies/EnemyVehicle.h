// The enemy vehicle template, placed hidden in a level's vehicle group and released by
// InvokeEnemies, and the blast left where an enemy machine is destroyed. The layout the game's
// code relies on:
//   root "Enemy Vehicle"  tagged "EnemyVehicle": VehicleAI, a box collider over the hull, a
//                         kinematic physics body, the path follower (path given by the scene)
//     child 0  "Health Display": the world-space canvas facing the camera; panel, bar, number
//     child 1  "Hull", the armoured body with its cab
//     child 2  "Wheels", six wheels that VehicleAI turns while driving
//     child 3  "Turret", turned toward the player: the twin gun, its muzzle point and flash
//              and the gun's sound
#pragma once

#include "engine/core/Template.h"

namespace sl {
class Engine;
class Object;
}  // namespace sl

namespace content {

struct LevelLayout;

// Seconds between the vehicle's rays while it fires, and its path speed (m/s).
inline constexpr float kEnemyVehicleShotInterval = 1.5f;
inline constexpr float kEnemyVehicleSpeed = 6.0f;

const sl::Template& enemyVehicleTemplate();
// A level's enemy vehicle under its release (the object whose InvokeEnemies switches it on):
// child 0 the vehicle's path "EnemyVehiclePath_n" from its hidden start to its stop, child 1
// the vehicle waiting there inactive, child 2 the stop volume tagged "VehicleAI".
void placeLevelVehicle(sl::Engine& engine, sl::Object* release, const LevelLayout& layout, int level);
// Fireball, sparks and smoke with the explosion's sound.
const sl::Template& machineExplosionTemplate();

}  // namespace content
