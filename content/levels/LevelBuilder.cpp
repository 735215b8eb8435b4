// The level builder's shared pieces, and the one entry that builds a level by its index.
#include "content/levels/LevelBuilder.h"

#include <algorithm>

namespace content::levels {

// Holds what the level functions share: placing the player's front cover, turning cover toward the
// player, filling streets and skylines, and giving buildings a style. A level function runs
// against one builder, draws from its dice and writes into its layout, which finish() hands back
// at the end. The dice are seeded from the level index alone, so the order of draws shapes the
// result. The index is used on kLevels unchecked, and buildLevelEnvironment() clamps it first.
LevelBuilder::LevelBuilder(sl::Engine& engine, sl::Object* root, int index)
    : kit(engine, root),
      dice(static_cast<uint32_t>(index) * 7919u + 101u),
      index_(index),
      night_(kLevels[static_cast<size_t>(index)].sky == 3),
      vehicleMode_(kLevels[static_cast<size_t>(index)].mode == 2) {
  layout.vehiclePlayerPosition = vec3(0.0f, 0.0f, 5.0f);
}

// Sets the player position, which coverAt() reads, and three hide points at x -5, 0 and 5. The
// cover is 15 long and about 1 m ahead, so it extends 2.5 m past the outer points. Only the two
// low wall kinds use m, and a null m gives them their default material.
void LevelBuilder::front(FrontCover kind, float y, const MaterialPtr& m) {
  layout.playerPosition = vec3(0.0f, y, 0.0f);
  layout.hidePoints = {vec3(-5.0f, y, 0.0f), vec3(0.0f, y, 0.0f), vec3(5.0f, y, 0.0f)};
  const vec3 at(0.0f, y, -1.0f);
  switch (kind) {
    case FrontCover::Barrier:
      barrier(kit, at, 0.0f, 15.0f);
      break;
    case FrontCover::Sandbags:
      sandbags(kit, at + vec3(0, 0, 0.1f), 0.0f, 15.0f, 1.15f);
      break;
    case FrontCover::LowWall:
      lowWall(kit, at, 0.0f, 15.0f, m ? m : concrete());
      break;
    case FrontCover::BrickWall:
      lowWall(kit, at, 0.0f, 15.0f, m ? m : brick(), concrete({0.7f, 0.68f, 0.63f}));
      break;
    case FrontCover::Hesco:
      hesco(kit, at + vec3(0, 0, -0.3f), 0.0f, 15, 1.15f);
      break;
    case FrontCover::Stone:
      stoneWall(at, 15.0f);
      break;
    case FrontCover::Ledge:
      ledge(kit, at + vec3(0, 0, -0.1f), 0.0f, 15.0f);
      break;
  }
}

// The stones are for looks and one box does the blocking, 1.1 high and 0.5 deep, so the random
// stones never change how well the wall covers.
void LevelBuilder::stoneWall(vec3 at, float length) {
  Shape s;
  const MaterialPtr stones[3] = {rockSurface({0.52f, 0.5f, 0.46f}), rockSurface({0.45f, 0.43f, 0.4f}),
                                 rockSurface({0.58f, 0.55f, 0.5f})};
  for (int row = 0; row < 3; ++row)
    for (float x = -length * 0.5f + 0.3f + static_cast<float>(row % 2) * 0.35f; x < length * 0.5f - 0.2f;
         x += dice.range(0.55f, 0.8f)) {
      const vec3 r(dice.range(0.32f, 0.45f), dice.range(0.2f, 0.28f), dice.range(0.25f, 0.34f));
      s.ball(stones[dice.below(3)], {x, 0.2f + 0.36f * static_cast<float>(row), dice.range(-0.05f, 0.05f)}, r, false,
             true, {dice.range(-10, 10), dice.range(0, 360), dice.range(-10, 10)});
    }
  // Stones can be as narrow as 0.64 while the step goes up to 0.8, so this core fills the gaps
  // that would otherwise show through.
  s.box(rockSurface({0.42f, 0.4f, 0.37f}), {0, 0.5f, 0}, {length, 1.0f, 0.45f}, false);
  s.solid({0, 0.55f, 0}, {length, 1.1f, 0.5f});
  kit.place(s, at, 0.0f, "Stone Wall", kObstacle);
}

// Puts the cover between p and the player, so whoever stands at p is behind it. For p (-5, 0, -22)
// the yaw is about 12.8 degrees, and a rock 1.2 m along that line lands near (-4.7, 0, -20.8). p
// must differ from the player position in x or z, or there is no direction to normalize. An
// unhandled kind returns null.
sl::Object* LevelBuilder::coverAt(vec3 p, Cover kind) {
  vec3 to = layout.playerPosition - p;
  // Dropping the height keeps cover level with p when p stands on raised ground.
  to.y = 0.0f;
  const vec3 dir = glm::normalize(to);
  const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
  auto at = [&](float d) { return p + dir * d; };
  switch (kind) {
    case Cover::Sandbags:
      return sandbags(kit, at(0.85f), yaw, 2.6f, 1.15f);
    case Cover::Barrier:
      return barrier(kit, at(0.85f), yaw, 3.0f);
    case Cover::Crates:
      return crateStack(kit, at(1.2f), yaw, 1, seed());
    case Cover::LowWall:
      return lowWall(kit, at(0.8f), yaw, 3.0f, concrete());
    case Cover::Rock:
      return rock(kit, at(1.2f), vec3(2.8f, 1.5f, 1.5f), yaw, true, seed());
    case Cover::Wreck:
      // The extra quarter turn sets the car broadside to the player.
      return car(kit, at(1.6f), yaw + 90.0f, dice.chance(0.5f) ? Paint::Grey : Paint::Blue, true);
    case Cover::Hesco:
      return hesco(kit, at(1.15f), yaw, 3, 1.15f);
    case Cover::Brick:
      return brokenWall(kit, at(0.85f), yaw, 3.2f, 1.2f, brick(), seed());
    case Cover::Log:
      return fallenLog(kit, at(1.0f), yaw, 3.2f, 0.52f);
    case Cover::Stall:
      return marketStall(kit, at(1.4f), yaw + 180.0f, awning(), seed());
    case Cover::Nest:
      return sandbagNest(kit, p, yaw, 1.5f, 1.15f);
  }
  return nullptr;
}

vec3 LevelBuilder::awning() {
  static const vec3 colors[] = {
      {0.75f, 0.15f, 0.12f}, {0.15f, 0.4f, 0.7f}, {0.85f, 0.6f, 0.1f}, {0.2f, 0.55f, 0.3f}, {0.6f, 0.2f, 0.5f}};
  return colors[dice.below(5)];
}

// Lays a row from top along the x axis turned by yaw. The 0.5 m pitch leaves 0.1 between the 0.4 m
// blocks before each gets its own turn of up to 8 degrees.
void LevelBuilder::blocks(vec3 top, int count, float yaw) {
  const vec3 colors[] = {{0.66f, 0.64f, 0.6f}, {0.6f, 0.35f, 0.25f}, {0.5f, 0.5f, 0.52f}};
  for (int i = 0; i < count; ++i) {
    const vec3 offset(std::cos(glm::radians(yaw)) * 0.5f * static_cast<float>(i), 0.0f,
                      -std::sin(glm::radians(yaw)) * 0.5f * static_cast<float>(i));
    looseBlock(kit, top + offset, yaw + dice.range(-8, 8), vec3(0.4f, 0.2f, 0.2f), colors[dice.below(3)]);
  }
}

// Walks from zNear down to zFar and gives each building a random frontage. A gap is a pair of near
// and far z, near being the larger. edgeX is the line of the fronts: depth only grows away from
// the street, toward side.
void LevelBuilder::streetRow(int side, float edgeX, float zNear, float zFar, const std::vector<vec2>& gaps,
                             const std::function<BuildingStyle(vec3, uint32_t)>& style, vec2 heights, vec2 depths,
                             vec2 frontages, bool backdrop) {
  float z = zNear;
  while (z > zFar + 4.0f) {
    bool skipped = false;
    for (const vec2& g : gaps)
      if (z <= g.x + 0.01f && z > g.y) {
        z = g.y;
        skipped = true;
      }
    if (skipped) continue;
    float f = dice.range(frontages.x, frontages.y);
    // Cuts a frontage that would run into a gap. With a gap from -50 to -62, a 20 m building
    // starting at -40 is cut to 10 and ends at the gap's edge.
    for (const vec2& g : gaps)
      if (z > g.x && z - f < g.x) f = z - g.x;
    f = std::min(f, z - zFar);
    // A leftover under 4 m stays empty, but z still has to move past it or the loop would not end.
    if (f < 4.0f) {
      z -= f;
      continue;
    }
    const float depth = dice.range(depths.x, depths.y);
    // Whole 3 m steps, so a result can leave the given range: 14 becomes 15.
    const float h = std::round(dice.range(heights.x, heights.y) / 3.0f) * 3.0f;
    const vec3 at(edgeX + static_cast<float>(side) * depth * 0.5f, 0.0f, z - f * 0.5f);
    // Local x is the frontage, turned to run along z. Taking 0.3 off leaves a slit between
    // neighbours.
    building(kit, at, side < 0 ? 90.0f : -90.0f, style(vec3(f - 0.3f, std::max(h, 3.0f), depth), seed()), backdrop);
    z -= f;
  }
}

// Spreads count buildings over an arc around the origin, with 0 degrees straight ahead on -z and
// positive angles to the right.
void LevelBuilder::skyline(float radius, float fromDeg, float toDeg, int count, vec2 heights,
                           const std::function<BuildingStyle(vec3, uint32_t)>& style) {
  for (int i = 0; i < count; ++i) {
    // The half step centres each building in its slice: ten over -70 to 70 get 14 degrees each and
    // start at -63.
    const float a =
        glm::radians(fromDeg + (toDeg - fromDeg) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count));
    const float r = radius * dice.range(0.9f, 1.15f);
    const vec3 at(std::sin(a) * r, 0.0f, -std::cos(a) * r);
    const vec3 size(dice.range(14, 24), std::round(dice.range(heights.x, heights.y) / 3.0f) * 3.0f, dice.range(14, 22));
    BuildingStyle st = style(size, seed());
    st.rooftop = false;
    // A yaw of -a turns each front back toward the origin.
    building(kit, at, glm::degrees(-a), st, true);
  }
}

// zTo itself gets no lamp, and step must be above zero or the loop never ends.
void LevelBuilder::lampsAlong(float x, float zFrom, float zTo, float step, float yaw) {
  for (float z = zFrom; z > zTo; z -= step) streetLamp(kit, vec3(x, 0, z), yaw, night_);
}

// Styles the street rows draw from.
BuildingStyle cityStyle(vec3 size, uint32_t s, bool night) {
  // Has its own dice from s, so the style depends only on the arguments and leaves the level's
  // dice alone.
  Dice d(s);
  BuildingStyle st;
  switch (d.below(3)) {
    case 0:
      st = brickBlock(size, s, vec3(0.62f, 0.30f, 0.21f) * d.range(0.8f, 1.1f));
      break;
    case 1:
      st = concreteBlock(size, s, vec3(0.72f, 0.70f, 0.64f) * d.range(0.85f, 1.05f));
      break;
    default:
      st = brickBlock(size, s, {0.55f, 0.42f, 0.32f});
      break;
  }
  // For buildings above 15 m the second test is skipped and so is its draw, which means the
  // balconies then use a different number from the same seed.
  st.shopFront = size.y <= 15.0f && d.chance(0.5f);
  st.balconies = d.chance(0.3f);
  st.litChance = night ? 0.35f : 0.0f;
  return st;
}

// Works like cityStyle(), but a shop front can appear at any height, so its draw is always made.
BuildingStyle houseStyle(vec3 size, uint32_t s, bool night) {
  Dice d(s);
  static const vec3 plaster[] = {
      {0.86f, 0.78f, 0.62f}, {0.82f, 0.66f, 0.52f}, {0.9f, 0.86f, 0.76f}, {0.78f, 0.72f, 0.58f}, {0.84f, 0.62f, 0.45f}};
  BuildingStyle st = plasterHouse(size, s, plaster[d.below(5)]);
  st.shopFront = d.chance(0.35f);
  st.balconies = d.chance(0.4f);
  st.litChance = night ? 0.3f : 0.0f;
  return st;
}

}  // namespace content::levels

namespace content {

LevelLayout buildLevelEnvironment(sl::Engine& engine, sl::Object* levelRoot, int levelIndex) {
  using namespace levels;
  using Build = void (*)(LevelBuilder&);
  // The order is the level index, counted from 0: canyonRoad, level 12, is entry 11. The size is
  // fixed at 20, so a forgotten entry would compile and leave a null pointer at the end.
  static const Build kBuilders[20] = {
      cityStreets, containerPort,    supplyDepot,     rooftops,       desertCamp,    forestEdge,        marketSquare,
      railYard,    bridgeCheckpoint, industrialPark,  airfield,       canyonRoad,    harbourWarehouses, oldTown,
      oilRefinery, powerPlant,       mountainOutpost, borderCrossing, commandBunker, capital,
  };
  // An index outside the table gives the nearest level: -3 builds the first and 25 the last.
  const int index = std::clamp(levelIndex, 0, 19);
  // One batch: the objects wake together once the level is complete.
  sl::Engine::Construction construction(engine);
  LevelBuilder b(engine, levelRoot, index);
  kBuilders[index](b);
  // The batch is still open while finish() runs, because construction is destroyed only after the
  // return value is made.
  return b.finish();
}

}  // namespace content
