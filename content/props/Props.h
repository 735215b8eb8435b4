// The props levels are built from: ground, buildings, walls and cover, containers, crates,
// barrels, barriers, fences, towers, tents, trees, rocks, vehicles, lamps, industrial pieces,
// loose blocks and placed bullet holes.
//
// Every builder places one prop through a LevelKit, standing at `at` (the middle of its base)
// and turned by `yaw` degrees about +Y; a prop's front faces +Z before it is turned. Props the
// shots interact with carry the game's tags: "obstacle" on scenery that takes bullet holes
// (buildings, walls, cover), "Container" on shipping containers, "block" on loose blocks. They
// are objects of their own with box colliders and no physics body, except loose blocks, whose
// dynamic body a shot pushes. Untagged decoration joins the level's merged scenery; where it
// should still stop bullets (tree trunks, lamp posts, distant buildings) it keeps a collider.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "content/props/PropKit.h"

namespace content::props {

// The tags the game's shot tests read.
inline constexpr std::string_view kObstacle = "obstacle";
inline constexpr std::string_view kContainer = "Container";
inline constexpr std::string_view kBlock = "block";
inline constexpr std::string_view kBulletHoleName = "BulletHoleTexture";

// Paint colours of containers, vehicles and barrels.
enum class Paint { Red, Blue, Green, Orange, Grey, Yellow, White, Brown, Olive, Sand, Black, Teal };
glm::vec3 paintColor(Paint paint);

// ---- ground and backdrop
// A flat slab of ground with its top at at.y, `size` across X and Z, and a collider 2 m deep.
sl::Object* ground(LevelKit& kit, const MaterialPtr& m, glm::vec2 size, glm::vec3 at = glm::vec3(0.0f));
// A flat strip lying on the ground (road, pavement, marking, tarmac): look only.
void groundStrip(LevelKit& kit, const MaterialPtr& m, glm::vec3 center, glm::vec2 size, float yaw = 0.0f,
                 float thickness = 0.02f);
// Road markings: dashes along a line from a to b.
void dashes(LevelKit& kit, glm::vec3 a, glm::vec3 b, float dash = 3.0f, float gap = 3.0f, float width = 0.15f,
            glm::vec3 color = {0.9f, 0.9f, 0.85f});
// Faceted hills scattered along an arc (degrees; 0 is -Z, 90 is +X) at distance `radius` from
// `center`: what closes the view at the far edges. Look only.
void hills(LevelKit& kit, Dice& dice, glm::vec3 center, float radius, float fromDeg, float toDeg, int count,
           glm::vec2 heightRange, const MaterialPtr& m);
// A rocky mountain with an optional snow cap. Look only.
void mountain(LevelKit& kit, glm::vec3 at, float radius, float height, const MaterialPtr& rock,
              const MaterialPtr& snow = nullptr);
// Water surface (rivers, harbours) at height at.y.
void waterSurface(LevelKit& kit, glm::vec3 center, glm::vec2 size, glm::vec3 color = {0.12f, 0.28f, 0.36f});

// ---- buildings
struct BuildingStyle {
  glm::vec3 size{12.0f, 9.0f, 10.0f};  // width (X), height (Y), depth (Z)
  MaterialPtr walls;
  MaterialPtr trim;     // base, cornices, sills, parapet
  MaterialPtr windows;  // window panes; null for none
  MaterialPtr door;
  MaterialPtr roof;  // sloped roofs and rooftop huts
  enum class Roof { Flat, Gable, Shed } roofKind = Roof::Flat;
  float floorHeight = 3.0f;
  float windowSpacing = 3.0f;
  float windowWidth = 1.2f;
  float windowHeight = 1.5f;
  bool shopFront = false;    // glazed shop front on the ground floor at the front
  bool parapet = true;       // a low wall round a flat roof
  bool rooftop = true;       // huts, vents and tanks on a flat roof
  bool balconies = false;    // front balconies on the upper floors
  bool sills = true;         // ledges under the windows (left off far away)
  bool backWindows = false;  // windows on the back, which usually faces away from the fight
  float litChance = 0.0f;    // share of windows lit from inside (night)
  uint32_t seed = 1;
};
Shape buildingShape(const BuildingStyle& style);
// A building; tagged "obstacle" unless `backdrop` (then merged, with a plain collider).
sl::Object* building(LevelKit& kit, glm::vec3 at, float yaw, const BuildingStyle& style, bool backdrop = false);
// A few ready styles.
BuildingStyle brickBlock(glm::vec3 size, uint32_t seed, glm::vec3 brickColor = {0.62f, 0.30f, 0.21f});
BuildingStyle concreteBlock(glm::vec3 size, uint32_t seed, glm::vec3 color = {0.70f, 0.68f, 0.63f});
BuildingStyle plasterHouse(glm::vec3 size, uint32_t seed, glm::vec3 color = {0.86f, 0.78f, 0.62f});
BuildingStyle mudHouse(glm::vec3 size, uint32_t seed);
// A wide shed with corrugated walls, a large door at the front and a low roof: warehouses,
// factory halls, depots.
sl::Object* hall(LevelKit& kit, glm::vec3 at, float yaw, glm::vec3 size, glm::vec3 wallColor,
                 glm::vec3 roofColor = {0.45f, 0.47f, 0.50f}, bool sawtooth = false, bool backdrop = false);
// A half-round corrugated hangar lying along Z; the open front faces +Z with its doors.
sl::Object* hangar(LevelKit& kit, glm::vec3 at, float yaw, float width, float length, glm::vec3 color);
// A concrete bunker with a firing slit in the front and earth piled on top.
sl::Object* bunker(LevelKit& kit, glm::vec3 at, float yaw, glm::vec3 size);

// ---- walls and cover
// A straight wall from a to b on the ground (a.y is its base), tagged "obstacle".
sl::Object* wall(LevelKit& kit, glm::vec3 a, glm::vec3 b, float height, float thickness, const MaterialPtr& m,
                 const MaterialPtr& cap = nullptr);
// A waist-high cover wall (1.1 m) of `length` along its local X.
sl::Object* lowWall(LevelKit& kit, glm::vec3 at, float yaw, float length, const MaterialPtr& m,
                    const MaterialPtr& cap = nullptr);
// A low wall whose top is broken away in steps, with rubble at its foot.
sl::Object* brokenWall(LevelKit& kit, glm::vec3 at, float yaw, float length, float height, const MaterialPtr& m,
                       uint32_t seed);
// A roof's parapet ledge: a 1.1 m concrete lip with a cap, along local X.
sl::Object* ledge(LevelKit& kit, glm::vec3 at, float yaw, float length);
// Sandbags stacked `height` high along local X.
sl::Object* sandbags(LevelKit& kit, glm::vec3 at, float yaw, float length, float height = 1.1f);
// A horseshoe of sandbags open at the back (local -Z... the side away from the front).
sl::Object* sandbagNest(LevelKit& kit, glm::vec3 at, float yaw, float radius = 1.6f, float height = 1.1f);
// A jersey-style concrete barrier 1.1 m tall of `length` along local X.
sl::Object* barrier(LevelKit& kit, glm::vec3 at, float yaw, float length = 3.0f,
                    glm::vec3 color = {0.70f, 0.69f, 0.65f});
// A wire-mesh gabion filled with sand or rubble (1 m cubes in a row of `count`).
sl::Object* hesco(LevelKit& kit, glm::vec3 at, float yaw, int count, float height = 1.2f);
// A wooden crate (edge `size`), stacks of them, a pallet with sacks.
sl::Object* crate(LevelKit& kit, glm::vec3 at, float yaw, float size = 1.2f, glm::vec3 color = {0.60f, 0.44f, 0.27f});
sl::Object* crateStack(LevelKit& kit, glm::vec3 at, float yaw, int pattern, uint32_t seed);
sl::Object* pallet(LevelKit& kit, glm::vec3 at, float yaw, bool loaded);
// A 200-litre drum; a group of drums on a pallet.
sl::Object* barrel(LevelKit& kit, glm::vec3 at, Paint paint, bool lying = false, float yaw = 0.0f);
void barrelGroup(LevelKit& kit, glm::vec3 at, float yaw, int count, Paint paint, uint32_t seed);
// A shipping container (20 or 40 foot), tagged "Container"; doors at its local +X end.
sl::Object* container(LevelKit& kit, glm::vec3 at, float yaw, Paint paint, bool fortyFoot = false);
// Containers stacked `count` high.
void containerStack(LevelKit& kit, glm::vec3 at, float yaw, int count, uint32_t seed, bool fortyFoot = false);

// ---- fences, towers, camp pieces
enum class FenceKind { ChainLink, Wooden, Railing, Barbed };
// A fence from a to b. Wire and railings let shots through; posts do not stop them either.
void fence(LevelKit& kit, glm::vec3 a, glm::vec3 b, FenceKind kind, float height = 2.2f);
sl::Object* watchtower(LevelKit& kit, glm::vec3 at, float yaw, float height = 5.0f);
sl::Object* tent(LevelKit& kit, glm::vec3 at, float yaw, glm::vec3 size, const MaterialPtr& canvasMaterial);
// A camouflage net on poles over an area.
void camoNet(LevelKit& kit, glm::vec3 at, float yaw, glm::vec2 size, float height, glm::vec3 color);
sl::Object* guardBooth(LevelKit& kit, glm::vec3 at, float yaw, glm::vec3 color = {0.85f, 0.85f, 0.80f});
// A boom barrier: a post and a striped arm along local X.
void boomBarrier(LevelKit& kit, glm::vec3 at, float yaw, float length = 5.0f);
void flagPole(LevelKit& kit, glm::vec3 at, glm::vec3 flagColor, float height = 8.0f);
void antennaMast(LevelKit& kit, glm::vec3 at, float height, bool redLights);
sl::Object* radarDish(LevelKit& kit, glm::vec3 at, float yaw);
void floodLight(LevelKit& kit, glm::vec3 at, float yaw, bool lit);

// ---- nature
enum class TreeKind { Pine, Broadleaf, Palm, Dead, Bush };
void tree(LevelKit& kit, glm::vec3 at, TreeKind kind, float height, uint32_t seed);
// Trees scattered over a rectangle (min and max corners on the ground), kept off a cleared box.
void forest(LevelKit& kit, Dice& dice, glm::vec2 minXZ, glm::vec2 maxXZ, int count, TreeKind kind,
            glm::vec2 heightRange, float groundY = 0.0f);
// A faceted boulder; tagged "obstacle" and its own object when `cover` (soldiers hide behind it).
sl::Object* rock(LevelKit& kit, glm::vec3 at, glm::vec3 size, float yaw, bool cover, uint32_t seed,
                 const MaterialPtr& m = nullptr);
sl::Object* fallenLog(LevelKit& kit, glm::vec3 at, float yaw, float length, float radius = 0.3f);

// ---- vehicles (props, not driven)
sl::Object* car(LevelKit& kit, glm::vec3 at, float yaw, Paint paint, bool wrecked);
sl::Object* truck(LevelKit& kit, glm::vec3 at, float yaw, Paint paint, bool canvasBack, bool wrecked);
sl::Object* tankerWagon(LevelKit& kit, glm::vec3 at, float yaw, Paint paint);
sl::Object* boxWagon(LevelKit& kit, glm::vec3 at, float yaw, Paint paint);
sl::Object* aircraft(LevelKit& kit, glm::vec3 at, float yaw, glm::vec3 color);
sl::Object* boat(LevelKit& kit, glm::vec3 at, float yaw, float length, glm::vec3 hullColor);
sl::Object* forklift(LevelKit& kit, glm::vec3 at, float yaw);

// ---- street and town furniture
void streetLamp(LevelKit& kit, glm::vec3 at, float yaw, bool lit);
sl::Object* marketStall(LevelKit& kit, glm::vec3 at, float yaw, glm::vec3 awningColor, uint32_t seed);
sl::Object* fountain(LevelKit& kit, glm::vec3 at, float radius);
void bench(LevelKit& kit, glm::vec3 at, float yaw);
sl::Object* monument(LevelKit& kit, glm::vec3 at, float height);
// A church or town-hall tower with a pointed roof.
sl::Object* tower(LevelKit& kit, glm::vec3 at, float yaw, float width, float height, const MaterialPtr& walls);
// A grand building with columns and a dome (the capital).
sl::Object* palace(LevelKit& kit, glm::vec3 at, float yaw, glm::vec3 size, bool night = false);
// A rooftop water tank, an air-conditioning unit and a stair hut: rooftop cover.
sl::Object* roofHut(LevelKit& kit, glm::vec3 at, float yaw);
sl::Object* acUnit(LevelKit& kit, glm::vec3 at, float yaw);
sl::Object* waterTank(LevelKit& kit, glm::vec3 at, float height);

// ---- industry and transport
// An upright storage tank (refinery, depot) with a ladder ring.
sl::Object* storageTank(LevelKit& kit, glm::vec3 at, float radius, float height, glm::vec3 color);
// A tall chimney or flare stack.
void chimney(LevelKit& kit, glm::vec3 at, float radius, float height, const MaterialPtr& m, bool redLights);
sl::Object* coolingTower(LevelKit& kit, glm::vec3 at, float radius, float height);
// A distillation column with platforms.
sl::Object* column(LevelKit& kit, glm::vec3 at, float radius, float height);
// Pipes on a rack of supports, from a to b.
void pipeRack(LevelKit& kit, glm::vec3 a, glm::vec3 b, float height, int pipes, glm::vec3 color);
// A lattice power pylon.
void pylon(LevelKit& kit, glm::vec3 at, float yaw, float height);
sl::Object* transformer(LevelKit& kit, glm::vec3 at, float yaw);
// A ship-to-shore gantry crane straddling local X; legs at +-width/2 along Z.
void gantryCrane(LevelKit& kit, glm::vec3 at, float yaw, float height, glm::vec3 color);
// Railway track along local Z from at, `length` long.
void railTrack(LevelKit& kit, glm::vec3 at, float yaw, float length);
// A bridge deck from a to b (its top at a.y) with railings and piers down to `bottom`.
sl::Object* bridge(LevelKit& kit, glm::vec3 a, glm::vec3 b, float width, float bottom);
sl::Object* controlTower(LevelKit& kit, glm::vec3 at, float yaw);

// ---- things shots interact with
// A loose block (tagged "block") standing at `at`: a small box with a dynamic body of ~5 kg,
// held still until a shot frees it.
sl::Object* looseBlock(LevelKit& kit, glm::vec3 at, float yaw, glm::vec3 size = {0.4f, 0.2f, 0.2f},
                       glm::vec3 color = {0.66f, 0.64f, 0.60f});
// A bullet hole already in a wall, named "BulletHoleTexture", tagged "obstacle", with a thin
// collider so further hits on it grow it.
sl::Object* bulletHole(LevelKit& kit, glm::vec3 point, glm::vec3 normal, float size = 0.1f);
// A few holes scattered over a patch of a wall facing along `normal`.
void bulletHoles(LevelKit& kit, Dice& dice, glm::vec3 center, glm::vec3 normal, glm::vec2 spread, int count);
// Holes on the side of `target` (its largest box collider) that faces `viewer`.
void bulletHolesOn(LevelKit& kit, Dice& dice, const sl::Object* target, glm::vec3 viewer, int count);

}  // namespace content::props
