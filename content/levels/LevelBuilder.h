// What every level's environment is built with: the props library, the cover kinds, the
// street and skyline helpers, and the layout the level fills in as it places things. Each level
// is one function in its own file (Level01.cpp ... Level20.cpp), listed at the end.
//
// Conventions every level keeps (the tests check them):
//   - the player's cover runs 15 m along X about a metre in front of the origin, 1.1 m high,
//     so a crouching player is hidden and a standing one (eyes at 1.6 m) sees over it; the three
//     hide points stand 5 m apart behind it;
//   - soldier spots are ground points with a waist-high prop between them and the player;
//   - the two patrol paths start near the spawn point at the back and end behind cover;
//   - the enemy vehicle's start is hidden from the player behind something solid, and the
//     straight run from it to the stop point is clear;
//   - buildings, hills or trees close the view within the fog in every direction ahead.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>
#include <vector>

#include "content/levels/Environments.h"
#include "content/levels/LevelTable.h"
#include "content/props/Props.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace content::levels {

using namespace props;
using Pattern = sl::Material::Pattern;
using glm::vec2;
using glm::vec3;

// What a soldier crouches behind.
enum class Cover { Sandbags, Barrier, Crates, LowWall, Rock, Wreck, Hesco, Brick, Log, Stall, Nest };

// The player's cover along the front.
enum class FrontCover { Barrier, Sandbags, LowWall, BrickWall, Hesco, Stone, Ledge };

// One level being built: its props go under the level's root, its places into `layout`. Every
// random choice comes from the level's own dice, seeded by the level's index, so a level is the
// same on every build whatever else the scene builds.
class LevelBuilder {
 public:
  LevelBuilder(sl::Engine& engine, sl::Object* root, int index);

  LevelKit kit;
  LevelLayout layout;
  Dice dice;

  // A new seed for the next randomised prop, the same on every build of the level.
  uint32_t seed() { return static_cast<uint32_t>(index_ * 1000 + counter_++); }
  bool isNight() const { return night_; }

  // Where the fighting is seen from: the standing player's eyes, or the vehicle's gun.
  vec3 eye() const {
    return vehicleMode_ ? layout.vehiclePlayerPosition + vec3(0, 2.5f, 0) : layout.playerPosition + vec3(0, 1.6f, 0);
  }

  // ---- the player's side
  void front(FrontCover kind, float y = 0.0f, const MaterialPtr& m = nullptr);
  // A field wall of piled stones, 1.1 m high: faceted stones over a solid core.
  void stoneWall(vec3 at, float length);

  // ---- the enemy's side
  // A soldier's spot with its cover on the side facing the player.
  sl::Object* spot(vec3 p, Cover kind) {
    layout.soldierSpots.push_back(p);
    return coverAt(p, kind);
  }
  sl::Object* coverAt(vec3 p, Cover kind);
  vec3 awning();

  void paths(std::vector<vec3> a, std::vector<vec3> b) {
    layout.pathA = std::move(a);
    layout.pathB = std::move(b);
  }
  void vehicle(vec3 start, vec3 stop) {
    layout.vehicleStart = start;
    layout.vehicleStop = stop;
  }
  void drones(vec3 a, vec3 b) { layout.droneWaypoints = {a, b}; }

  // Loose blocks in a row along X on a surface at `top`.
  void blocks(vec3 top, int count, float yaw = 0.0f);
  void holes(const sl::Object* target, int count) { bulletHolesOn(kit, dice, target, eye(), count); }

  // ---- scenery helpers
  // Buildings along a street edge: side -1 stands left of the street (fronts face +X), +1
  // right (fronts face -X). Fills z from zNear down to zFar, skipping the gaps (z ranges).
  void streetRow(int side, float edgeX, float zNear, float zFar, const std::vector<vec2>& gaps,
                 const std::function<BuildingStyle(vec3, uint32_t)>& style, vec2 heights, vec2 depths,
                 vec2 frontages = {12.0f, 20.0f}, bool backdrop = false);
  // Tall backdrop buildings in an arc (0 degrees is straight ahead) that give a skyline.
  void skyline(float radius, float fromDeg, float toDeg, int count, vec2 heights,
               const std::function<BuildingStyle(vec3, uint32_t)>& style);
  void lampsAlong(float x, float zFrom, float zTo, float step, float yaw);

  LevelLayout finish() {
    kit.finish();
    return layout;
  }

 private:
  int index_;
  int counter_ = 0;
  bool night_;
  bool vehicleMode_;
};

// Styles the street rows draw from.
BuildingStyle cityStyle(vec3 size, uint32_t s, bool night);
BuildingStyle houseStyle(vec3 size, uint32_t s, bool night);

// The levels, in level order.
void cityStreets(LevelBuilder& b);        // 1
void containerPort(LevelBuilder& b);      // 2
void supplyDepot(LevelBuilder& b);        // 3
void rooftops(LevelBuilder& b);           // 4
void desertCamp(LevelBuilder& b);         // 5
void forestEdge(LevelBuilder& b);         // 6
void marketSquare(LevelBuilder& b);       // 7
void railYard(LevelBuilder& b);           // 8
void bridgeCheckpoint(LevelBuilder& b);   // 9
void industrialPark(LevelBuilder& b);     // 10
void airfield(LevelBuilder& b);           // 11
void canyonRoad(LevelBuilder& b);         // 12
void harbourWarehouses(LevelBuilder& b);  // 13
void oldTown(LevelBuilder& b);            // 14
void oilRefinery(LevelBuilder& b);        // 15
void powerPlant(LevelBuilder& b);         // 16
void mountainOutpost(LevelBuilder& b);    // 17
void borderCrossing(LevelBuilder& b);     // 18
void commandBunker(LevelBuilder& b);      // 19
void capital(LevelBuilder& b);            // 20

}  // namespace content::levels
