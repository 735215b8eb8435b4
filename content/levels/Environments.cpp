// The 20 level environments: each lays out its place from the props library around the
// player's cover at the origin, with the fight ahead along -Z, and returns where things stand.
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
#include "content/levels/Environments.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/levels/LevelTable.h"
#include "content/props/Props.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace content {
namespace {

using namespace props;
using Pattern = sl::Material::Pattern;
using glm::vec2;
using glm::vec3;

// What a soldier crouches behind.
enum class Cover { Sandbags, Barrier, Crates, LowWall, Rock, Wreck, Hesco, Brick, Log, Stall, Nest };

// The player's cover along the front.
enum class FrontCover { Barrier, Sandbags, LowWall, BrickWall, Hesco, Stone, Ledge };

// Each level function fills one Builder, which carries the kit that places props, the layout being
// collected and the level's random stream. front() has to run before the first spot(), because
// coverAt() turns a soldier's cover toward layout.playerPosition and front() is what sets it.
// finish() comes last and hands the layout out.
class Builder {
 public:
  // The dice seed depends only on the level index: index 0 gives 101, index 1 gives 8020, index 19
  // gives 150562. The initialisers read the parameter and not index_, because dice is declared,
  // and so initialised, before index_. The index goes straight into kLevels without a check, so
  // the caller must have brought it into range first.
  Builder(sl::Engine& engine, sl::Object* root, int index)
      : kit(engine, root),
        dice(static_cast<uint32_t>(index) * 7919u + 101u),
        index_(index),
        night_(kLevels[static_cast<size_t>(index)].sky == 3),
        vehicleMode_(kLevels[static_cast<size_t>(index)].mode == 2) {
    // This default puts the vehicle 5 m behind the origin at ground level. A level only has to
    // touch it when that place is unusable, as rooftops does, where the player's own building
    // stands there.
    layout.vehiclePlayerPosition = vec3(0.0f, 0.0f, 5.0f);
  }

  LevelKit kit;
  // The helpers below write most of this, but levels also assign spawnPoint, civilianSpots and, on
  // the rooftops, vehiclePlayerPosition directly. A new level has to fill those itself, as no
  // helper does.
  LevelLayout layout;
  // One stream serves the whole level, so the order of draws is part of its look. A new draw in
  // the middle of a level function changes every later draw from this stream, while props that
  // take a number from seed() keep theirs.
  Dice dice;

  // A new seed for the next randomised prop, the same on every build of the level.
  uint32_t seed() { return static_cast<uint32_t>(index_ * 1000 + counter_++); }
  // Levels that ask here, and the lamps set by lampsAlong(), follow the sky in the level table.
  // Others pass a literal true or false to their lights and styles, so a change of sky in the
  // table does not relight those.
  bool isNight() const { return night_; }

  // Where the fighting is seen from: the standing player's eyes, or the vehicle's gun.
  vec3 eye() const {
    // On foot at the origin this gives (0, 1.6, 0), and on the 12 m roof (0, 13.6, 0). With the
    // default vehicle position it gives (0, 2.5, 5). Only holes() uses it, to say where the shots
    // came from.
    return vehicleMode_ ? layout.vehiclePlayerPosition + vec3(0, 2.5f, 0) : layout.playerPosition + vec3(0, 1.6f, 0);
  }

  // ---- the player's side
  void front(FrontCover kind, float y = 0.0f, const MaterialPtr& m = nullptr) {
    // Everything on the player's side shares the height y. The rooftops level passes 12, which
    // lifts the player, the three hide points and the cover together onto its roof.
    layout.playerPosition = vec3(0.0f, y, 0.0f);
    layout.hidePoints = {vec3(-5.0f, y, 0.0f), vec3(0.0f, y, 0.0f), vec3(5.0f, y, 0.0f)};
    // The wall's base point lies 1 m ahead of the player. Some kinds shift it a little along Z:
    // sandbags 0.1 m toward the player, the gabions 0.3 m and the ledge 0.1 m away from him.
    const vec3 at(0.0f, y, -1.0f);
    switch (kind) {
      case FrontCover::Barrier: barrier(kit, at, 0.0f, 15.0f); break;
      case FrontCover::Sandbags: sandbags(kit, at + vec3(0, 0, 0.1f), 0.0f, 15.0f, 1.15f); break;
      // A null material means the kind's own default, concrete here and brick for the next case.
      // The other kinds ignore m, so passing one with Barrier or Sandbags has no effect.
      case FrontCover::LowWall: lowWall(kit, at, 0.0f, 15.0f, m ? m : concrete()); break;
      case FrontCover::BrickWall: lowWall(kit, at, 0.0f, 15.0f, m ? m : brick(), concrete({0.7f, 0.68f, 0.63f})); break;
      case FrontCover::Hesco: hesco(kit, at + vec3(0, 0, -0.3f), 0.0f, 15, 1.15f); break;
      case FrontCover::Stone: stoneWall(at, 15.0f); break;
      case FrontCover::Ledge: ledge(kit, at + vec3(0, 0, -0.1f), 0.0f, 15.0f); break;
    }
  }

  // A field wall of piled stones, 1.1 m high: faceted stones over a solid core.
  void stoneWall(vec3 at, float length) {
    Shape s;
    const MaterialPtr stones[3] = {rockSurface({0.52f, 0.5f, 0.46f}), rockSurface({0.45f, 0.43f, 0.4f}), rockSurface({0.58f, 0.55f, 0.5f})};
    // Three rows are centred at heights 0.2, 0.56 and 0.92 m. The middle row starts 0.35 m further
    // along, so its joints do not line up with those above and below. For a 15 m wall the rows
    // start at x = -7.2, -6.85 and -7.2 and place no stone at 7.3 or beyond.
    for (int row = 0; row < 3; ++row)
      for (float x = -length * 0.5f + 0.3f + static_cast<float>(row % 2) * 0.35f; x < length * 0.5f - 0.2f; x += dice.range(0.55f, 0.8f)) {
        // Half-lengths of 0.32 to 0.45 m make each stone 0.64 to 0.9 m long, against steps of 0.55
        // to 0.8 m, so neighbours mostly overlap. The half-depth of 0.25 to 0.34 m is more than
        // the core's 0.225 m, which lets the stones break its surface.
        const vec3 r(dice.range(0.32f, 0.45f), dice.range(0.2f, 0.28f), dice.range(0.25f, 0.34f));
        s.ball(stones[dice.below(3)], {x, 0.2f + 0.36f * static_cast<float>(row), dice.range(-0.05f, 0.05f)}, r, false, true,
               {dice.range(-10, 10), dice.range(0, 360), dice.range(-10, 10)});
      }
    // The core fills the chinks between the stones. Its top at 1.0 m stays below the top row,
    // whose stones are centred at 0.92 m and reach at least 0.2 m higher before they are tilted.
    s.box(rockSurface({0.42f, 0.4f, 0.37f}), {0, 0.5f, 0}, {length, 1.0f, 0.45f}, false);
    // The solid volume is one plain box from the ground to 1.1 m, whatever shapes the dice gave
    // the stones. That keeps the height of the cover the same along the whole wall.
    s.solid({0, 0.55f, 0}, {length, 1.1f, 0.5f});
    kit.place(s, at, 0.0f, "Stone Wall", kObstacle);
  }

  // ---- the enemy's side
  // A soldier's spot with its cover on the side facing the player.
  sl::Object* spot(vec3 p, Cover kind) {
    // Spots are stored in call order, and the list index follows from it. Most levels add six, the
    // container port and the rooftops five. The stored point is the soldier's own place, not that
    // of the prop in front of him.
    layout.soldierSpots.push_back(p);
    return coverAt(p, kind);
  }

  // Cover is set on the line from the spot to the player. For the spot (-5, 0, -22) and a player
  // at the origin, dir is about (0.22, 0, 0.98) and yaw about 12.8 degrees, so a wreck 1.6 m along
  // it lands near (-4.65, 0, -20.44).
  sl::Object* coverAt(vec3 p, Cover kind) {
    vec3 to = layout.playerPosition - p;
    // Height is dropped so the direction stays level. On the rooftops the player stands at 12 m
    // and the soldiers at 9 m; with the difference left in, the cover would be lifted off their
    // roof. The spot must not share the player's x and z, or there would be no direction left to
    // normalise.
    to.y = 0.0f;
    const vec3 dir = glm::normalize(to);
    // With atan2(x, z), yaw 0 means the prop's +Z side faces the player, the same sense in which
    // the buildings of this file show their fronts.
    const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
    // The distance grows with the depth of the prop: 0.8 m for a low wall, 1.2 m for crates or a
    // rock, 1.6 m for a car. A deeper prop set at a wall's distance would reach into the soldier's
    // own place.
    auto at = [&](float d) { return p + dir * d; };
    switch (kind) {
      case Cover::Sandbags: return sandbags(kit, at(0.85f), yaw, 2.6f, 1.15f);
      case Cover::Barrier: return barrier(kit, at(0.85f), yaw, 3.0f);
      case Cover::Crates: return crateStack(kit, at(1.2f), yaw, 1, seed());
      case Cover::LowWall: return lowWall(kit, at(0.8f), yaw, 3.0f, concrete());
      case Cover::Rock: return rock(kit, at(1.2f), vec3(2.8f, 1.5f, 1.5f), yaw, true, seed());
      // Cars stand lengthwise along Z at yaw 0, so the extra 90 degrees lays the wreck broadside
      // to the player. The colour is drawn from the level's dice, so adding or removing a wreck
      // shifts the draws that follow.
      case Cover::Wreck: return car(kit, at(1.6f), yaw + 90.0f, dice.chance(0.5f) ? Paint::Grey : Paint::Blue, true);
      case Cover::Hesco: return hesco(kit, at(1.15f), yaw, 3, 1.15f);
      case Cover::Brick: return brokenWall(kit, at(0.85f), yaw, 3.2f, 1.2f, brick(), seed());
      case Cover::Log: return fallenLog(kit, at(1.0f), yaw, 3.2f, 0.52f);
      case Cover::Stall: return marketStall(kit, at(1.4f), yaw + 180.0f, awning(), seed());
      // The nest takes the spot itself as its position instead of a point in front of it, as it
      // goes round the soldier and not before him.
      case Cover::Nest: return sandbagNest(kit, p, yaw, 1.5f, 1.15f);
    }
    // Each Cover value returns from the switch, so this line is only for a value outside the enum.
    // Several levels read position() from the result at once, so a new kind needs a case that
    // returns its object.
    return nullptr;
  }

  // Each call takes one draw from the level's dice, so two calls may give different colours or the
  // same one twice. The argument of below() has to match the number of colours in the array.
  vec3 awning() {
    static const vec3 colors[] = {{0.75f, 0.15f, 0.12f}, {0.15f, 0.4f, 0.7f}, {0.85f, 0.6f, 0.1f}, {0.2f, 0.55f, 0.3f}, {0.6f, 0.2f, 0.5f}};
    return colors[dice.below(5)];
  }

  // The lists come in by value and are moved on, as the levels write them in place. A path has
  // three to five points in walking order. It usually starts near x = -2 or 2, a little ahead of
  // the spawn point, and ends a metre or two behind one of the spots.
  void paths(std::vector<vec3> a, std::vector<vec3> b) {
    layout.pathA = std::move(a);
    layout.pathB = std::move(b);
  }
  // Only the two end points are stored, so nothing here tests the ground between them. When a prop
  // is added to a level, it is up to the level function to keep this run open.
  void vehicle(vec3 start, vec3 stop) {
    layout.vehicleStart = start;
    layout.vehicleStop = stop;
  }
  // Assigning a fresh list replaces what was there, so the layout holds exactly two waypoints,
  // however often this is called.
  void drones(vec3 a, vec3 b) { layout.droneWaypoints = {a, b}; }

  // Loose blocks in a row along X on a surface at `top`.
  void blocks(vec3 top, int count, float yaw = 0.0f) {
    const vec3 colors[] = {{0.66f, 0.64f, 0.6f}, {0.6f, 0.35f, 0.25f}, {0.5f, 0.5f, 0.52f}};
    for (int i = 0; i < count; ++i) {
      // The row starts at `top` and grows one way; it is not centred. The minus sign on Z makes it
      // follow the blocks' own yaw. At yaw 30 the second block is offset by (0.43, 0, -0.25), and
      // at yaw 0 by (0.5, 0, 0), which leaves 0.1 m between blocks 0.4 m long.
      const vec3 offset(std::cos(glm::radians(yaw)) * 0.5f * static_cast<float>(i), 0.0f,
                        -std::sin(glm::radians(yaw)) * 0.5f * static_cast<float>(i));
      // The turn of up to 8 degrees either way changes only the block, not the line of the row.
      // Each block takes two draws from the level's dice, one for the turn and one for the colour.
      looseBlock(kit, top + offset, yaw + dice.range(-8, 8), vec3(0.4f, 0.2f, 0.2f), colors[dice.below(3)]);
    }
  }
  // The marks go on the side that eye() looks at, so the same prop can be hit from another point
  // in a vehicle level than on foot. They use the level's dice, so the count also affects later
  // draws.
  void holes(const sl::Object* target, int count) { bulletHolesOn(kit, dice, target, eye(), count); }

  // ---- scenery helpers
  // Buildings along a street edge: side -1 stands left of the street (fronts face +X), +1
  // right (fronts face -X). Fills z from zNear down to zFar, skipping the gaps (z ranges).
  void streetRow(int side, float edgeX, float zNear, float zFar, const std::vector<vec2>& gaps,
                 const std::function<BuildingStyle(vec3, uint32_t)>& style, vec2 heights, vec2 depths,
                 vec2 frontages = {12.0f, 20.0f}, bool backdrop = false) {
    // z walks from the near end down to the far end, and each round either jumps over a gap,
    // leaves a short rest open or puts up one building. Gaps are written as (near z, far z), the
    // larger number first, as in (-37, -53).
    float z = zNear;
    // A rest of 4 m or less at the far end stays open, as it is too narrow for a house.
    while (z > zFar + 4.0f) {
      bool skipped = false;
      // The 0.01 absorbs rounding: a building trimmed to end at -37 may leave z a hair above it,
      // and this still counts as having reached the gap. The far end is tested with a strict
      // greater-than, so after the jump to g.y the same gap does not match again.
      for (const vec2& g : gaps)
        if (z <= g.x + 0.01f && z > g.y) {
          z = g.y;
          skipped = true;
        }
      // Starting the round again tests zFar once more, because a gap may end at or beyond the end
      // of the row.
      if (skipped) continue;
      float f = dice.range(frontages.x, frontages.y);
      // A building that would run into a gap is cut to end at its near edge. Starting at z = -30
      // with a frontage of 16 it would reach -46, so with a gap from -37 to -53 it becomes 7 m
      // wide, and the next round jumps to -53.
      for (const vec2& g : gaps)
        if (z > g.x && z - f < g.x) f = z - g.x;
      f = std::min(f, z - zFar);
      // More than 4 m always remain to zFar here, and the frontages in use start at 7 m, so it is
      // the cut at a gap that makes f this small. From z = -34.5 with a gap at -37 the 2.5 m are
      // left open, and z still moves on, so the loop ends.
      if (f < 4.0f) {
        z -= f;
        continue;
      }
      const float depth = dice.range(depths.x, depths.y);
      // Heights snap to whole storeys of 3 m: a draw of 10.4 gives 9 and one of 10.6 gives 12.
      const float h = std::round(dice.range(heights.x, heights.y) / 3.0f) * 3.0f;
      // The centre lies half a depth behind the street edge, so the fronts line up at edgeX
      // whatever the depth. On the left with edgeX = -13 and a depth of 14 the centre is at x =
      // -20.
      const vec3 at(edgeX + static_cast<float>(side) * depth * 0.5f, 0.0f, z - f * 0.5f);
      // The style gets the frontage as its X size, because the quarter turn lays that side along
      // the street. The 0.3 m taken off leaves a slit between neighbours. The lower limit of 3 m
      // catches height ranges so small that the rounding gives 0.
      building(kit, at, side < 0 ? 90.0f : -90.0f, style(vec3(f - 0.3f, std::max(h, 3.0f), depth), seed()), backdrop);
      z -= f;
    }
  }

  // Tall backdrop buildings in an arc (0 degrees is straight ahead) that give a skyline.
  void skyline(float radius, float fromDeg, float toDeg, int count, vec2 heights,
               const std::function<BuildingStyle(vec3, uint32_t)>& style) {
    for (int i = 0; i < count; ++i) {
      // Each building stands in the middle of its share of the arc. Twelve from -70 to 70 degrees
      // have shares of 11.67 degrees, so the first is at about -64.2 and the last at about 64.2.
      // Angles grow toward +X, and ranges such as 110 to 250 run round behind the player.
      const float a = glm::radians(fromDeg + (toDeg - fromDeg) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count));
      // The distance varies from 0.9 to 1.15 of the radius, so the skyline does not read as a
      // ring. A radius of 120 gives 108 to 138 m.
      const float r = radius * dice.range(0.9f, 1.15f);
      const vec3 at(std::sin(a) * r, 0.0f, -std::cos(a) * r);
      const vec3 size(dice.range(14, 24), std::round(dice.range(heights.x, heights.y) / 3.0f) * 3.0f, dice.range(14, 22));
      BuildingStyle st = style(size, seed());
      // The style comes from the same function as the street houses, so the roof clutter it may
      // ask for is switched off here, on the level's own copy.
      st.rooftop = false;
      // Turning by minus the angle points each front back at the origin: at 0 degrees it faces +Z,
      // and at 90 degrees, out on +X, it faces -X.
      building(kit, at, glm::degrees(-a), st, true);
    }
  }

  // zFrom must be the larger value and step positive; with a step of 0 the loop would not end.
  // From 20 to -110 in steps of 22 there are six lamps, at 20, -2, -24, -46, -68 and -90. All
  // share x and yaw, so each side of a street needs its own call.
  void lampsAlong(float x, float zFrom, float zTo, float step, float yaw) {
    for (float z = zFrom; z > zTo; z -= step) streetLamp(kit, vec3(x, 0, z), yaw, night_);
  }

  // The kit is finished before the layout leaves. The layout goes out as a copy, so it stays valid
  // after the Builder is gone.
  LevelLayout finish() {
    kit.finish();
    return layout;
  }

 private:
  int index_;
  // Each call of seed() uses up one number: level index 3 gives 3000, 3001, 3002 and so on. The
  // ranges of two levels stay apart as long as a level asks fewer than 1000 times. A new call in
  // the middle renumbers all later ones and so changes their props.
  int counter_ = 0;
  bool night_;
  // Only eye() reads this, so the mode changes where bullet holes face and no other part of the
  // scenery.
  bool vehicleMode_;
};

// Styles the street rows draw from.
BuildingStyle cityStyle(vec3 size, uint32_t s, bool night) {
  // A die of its own, started from the building's seed, keeps the choices here out of the level's
  // stream. The same seed and size always give the same house, and changing this function does not
  // disturb the props placed after it.
  Dice d(s);
  BuildingStyle st;
  switch (d.below(3)) {
    case 0: st = brickBlock(size, s, vec3(0.62f, 0.30f, 0.21f) * d.range(0.8f, 1.1f)); break;
    case 1: st = concreteBlock(size, s, vec3(0.72f, 0.70f, 0.64f) * d.range(0.85f, 1.05f)); break;
    default: st = brickBlock(size, s, {0.55f, 0.42f, 0.32f}); break;
  }
  // Shop fronts are for houses up to 15 m. The size is tested first, so a taller house skips that
  // draw, and its balconies then depend on the number a lower house would have spent on the shop.
  st.shopFront = size.y <= 15.0f && d.chance(0.5f);
  st.balconies = d.chance(0.3f);
  // Windows are lit at night only. A caller that wants another share overrides it on the result,
  // as the capital does with 0.45.
  st.litChance = night ? 0.35f : 0.0f;
  return st;
}

// Like cityStyle(), this uses its own die, but a shop front may appear at any height here. The
// seed goes on to plasterHouse() as well, so the base style and the choices made on top of it
// repeat together.
BuildingStyle houseStyle(vec3 size, uint32_t s, bool night) {
  Dice d(s);
  static const vec3 plaster[] = {{0.86f, 0.78f, 0.62f}, {0.82f, 0.66f, 0.52f}, {0.9f, 0.86f, 0.76f}, {0.78f, 0.72f, 0.58f}, {0.84f, 0.62f, 0.45f}};
  BuildingStyle st = plasterHouse(size, s, plaster[d.below(5)]);
  st.shopFront = d.chance(0.35f);
  st.balconies = d.chance(0.4f);
  st.litChance = night ? 0.3f : 0.0f;
  return st;
}

// ---------------------------------------------------------------------------------------------
// Level 1: city streets. A straight street between brick and concrete blocks, a cross street
// at 45 m, wrecks and street barricades; the player holds a line of jersey barriers.
void cityStreets(Builder& b) {
  LevelKit& k = b.kit;
  ground(k, asphalt({0.25f, 0.25f, 0.26f}), {520, 520}, {0, 0, -80});
  // Pavements 5 m wide centred at 10.5 m cover x = 8 to 13 on each side, which is where the house
  // fronts begin. They stand 0.15 m high, and the civilian spots of this level use the same height
  // to stand on them.
  for (float x : {-10.5f, 10.5f}) groundStrip(k, concrete({0.6f, 0.59f, 0.56f}), {x, 0, -45}, {5.0f, 170.0f}, 0.0f, 0.15f);
  groundStrip(k, concrete({0.6f, 0.59f, 0.56f}), {-45, 0, -45}, {70.0f, 3.0f}, 0.0f, 0.15f);
  dashes(k, {0, 0, 12}, {0, 0, -120});
  dashes(k, {-80, 0, -45}, {-10, 0, -45});
  dashes(k, {10, 0, -45}, {80, 0, -45});
  auto style = [&](vec3 s, uint32_t sd) { return cityStyle(s, sd, b.isNight()); };
  // The gap from -37 to -53 is the cross street. Its middle, z = -45, is also the line on which
  // the enemy vehicle drives in, so the gap and the run have to move together. Until then the left
  // row stands between the player and the start at x = -72.
  b.streetRow(-1, -13.0f, 30.0f, -110.0f, {{-37.0f, -53.0f}}, style, {9, 21}, {12, 18});
  b.streetRow(1, 13.0f, 30.0f, -110.0f, {{-37.0f, -53.0f}}, style, {9, 24}, {12, 18});
  // Buildings down the cross street, the block closing the street's end, and the street behind.
  b.streetRow(1, -53.0f, -20.0f, -90.0f, {{-37.0f, -53.0f}}, style, {9, 15}, {10, 12}, {12, 16}, true);
  b.streetRow(-1, 53.0f, -20.0f, -90.0f, {{-37.0f, -53.0f}}, style, {9, 15}, {10, 12}, {12, 16}, true);
  building(k, {0, 0, -122}, 0, cityStyle({34, 24, 14}, b.seed(), b.isNight()));
  building(k, {0, 0, 46}, 180, cityStyle({30, 15, 12}, b.seed(), b.isNight()));
  b.skyline(120.0f, -70.0f, 70.0f, 12, {30, 54}, [&](vec3 s, uint32_t sd) { return cityStyle(s, sd, b.isNight()); });
  b.skyline(110.0f, 110.0f, 250.0f, 8, {24, 42}, [&](vec3 s, uint32_t sd) { return cityStyle(s, sd, b.isNight()); });

  b.front(FrontCover::Barrier);
  sl::Object* truckWreck = truck(k, {8.5f, 0, -16}, 12, Paint::White, false, true);
  b.holes(truckWreck, 3);
  b.spot({-5, 0, -22}, Cover::Wreck);
  b.spot({4, 0, -29}, Cover::Sandbags);
  sl::Object* bar = b.spot({-2, 0, -38}, Cover::Barrier);
  b.spot({6, 0, -55}, Cover::Crates);
  b.spot({-6, 0, -58}, Cover::Brick);
  // The blocks lie on the barrier: position() is its base point, and 1.1 m up is its top.
  // Beginning 0.4 m to the left puts the two at -0.4 and 0.1 m from its middle.
  b.blocks(bar->position() + vec3(-0.4f, 1.1f, 0), 2, 0);
  car(k, {-7.6f, 0, -8}, 0, Paint::Red, false);
  car(k, {7.6f, 0, -66}, 180, Paint::Grey, false);
  car(k, {-7.6f, 0, -75}, 3, Paint::Green, true);
  car(k, {-30, 0, -46}, 90, Paint::Yellow, true);
  barrelGroup(k, {9.5f, 0, -40}, 0, 3, Paint::Blue, b.seed());
  b.lampsAlong(-8.6f, 20, -110, 22, 90);
  // This side starts at 9 and not at 20, so with the same step of 22 the lamps stand halfway
  // between those on the left: 9, -13, -35 against 20, -2, -24.
  b.lampsAlong(8.6f, 9, -110, 22, -90);
  for (float z : {-5.0f, -31.0f, -62.0f, -90.0f}) tree(k, {-10.5f, 0, z}, TreeKind::Broadleaf, 6.5f, b.seed());
  // This spot is added after the rest, so it is the last in the list although it stands nearer
  // than two of the others.
  sl::Object* wallHit = b.spot({0, 0, -47}, Cover::LowWall);
  b.holes(wallHit, 2);
  b.blocks({8.2f, 0.0f, -24.0f}, 2, 30);
  // The marks sit at x = -13, the plane of the left row's fronts, and face +X into the street. If
  // the edge of that row moves, this point must follow it.
  bulletHoles(k, b.dice, {-13.0f, 1.8f, -15.0f}, {1, 0, 0}, {2.5f, 0.8f}, 4);
  b.paths({{-2, 0, -68}, {-9, 0, -62}, {-9, 0, -46}, {-2, 0, -39}}, {{2, 0, -68}, {9, 0, -60}, {8.5f, 0, -46}, {4, 0, -30}});
  b.layout.civilianSpots = {{-11.5f, 0.15f, -40}, {11.5f, 0.15f, -52}};
  b.layout.spawnPoint = {0, 0, -70};
  b.vehicle({-72, 0, -45}, {-6, 0, -45});
  b.drones({-9, 9, -30}, {9, 10, -36});
}

// Level 2: container port. Lanes between stacks of containers, gantry cranes on the quay to the
// right and a container ship at berth; the player covers behind a low quay wall.
void containerPort(Builder& b) {
  LevelKit& k = b.kit;
  // The ground is only 260 m wide and centred at x = -70, so it ends at x = 60, where the water
  // begins. A ground as wide as in the other levels would lie over the basin, whose surface is 1.6
  // m lower.
  ground(k, concrete({0.58f, 0.57f, 0.54f}), {260, 520}, {-70, 0, -80});
  waterSurface(k, {160, -1.6f, -80}, {200, 520});
  Shape quay;
  // The wall runs from the ground down to -2.8 m, below the water at -1.6 m, so no slit shows
  // between the edge of the quay and the surface.
  quay.box(concrete({0.5f, 0.49f, 0.46f}), {0, -1.4f, 0}, {1.0f, 2.8f, 520.0f}, true);
  k.place(quay, {60.5f, 0, -80}, 0, "Quay Wall");
  for (float z = 20; z > -180; z -= 12) {
    Shape bollard;
    bollard.cylinder(paint({0.15f, 0.15f, 0.15f}), {0, 0, 0}, 0.25f, 0.7f, true, 8);
    k.place(bollard, {59.3f, 0, z}, 0, "Bollard");
  }
  for (float x : {-8.0f, 8.0f}) dashes(k, {x, 0, 10}, {x, 0, -120}, 6, 2, 0.15f, {0.9f, 0.75f, 0.1f});

  b.front(FrontCover::LowWall, 0.0f, concrete({0.62f, 0.6f, 0.56f}));
  // Blocks of stacks either side of the main lane, with a cross lane at z = -66.
  for (int side : {-1, 1}) {
    for (int col = 0; col < 3; ++col) {
      // The columns stand 2.7 m apart, at 10.6, 13.3 and 16.0 m from the middle, and a fourth at
      // 18.7 m in the rear block. Stacks in this front block are one to three high, those in the
      // rear block two or three.
      const float x = static_cast<float>(side) * (10.6f + 2.7f * static_cast<float>(col));
      for (float zc : {-20.0f, -33.0f, -46.0f}) containerStack(k, {x, 0, zc}, 90, 1 + b.dice.below(3), b.seed(), true);
    }
    for (int col = 0; col < 4; ++col) {
      const float x = static_cast<float>(side) * (10.6f + 2.7f * static_cast<float>(col));
      for (float zc : {-82.0f, -95.0f}) containerStack(k, {x, 0, zc}, 90, 2 + b.dice.below(2), b.seed(), true);
    }
  }
  for (float x : {-3.0f, 3.0f}) containerStack(k, {x, 0, -84}, 90, 2, b.seed(), true);
  containerStack(k, {-12, 0, -8}, 0, 1, b.seed(), false);
  // Far stacks on both flanks and a warehouse row behind.
  for (float zc = -10; zc > -110; zc -= 13) {
    // The loop gives z = -10, -23, -36, -49, -62, -75, -88 and -101. Only -62 falls in this range,
    // so one stack on each flank is left out, and the lane the enemy vehicle uses at z = -66 goes
    // through.
    if (zc < -57 && zc > -70) continue;  // the cross lane
    containerStack(k, {-30, 0, zc}, 90, 2 + b.dice.below(3), b.seed(), true);
    containerStack(k, {30, 0, zc}, 90, 1 + b.dice.below(3), b.seed(), true);
  }
  hall(k, {-55, 0, -60}, 90, {60, 12, 24}, {0.55f, 0.58f, 0.6f}, {0.45f, 0.47f, 0.5f}, false, true);
  hall(k, {0, 0, -130}, 0, {70, 14, 24}, {0.25f, 0.35f, 0.55f}, {0.45f, 0.47f, 0.5f});
  hall(k, {-20, 0, 40}, 180, {40, 10, 20}, {0.6f, 0.6f, 0.58f});
  gantryCrane(k, {50, 0, -40}, -90, 32, {0.85f, 0.6f, 0.1f});
  gantryCrane(k, {50, 0, -90}, -90, 32, {0.8f, 0.2f, 0.12f});
  // The ship at berth: hull, deck stacks and a bridge house.
  Shape ship;
  const MaterialPtr hull = paint({0.15f, 0.2f, 0.3f});
  // The ship is placed at the water level of -1.6, and its own heights count from there: the hull
  // spans -1.5 to 9.5. Its 24 m beam round x = 78 begins at x = 66, which leaves 5 m of water to
  // the quay wall.
  ship.box(hull, {0, 4.0f, 0}, {24.0f, 11.0f, 140.0f});
  ship.box(paint({0.55f, 0.15f, 0.12f}), {0, -1.0f, 0}, {24.1f, 1.2f, 140.1f}, false);
  // Nine rows of three stacks share a pattern for height and colour, with no dice. The bottoms are
  // all at 8.2, sunk into the hull that ends at 9.5, and the tops come to 10.8, 13.4 or 16.0. The
  // cast needs Paint to have the values 0 to 8.
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 3; ++j)
      ship.box(corrugated(paintColor(static_cast<Paint>((i * 3 + j) % 9))), {-7.0f + 7.0f * static_cast<float>(j), 9.5f + 1.3f * static_cast<float>((i + j) % 3), -55.0f + 12.5f * static_cast<float>(i)},
               {6.5f, 2.6f + 2.6f * static_cast<float>((i + j) % 3), 12.0f}, false);
  ship.box(paint({0.9f, 0.9f, 0.88f}), {0, 16.0f, 60.0f}, {20.0f, 14.0f, 10.0f});
  // The front of the bridge house is at z = 55, and this pane spans 54.85 to 54.95, just clear of
  // it. Two faces in one plane would flicker.
  ship.box(glass(), {0, 21.0f, 54.9f}, {18.0f, 1.5f, 0.1f}, false);
  k.place(ship, {78, -1.6f, -70}, 0, "Ship");
  hills(k, b.dice, {0, 0, -60}, 260.0f, -80.0f, 40.0f, 9, {25, 45}, grass({0.36f, 0.45f, 0.3f}));

  sl::Object* c1 = b.spot({-4, 0, -21}, Cover::Crates);
  b.spot({4, 0, -31}, Cover::Barrier);
  b.spot({-3, 0, -43}, Cover::Sandbags);
  b.spot({5, 0, -53}, Cover::Crates);
  b.spot({-5, 0, -58}, Cover::Barrier);
  forklift(k, {6.5f, 0, -16}, -30);
  // A lorry with a container on its trailer, parked along the stacks, and lighting masts.
  truck(k, {-7.2f, 0, -74}, 180, Paint::Blue, false, false);
  container(k, {-7.2f, 1.3f, -75}, 90, Paint::Orange);
  for (float z : {-26.0f, -72.0f}) {
    Shape mast;
    mast.rod(metal({0.6f, 0.6f, 0.6f}), {0, 0, 0}, {0, 22, 0}, 0.25f, true, 8);
    mast.box(paint({0.25f, 0.25f, 0.25f}), {0, 22.3f, 0}, {3.0f, 0.6f, 0.6f}, false);
    // The lamp panel sits at 0.31, just outside the box whose face is at 0.3. The mast is turned
    // by 180 degrees when placed, so the panel looks away from the player's end, toward -Z.
    mast.box(b.isNight() ? glow({1.0f, 0.95f, 0.8f}) : paint({0.85f, 0.85f, 0.8f}), {0, 22.0f, 0.31f}, {2.8f, 0.4f, 0.02f}, false);
    k.place(mast, {9.2f, 0, z}, 180, "Light Mast");
  }
  pallet(k, {-7, 0, -30}, 10, true);
  barrelGroup(k, {7.5f, 0, -38}, 0, 4, Paint::Orange, b.seed());
  b.blocks(c1->position() + vec3(-0.9f, 1.1f, 0), 2, 0);
  b.holes(c1, 3);
  b.holes(b.kit.root()->findChild("Hall"), 3);
  for (float z : {-5.0f, -60.0f}) floodLight(k, {-8.5f, 0, z}, 0, b.isNight());
  b.paths({{-2, 0, -68}, {-7, 0, -62}, {-7, 0, -48}, {-3, 0, -44.5f}}, {{2, 0, -68}, {7.5f, 0, -60}, {8, 0, -44}, {4, 0, -32.5f}});
  b.layout.spawnPoint = {0, 0, -70};
  b.vehicle({-62, 0, -66}, {-4, 0, -66});
  b.drones({-7, 10, -30}, {7, 11, -40});
}


// Level 3: supply depot. A fenced military yard of warehouses, tents, fuel drums and stacked
// supplies on packed earth; enemy trucks come in along the east road.
void supplyDepot(Builder& b) {
  LevelKit& k = b.kit;
  ground(k, sand({0.62f, 0.54f, 0.40f}), {520, 520}, {0, 0, -80});
  groundStrip(k, sand({0.5f, 0.44f, 0.34f}), {32, 0, -70}, {7.0f, 110.0f}, 0.0f, 0.03f);
  groundStrip(k, sand({0.5f, 0.44f, 0.34f}), {0, 0, -30}, {8.0f, 70.0f}, 0.0f, 0.03f);
  // The yard's fence, with the gate in front and a road gap at the back right.
  fence(k, {-36, 0, -14}, {-5, 0, -14}, FenceKind::ChainLink);
  // The two front fences stop 5 m either side of the middle. The boom barrier starts at the left
  // end and is 9.5 m long, so it spans nearly the whole gate.
  fence(k, {5, 0, -14}, {36, 0, -14}, FenceKind::ChainLink);
  fence(k, {-36, 0, -14}, {-36, 0, -100}, FenceKind::ChainLink);
  fence(k, {36, 0, -14}, {36, 0, -100}, FenceKind::ChainLink);
  // This side ends at x = 28 and not at the corner at 36. The east road, centred at x = 32 and 7 m
  // wide, leaves the yard through the gap, and the enemy vehicle comes in along it from z = -118.
  fence(k, {-36, 0, -100}, {28, 0, -100}, FenceKind::ChainLink);
  boomBarrier(k, {-5, 0, -14}, 0, 9.5f);
  guardBooth(k, {-7.5f, 0, -11}, 0, {0.45f, 0.5f, 0.35f});
  watchtower(k, {-33, 0, -17}, 30, 5.0f);
  watchtower(k, {33, 0, -17}, -30, 5.0f);
  sl::Object* store = hall(k, {-20, 0, -72}, 0, {26, 8, 18}, {0.36f, 0.40f, 0.28f}, {0.3f, 0.33f, 0.25f});
  // Besides filling the yard, this hall hides the start of the enemy vehicle. It covers x = 14 to
  // 28 and z = -72 to -98, and the line from the player to (32, -118) crosses z = -85 at about x =
  // 23.
  hall(k, {21, 0, -85}, -90, {26, 9, 14}, {0.40f, 0.42f, 0.34f}, {0.3f, 0.33f, 0.25f});
  for (int i = 0; i < 3; ++i) tent(k, {-26, 0, -30 - 11.0f * static_cast<float>(i)}, 90, {5.5f, 3.2f, 8.0f}, canvas({0.36f, 0.38f, 0.25f}));
  for (int i = 0; i < 2; ++i) tent(k, {24, 0, -32 - 12.0f * static_cast<float>(i)}, -90, {5.5f, 3.2f, 8.0f}, camoCanvas(Pattern::CamoWoodland));
  camoNet(k, {-8, 0, -62}, 10, {10, 8}, 3.2f, {0.32f, 0.36f, 0.22f});
  truck(k, {-12, 0, -84}, 90, Paint::Olive, true, false);
  truck(k, {-4, 0, -88}, 80, Paint::Olive, true, false);
  truck(k, {14, 0, -44}, 170, Paint::Olive, false, false);
  for (int i = 0; i < 4; ++i) barrelGroup(k, {-30.0f + 2.2f * static_cast<float>(i), 0, -88}, 0, 4, Paint::Olive, b.seed());
  for (int i = 0; i < 3; ++i) crateStack(k, {10.0f + 3.5f * static_cast<float>(i), 0, -66}, 0, i, b.seed());
  containerStack(k, {-30, 0, -58}, 90, 2, b.seed());
  hills(k, b.dice, {0, 0, -60}, 200.0f, -100.0f, 100.0f, 12, {18, 38}, sand({0.66f, 0.56f, 0.4f}));
  hills(k, b.dice, {0, 0, -60}, 200.0f, 120.0f, 240.0f, 6, {15, 30}, sand({0.66f, 0.56f, 0.4f}));
  forest(k, b.dice, {-120, -160}, {-50, -110}, 25, TreeKind::Dead, {5, 8});
  // Outside the wire: tank traps, a vehicle park and scrub.
  for (int i = 0; i < 6; ++i)
    for (int side : {-1, 1}) {
      // Each trap is three crossed beams, while one plain box of 1.2 by 1.1 m gives it its solid
      // volume, so the thin beams need none of their own.
      Shape trap;
      const MaterialPtr steel = metal({0.35f, 0.33f, 0.3f});
      trap.rod(steel, {-0.8f, 0.1f, -0.8f}, {0.8f, 1.1f, 0.8f}, 0.08f, false, 4);
      trap.rod(steel, {0.8f, 0.1f, -0.8f}, {-0.8f, 1.1f, 0.8f}, 0.08f, false, 4);
      trap.rod(steel, {0, 0.1f, 1.0f}, {0, 1.1f, -1.0f}, 0.08f, false, 4);
      trap.solid({0, 0.55f, 0}, {1.2f, 1.1f, 1.2f});
      // The traps stand 12 to 32 m out on both sides in steps of 4, switching between z = -7 and
      // -9. The middle 24 m stay free, so the view to the gate is open.
      k.place(trap, {static_cast<float>(side) * (12.0f + 4.0f * static_cast<float>(i)), 0, -7.0f - static_cast<float>(i % 2) * 2.0f}, b.dice.range(0, 90), "Tank Trap");
    }
  for (int i = 0; i < 3; ++i) truck(k, {-48, 0, -20 - 8.0f * static_cast<float>(i)}, 90, Paint::Olive, i != 1, false);
  for (int i = 0; i < 2; ++i) truck(k, {50, 0, -10 - 9.0f * static_cast<float>(i)}, -90, Paint::Sand, true, false);
  hall(k, {-60, 0, 14}, 90, {20, 7, 14}, {0.4f, 0.42f, 0.32f}, {0.3f, 0.33f, 0.25f}, false, true);
  for (int i = 0; i < 10; ++i) {
    // Odd numbers go to the right and even ones to the left, each at least 15 m out, so no bush
    // grows in front of the gate.
    const float x = b.dice.range(15, 90) * (i % 2 ? 1.0f : -1.0f);
    tree(k, {x, 0, b.dice.range(-20, 20)}, TreeKind::Bush, 1.2f, b.seed());
  }
  hills(k, b.dice, {0, 0, 0}, 120.0f, -120.0f, -60.0f, 3, {10, 18}, sand({0.66f, 0.56f, 0.4f}));
  hills(k, b.dice, {0, 0, 0}, 120.0f, 60.0f, 120.0f, 3, {10, 18}, sand({0.66f, 0.56f, 0.4f}));

  b.front(FrontCover::Sandbags);
  b.spot({-6, 0, -22}, Cover::Sandbags);
  sl::Object* crates = b.spot({6, 0, -28}, Cover::Crates);
  b.spot({-9, 0, -40}, Cover::Hesco);
  b.spot({8, 0, -50}, Cover::Crates);
  b.spot({-1, 0, -56}, Cover::Nest);
  b.spot({-13, 0, -60}, Cover::Barrier);
  b.blocks(crates->position() + vec3(-0.5f, 1.1f, 0), 2, 0);
  b.holes(store, 4);
  pallet(k, {3, 0, -38}, 20, true);
  pallet(k, {-4, 0, -33}, -10, false);
  b.paths({{-2, 0, -76}, {-4, 0, -62}, {-10, 0, -52}, {-9, 0, -41.5f}}, {{2, 0, -76}, {4, 0, -62}, {12, 0, -56}, {11, 0, -40}, {6, 0, -29.5f}});
  b.layout.spawnPoint = {0, 0, -78};
  b.vehicle({32, 0, -118}, {32, 0, -30});
  b.drones({-10, 9, -35}, {12, 10, -45});
}

// Level 4: rooftops. The player holds a roof's edge 12 m up; across the street a wide flat roof
// full of stair huts, vents and tanks where the soldiers move, with taller blocks all round.
void rooftops(Builder& b) {
  LevelKit& k = b.kit;
  // All roof props use these two heights, so a change must reach the building sizes too. The
  // player looks down 3 m onto the enemy roof, which is why coverAt() drops the height difference.
  const float roof = 12.0f, enemyRoof = 9.0f;
  ground(k, asphalt(), {520, 520}, {0, 0, -80});
  dashes(k, {-90, 0, -8.6f}, {90, 0, -8.6f});
  for (float z : {-2.6f, -14.6f}) groundStrip(k, concrete({0.6f, 0.59f, 0.56f}), {0, 0, z}, {180.0f, 2.4f}, 0.0f, 0.15f);
  BuildingStyle mine = concreteBlock({40, roof, 17}, b.seed(), {0.68f, 0.66f, 0.6f});
  // The ledge that front() builds takes the place of the parapet on this roof. The random roof
  // clutter is off as well, since the hut and the unit behind the player are placed by hand.
  mine.parapet = false;
  mine.rooftop = false;
  building(k, {0, 0, 7.2f}, 0, mine);
  // The enemy block across the street.
  BuildingStyle theirs = brickBlock({60, enemyRoof, 56}, b.seed(), {0.58f, 0.32f, 0.24f});
  theirs.rooftop = false;
  theirs.shopFront = true;
  // The roof covers x = -30 to 30 and z = -16 to -72. Soldier spots, patrol points and the spawn
  // point of this level all have to stay inside that area, as the street lies 9 m below.
  building(k, {0, 0, -44}, 0, theirs);
  const float top = enemyRoof;
  roofHut(k, {-14, top, -58}, 0);
  roofHut(k, {10, top, -66}, 180);
  sl::Object* tank = waterTank(k, {18, top, -48}, 2.5f);
  acUnit(k, {-20, top, -36}, 0);
  acUnit(k, {22, top, -30}, 90);
  Shape skylights;
  for (int i = 0; i < 3; ++i) {
    skylights.box(concrete({0.55f, 0.55f, 0.52f}), {-4.0f + 5.0f * static_cast<float>(i), 0.3f, 0}, {3.2f, 0.6f, 4.0f});
    // The pane spans 0.595 to 0.645 m, so it breaks through the top of its 0.6 m kerb and stays
    // visible.
    skylights.box(glass(), {-4.0f + 5.0f * static_cast<float>(i), 0.62f, 0}, {3.0f, 0.05f, 3.8f}, false);
  }
  k.place(skylights, {0, top, -47}, 0, "Skylights");
  antennaMast(k, {26, top, -68}, 9, true);
  // A penthouse, chimney stacks, vents, more units and a billboard fill the roof.
  BuildingStyle pent = brickBlock({14, 4, 7}, b.seed(), {0.5f, 0.3f, 0.24f});
  pent.rooftop = false;
  building(k, {-21, top, -66}, 0, pent);
  for (vec3 p : {vec3(-26, top, -28), vec3(-26, top, -50), vec3(27, top, -46), vec3(2, top, -70)}) {
    Shape stack;
    stack.box(brick({0.5f, 0.3f, 0.24f}), {0, 1.2f, 0}, {0.9f, 2.4f, 0.9f});
    stack.box(concrete(), {0, 2.45f, 0}, {1.1f, 0.1f, 1.1f}, false);
    k.place(stack, p, 0, "Chimney Stack", kObstacle);
  }
  Shape vents;
  // These points have y = 0 because the whole shape is placed at the roof height below. The
  // chimney stacks above are placed one at a time and carry the roof height in their own points.
  for (vec3 p : {vec3(-6, 0, -36), vec3(-5, 0, -37.5f), vec3(12, 0, -58), vec3(-18, 0, -46)}) {
    vents.cylinder(metal({0.6f, 0.6f, 0.62f}), p, 0.25f, 0.9f, true, 8);
    vents.cone(metal({0.5f, 0.5f, 0.52f}), p + vec3(0, 0.9f, 0), 0.4f, 0.3f, false, 8);
  }
  k.place(vents, {0, top, 0}, 0, "Vents");
  acUnit(k, {24, top, -60}, 90);
  acUnit(k, {24, top, -63}, 90);
  acUnit(k, {-24, top, -40}, 90);
  Shape board;
  for (float x : {-3.5f, 3.5f}) board.rod(paint({0.2f, 0.2f, 0.2f}), {x, 0, 0}, {x, 4.5f, 0}, 0.1f, true, 6);
  // The board spans 4.5 to 8.5 m, so it begins exactly where the posts end. The two coloured
  // panels lie at 0.11, just in front of its face at 0.1.
  board.box(paint({0.85f, 0.82f, 0.75f}), {0, 6.5f, 0}, {9.0f, 4.0f, 0.2f});
  board.box(paint({0.8f, 0.2f, 0.15f}), {-1.5f, 6.8f, 0.11f}, {4.5f, 2.2f, 0.02f}, false);
  board.box(paint({0.15f, 0.35f, 0.6f}), {2.6f, 5.6f, 0.11f}, {3.0f, 1.2f, 0.02f}, false);
  k.place(board, {25, top, -34}, -25, "Billboard", kObstacle);
  Shape dish;
  dish.mesh(paint({0.85f, 0.85f, 0.85f}), lathe({{0.0f, 0.0f}, {0.5f, 0.08f}, {0.8f, 0.25f}}, 12), pose({0, 1.3f, 0}, {-50, 0, 0}));
  dish.rod(paint({0.3f, 0.3f, 0.3f}), {0, 0, 0}, {0, 1.3f, 0}, 0.05f, false, 5);
  k.place(dish, {-10, top, -69}, 20, "Dish");
  // Neighbours: taller blocks either side of the player's building and of the enemy block.
  auto style = [&](vec3 s, uint32_t sd) { return cityStyle(s, sd, b.isNight()); };
  // This neighbour also hides the start of the enemy vehicle at (-80, 0, -9). It covers x = -42 to
  // -20 and reaches forward to z = -4, and the line from the player goes behind that corner from
  // about x = -36 on.
  building(k, {-31, 0, 8}, 0, cityStyle({22, 18, 24}, b.seed(), b.isNight()));
  building(k, {31, 0, 8}, 0, cityStyle({22, 15, 24}, b.seed(), b.isNight()));
  building(k, {-44, 0, -44}, 90, cityStyle({56, 21, 24}, b.seed(), b.isNight()));
  building(k, {44, 0, -44}, -90, cityStyle({56, 18, 24}, b.seed(), b.isNight()));
  b.skyline(105.0f, -60.0f, 60.0f, 11, {27, 48}, style);
  b.skyline(90.0f, 70.0f, 290.0f, 10, {18, 36}, style);
  for (float x : {-20.0f, 4.0f, 26.0f}) streetLamp(k, {x, 0, -14}, 180, b.isNight());
  car(k, {-8, 0, -11}, 90, Paint::Yellow, false);
  car(k, {14, 0, -6}, -90, Paint::Black, false);
  // The player's roof: the ledge in front, clutter behind.
  b.front(FrontCover::Ledge, roof);
  acUnit(k, {-12, roof, 7}, 180);
  roofHut(k, {10, roof, 9}, 180);

  const float y = top;
  b.spot({-8, y, -24}, Cover::Sandbags);
  sl::Object* ac = b.spot({6, y, -26}, Cover::Crates);
  b.spot({-16, y, -42}, Cover::LowWall);
  b.spot({14, y, -40}, Cover::Sandbags);
  b.spot({-2, y, -56}, Cover::Barrier);
  b.blocks(ac->position() + vec3(-0.5f, 1.1f, 0), 2, 0);
  b.holes(tank, 2);
  b.holes(k.root()->findChild("Stair Hut"), 3);
  b.paths({{-6, y, -63}, {-9, y, -50}, {-12, y, -34}, {-8, y, -25.5f}}, {{6, y, -62}, {20, y, -56}, {18, y, -36}, {6, y, -27.5f}});
  b.layout.spawnPoint = {-2, y, -64};
  // In vehicle mode the player is down in the street at z = -8. The default at z = 5 would be
  // inside his own building, which covers z = -1.3 to 15.7.
  b.layout.vehiclePlayerPosition = {0, 0, -8};
  b.vehicle({-80, 0, -9}, {-14, 0, -9});
  // Drone heights count from the street, not from the enemy roof: 17 and 18 m are 8 and 9 m above
  // the soldiers, about the same clearance as in the levels on flat ground.
  b.drones({-12, 17, -28}, {12, 18, -36});
}

// Level 5: desert camp at night. Gabion walls, sandbag nests, desert tents and mud-brick houses
// in the sand, lit by flood lights under a night sky, dunes all round.
void desertCamp(Builder& b) {
  LevelKit& k = b.kit;
  ground(k, sand(), {520, 520}, {0, 0, -80});
  hills(k, b.dice, {0, 0, -60}, 170.0f, -110.0f, 110.0f, 14, {12, 30}, sand({0.78f, 0.66f, 0.46f}));
  hills(k, b.dice, {0, 0, -60}, 190.0f, 120.0f, 240.0f, 7, {12, 26}, sand({0.78f, 0.66f, 0.46f}));
  auto house = [&](vec3 size) {
    BuildingStyle st = mudHouse(size, b.seed());
    st.litChance = 0.3f;
    return st;
  };
  // Heights alternate between 3 and 6 m by row number. The row on the right uses i + 1, so it
  // begins with a tall house where this one begins with a low one.
  for (int i = 0; i < 4; ++i) building(k, {-34, 0, -30 - 14.0f * static_cast<float>(i)}, 90, house({11, 3.0f + 3.0f * static_cast<float>(i % 2), 8}));
  for (int i = 0; i < 3; ++i) building(k, {36, 0, -40 - 16.0f * static_cast<float>(i)}, -90, house({12, 3.0f + 3.0f * static_cast<float>((i + 1) % 2), 9}));
  building(k, {-8, 0, -96}, 0, house({18, 6, 10}));
  building(k, {14, 0, -100}, 0, house({10, 3, 8}));
  building(k, {-52, 0, -62}, 90, house({14, 6, 9}), true);
  building(k, {54, 0, -80}, -90, house({12, 3, 9}), true);
  // Fires in drums light the camp.
  for (vec3 p : {vec3(-4, 0, -47), vec3(12, 0, -36), vec3(-17, 0, -57), vec3(2, 0, -86)}) {
    Shape fire;
    fire.cylinder(metal({0.3f, 0.28f, 0.26f}), {0, 0, 0}, 0.3f, 0.85f, true, 10);
    // The flame is centred at 1.0 m with a half-height of 0.35, so its lower part is inside the
    // drum, which is 0.85 m high, and no gap shows between them.
    fire.ball(glow({1.0f, 0.5f, 0.12f}), {0, 1.0f, 0}, {0.28f, 0.35f, 0.28f}, false, true);
    k.place(fire, p, 0, "Fire Drum", kObstacle);
  }
  tent(k, {17, 0, -51}, 0, {5, 3, 6}, camoCanvas(Pattern::CamoDesert));
  sandbags(k, {-16, 0, -30}, 90, 6.0f, 1.15f);
  truck(k, {-6, 0, -78}, 80, Paint::Sand, true, false);
  // The camp: gabion lines with gaps, tents, a tower, nets, lights.
  hesco(k, {-20, 0, -14}, 0, 12);
  hesco(k, {20, 0, -14}, 0, 12);
  hesco(k, {-27, 0, -50}, 90, 20);
  hesco(k, {27, 0, -52}, 90, 16);
  for (int i = 0; i < 3; ++i) tent(k, {-18, 0, -70 - 9.0f * static_cast<float>(i)}, 90, {5, 3, 7}, camoCanvas(Pattern::CamoDesert));
  tent(k, {16, 0, -76}, -90, {6, 3.4f, 9}, camoCanvas(Pattern::CamoDesert));
  watchtower(k, {22, 0, -20}, -20, 5.5f);
  camoNet(k, {14, 0, -60}, 0, {8, 7}, 3.0f, {0.68f, 0.58f, 0.42f});
  truck(k, {16, 0, -60}, 10, Paint::Sand, true, false);
  truck(k, {-22, 0, -38}, 0, Paint::Sand, false, true);
  for (vec3 p : {vec3(-12, 0, -16), vec3(12, 0, -16), vec3(-15, 0, -66), vec3(6, 0, -82)}) floodLight(k, p, p.x < 0 ? 15.0f : -15.0f, true);
  antennaMast(k, {-6, 0, -100}, 16, true);
  for (vec3 p : {vec3(-45, 0, -20), vec3(-50, 0, -70), vec3(48, 0, -30), vec3(45, 0, -90), vec3(-40, 0, -105)}) tree(k, p, TreeKind::Palm, 9.0f, b.seed());
  barrelGroup(k, {9, 0, -90}, 0, 6, Paint::Olive, b.seed());

  b.front(FrontCover::Sandbags);
  b.spot({-7, 0, -24}, Cover::Hesco);
  sl::Object* sb = b.spot({5, 0, -30}, Cover::Sandbags);
  b.spot({-2, 0, -40}, Cover::Crates);
  b.spot({10, 0, -46}, Cover::Nest);
  b.spot({-10, 0, -55}, Cover::Hesco);
  b.spot({3, 0, -62}, Cover::Barrier);
  b.blocks(sb->position() + vec3(-0.3f, 1.15f, 0.85f), 2, 0);
  b.holes(k.root()->findChild("Building"), 4);
  b.paths({{-3, 0, -72}, {-7, 0, -66}, {-10, 0, -56.5f}}, {{3, 0, -72}, {8, 0, -70}, {8, 0, -54}, {5, 0, -31.5f}});
  b.layout.spawnPoint = {0, 0, -74};
  b.vehicle({-70, 0, -62}, {-14, 0, -62});
  b.drones({-14, 9, -30}, {14, 10, -38});
}

// Level 6: forest edge. A meadow with a dirt track running into pine woods, a log cabin, a
// hunter's tower, fallen trunks and boulders; the enemy's trucks come out of the woods.
void forestEdge(Builder& b) {
  LevelKit& k = b.kit;
  ground(k, grass(), {520, 520}, {0, 0, -80});
  groundStrip(k, sand({0.52f, 0.42f, 0.30f}), {0, 0, -40}, {5.0f, 110.0f}, 0.0f, 0.03f);
  groundStrip(k, sand({0.52f, 0.42f, 0.30f}), {-38, 0, -62}, {60.0f, 5.0f}, 0.0f, 0.03f);
  // Woods round the meadow, kept clear of the track and the meadow.
  forest(k, b.dice, {-110, -40}, {-32, 30}, 70, TreeKind::Pine, {9, 16});
  // This wood starts at z = -66 and the one before it ends at -40. The side track between them, 5
  // m wide at z = -62, is where the enemy vehicle comes in, so neither wood may grow into that
  // strip.
  forest(k, b.dice, {-110, -150}, {-42, -66}, 55, TreeKind::Pine, {9, 16});
  forest(k, b.dice, {30, -150}, {110, 30}, 90, TreeKind::Pine, {9, 16});
  forest(k, b.dice, {-30, -150}, {30, -84}, 60, TreeKind::Pine, {10, 17});
  forest(k, b.dice, {-40, 10}, {40, 60}, 40, TreeKind::Broadleaf, {7, 12});
  hills(k, b.dice, {0, 0, -60}, 220.0f, -100.0f, 100.0f, 10, {30, 55}, grass({0.25f, 0.38f, 0.18f}));
  mountain(k, {-60, 0, -300}, 110, 120, rockSurface({0.45f, 0.45f, 0.48f}), surface(Pattern::Concrete, {0.95f, 0.95f, 0.97f}, 0.3f));
  mountain(k, {120, 0, -280}, 90, 95, rockSurface({0.45f, 0.45f, 0.48f}), surface(Pattern::Concrete, {0.95f, 0.95f, 0.97f}, 0.3f));
  BuildingStyle cabin;
  cabin.size = {10, 3.2f, 7};
  cabin.walls = wood({0.45f, 0.32f, 0.2f});
  cabin.trim = wood({0.35f, 0.25f, 0.16f});
  cabin.windows = glass();
  cabin.door = wood({0.3f, 0.2f, 0.12f});
  cabin.roof = wood({0.3f, 0.24f, 0.18f});
  cabin.roofKind = BuildingStyle::Roof::Gable;
  // The storey is as high as the cabin's walls, so the cabin gets a single floor of windows.
  cabin.floorHeight = 3.2f;
  cabin.windowSpacing = 3.0f;
  cabin.windowWidth = 0.9f;
  cabin.windowHeight = 1.0f;
  sl::Object* hut = building(k, {-22, 0, -46}, 60, cabin);
  watchtower(k, {22, 0, -54}, -30, 6.0f);
  rock(k, {-50, 0, -55}, {7, 5, 6}, 20, true, b.seed());
  rock(k, {-48, 0, -48}, {5, 4, 5}, 70, true, b.seed());
  // The conditions build a small pile: two trunks on the ground at z = -52 and -52.95, and the
  // third 0.45 m up at z = -52.45, lying in the dip between them.
  for (int i = 0; i < 3; ++i) fallenLog(k, {-18.0f, 0.45f * static_cast<float>(i > 1), -52 - 0.95f * static_cast<float>(i % 2) - 0.45f * static_cast<float>(i > 1)}, 60, 3.5f, 0.45f);
  rock(k, {16, 0, -18}, {3, 2, 2.5f}, 10, false, b.seed());
  rock(k, {-14, 0, -72}, {4, 2.5f, 3}, 40, false, b.seed());
  fence(k, {-30, 0, -8}, {-8, 0, -8}, FenceKind::Wooden, 1.2f);
  fence(k, {8, 0, -8}, {30, 0, -8}, FenceKind::Wooden, 1.2f);
  for (int i = 0; i < 6; ++i) tree(k, {b.dice.range(-28, 28), 0, b.dice.range(-74, -60)}, TreeKind::Bush, 1.4f, b.seed());

  b.front(FrontCover::Stone);
  b.spot({-6, 0, -20}, Cover::Log);
  sl::Object* r1 = b.spot({6, 0, -26}, Cover::Rock);
  b.spot({-10, 0, -36}, Cover::Rock);
  b.spot({5, 0, -44}, Cover::Log);
  b.spot({-3, 0, -55}, Cover::Crates);
  b.spot({12, 0, -60}, Cover::Sandbags);
  b.blocks({-0.5f, 0, -12}, 1, 20);
  b.blocks({1.2f, 0, -16}, 1, -40);
  b.holes(hut, 3);
  b.holes(r1, 1);
  b.paths({{-4, 0, -70}, {-10, 0, -66}, {-12, 0, -48}, {-10.5f, 0, -37.8f}}, {{4, 0, -70}, {10, 0, -68}, {9, 0, -52}, {6, 0, -27.8f}});
  b.layout.spawnPoint = {0, 0, -72};
  b.vehicle({-68, 0, -62}, {-8, 0, -62});
  b.drones({-12, 10, -32}, {12, 11, -40});
}

// Level 7: market square. A paved square ringed by plaster houses with shop fronts, stalls with
// striped awnings, a fountain and a church tower; soldiers hide among the stalls.
void marketSquare(Builder& b) {
  LevelKit& k = b.kit;
  ground(k, surface(Pattern::Brick, {0.58f, 0.55f, 0.5f}, 3.0f), {520, 520}, {0, 0, -80});
  groundStrip(k, surface(Pattern::Concrete, {0.7f, 0.66f, 0.58f}, 1.0f), {0, 0, -45}, {56.0f, 56.0f}, 0.0f, 0.02f);
  auto style = [&](vec3 s, uint32_t sd) { return houseStyle(s, sd, b.isNight()); };
  b.streetRow(-1, -30.0f, 20.0f, -84.0f, {{-38.0f, -52.0f}}, style, {9, 15}, {10, 13}, {9, 14});
  b.streetRow(1, 30.0f, 20.0f, -84.0f, {{-38.0f, -52.0f}}, style, {9, 15}, {10, 13}, {9, 14});
  for (int i = 0; i < 4; ++i) {
    const float x = -22.0f + 14.0f * static_cast<float>(i);
    // The loop gives x = -22, -8, 6 and 20. The place at -8 is left free for the church tower,
    // which is set there just after.
    if (i == 1) continue;
    building(k, {x, 0, -90}, 0, houseStyle({13.7f, 9.0f + 3.0f * static_cast<float>(i % 2), 10}, b.seed(), b.isNight()));
  }
  tower(k, {-8, 0, -92}, 0, 7, 26, surface(Pattern::Concrete, {0.8f, 0.76f, 0.66f}, 0.6f));
  building(k, {0, 0, 34}, 180, houseStyle({40, 12, 12}, b.seed(), b.isNight()));
  b.streetRow(1, 36.0f, -38.0f, -52.0f, {}, style, {9, 12}, {10, 12}, {14, 14}, true);
  building(k, {60, 0, -45}, -90, houseStyle({30, 12, 12}, b.seed(), b.isNight()), true);
  b.skyline(130.0f, -60.0f, 60.0f, 9, {12, 21}, style);
  hills(k, b.dice, {0, 0, -60}, 240.0f, -80.0f, 80.0f, 9, {30, 50}, grass({0.35f, 0.45f, 0.25f}));
  fountain(k, {0, 0, -40}, 3.2f);
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 3; ++i) {
      const float x = (r ? 12.0f : -12.0f) + (static_cast<float>(i) - 1.0f) * 4.0f;
      // The stalls stand at x = -16, -12, -8 and 8, 12, 16, the middle one of each side 6 m
      // further back. Leaving out the left middle one, at (-12, -28), makes five. The test comes
      // before the draw and the seed, so the missing stall uses up neither.
      if (r == 0 && i == 1) continue;
      marketStall(k, {x, 0, -22.0f - 6.0f * static_cast<float>(i % 2)}, 180, b.awning(), b.seed());
    }
  for (float x : {-24.0f, 24.0f})
    for (float z : {-20.0f, -60.0f}) tree(k, {x, 0, z}, TreeKind::Broadleaf, 7.0f, b.seed());
  for (float x : {-26.0f, 26.0f}) b.lampsAlong(x, -10, -80, 18, x < 0 ? 90.0f : -90.0f);
  bench(k, {-6, 0, -34}, 180);
  bench(k, {6, 0, -34}, 180);
  car(k, {-26.5f, 0, -66}, 0, Paint::Red, false);
  car(k, {26.5f, 0, -16}, 180, Paint::White, false);

  b.front(FrontCover::BrickWall);
  sl::Object* stall = b.spot({-7, 0, -27}, Cover::Stall);
  b.spot({8, 0, -33}, Cover::Crates);
  b.spot({-12, 0, -46}, Cover::Sandbags);
  b.spot({12, 0, -58}, Cover::Wreck);
  b.spot({-4, 0, -62}, Cover::Barrier);
  b.spot({5, 0, -70}, Cover::Sandbags);
  // The fountain is centred at z = -40 with a size of 3.2, so z = -36.9 and a height of 0.75 m set
  // the two blocks on its near rim. They have to follow if the fountain moves.
  b.blocks({1.0f, 0.75f, -36.9f}, 2, 0);
  b.holes(stall, 2);
  b.holes(k.root()->findChild("Tower"), 3);
  b.paths({{-2, 0, -76}, {-8, 0, -70}, {-14, 0, -56}, {-12, 0, -47.5f}}, {{2, 0, -76}, {8, 0, -68}, {17, 0, -62}, {16, 0, -46}, {8, 0, -34.5f}});
  b.layout.civilianSpots = {{-4, 0, -40}, {-3, 0, -52}, {14, 0, -40}};
  b.layout.spawnPoint = {0, 0, -78};
  b.vehicle({76, 0, -45}, {15, 0, -45});
  b.drones({-12, 10, -32}, {12, 11, -42});
}

// Level 8: rail yard at sunset. Parallel tracks with box and tank wagons, a brick shed, a
// signal box, a water tower and a footbridge; the soldiers hold the middle of the yard.
void railYard(Builder& b) {
  LevelKit& k = b.kit;
  ground(k, surface(Pattern::Sand, {0.52f, 0.49f, 0.45f}, 2.0f), {520, 520}, {0, 0, -80});
  for (float x : {-22.0f, -15.0f, 15.0f, 22.0f}) railTrack(k, {x, 0, -60}, 0, 200);
  railTrack(k, {-8.5f, 0, -100}, 0, 60);
  // Wagons, with a gap in the west lines where the crossing is.
  for (float z : {-12.0f, -28.0f}) boxWagon(k, {-22, 0.2f, z}, 0, Paint::Brown);
  // Nothing stands on this line between z = -28 and -70, nor on the next one between -31 and -74.
  // The enemy vehicle crosses both at z = -50, so further wagons must leave that stretch free.
  for (float z : {-70.0f, -86.0f}) boxWagon(k, {-22, 0.2f, z}, 0, Paint::Red);
  for (float z : {-18.0f, -31.0f}) tankerWagon(k, {-15, 0.2f, z}, 0, Paint::Black);
  tankerWagon(k, {-15, 0.2f, -74}, 0, Paint::White);
  for (float z : {-20.0f, -36.0f, -52.0f, -68.0f}) boxWagon(k, {22, 0.2f, z}, 0, z > -40 ? Paint::Blue : Paint::Brown);
  for (float z : {-30.0f, -43.0f}) tankerWagon(k, {15, 0.2f, z}, 0, Paint::Grey);
  boxWagon(k, {-8.5f, 0.2f, -96}, 0, Paint::Green);
  sl::Object* shed = hall(k, {-44, 0, -60}, 90, {60, 10, 18}, {0.55f, 0.3f, 0.22f}, {0.35f, 0.3f, 0.28f});
  b.holes(shed, 3);
  building(k, {40, 0, -36}, -90, brickBlock({14, 6, 8}, b.seed()));
  sl::Object* tower = waterTank(k, {36, 0, -80}, 9);
  b.holes(tower, 1);
  bridge(k, {-30, 7, -110}, {30, 7, -110}, 4, 0);
  for (float x : {-30.0f, 30.0f}) {
    Shape stairs;
    stairs.box(concrete(), {0, 3.5f, 0}, {4, 7, 4});
    k.place(stairs, {x, 0, -110}, 0, "Footbridge Stairs");
  }
  for (float z = -5; z > -130; z -= 25) {
    Shape mast;
    mast.box(metal({0.4f, 0.4f, 0.42f}), {0, 4, 0}, {0.3f, 8, 0.3f}, false);
    // The arm reaches 7 m from its post. The right mast is the same shape turned by 180 degrees,
    // so from x = -26 and 26 both arms point inward to 19 and hang over the outer tracks at 22.
    mast.box(metal({0.4f, 0.4f, 0.42f}), {3.5f, 7.6f, 0}, {7.0f, 0.2f, 0.2f}, false);
    k.place(mast, {-26, 0, z}, 0, "Mast");
    k.place(mast, {26, 0, z}, 180, "Mast");
  }
  building(k, {0, 0, -140}, 0, concreteBlock({50, 15, 14}, b.seed()), true);
  b.streetRow(1, 46.0f, 20.0f, -110.0f, {}, [&](vec3 sz, uint32_t sd) { return cityStyle(sz, sd, false); }, {9, 18}, {12, 16}, {14, 22}, true);
  hall(k, {-64, 0, 0}, 90, {36, 10, 18}, {0.5f, 0.3f, 0.22f}, {0.35f, 0.3f, 0.28f}, false, true);
  hall(k, {-66, 0, -100}, 90, {40, 12, 20}, {0.45f, 0.45f, 0.42f}, {0.35f, 0.3f, 0.28f}, true, true);
  b.skyline(150.0f, -80.0f, 80.0f, 10, {15, 30}, [&](vec3 s, uint32_t sd) { return cityStyle(s, sd, false); });
  hall(k, {0, 0, 35}, 180, {50, 9, 18}, {0.5f, 0.52f, 0.5f});

  b.front(FrontCover::LowWall);
  sl::Object* c = b.spot({-5, 0, -20}, Cover::Crates);
  b.spot({4, 0, -28}, Cover::Barrier);
  b.spot({-3, 0, -40}, Cover::Sandbags);
  b.spot({6, 0, -48}, Cover::Crates);
  b.spot({-6, 0, -58}, Cover::Barrier);
  b.spot({3, 0, -66}, Cover::Sandbags);
  b.blocks(c->position() + vec3(-0.6f, 1.1f, 0), 3, 0);
  pallet(k, {9, 0, -16}, 15, true);
  barrelGroup(k, {-10, 0, -32}, 0, 3, Paint::Red, b.seed());
  b.paths({{-2, 0, -74}, {-9, 0, -68}, {-9, 0, -50}, {-3, 0, -41.5f}}, {{2, 0, -74}, {8, 0, -70}, {9, 0, -56}, {9.5f, 0, -40}, {4, 0, -29.5f}});
  b.layout.spawnPoint = {0, 0, -76};
  b.vehicle({-70, 0, -50}, {-5, 0, -50});
  b.drones({-6, 10, -30}, {8, 11, -40});
}


// Level 9: bridge checkpoint at night. A concrete arch bridge over a river gorge, a checkpoint
// of booths, boom barriers and barrier chicanes on it and on the far bank, under flood lights.
void bridgeCheckpoint(Builder& b) {
  LevelKit& k = b.kit;
  const MaterialPtr bank = grass({0.28f, 0.36f, 0.2f});
  ground(k, bank, {520, 240}, {0, 0, 106});    // near bank: z > -14
  ground(k, bank, {520, 240}, {0, 0, -180});   // far bank: z < -60
  // The gorge floor reaches from z = -7 to -67, some metres under both banks, which end at -14 and
  // -60. The water 2.5 m above it is also wider than the opening, so its edges are hidden behind
  // the walls.
  ground(k, rockSurface({0.36f, 0.34f, 0.3f}), {520, 60}, {0, -9, -37});
  waterSurface(k, {0, -6.5f, -37}, {520, 48}, {0.08f, 0.16f, 0.22f});
  // The gorge's walls under both banks.
  Shape walls;
  // The wall is 9 m high, from the bank down to the gorge floor, and its inner side is flush with
  // the edge of the near bank at z = -14. The next one does the same for the far bank at -60.
  walls.box(rockSurface({0.4f, 0.38f, 0.34f}), {0, -4.5f, -15.5f}, {520, 9, 3}, true);
  walls.box(rockSurface({0.4f, 0.38f, 0.34f}), {0, -4.5f, -58.5f}, {520, 9, 3}, true);
  k.place(walls, {0, 0, 0}, 0, "Gorge");
  // The deck runs 2 m onto each bank so that no seam opens at the edges. The last argument, -9, is
  // the level of the gorge floor.
  bridge(k, {0, 0, -12}, {0, 0, -62}, 14, -9);
  for (float x : {-6.8f, 6.8f}) lowWall(k, {x, 0, -37}, 90, 50, concrete({0.6f, 0.6f, 0.57f}));
  for (float z : {-18.0f, -37.0f, -56.0f}) streetLamp(k, {-6.4f, 0, z}, 90, true);
  for (float z : {-25.0f, -50.0f}) streetLamp(k, {6.4f, 0, z}, -90, true);
  // The checkpoint on the far bank.
  guardBooth(k, {-11.5f, 0, -66}, 0);
  guardBooth(k, {8, 0, -78}, 180);
  boomBarrier(k, {-6.5f, 0, -64}, 0, 6);
  boomBarrier(k, {6.5f, 0, -80}, 180, 6);
  sl::Object* office = building(k, {-22, 0, -80}, 90, concreteBlock({16, 6, 10}, b.seed(), {0.6f, 0.62f, 0.55f}));
  // Besides the office this is the second placed building, and it hides the enemy vehicle's start
  // at (62, 0, -74): the line from the player passes it at about (54, -64.5). The run at z = -74
  // lies 8 m behind its back wall.
  building(k, {54, 0, -63}, 0, concreteBlock({9, 6, 6}, b.seed(), {0.55f, 0.55f, 0.5f}));
  bunker(k, {22, 0, -86}, -20, {8, 2.6f, 6});
  for (vec3 p : {vec3(-10, 0, -64), vec3(10, 0, -64), vec3(-10, 0, -10), vec3(10, 0, -10)}) floodLight(k, p, p.x < 0 ? 15.0f : -15.0f, true);
  truck(k, {-8, 0, -95}, 10, Paint::Olive, true, false);
  truck(k, {12, 0, -98}, -5, Paint::Olive, false, false);
  b.streetRow(-1, -30.0f, -64.0f, -150.0f, {}, [&](vec3 s, uint32_t sd) { return houseStyle(s, sd, true); }, {6, 12}, {9, 11}, {10, 14}, true);
  // The row on this side starts at z = -76, while the one on the left starts at -64. The
  // difference keeps the vehicle's run at z = -74 free of houses.
  b.streetRow(1, 30.0f, -76.0f, -150.0f, {}, [&](vec3 s, uint32_t sd) { return houseStyle(s, sd, true); }, {6, 12}, {9, 11}, {10, 14}, true);
  forest(k, b.dice, {-120, -130}, {-45, -90}, 30, TreeKind::Pine, {9, 14});
  forest(k, b.dice, {45, -140}, {120, -80}, 30, TreeKind::Pine, {9, 14});
  forest(k, b.dice, {-120, -6}, {-20, 40}, 30, TreeKind::Pine, {9, 14});
  forest(k, b.dice, {20, -6}, {120, 40}, 30, TreeKind::Pine, {9, 14});
  hills(k, b.dice, {0, 0, -60}, 200.0f, -110.0f, 110.0f, 10, {30, 60}, grass({0.2f, 0.28f, 0.16f}));
  barrier(k, {-9, 0, -4}, 0, 3);

  b.front(FrontCover::Barrier);
  // The first four spots stand on the bridge and the last two on the far bank. Anything on the
  // bridge has to stay between the side walls at x = -6.8 and 6.8.
  b.spot({-4, 0, -22}, Cover::Barrier);
  sl::Object* sb = b.spot({3.5f, 0, -30}, Cover::Sandbags);
  b.spot({-3, 0, -42}, Cover::Barrier);
  b.spot({3, 0, -50}, Cover::Crates);
  b.spot({-9, 0, -72}, Cover::Sandbags);
  b.spot({7, 0, -70}, Cover::Hesco);
  b.blocks(sb->position() + vec3(-0.3f, 1.15f, 0.85f), 2, 0);
  b.holes(office, 4);
  // Between z = -14 and -60 the points of both paths keep within 5.5 m of the middle, because
  // beyond the side walls at 6.8 m there is only the gorge.
  b.paths({{-2, 0, -86}, {-3, 0, -70}, {-5, 0, -58}, {-5.5f, 0, -47}, {-3, 0, -43.5f}},
          {{2, 0, -86}, {3.5f, 0, -74}, {5.5f, 0, -58}, {5.5f, 0, -36}, {3.5f, 0, -31.5f}});
  b.layout.spawnPoint = {0, 0, -88};
  b.vehicle({62, 0, -74}, {12, 0, -74});
  b.drones({-10, 9, -34}, {10, 10, -42});
}

// Level 10: industrial park. Factory halls with saw-tooth roofs, chimneys, storage tanks, pipe
// racks over the road, loading bays with trucks and forklifts.
void industrialPark(Builder& b) {
  LevelKit& k = b.kit;
  ground(k, concrete({0.56f, 0.55f, 0.52f}), {520, 520}, {0, 0, -80});
  groundStrip(k, asphalt(), {0, 0, -45}, {12.0f, 150.0f}, 0.0f, 0.02f);
  groundStrip(k, asphalt(), {-45, 0, -50}, {70.0f, 10.0f}, 0.0f, 0.02f);
  dashes(k, {0, 0, 20}, {0, 0, -115});
  sl::Object* h1 = hall(k, {-26, 0, -28}, 90, {30, 10, 24}, {0.55f, 0.6f, 0.65f}, {0.45f, 0.47f, 0.5f}, true);
  // This hall covers z = -60 to -96 and the one before it z = -13 to -43. The side road at z = -50
  // goes through the 17 m between them, and the enemy vehicle drives on it. The first hall is also
  // what hides its start from the player.
  hall(k, {-26, 0, -78}, 90, {36, 12, 24}, {0.65f, 0.62f, 0.55f}, {0.45f, 0.47f, 0.5f}, true);
  hall(k, {26, 0, -40}, -90, {50, 11, 22}, {0.3f, 0.42f, 0.6f}, {0.45f, 0.47f, 0.5f}, true);
  hall(k, {26, 0, -90}, -90, {30, 9, 20}, {0.7f, 0.7f, 0.68f});
  hall(k, {0, 0, -125}, 0, {60, 14, 26}, {0.5f, 0.55f, 0.5f}, {0.45f, 0.47f, 0.5f}, true);
  hall(k, {0, 0, 40}, 180, {50, 10, 20}, {0.6f, 0.6f, 0.6f});
  chimney(k, {-34, 0, -100}, 2.2f, 38, brick({0.55f, 0.3f, 0.22f}), true);
  chimney(k, {40, 0, -112}, 1.8f, 30, concrete(), false);
  storageTank(k, {48, 0, -70}, 6, 12, {0.8f, 0.8f, 0.78f});
  storageTank(k, {-50, 0, -50}, 5, 10, {0.75f, 0.78f, 0.8f});
  pipeRack(k, {-14, 0, -62}, {14, 0, -62}, 6.5f, 3, {0.65f, 0.6f, 0.4f});
  pipeRack(k, {14, 0, -14}, {14, 0, -64}, 6.5f, 2, {0.6f, 0.35f, 0.25f});
  truck(k, {-11, 0, -40}, 180, Paint::Blue, false, false);
  truck(k, {11.5f, 0, -80}, 0, Paint::White, false, false);
  forklift(k, {-9, 0, -18}, 60);
  for (int i = 0; i < 3; ++i) pallet(k, {-12.5f, 0, -50.0f - 1.3f * static_cast<float>(i)}, 90, i != 1);
  containerStack(k, {11, 0, -24}, 0, 2, b.seed());
  fence(k, {-60, 0, -8}, {-14, 0, -8}, FenceKind::ChainLink);
  fence(k, {14, 0, -8}, {60, 0, -8}, FenceKind::ChainLink);
  b.skyline(150.0f, -75.0f, 75.0f, 9, {12, 24}, [&](vec3 s, uint32_t sd) { return concreteBlock(s, sd); });
  // Neighbouring plants beyond the fences on both flanks.
  hall(k, {-62, 0, 10}, 90, {40, 12, 26}, {0.62f, 0.6f, 0.52f}, {0.45f, 0.47f, 0.5f}, true, true);
  hall(k, {-66, 0, -40}, 90, {40, 14, 24}, {0.4f, 0.48f, 0.55f}, {0.45f, 0.47f, 0.5f}, false, true);
  hall(k, {64, 0, 6}, -90, {36, 10, 24}, {0.7f, 0.7f, 0.66f}, {0.45f, 0.47f, 0.5f}, true, true);
  storageTank(k, {70, 0, -30}, 7, 13, {0.82f, 0.82f, 0.8f});
  chimney(k, {80, 0, -10}, 1.6f, 28, brick({0.5f, 0.28f, 0.2f}), false);
  b.lampsAlong(-6.5f, 10, -110, 24, 90);

  b.front(FrontCover::Barrier);
  b.spot({-5, 0, -22}, Cover::Crates);
  sl::Object* bar = b.spot({5, 0, -30}, Cover::Barrier);
  b.spot({-2, 0, -40}, Cover::Crates);
  b.spot({7, 0, -46}, Cover::Hesco);
  b.spot({-7, 0, -60}, Cover::LowWall);
  b.spot({3, 0, -66}, Cover::Crates);
  b.blocks(bar->position() + vec3(-0.4f, 1.1f, 0), 2, 0);
  b.holes(h1, 4);
  b.paths({{-2, 0, -76}, {-8, 0, -72}, {-10.5f, 0, -62}, {-8, 0, -48}, {-2, 0, -41.5f}},
          {{2, 0, -76}, {8, 0, -72}, {10.5f, 0, -56}, {10.5f, 0, -40}, {5, 0, -31.5f}});
  b.layout.spawnPoint = {0, 0, -78};
  b.vehicle({-72, 0, -50}, {-4, 0, -50});
  b.drones({-8, 10, -32}, {8, 11, -42});
}

// Level 11: airfield at night. An apron with parked transports before a lit runway, round
// hangars, the control tower, a radar and sandbagged posts.
void airfield(Builder& b) {
  LevelKit& k = b.kit;
  ground(k, grass({0.26f, 0.34f, 0.2f}), {520, 520}, {0, 0, -80});
  groundStrip(k, concrete({0.55f, 0.55f, 0.53f}), {0, 0, -45}, {90.0f, 70.0f}, 0.0f, 0.02f);
  groundStrip(k, asphalt({0.2f, 0.2f, 0.21f}), {0, 0, -105}, {400.0f, 40.0f}, 0.0f, 0.02f);
  dashes(k, {-190, 0, -105}, {190, 0, -105}, 12, 10, 0.5f);
  // The loop includes both ends and places 20 pairs. The runway covers z = -85 to -125, so lights
  // at -84.5 and -125.5 stand half a metre outside its edges. One shape is enough for both lights
  // of a pair.
  for (float x = -190; x <= 190; x += 20) {
    Shape light;
    light.box(glow({1.0f, 0.85f, 0.5f}), {0, 0.15f, 0}, {0.3f, 0.2f, 0.3f}, false);
    k.place(light, {x, 0, -84.5f}, 0, "Runway Light");
    k.place(light, {x, 0, -125.5f}, 0, "Runway Light");
  }
  sl::Object* hg = hangar(k, {-38, 0, -40}, 90, 22, 30, {0.45f, 0.48f, 0.42f});
  // Turned by 90 degrees, the two hangars show their 22 m width along Z: this one covers z = -59
  // to -81, the first -29 to -51. The 8 m between them are for the enemy vehicle, which drives
  // through at z = -56.
  hangar(k, {-38, 0, -70}, 90, 22, 26, {0.45f, 0.48f, 0.42f});
  hangar(k, {42, 0, -35}, -90, 24, 30, {0.5f, 0.5f, 0.48f});
  controlTower(k, {40, 0, -70}, -90);
  aircraft(k, {-20, 0, -62}, 90, {0.55f, 0.58f, 0.55f});
  aircraft(k, {22, 0, -58}, -160, {0.5f, 0.52f, 0.56f});
  radarDish(k, {-30, 0, -12}, 40);
  truck(k, {10, 0, -20}, -90, Paint::Olive, true, false);
  Shape fuel;
  fuel.box(paint({0.1f, 0.1f, 0.1f}), {0, 0.6f, 0}, {2.2f, 0.4f, 7.0f}, false);
  // The tank is a unit cylinder, scaled first and then tipped onto its side, so the 5.0 given for
  // Y becomes its length along the truck.
  fuel.mesh(metal({0.8f, 0.8f, 0.78f}), unitCylinder(14), pose({0, 1.8f, -0.8f}, {90, 0, 0}, {2.2f, 5.0f, 2.2f}), true);
  fuel.box(paint({0.75f, 0.6f, 0.1f}), {0, 1.5f, 2.6f}, {2.3f, 1.8f, 1.6f});
  k.place(fuel, {14, 0, -82}, -80, "Fuel Truck", kObstacle);
  for (vec3 p : {vec3(-25, 0, -20), vec3(25, 0, -22), vec3(-20, 0, -78), vec3(20, 0, -80)}) floodLight(k, p, p.x < 0 ? 15.0f : -15.0f, true);
  b.skyline(170.0f, -80.0f, -30.0f, 4, {9, 15}, [&](vec3 s, uint32_t sd) { return concreteBlock(s, sd); });
  hills(k, b.dice, {0, 0, -60}, 230.0f, -110.0f, 110.0f, 12, {25, 50}, grass({0.2f, 0.26f, 0.16f}));
  forest(k, b.dice, {-140, -170}, {140, -145}, 60, TreeKind::Pine, {9, 14});
  fence(k, {-60, 0, -6}, {-12, 0, -6}, FenceKind::Barbed);
  fence(k, {12, 0, -6}, {60, 0, -6}, FenceKind::Barbed);

  b.front(FrontCover::Sandbags);
  b.spot({-6, 0, -22}, Cover::Sandbags);
  b.spot({6, 0, -27}, Cover::Barrier);
  sl::Object* cr = b.spot({-10, 0, -37}, Cover::Crates);
  b.spot({3, 0, -42}, Cover::Nest);
  b.spot({10, 0, -48}, Cover::Barrier);
  b.spot({-3, 0, -62}, Cover::Hesco);
  b.blocks(cr->position() + vec3(-0.5f, 1.1f, 0), 2, 0);
  b.holes(hg, 3);
  b.paths({{-2, 0, -78}, {-6, 0, -72}, {-7, 0, -55}, {-11, 0, -44}, {-10, 0, -38.5f}}, {{2, 0, -78}, {8, 0, -72}, {6, 0, -54}, {10, 0, -49.5f}});
  b.layout.spawnPoint = {0, 0, -80};
  b.vehicle({-72, 0, -56}, {-8, 0, -56});
  b.drones({-14, 10, -30}, {14, 11, -40});
}

// Level 12: canyon road at sunset. A road between red rock walls, boulders and a wrecked truck;
// enemy vehicles come out of a side gully on the left.
void canyonRoad(Builder& b) {
  LevelKit& k = b.kit;
  const MaterialPtr rockRed = rockSurface({0.62f, 0.38f, 0.26f}), rockDark = rockSurface({0.5f, 0.32f, 0.24f});
  ground(k, sand({0.7f, 0.5f, 0.36f}), {520, 520}, {0, 0, -80});
  groundStrip(k, asphalt({0.3f, 0.28f, 0.27f}), {0, 0, -50}, {8.0f, 180.0f}, 0.0f, 0.02f);
  groundStrip(k, sand({0.6f, 0.44f, 0.32f}), {-30, 0, -75}, {40.0f, 10.0f}, 0.0f, 0.02f);
  dashes(k, {0, 0, 30}, {0, 0, -140}, 3, 5, 0.12f, {0.9f, 0.8f, 0.3f});
  // Canyon walls: stacked faceted rock masses with solid cores, a gully on the left at z -64..-88.
  auto cliff = [&](float x, float z0, float z1, float side) {
    // x is the foot of the wall, z0 its near and z1 its far end, so z0 must be the larger. side is
    // -1 on the left and 1 on the right and pushes the rocks away from the road. All parts use
    // level coordinates, which is why the shape is placed at the origin.
    Shape s;
    for (float z = z0; z > z1; z -= 9.0f) {
      // Each 9 m step gets a broad rock and a higher, darker one set 4 m further back, both sized
      // from this one draw. They are 15 and 14 m long along the road, so neighbours overlap and
      // leave no slit.
      const float h = b.dice.range(18, 30);
      s.ball(b.dice.chance(0.5f) ? rockRed : rockDark, {x + side * 6.0f, h * 0.35f, z - 4.5f}, {9.0f, h * 0.7f, 7.5f}, false, true,
             {b.dice.range(-6, 6), b.dice.range(0, 360), b.dice.range(-6, 6)});
      s.ball(rockDark, {x + side * 10.0f, h * 0.7f, z - 4.5f + b.dice.range(-2, 2)}, {8.0f, h * 0.45f, 7.0f}, false, true, {0, b.dice.range(0, 360), 0});
    }
    // One box stands for the whole stretch. For the first call it covers x = -19 to -29 and z = 30
    // to -62 and is 24 m high. The rocks may bulge past z1, but the solid part ends exactly there,
    // which keeps the mouth of the gully open.
    s.solid({x + side * 6.0f, 12.0f, (z0 + z1) * 0.5f}, {10.0f, 24.0f, z0 - z1});
    k.place(s, {0, 0, 0}, 0, "Cliff");
  };
  // The two left walls leave z = -62 to -90 open for the gully, the right one has no break, and
  // the fourth stands at x = -48 to close the gully's far end.
  cliff(-18.0f, 30.0f, -62.0f, -1.0f);
  cliff(-18.0f, -90.0f, -160.0f, -1.0f);
  cliff(18.0f, 30.0f, -160.0f, 1.0f);
  cliff(-48.0f, -60.0f, -92.0f, -1.0f);
  Shape gully;
  gully.ball(rockRed, {-34, 8, -58}, {14, 10, 4}, false, true);
  gully.ball(rockDark, {-34, 8, -94}, {14, 10, 4}, false, true);
  gully.solid({-34, 8, -58}, {20, 16, 3});
  gully.solid({-34, 8, -94}, {20, 16, 3});
  k.place(gully, {0, 0, 0}, 0, "Gully Walls");
  mountain(k, {0, 0, -240}, 80, 90, rockRed);
  mountain(k, {-90, 0, -200}, 60, 70, rockDark);
  mountain(k, {100, 0, -210}, 70, 75, rockRed);
  for (int i = 0; i < 8; ++i)
    rock(k, {b.dice.range(-10, 10) + (i % 2 ? 9.0f : -9.0f), 0, -12.0f - 12.0f * static_cast<float>(i)}, vec3(b.dice.range(1.5f, 3.0f)), b.dice.range(0, 360), false, b.seed(),
         rockDark);
  truck(k, {7, 0, -36}, 25, Paint::Sand, false, true);
  for (int i = 0; i < 4; ++i) tree(k, {b.dice.range(-12, 12), 0, -20.0f - 20.0f * static_cast<float>(i)}, TreeKind::Dead, 5, b.seed());

  b.front(FrontCover::Stone);
  b.spot({-5, 0, -22}, Cover::Rock);
  b.spot({5, 0, -28}, Cover::Rock);
  sl::Object* bar = b.spot({-3, 0, -42}, Cover::Barrier);
  b.spot({4, 0, -50}, Cover::Sandbags);
  b.spot({-8, 0, -56}, Cover::Rock);
  b.spot({8, 0, -66}, Cover::Barrier);
  b.blocks(bar->position() + vec3(-0.4f, 1.1f, 0), 2, 0);
  b.holes(k.root()->findChild("Wrecked Truck"), 3);
  b.paths({{-2, 0, -80}, {-6, 0, -72}, {-10, 0, -62}, {-8, 0, -57.5f}}, {{2, 0, -80}, {5, 0, -72}, {3, 0, -56}, {4, 0, -51.5f}});
  b.layout.spawnPoint = {0, 0, -82};
  // The run starts inside the gully, between its end wall at x = -48 and its mouth at x = -18, and
  // slants out to the road, so z changes by 6 m on the way.
  b.vehicle({-46, 0, -76}, {-6, 0, -70});
  b.drones({-8, 10, -30}, {8, 11, -40});
}

// Level 13: harbour warehouses. Brick warehouses along a quay, boats moored in the basin on the
// right, small cranes, crates and nets; soldiers among the cargo.
void harbourWarehouses(Builder& b) {
  LevelKit& k = b.kit;
  // As at the container port, the ground stops where the basin starts, here at x = 30. The water
  // continues for 20 m under the quay, 1.8 m down, and the wall at x = 30.5 hides that edge.
  ground(k, concrete({0.55f, 0.54f, 0.5f}), {260, 520}, {-100, 0, -80});
  waterSurface(k, {130, -1.8f, -80}, {240, 520}, {0.1f, 0.24f, 0.3f});
  Shape quay;
  quay.box(concrete({0.45f, 0.44f, 0.42f}), {0, -1.5f, 0}, {1.0f, 3.0f, 520.0f}, true);
  quay.box(paint({0.8f, 0.65f, 0.1f}), {-0.8f, 0.02f, 0}, {0.2f, 0.04f, 520.0f}, false);
  k.place(quay, {30.5f, 0, -80}, 0, "Quay Wall");
  for (float z = 10; z > -150; z -= 10) {
    Shape bollard;
    bollard.cylinder(paint({0.12f, 0.12f, 0.12f}), {0, 0, 0}, 0.22f, 0.6f, true, 8);
    k.place(bollard, {29.4f, 0, z}, 0, "Bollard");
  }
  boat(k, {40, -2.5f, -30}, 0, 20, {0.2f, 0.35f, 0.55f});
  boat(k, {44, -2.5f, -62}, 180, 26, {0.6f, 0.15f, 0.12f});
  boat(k, {38, -2.5f, -92}, 5, 16, {0.2f, 0.45f, 0.3f});
  Shape pier;
  pier.box(wood({0.45f, 0.35f, 0.25f}), {0, -0.15f, 0}, {3.0f, 0.3f, 24.0f}, true);
  // Turned by 90 degrees, the pier reaches from x = 22 to 46 at z = -44.5 to -47.5. That is
  // between the first two boats, which end at about z = -40 and begin at about -49.
  k.place(pier, {34, 0, -46}, 90, "Pier");
  // Warehouses on the left and across the back, with a cross street at z -52..-60.
  auto style = [&](vec3 s, uint32_t sd) {
    // The warehouses start from the brick style and replace its roof, storey height and window
    // spacing, so only the choices that brickBlock() makes from the seed vary between them.
    BuildingStyle st = brickBlock(s, sd, {0.55f, 0.27f, 0.2f});
    st.roofKind = BuildingStyle::Roof::Gable;
    st.roof = corrugated({0.35f, 0.37f, 0.4f});
    st.windowSpacing = 4.0f;
    st.floorHeight = 4.0f;
    return st;
  };
  b.streetRow(-1, -14.0f, 20.0f, -120.0f, {{-50.0f, -62.0f}}, style, {8, 14}, {18, 24}, {18, 26});
  sl::Object* wh = building(k, {6, 0, -112}, 0, style({36, 12, 18}, b.seed()));
  building(k, {-10, 0, 40}, 180, style({40, 10, 16}, b.seed()));
  b.streetRow(-1, -14.0f, -50.0f, -62.0f, {}, style, {8, 10}, {10, 10}, {12, 12}, true);
  building(k, {-60, 0, -56}, 90, style({12, 10, 14}, b.seed()), true);
  for (vec3 p : {vec3(24, 0, -20), vec3(24, 0, -76)}) {
    Shape crane;
    crane.box(paint({0.85f, 0.65f, 0.15f}), {0, 6, 0}, {1.2f, 12, 1.2f});
    crane.box(paint({0.85f, 0.65f, 0.15f}), {5, 12.2f, 0}, {14, 0.8f, 0.8f}, false);
    crane.box(paint({0.2f, 0.2f, 0.2f}), {0, 1, 0}, {3, 2, 3});
    crane.rod(paint({0.15f, 0.15f, 0.15f}), {10, 12, 0}, {10, 5, 0}, 0.04f, false, 4);
    k.place(crane, p, 0, "Dock Crane");
  }
  containerStack(k, {18, 0, -34}, 0, 2, b.seed());
  containerStack(k, {18, 0, -88}, 90, 1, b.seed());
  forklift(k, {-8, 0, -30}, 100);
  barrelGroup(k, {12, 0, -70}, 0, 5, Paint::Blue, b.seed());
  // i % 2 picks the column and the whole-number division i / 2 the layer, which gives two crates
  // on the ground and two on top of them. The step of 1.3 m leaves 0.1 m between crates 1.2 m
  // wide.
  for (int i = 0; i < 4; ++i) crate(k, {21.0f + 1.3f * static_cast<float>(i % 2), 1.2f * static_cast<float>(i / 2), -52}, b.dice.range(-6, 6), 1.2f);
  for (vec3 p : {vec3(24, 0, -40), vec3(24.7f, 0, -40.4f), vec3(22, 0, -96)}) barrel(k, p, Paint::Red);
  barrel(k, {23, 0, -97}, Paint::Blue, true, 30);
  hills(k, b.dice, {0, 0, -60}, 260.0f, 20.0f, 110.0f, 6, {25, 45}, grass({0.35f, 0.45f, 0.3f}));
  b.skyline(140.0f, -80.0f, 10.0f, 7, {18, 33}, [&](vec3 s, uint32_t sd) { return cityStyle(s, sd, false); });
  b.lampsAlong(26, 0, -110, 20, -90);

  b.front(FrontCover::BrickWall);
  sl::Object* c = b.spot({-5, 0, -20}, Cover::Crates);
  b.spot({5, 0, -26}, Cover::Crates);
  b.spot({-8, 0, -38}, Cover::Barrier);
  b.spot({8, 0, -46}, Cover::Sandbags);
  b.spot({-3, 0, -64}, Cover::LowWall);
  b.spot({6, 0, -72}, Cover::Crates);
  b.blocks(c->position() + vec3(-0.5f, 1.1f, 0), 2, 0);
  b.holes(wh, 4);
  b.paths({{-2, 0, -86}, {-8, 0, -80}, {-9, 0, -56}, {-8, 0, -39.5f}}, {{2, 0, -86}, {9, 0, -80}, {9, 0, -60}, {8, 0, -47.5f}});
  b.layout.spawnPoint = {0, 0, -88};
  b.vehicle({-66, 0, -46}, {-6, 0, -46});
  b.drones({-6, 10, -30}, {10, 11, -40});
}

// Level 14: old town at sunset. A narrow cobbled street of old plaster houses opening onto a
// small square with a church tower, barricaded with rubble walls and carts.
void oldTown(Builder& b) {
  LevelKit& k = b.kit;
  ground(k, surface(Pattern::Brick, {0.5f, 0.48f, 0.45f}, 2.5f), {520, 520}, {0, 0, -80});
  auto style = [&](vec3 s, uint32_t sd) {
    BuildingStyle st = houseStyle(s, sd, b.isNight());
    st.windowSpacing = 2.4f;
    return st;
  };
  b.streetRow(-1, -9.0f, 25.0f, -32.0f, {}, style, {9, 12}, {9, 11}, {7, 11});
  b.streetRow(1, 9.0f, 25.0f, -32.0f, {}, style, {9, 15}, {9, 11}, {7, 11});
  b.streetRow(-1, -20.0f, -32.0f, -78.0f, {{-44.0f, -54.0f}}, style, {9, 12}, {9, 11}, {8, 11});
  b.streetRow(1, 20.0f, -32.0f, -78.0f, {{-44.0f, -54.0f}}, style, {9, 15}, {9, 11}, {8, 11});
  // The square's corners close the wider part off from the narrow street.
  building(k, {-14.5f, 0, -28}, 0, style({10, 9, 8}, b.seed()));
  building(k, {14.5f, 0, -28}, 0, style({10, 12, 8}, b.seed()));
  sl::Object* church = tower(k, {10, 0, -88}, 0, 7, 28, surface(Pattern::Concrete, {0.78f, 0.72f, 0.6f}, 0.6f));
  building(k, {-6, 0, -88}, 0, style({18, 12, 12}, b.seed()));
  building(k, {0, 0, 40}, 180, style({24, 12, 10}, b.seed()));
  b.streetRow(1, 26.0f, -44.0f, -54.0f, {}, style, {9, 12}, {10, 10}, {10, 10}, true);
  b.skyline(110.0f, -70.0f, 70.0f, 10, {9, 18}, style);
  hills(k, b.dice, {0, 0, -60}, 220.0f, -90.0f, 90.0f, 9, {30, 55}, grass({0.33f, 0.42f, 0.24f}));
  // Washing lines across the narrow street.
  for (float z : {-6.0f, -18.0f}) {
    Shape line;
    // The line ends at x = -9 and 9, the fronts of the two rows, 7 m up. The cloths are 0.8 m high
    // and centred at 6.6, so their upper edges just touch it.
    line.rod(paint({0.2f, 0.2f, 0.2f}), {-9, 7, 0}, {9, 7, 0}, 0.015f, false, 3);
    for (int i = 0; i < 6; ++i)
      line.box(canvas(b.awning()), {-6.0f + 2.4f * static_cast<float>(i), 6.6f, 0}, {0.8f, 0.8f, 0.02f}, false);
    k.place(line, {0, 0, z}, 0, "Washing Line");
  }
  for (float x : {-7.5f, 7.5f}) b.lampsAlong(x, 10, -30, 14, x < 0 ? 90.0f : -90.0f);
  fountain(k, {-8, 0, -66}, 2.2f);
  wall(k, {-18, 0, -81}, {3, 0, -81}, 1.8f, 0.45f, rockSurface({0.6f, 0.56f, 0.5f}), concrete({0.7f, 0.66f, 0.6f}));
  for (vec3 p : {vec3(7.6f, 0, -6), vec3(7.4f, 0, -6.7f), vec3(-7.5f, 0, 3)}) barrel(k, p, Paint::Brown);
  for (int i = 0; i < 2; ++i) barrelGroup(k, {-17.0f, 0, -36.0f - 6.0f * static_cast<float>(i)}, 0, 3, Paint::Brown, b.seed());
  Shape cart;
  cart.box(wood({0.5f, 0.38f, 0.24f}), {0, 0.9f, 0}, {1.6f, 0.5f, 2.6f});
  // A wheel is a cylinder scaled to 1.2 m across and 0.1 m thick, then tipped 90 degrees about Z,
  // so that its axle points sideways. Its centre at 0.6 m puts the rim on the ground.
  cart.mesh(wood({0.35f, 0.26f, 0.18f}), unitCylinder(10), pose({0.9f, 0.6f, 0}, {0, 0, 90}, {1.2f, 0.1f, 1.2f}));
  cart.mesh(wood({0.35f, 0.26f, 0.18f}), unitCylinder(10), pose({-0.9f, 0.6f, 0}, {0, 0, 90}, {1.2f, 0.1f, 1.2f}));
  cart.rod(wood({0.35f, 0.26f, 0.18f}), {0.3f, 0.7f, 1.3f}, {0.3f, 0.4f, 3.0f}, 0.05f, false, 4);
  cart.rod(wood({0.35f, 0.26f, 0.18f}), {-0.3f, 0.7f, 1.3f}, {-0.3f, 0.4f, 3.0f}, 0.05f, false, 4);
  k.place(cart, {15, 0, -62}, 30, "Cart", kObstacle);

  b.front(FrontCover::BrickWall, 0.0f, surface(Pattern::Brick, {0.6f, 0.56f, 0.5f}, 1.5f));
  sl::Object* w = b.spot({-4, 0, -18}, Cover::Brick);
  b.spot({4, 0, -24}, Cover::Crates);
  b.spot({-3, 0, -38}, Cover::Sandbags);
  b.spot({12, 0, -44}, Cover::Wreck);
  b.spot({-12, 0, -58}, Cover::Barrier);
  b.spot({4, 0, -62}, Cover::Brick);
  b.blocks(w->position() + vec3(-0.2f, 1.2f, 0), 1, 0);
  b.blocks({-1.0f, 0, -30}, 2, 70);
  b.holes(church, 3);
  b.holes(w, 2);
  b.paths({{-2, 0, -74}, {-8, 0, -70}, {-14, 0, -64}, {-12, 0, -59.5f}}, {{2, 0, -74}, {8, 0, -68}, {12, 0, -52}, {4, 0, -39}, {-3, 0, -39.5f}});
  b.layout.civilianSpots = {{0, 0, -30}, {-8, 0, -48}};
  b.layout.spawnPoint = {0, 0, -76};
  b.vehicle({70, 0, -49}, {12, 0, -50});
  b.drones({-8, 12, -34}, {8, 13, -42});
}


// Level 15: oil refinery. Storage tanks, distillation columns, pipe racks and a flare stack on
// oily concrete; enemy trucks come round the big tank on the right.
void oilRefinery(Builder& b) {
  LevelKit& k = b.kit;
  ground(k, concrete({0.52f, 0.5f, 0.46f}), {520, 520}, {0, 0, -80});
  groundStrip(k, asphalt(), {0, 0, -50}, {10.0f, 150.0f}, 0.0f, 0.02f);
  groundStrip(k, asphalt(), {36, 0, -49}, {60.0f, 8.0f}, 0.0f, 0.02f);
  // This tank hides the enemy vehicle's start at (66, 0, -52): the line from the player passes
  // within about a metre of its centre. Moving the tank or the start alone would bring the vehicle
  // into view.
  sl::Object* tk = storageTank(k, {47, 0, -36}, 8, 14, {0.85f, 0.85f, 0.82f});
  storageTank(k, {-30, 0, -30}, 9, 13, {0.8f, 0.8f, 0.78f});
  storageTank(k, {-32, 0, -62}, 7, 11, {0.78f, 0.62f, 0.3f});
  storageTank(k, {34, 0, -80}, 10, 15, {0.85f, 0.85f, 0.82f});
  storageTank(k, {-60, 0, -45}, 8, 12, {0.8f, 0.8f, 0.78f});
  // The columns grow from 24 to 42 m from left to right, while every second one stands 4 m further
  // back and is 0.3 thicker.
  for (int i = 0; i < 4; ++i) column(k, {-14.0f + 6.5f * static_cast<float>(i), 0, -96.0f - 4.0f * static_cast<float>(i % 2)}, 1.6f + 0.3f * static_cast<float>(i % 2), 24.0f + 6.0f * static_cast<float>(i));
  chimney(k, {20, 0, -110}, 1.0f, 40, metal({0.55f, 0.55f, 0.55f}), false);
  Shape flame;
  flame.ball(glow({1.0f, 0.55f, 0.15f}), {0, 1.5f, 0}, {1.2f, 2.2f, 1.2f}, false, true);
  flame.ball(glow({1.0f, 0.85f, 0.4f}), {0, 1.0f, 0}, {0.6f, 1.2f, 0.6f}, false, true);
  // The flame is placed at 40 m because the stack set just above at the same x and z is that high.
  // The two numbers have to change together.
  k.place(flame, {20, 40, -110}, 0, "Flare");
  pipeRack(k, {-20, 0, -82}, {22, 0, -82}, 5.5f, 4, {0.7f, 0.65f, 0.45f});
  pipeRack(k, {-16, 0, -20}, {-16, 0, -80}, 5.0f, 3, {0.6f, 0.6f, 0.62f});
  pipeRack(k, {16, 0, -14}, {16, 0, -44}, 5.0f, 2, {0.75f, 0.3f, 0.2f});
  sl::Object* office = building(k, {-36, 0, -90}, 45, concreteBlock({16, 6, 10}, b.seed()));
  for (int i = 0; i < 3; ++i) barrelGroup(k, {10.0f + 1.8f * static_cast<float>(i), 0, -58}, 0, 4, i == 1 ? Paint::Red : Paint::Blue, b.seed());
  truck(k, {-13, 0, -52}, 175, Paint::White, false, false);
  fence(k, {-70, 0, -6}, {-10, 0, -6}, FenceKind::ChainLink);
  fence(k, {10, 0, -6}, {70, 0, -6}, FenceKind::ChainLink);
  hills(k, b.dice, {0, 0, -60}, 230.0f, -110.0f, 110.0f, 10, {20, 40}, sand({0.7f, 0.6f, 0.45f}));
  storageTank(k, {-58, 0, -8}, 9, 13, {0.85f, 0.85f, 0.82f});
  storageTank(k, {66, 0, -4}, 8, 12, {0.8f, 0.8f, 0.78f});
  storageTank(k, {76, 0, -70}, 9, 14, {0.78f, 0.62f, 0.3f});
  for (int i = 0; i < 3; ++i) column(k, {-52.0f - 6.0f * static_cast<float>(i), 0, -78.0f + 5.0f * static_cast<float>(i)}, 1.4f, 20.0f + 5.0f * static_cast<float>(i));
  pipeRack(k, {30, 0, -10}, {80, 0, -10}, 5.0f, 3, {0.65f, 0.62f, 0.5f});
  b.lampsAlong(-5.5f, -12, -100, 25, 90);

  b.front(FrontCover::Barrier);
  b.spot({-5, 0, -22}, Cover::Barrier);
  b.spot({6, 0, -28}, Cover::Sandbags);
  sl::Object* cr = b.spot({-9, 0, -38}, Cover::Crates);
  b.spot({4, 0, -42}, Cover::Hesco);
  b.spot({-4, 0, -60}, Cover::Barrier);
  b.spot({8, 0, -66}, Cover::Crates);
  b.blocks(cr->position() + vec3(-0.5f, 1.1f, 0), 2, 0);
  b.holes(tk, 3);
  b.holes(office, 2);
  b.paths({{-2, 0, -76}, {-8, 0, -72}, {-10, 0, -50}, {-9, 0, -39.5f}}, {{2, 0, -76}, {4, 0, -68}, {5, 0, -56}, {4, 0, -43.5f}});
  b.layout.spawnPoint = {0, 0, -78};
  b.vehicle({66, 0, -52}, {10, 0, -49});
  b.drones({-10, 11, -30}, {10, 12, -40});
}

// Level 16: power plant at night. Two cooling towers behind a turbine hall and a transformer
// yard with pylons, a tall chimney with warning lights and flood-lit fences.
void powerPlant(Builder& b) {
  LevelKit& k = b.kit;
  ground(k, concrete({0.5f, 0.5f, 0.48f}), {520, 520}, {0, 0, -80});
  groundStrip(k, grass({0.25f, 0.33f, 0.2f}), {0, 0, 60}, {520.0f, 80.0f}, 0.0f, 0.02f);
  coolingTower(k, {-36, 0, -125}, 20, 55);
  coolingTower(k, {30, 0, -135}, 22, 60);
  // Turned by 90 degrees, the hall covers x = -42 to -18 and z = -25 to -75. The line from the
  // player to the enemy vehicle's start at (-70, 0, -80) goes straight through it.
  sl::Object* turbine = hall(k, {-30, 0, -50}, 90, {50, 18, 24}, {0.62f, 0.64f, 0.66f}, {0.45f, 0.47f, 0.5f}, false);
  hall(k, {-30, 0, -12}, 90, {20, 8, 18}, {0.55f, 0.58f, 0.62f});
  chimney(k, {-48, 0, -86}, 3.0f, 70, concrete({0.7f, 0.7f, 0.68f}), true);
  for (int i = 0; i < 3; ++i) transformer(k, {22, 0, -24.0f - 10.0f * static_cast<float>(i)}, -90);
  for (float z : {-30.0f, -70.0f, -110.0f}) pylon(k, {40, 0, z}, 0, 26);
  pylon(k, {70, 0, -60}, 90, 24);
  fence(k, {14, 0, -16}, {14, 0, -58}, FenceKind::ChainLink);
  fence(k, {14, 0, -58}, {32, 0, -58}, FenceKind::ChainLink);
  fence(k, {-70, 0, -4}, {-10, 0, -4}, FenceKind::Barbed);
  fence(k, {10, 0, -4}, {70, 0, -4}, FenceKind::Barbed);
  building(k, {10, 0, -90}, 0, concreteBlock({24, 9, 12}, b.seed(), {0.6f, 0.62f, 0.6f}));
  wall(k, {-70, 0, -4}, {-70, 0, -150}, 3.2f, 0.4f, concrete({0.6f, 0.6f, 0.57f}), concrete({0.5f, 0.5f, 0.48f}));
  for (vec3 p : {vec3(-12, 0, -8), vec3(12, 0, -8), vec3(-14, 0, -70), vec3(14, 0, -74), vec3(30, 0, -60)}) floodLight(k, p, p.x < 0 ? 15.0f : -15.0f, true);
  containerStack(k, {-11, 0, -80}, 90, 2, b.seed());
  truck(k, {10, 0, -84}, 100, Paint::Yellow, false, false);
  hills(k, b.dice, {0, 0, -60}, 220.0f, -110.0f, 110.0f, 10, {25, 45}, grass({0.2f, 0.26f, 0.16f}));
  b.lampsAlong(-6, -12, -100, 25, 90);

  b.front(FrontCover::LowWall);
  b.spot({-6, 0, -22}, Cover::Barrier);
  sl::Object* cr = b.spot({5, 0, -28}, Cover::Crates);
  b.spot({-3, 0, -40}, Cover::Sandbags);
  b.spot({8, 0, -46}, Cover::Barrier);
  b.spot({-8, 0, -58}, Cover::Hesco);
  b.spot({3, 0, -64}, Cover::Sandbags);
  b.blocks(cr->position() + vec3(-0.5f, 1.1f, 0), 2, 0);
  b.holes(turbine, 4);
  b.paths({{-2, 0, -76}, {-9, 0, -72}, {-10, 0, -48}, {-3, 0, -41.5f}}, {{2, 0, -76}, {8, 0, -72}, {11, 0, -52}, {11, 0, -38}, {5, 0, -29.5f}});
  b.layout.spawnPoint = {0, 0, -78};
  b.vehicle({-70, 0, -80}, {-6, 0, -80});
  b.drones({-8, 10, -30}, {10, 11, -40});
}

// Level 17: mountain outpost. Snowy peaks all round; the outpost stands on a rock shelf 3 m above
// the player's boulder line, with bunkers, sandbags, a log hut and a radio mast.
void mountainOutpost(Builder& b) {
  LevelKit& k = b.kit;
  const float shelf = 3.0f;
  const MaterialPtr snow = surface(Pattern::Concrete, {0.95f, 0.95f, 0.97f}, 0.3f);
  const MaterialPtr rockGrey = rockSurface({0.46f, 0.46f, 0.48f});
  ground(k, grass({0.36f, 0.42f, 0.26f}), {520, 520}, {0, 0, -80});
  // The shelf: a raised slab with a faceted rock face toward the player.
  Shape slab;
  // The shelf covers x = -40 to 40 and z = -34 to -96, with its top at 3 m. Whatever belongs on it
  // needs that height as its y, and whatever stands nearer than z = -34 needs 0.
  slab.box(grass({0.38f, 0.42f, 0.28f}), {0, shelf * 0.5f, -65}, {80, shelf, 62});
  const MaterialPtr rockWarm = rockSurface({0.52f, 0.48f, 0.42f});
  for (float x = -39; x <= 39; x += b.dice.range(3.0f, 5.5f)) {
    // One draw sets both the middle and the size of a rock: its top comes to 1.2 times h, which is
    // 2.2 to 3.6 m before tilting. Some rocks therefore rise a little over the 3 m edge and break
    // up its straight line.
    const float h = b.dice.range(0.6f, 1.0f) * shelf;
    slab.ball(b.dice.chance(0.5f) ? rockGrey : rockWarm, {x, h * 0.45f, -34.2f + b.dice.range(-0.4f, 0.6f)},
              {b.dice.range(2.2f, 3.8f), h * 0.75f, b.dice.range(1.4f, 2.2f)}, false, true,
              {b.dice.range(-12, 12), b.dice.range(0, 360), b.dice.range(-12, 12)});
  }
  for (int i = 0; i < 8; ++i)
    slab.ball(rockWarm, {b.dice.range(-36, 36), 0.2f, b.dice.range(-32.5f, -31.0f)}, vec3(b.dice.range(0.4f, 0.9f)), false, true,
              {0, b.dice.range(0, 360), 0});
  k.place(slab, {0, 0, 0}, 0, "Rock Shelf", kObstacle);
  // A ramp up the left end, where the outpost's track comes down.
  k.placeOwn(Shape().mesh(grass({0.38f, 0.42f, 0.28f}), extrusion({{0.0f, 0.0f}, {14.0f, 0.0f}, {0.0f, shelf}}, 8.0f), pose({-40, 0, -50}, {0, 180, 0}), true),
             {0, 0, 0}, 0, "Ramp");
  for (vec3 p : {vec3(-150, 0, -260), vec3(-30, 0, -300), vec3(90, 0, -280), vec3(200, 0, -200), vec3(-220, 0, -170), vec3(230, 0, -60), vec3(-240, 0, -40)})
    mountain(k, p, b.dice.range(70, 110), b.dice.range(90, 150), rockGrey, snow);
  hills(k, b.dice, {0, 0, -60}, 150.0f, -100.0f, 100.0f, 9, {20, 40}, grass({0.3f, 0.38f, 0.22f}));
  forest(k, b.dice, {-110, -30}, {-45, 30}, 40, TreeKind::Pine, {8, 14});
  forest(k, b.dice, {45, -30}, {110, 30}, 40, TreeKind::Pine, {8, 14});
  forest(k, b.dice, {-90, -140}, {90, -100}, 45, TreeKind::Pine, {8, 14}, shelf);
  // The outpost.
  const float y = shelf;
  sl::Object* bk = bunker(k, {-14, y, -74}, 10, {10, 3, 7});
  bunker(k, {16, y, -80}, -15, {8, 2.6f, 6});
  BuildingStyle hut;
  hut.size = {8, 3, 6};
  hut.walls = wood({0.42f, 0.3f, 0.2f});
  hut.trim = wood({0.32f, 0.23f, 0.15f});
  hut.windows = glass();
  hut.door = wood({0.3f, 0.2f, 0.12f});
  hut.roof = corrugated({0.35f, 0.37f, 0.36f});
  hut.roofKind = BuildingStyle::Roof::Shed;
  hut.windowWidth = 0.8f;
  building(k, {22, y, -56}, -90, hut);
  antennaMast(k, {-24, y, -86}, 18, false);
  watchtower(k, {28, y, -40}, -30, 4.5f);
  flagPole(k, {0, y, -84}, {0.75f, 0.15f, 0.12f});
  rock(k, {-12, 0, -16}, {4, 2.5f, 3}, 30, false, b.seed(), rockGrey);
  rock(k, {14, 0, -24}, {3, 2, 3}, 70, false, b.seed(), rockGrey);

  b.front(FrontCover::Stone);
  b.spot({-6, 0, -20}, Cover::Rock);
  b.spot({6, 0, -26}, Cover::Log);
  // From here on the spots stand on the shelf and use its height; the two before it are on the low
  // ground in front. A wrong height would bury a soldier or leave him in the air.
  sl::Object* sb = b.spot({-8, y, -40}, Cover::Sandbags);
  b.spot({6, y, -42}, Cover::Sandbags);
  b.spot({-2, y, -54}, Cover::Hesco);
  b.spot({12, y, -62}, Cover::Rock);
  b.blocks(sb->position() + vec3(-0.3f, 1.15f, 0), 2, 0);
  b.holes(bk, 3);
  b.paths({{-2, y, -78}, {-8, y, -66}, {-14, y, -50}, {-8, y, -41.5f}}, {{2, y, -78}, {8, y, -70}, {10, y, -50}, {6, y, -43.5f}});
  b.layout.spawnPoint = {0, y, -80};
  // Both ends are at shelf height. With the eyes at 1.6 m, the edge at z = -34 already hides what
  // stays below about 1.9 m above the shelf at the start.
  b.vehicle({-34, y, -80}, {-8, y, -62});
  b.drones({-10, 12, -32}, {10, 13, -42});
}

// Level 18: border crossing at sunset. Customs lanes under a canopy, booths and boom barriers,
// queued lorries, the customs office and the border fence with its towers.
void borderCrossing(Builder& b) {
  LevelKit& k = b.kit;
  ground(k, grass({0.4f, 0.42f, 0.26f}), {520, 520}, {0, 0, -80});
  groundStrip(k, asphalt(), {0, 0, -50}, {30.0f, 170.0f}, 0.0f, 0.02f);
  groundStrip(k, asphalt(), {-40, 0, -62}, {60.0f, 9.0f}, 0.0f, 0.02f);
  for (float x : {-7.5f, 0.0f, 7.5f}) dashes(k, {x, 0, 20}, {x, 0, -120}, 4, 4, 0.15f);
  // The canopy over the lanes, on pillars between them.
  Shape canopy;
  canopy.box(concrete({0.85f, 0.85f, 0.82f}), {0, 6.6f, 0}, {34, 0.8f, 14});
  canopy.box(paint({0.2f, 0.35f, 0.6f}), {0, 6.6f, 7.05f}, {34, 0.6f, 0.1f}, false);
  // The pillars are 6.2 m high, which is exactly where the underside of the canopy lies, as its
  // slab is 0.8 m thick and centred at 6.6.
  for (float x : {-15.0f, -3.75f, 3.75f, 15.0f}) canopy.box(concrete({0.7f, 0.7f, 0.68f}), {x, 3.1f, 0}, {0.6f, 6.2f, 0.6f});
  k.place(canopy, {0, 0, -44}, 0, "Canopy", kObstacle);
  for (float x : {-11.25f, 11.25f}) guardBooth(k, {x, 0, -44}, 0);
  // Each barrier starts at its x and spans 5.5 m to the right: -14 to -8.5, -6.5 to -1, 1 to 6.5
  // and 8.5 to 14. The 2 m left between two of them lie over the lane lines at -7.5, 0 and 7.5.
  for (float x : {-14.0f, -6.5f, 1.0f, 8.5f}) boomBarrier(k, {x, 0, -38}, 0, 5.5f);
  sl::Object* office = building(k, {30, 0, -46}, -90, concreteBlock({20, 6, 12}, b.seed(), {0.8f, 0.8f, 0.75f}));
  // This building hides the enemy vehicle's start. It covers x = -57 to -47 and z = -45 to -55,
  // and the line from the player to (-66, -62) crosses it. The run itself passes 7 m behind.
  building(k, {-52, 0, -50}, 0, concreteBlock({10, 6, 10}, b.seed(), {0.7f, 0.7f, 0.66f}));
  for (int i = 0; i < 3; ++i) truck(k, {-11, 0, -60.0f - 12.0f * static_cast<float>(i)}, 180, i == 1 ? Paint::Red : Paint::White, true, false);
  for (int i = 0; i < 3; ++i) truck(k, {11, 0, -62.0f - 11.0f * static_cast<float>(i)}, 0, i == 0 ? Paint::Blue : Paint::Grey, false, false);
  car(k, {3.8f, 0, -62}, 180, Paint::Red, false);
  car(k, {-3.8f, 0, -74}, 0, Paint::Yellow, false);
  // The border: a fence line across, watchtowers on it, flags at the lanes.
  fence(k, {-160, 0, -38}, {-17, 0, -38}, FenceKind::Barbed, 2.8f);
  // The two fences stop at x = -17 and 17, the ends of the canopy, which is 34 m wide, so the
  // lanes under it are the only opening in the border.
  fence(k, {17, 0, -38}, {160, 0, -38}, FenceKind::Barbed, 2.8f);
  for (float x : {-60.0f, 60.0f}) watchtower(k, {x, 0, -36}, x < 0 ? 20.0f : -20.0f, 6.0f);
  for (float x : {-17.0f, 17.0f}) flagPole(k, {x, 0, -36}, x < 0 ? vec3(0.75f, 0.12f, 0.1f) : vec3(0.1f, 0.3f, 0.65f), 9);
  forest(k, b.dice, {-140, -150}, {-40, -100}, 40, TreeKind::Broadleaf, {7, 12});
  forest(k, b.dice, {40, -150}, {140, -100}, 40, TreeKind::Broadleaf, {7, 12});
  hills(k, b.dice, {0, 0, -60}, 210.0f, -110.0f, 110.0f, 10, {25, 45}, grass({0.33f, 0.4f, 0.22f}));
  b.skyline(160.0f, -20.0f, 20.0f, 3, {9, 15}, [&](vec3 s, uint32_t sd) { return houseStyle(s, sd, false); });
  b.lampsAlong(-16, 10, -110, 22, 90);
  b.lampsAlong(16, 10, -110, 22, -90);

  b.front(FrontCover::Barrier);
  b.spot({-5, 0, -20}, Cover::Barrier);
  b.spot({5, 0, -24}, Cover::Sandbags);
  sl::Object* cr = b.spot({-9, 0, -32}, Cover::Crates);
  b.spot({8, 0, -32}, Cover::Barrier);
  b.spot({-6, 0, -53}, Cover::Sandbags);
  b.spot({6, 0, -56}, Cover::Wreck);
  b.blocks(cr->position() + vec3(-0.5f, 1.1f, 0), 2, 0);
  b.holes(office, 4);
  b.paths({{-2, 0, -84}, {-7, 0, -78}, {-7.5f, 0, -60}, {-6, 0, -54.5f}}, {{2, 0, -84}, {1.5f, 0, -70}, {1.5f, 0, -50}, {5, 0, -25.5f}});
  b.layout.spawnPoint = {0, 0, -86};
  b.vehicle({-66, 0, -62}, {-18, 0, -62});
  b.drones({-10, 10, -28}, {10, 11, -36});
}

// Level 19: command bunker at night. A big earth-covered bunker behind trench lines of sandbags
// and gabions, radar, antenna masts with warning lights, nets and flood lights.
void commandBunker(Builder& b) {
  LevelKit& k = b.kit;
  ground(k, sand({0.45f, 0.42f, 0.33f}), {520, 520}, {0, 0, -80});
  sl::Object* hq = bunker(k, {0, 0, -82}, 0, {34, 6, 16});
  Shape berm;
  for (float x : {-26.0f, 26.0f}) berm.ball(grass({0.3f, 0.34f, 0.22f}), {x, 0, -82}, {12, 5, 10}, false, true);
  // The visible mound is a rounded ball, while its solid volume is a simpler and smaller box, 16
  // by 12 m and 4 m high. The mound's rim is therefore not part of it.
  berm.solid({-26, 2, -82}, {16, 4, 12});
  berm.solid({26, 2, -82}, {16, 4, 12});
  k.place(berm, {0, 0, 0}, 0, "Berms");
  bunker(k, {-22, 0, -40}, 25, {9, 2.6f, 6});
  bunker(k, {24, 0, -48}, -30, {9, 2.6f, 6});
  sl::Object* radar = radarDish(k, {18, 0, -68}, -30);
  for (vec3 p : {vec3(-16, 0, -92), vec3(14, 0, -96), vec3(-36, 0, -70)}) antennaMast(k, p, 20, true);
  // The four runs are centred at x = -30, -10, 10 and 30. The two inner ones are shorter, 6
  // against 10, which leaves a wider opening in the middle.
  for (int i = 0; i < 4; ++i) hesco(k, {-30.0f + 20.0f * static_cast<float>(i), 0, -14}, 0, i == 1 || i == 2 ? 6 : 10);
  camoNet(k, {-18, 0, -62}, 20, {10, 8}, 3.0f, {0.3f, 0.32f, 0.22f});
  truck(k, {-18, 0, -62}, 110, Paint::Olive, true, false);
  truck(k, {30, 0, -26}, -80, Paint::Olive, false, false);
  for (vec3 p : {vec3(-10, 0, -16), vec3(10, 0, -16), vec3(-12, 0, -70), vec3(10, 0, -72)}) floodLight(k, p, p.x < 0 ? 15.0f : -15.0f, true);
  watchtower(k, {-38, 0, -24}, 30, 6.0f);
  forest(k, b.dice, {-130, -150}, {130, -105}, 70, TreeKind::Pine, {9, 15});
  forest(k, b.dice, {-130, -100}, {-50, 20}, 50, TreeKind::Pine, {9, 15});
  forest(k, b.dice, {50, -100}, {130, 20}, 50, TreeKind::Pine, {9, 15});
  hills(k, b.dice, {0, 0, -60}, 210.0f, -110.0f, 110.0f, 10, {25, 45}, grass({0.2f, 0.24f, 0.16f}));
  fence(k, {-60, 0, -6}, {-10, 0, -6}, FenceKind::Barbed);
  fence(k, {10, 0, -6}, {60, 0, -6}, FenceKind::Barbed);

  b.front(FrontCover::Hesco);
  b.spot({-6, 0, -24}, Cover::Sandbags);
  b.spot({6, 0, -26}, Cover::Hesco);
  b.spot({-10, 0, -50}, Cover::Nest);
  sl::Object* bar = b.spot({3, 0, -40}, Cover::Barrier);
  b.spot({10, 0, -58}, Cover::Hesco);
  b.spot({-4, 0, -60}, Cover::Sandbags);
  b.blocks(bar->position() + vec3(-0.4f, 1.1f, 0), 2, 0);
  b.holes(hq, 4);
  b.holes(radar, 1);
  b.paths({{-2, 0, -70}, {-6, 0, -66}, {-14, 0, -58}, {-6, 0, -25.5f}}, {{2, 0, -70}, {6, 0, -68}, {6, 0, -50}, {3, 0, -41.5f}});
  b.layout.spawnPoint = {0, 0, -72};
  b.vehicle({-70, 0, -30}, {-10, 0, -30});
  b.drones({-12, 10, -30}, {12, 11, -40});
}

// Level 20: the capital at night. A wide boulevard of tall lit blocks leading to a domed palace,
// an obelisk, barricades and burning wrecks; vehicles cross from the avenue on the right.
void capital(Builder& b) {
  LevelKit& k = b.kit;
  ground(k, asphalt({0.24f, 0.24f, 0.25f}), {520, 520}, {0, 0, -80});
  for (float x : {-19.0f, 19.0f}) groundStrip(k, concrete({0.62f, 0.6f, 0.56f}), {x, 0, -50}, {8.0f, 160.0f}, 0.0f, 0.15f);
  groundStrip(k, surface(Pattern::Brick, {0.6f, 0.58f, 0.54f}, 2.0f), {0, 0, -100}, {60.0f, 30.0f}, 0.0f, 0.03f);
  for (float x : {-7.5f, 7.5f}) dashes(k, {x, 0, 20}, {x, 0, -84}, 4, 4, 0.15f);
  auto style = [&](vec3 s, uint32_t sd) {
    BuildingStyle st = cityStyle(s, sd, true);
    // cityStyle() has already set its own share for the night, so this has to come after the call
    // to take effect.
    st.litChance = 0.45f;
    return st;
  };
  // Both rows leave z = -43 to -57 open for the avenue, and the enemy vehicle comes along its
  // middle at z = -50 from the right. The right row stands between the player and the start at x =
  // 72 until it drives out.
  b.streetRow(-1, -23.0f, 30.0f, -90.0f, {{-43.0f, -57.0f}}, style, {18, 30}, {14, 20}, {14, 22});
  b.streetRow(1, 23.0f, 30.0f, -90.0f, {{-43.0f, -57.0f}}, style, {18, 33}, {14, 20}, {14, 22});
  palace(k, {0, 0, -132}, 0, {70, 16, 24}, true);
  monument(k, {0, 0, -96}, 22);
  building(k, {0, 0, 50}, 180, style({44, 24, 14}, b.seed()));
  b.streetRow(-1, -60.0f, -40.0f, -60.0f, {}, style, {15, 24}, {12, 12}, {20, 20}, true);
  b.skyline(150.0f, -70.0f, 70.0f, 12, {36, 66}, style);
  b.skyline(120.0f, 100.0f, 260.0f, 8, {30, 50}, style);
  for (float x : {-16.0f, 16.0f}) b.lampsAlong(x, 20, -90, 16, x < 0 ? 90.0f : -90.0f);
  for (float z : {-10.0f, -70.0f}) {
    flagPole(k, {-16, 0, z}, {0.75f, 0.12f, 0.1f}, 10);
    flagPole(k, {16, 0, z}, {0.75f, 0.12f, 0.1f}, 10);
  }
  // Burning wrecks.
  for (vec3 p : {vec3(-9, 0, -16), vec3(12, 0, -64)}) {
    car(k, p, 30, Paint::Black, true);
    Shape fire;
    // The fire is built in the car's own frame and placed with the same point and the same 30
    // degrees, so it stays over the wreck if the pair is moved or turned together.
    fire.ball(glow({1.0f, 0.45f, 0.1f}), {0, 1.6f, 0}, {0.9f, 0.7f, 1.4f}, false, true);
    fire.ball(glow({1.0f, 0.75f, 0.3f}), {0, 1.9f, 0.3f}, {0.5f, 0.6f, 0.7f}, false, true);
    k.place(fire, p, 30, "Fire");
  }
  truck(k, {-14, 0, -88}, 160, Paint::Olive, true, true);
  sl::Object* bus = truck(k, {10, 0, -30}, -170, Paint::Yellow, false, true);

  b.front(FrontCover::Barrier);
  b.spot({-6, 0, -24}, Cover::Barrier);
  b.spot({7, 0, -38}, Cover::Wreck);
  sl::Object* sb = b.spot({-9, 0, -40}, Cover::Sandbags);
  b.spot({4, 0, -64}, Cover::Barrier);
  b.spot({-4, 0, -62}, Cover::Hesco);
  b.spot({12, 0, -72}, Cover::Crates);
  b.blocks(sb->position() + vec3(-0.3f, 1.15f, 0), 2, 0);
  b.holes(bus, 2);
  b.holes(k.root()->findChild("Building"), 4);
  b.paths({{-2, 0, -84}, {-9, 0, -78}, {-12, 0, -60}, {-10, 0, -41.5f}}, {{2, 0, -84}, {8, 0, -76}, {10, 0, -60}, {4, 0, -65.5f}});
  b.layout.spawnPoint = {0, 0, -86};
  b.vehicle({72, 0, -50}, {10, 0, -50});
  b.drones({-12, 12, -32}, {12, 13, -42});
}

}  // namespace

// The caller gets back the places for everything that moves, while the scenery is already built
// under levelRoot. No state is kept between calls.
LevelLayout buildLevelEnvironment(sl::Engine& engine, sl::Object* levelRoot, int levelIndex) {
  using Build = void (*)(Builder&);
  // The order is the order of the levels and must match kLevels, because the Builder reads sky and
  // mode with the same index. A level moved in one table only would be built with another level's
  // light.
  static const Build kBuilders[20] = {
      cityStreets, containerPort, supplyDepot, rooftops, desertCamp, forestEdge, marketSquare,
      railYard, bridgeCheckpoint, industrialPark, airfield, canyonRoad, harbourWarehouses, oldTown,
      oilRefinery, powerPlant, mountainOutpost, borderCrossing, commandBunker, capital,
  };
  // An index out of range gives the nearest level and no error: -1 builds the city streets and 25
  // the capital. This also protects the lookup in kLevels, so it must come before the Builder.
  const int index = std::clamp(levelIndex, 0, 19);
  // One batch: the objects wake together once the level is complete.
  sl::Engine::Construction construction(engine);
  // The Builder is declared after the construction batch, so it is destroyed before it, and
  // finish() has run by the time the batch closes.
  Builder b(engine, levelRoot, index);
  kBuilders[index](b);
  return b.finish();
}

}  // namespace content
