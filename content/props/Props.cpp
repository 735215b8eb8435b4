// Ground, backdrop and buildings.
#include "content/props/Props.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Object.h"

namespace content::props {

// The switch has no default, so a Paint value that matches none of the cases falls through to the
// mid grey after it instead of returning nothing.
glm::vec3 paintColor(Paint paint) {
  switch (paint) {
    case Paint::Red:
      return {0.62f, 0.17f, 0.12f};
    case Paint::Blue:
      return {0.15f, 0.29f, 0.52f};
    case Paint::Green:
      return {0.19f, 0.40f, 0.25f};
    case Paint::Orange:
      return {0.86f, 0.44f, 0.12f};
    case Paint::Grey:
      return {0.55f, 0.56f, 0.57f};
    case Paint::Yellow:
      return {0.86f, 0.68f, 0.14f};
    case Paint::White:
      return {0.86f, 0.86f, 0.83f};
    case Paint::Brown:
      return {0.44f, 0.27f, 0.17f};
    case Paint::Olive:
      return {0.33f, 0.36f, 0.20f};
    case Paint::Sand:
      return {0.72f, 0.62f, 0.44f};
    case Paint::Black:
      return {0.12f, 0.12f, 0.13f};
    case Paint::Teal:
      return {0.14f, 0.44f, 0.44f};
  }
  return {0.5f, 0.5f, 0.5f};
}

// ---- ground and backdrop

namespace {
// The static local is built on the first call and shared by later ones. Callers set the size
// through the transform, so the number of subdivisions stays the same whatever the slab measures.
MeshPtr groundPlane() {
  // Subdivided so per-vertex effects (fog, shadow fades) stay smooth across a large slab.
  static const MeshPtr mesh = std::make_shared<const sl::Mesh>(sl::Mesh::plane(glm::vec2(1.0f), 24));
  return mesh;
}
}  // namespace

// size.x runs along X and size.y along Z. The plane itself is flat, so the collider is a separate
// box 2 m deep centred at y = -1, which puts its top at y = 0, level with what is drawn. placeOwn
// keeps the slab out of the merged scenery and returns its object.
sl::Object* ground(LevelKit& kit, const MaterialPtr& m, glm::vec2 size, glm::vec3 at) {
  Shape s;
  s.mesh(m, groundPlane(), pose({0, 0, 0}, {}, {size.x, 1.0f, size.y}));
  s.solid({0, -1.0f, 0}, {size.x, 2.0f, size.y});
  return kit.placeOwn(s, at, 0.0f, "Ground");
}

// The box is lifted by half its thickness so that its underside, not its middle, rests at
// center.y. It has no collider, so a body crossing it still stands on whatever lies beneath.
void groundStrip(LevelKit& kit, const MaterialPtr& m, glm::vec3 center, glm::vec2 size, float yaw, float thickness) {
  Shape s;
  s.box(m, {0, thickness * 0.5f, 0}, {size.x, thickness, size.y}, false);
  kit.place(s, center, yaw, "Strip");
}

// Lays flat dashes from a toward b at the height of a; the height difference is ignored, since
// only X and Z enter the length and the turn. dash + gap must be above zero or the loop never
// ends.
void dashes(LevelKit& kit, glm::vec3 a, glm::vec3 b, float dash, float gap, float width, glm::vec3 color) {
  const glm::vec3 d = b - a;
  const float len = glm::length(glm::vec2(d.x, d.z));
  // Also keeps the division below away from a zero length when a and b coincide or lie one above
  // the other.
  if (len < 0.1f) return;
  const glm::vec3 dir = d / len;
  const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
  const MaterialPtr m = paint(color);
  // Along the local Z axis of one placement turned toward b.
  Shape line;
  // t is the middle of a dash. The last one is shortened evenly about its middle so that it ends
  // at b: with dash 2, gap 2 and length 9.5 the middles are 1, 5 and 9, and the third dash is 1
  // long, from 8.5 to 9.5.
  for (float t = dash * 0.5f; t < len; t += dash + gap)
    line.box(m, {0, 0.015f, t}, {width, 0.03f, std::min(dash, (len - t) * 2.0f)}, false);
  kit.place(line, a, yaw, "Markings");
}

// Spreads faceted balls along an arc round center, where 0 degrees points to -Z and 90 to +X. Each
// hill takes six draws from the caller's dice, so changing count or adding a draw also changes
// whatever the caller rolls afterwards. The hills have no colliders.
void hills(LevelKit& kit, Dice& dice, glm::vec3 center, float radius, float fromDeg, float toDeg, int count,
           glm::vec2 heightRange, const MaterialPtr& m) {
  Shape s;
  for (int i = 0; i < count; ++i) {
    // Each hill gets its own slice of the arc and moves at most 0.3 of a slice from the middle, so
    // neighbours keep their order. With 4 hills over 0 to 180 degrees a slice is 45 degrees, and
    // the first hill lands between 9 and 36.
    const float t = (static_cast<float>(i) + 0.5f + dice.range(-0.3f, 0.3f)) / static_cast<float>(count);
    const float a = glm::radians(fromDeg + (toDeg - fromDeg) * t);
    const float r = radius * dice.range(0.9f, 1.15f);
    const glm::vec3 p = center + glm::vec3(std::sin(a) * r, 0.0f, -std::cos(a) * r);
    const float h = dice.range(heightRange.x, heightRange.y);
    const glm::vec3 radii(h * dice.range(2.0f, 3.2f), h, h * dice.range(1.6f, 2.4f));
    // The position is made relative because place adds center back. Sinking the ball by 0.15 h
    // hides its lower half and leaves the top at about 0.85 h: a height of 20 shows roughly 17.
    s.ball(m, p - center + glm::vec3(0, -h * 0.15f, 0), radii, false, true,
           {dice.range(-10, 10), glm::degrees(a) + 90.0f, 0});
  }
  kit.place(s, center, 0.0f, "Hills");
}

void mountain(LevelKit& kit, glm::vec3 at, float radius, float height, const MaterialPtr& rock,
              const MaterialPtr& snow) {
  Shape s;
  // Seeding from the position gives a mountain the same form on every run without a dice from the
  // caller. abs comes before the cast because converting a negative float to unsigned is
  // undefined. At x = 10, z = -20 the sum is -10 and the seed 13.
  Dice dice(static_cast<uint32_t>(std::abs(at.x * 13.0f + at.z * 7.0f)) + 3u);
  // A main peak and two shoulders, each a faceted cone turned at random.
  const glm::vec3 offsets[3] = {{0, 0, 0}, {radius * 0.45f, 0, radius * 0.2f}, {-radius * 0.4f, 0, -radius * 0.15f}};
  const float scales[3] = {1.0f, 0.62f, 0.55f};
  for (int i = 0; i < 3; ++i) {
    const float h = height * scales[i], r = radius * scales[i];
    const glm::mat4 xf =
        pose(offsets[i] + glm::vec3(0, h * 0.5f, 0), {dice.range(-4, 4), dice.range(0, 360), dice.range(-4, 4)},
             {r * 2, h, r * 2 * dice.range(0.8f, 1.1f)});
    s.mesh(rock, unitFacetedCone(7), xf);
    // Snow is optional and goes on the main peak only. Its extra roll happens before the shoulders
    // are made, so passing or omitting snow also changes how they are turned.
    if (snow && i == 0) {
      // The cap is the top 0.32 of the peak, raised by 0.3 so that its tip clears the rock. For a
      // peak of 100 it runs from 68.3 to 100.3. Its base is 0.7 r across where the rock is about
      // 0.64 r wide along its X, so the snow sits outside it.
      const float ch = h * 0.32f;
      const glm::mat4 cap = pose(offsets[i] + glm::vec3(0, h - ch * 0.5f + 0.3f, 0), {0, dice.range(0, 360), 0},
                                 {r * 0.7f, ch, r * 0.7f});
      s.mesh(snow, unitFacetedCone(7), cap);
    }
  }
  kit.place(s, at, 0.0f, "Mountain");
}

// Only a look: without a solid or a tag it joins the merged scenery and stops neither bullets nor
// bodies.
void waterSurface(LevelKit& kit, glm::vec3 center, glm::vec2 size, glm::vec3 color) {
  Shape s;
  s.mesh(water(color), groundPlane(), pose({0, 0, 0}, {}, {size.x, 1.0f, size.y}));
  kit.place(s, center, 0.0f, "Water");
}

// ---- buildings

namespace {

// Windows (with sills) over one facade. The facade lies in the plane at `normal` × depth/2,
// spans `span` metres along `along`, and the building is `height` tall.
void facadeWindows(Shape& s, const BuildingStyle& st, Dice& dice, glm::vec3 normal, glm::vec3 along, float span,
                   float offset, bool front) {
  // A style without a window material gets no door from here either, and uses up no dice rolls.
  if (!st.windows) return;
  const int floors = std::max(1, static_cast<int>(st.size.y / st.floorHeight));
  // Rounds down after keeping 1 m of the span free, then step spreads the columns over the whole
  // span. A span of 12 with spacing 2.6 gives 4 columns, 3 m apart.
  const int cols = std::max(1, static_cast<int>((span - 1.0f) / st.windowSpacing));
  const float step = span / static_cast<float>(cols);
  const MaterialPtr sill = st.trim ? st.trim : st.walls;
  // Panes are single quads and sills front-and-top strips turned to face out of the facade.
  const float yaw = glm::degrees(std::atan2(normal.x, normal.z));
  for (int f = 0; f < floors; ++f) {
    const float y = static_cast<float>(f) * st.floorHeight + st.floorHeight * 0.55f;
    // Stops at the first floor whose panes would reach within 0.3 m of the top; higher floors
    // could only be worse. The test runs before the door is made, so a building too low for its
    // ground-floor windows gets no door here.
    if (y + st.windowHeight * 0.5f > st.size.y - 0.3f) break;
    for (int c = 0; c < cols; ++c) {
      const float u = -span * 0.5f + step * (static_cast<float>(c) + 0.5f);
      // The door takes the place of one window. With an odd number of columns it is the middle
      // one; with 4 it is index 2, just right of the centre.
      const bool door = front && f == 0 && c == cols / 2;
      // Skips the whole front ground floor, door included, because buildingShape puts the shop
      // window and its own door there.
      if (front && f == 0 && st.shopFront) continue;
      // The 3 cm gap keeps panes from lying in the same plane as the wall, where the two would
      // flicker.
      const glm::vec3 base = normal * (offset + 0.03f) + along * u;
      if (door) {
        // Box sizes are put together from along and normal so the same code serves every facade.
        // abs is needed because a facade facing -X or -Z has a negative normal, and a size must
        // not be negative.
        if (st.door)
          s.box(st.door, base + glm::vec3(0, 1.15f, 0),
                glm::abs(along) * 1.3f + glm::vec3(0, 2.3f, 0) + glm::abs(normal) * 0.1f, false);
        if (sill)
          s.box(sill, base + glm::vec3(0, 2.42f, 0) + normal * 0.04f,
                glm::abs(along) * 1.7f + glm::vec3(0, 0.14f, 0) + glm::abs(normal) * 0.25f, false);
        continue;
      }
      const MaterialPtr pane = dice.chance(st.litChance) ? litWindow() : st.windows;
      s.mesh(pane, unitPanel(), pose(base + glm::vec3(0, y, 0), {0, yaw, 0}, {st.windowWidth, st.windowHeight, 1.0f}));
      if (sill && st.sills)
        s.mesh(sill, unitLedge(),
               pose(base + glm::vec3(0, y - st.windowHeight * 0.5f - 0.05f, 0) + normal * 0.04f, {0, yaw, 0},
                    {st.windowWidth + 0.25f, 0.1f, 0.2f}));
      // Balconies go on odd columns above the ground floor, so 4 columns give them at 1 and 3. The
      // slab is 0.9 deep and centred 0.45 out, so it starts at the facade; the railing stands near
      // its outer edge.
      if (st.balconies && front && f > 0 && c % 2 == 1) {
        const glm::vec3 b = base + normal * 0.45f + glm::vec3(0, y - st.windowHeight * 0.5f - 0.1f, 0);
        s.box(sill, b, glm::abs(along) * (st.windowWidth + 0.8f) + glm::vec3(0, 0.12f, 0) + glm::abs(normal) * 0.9f,
              false);
        s.box(paint({0.18f, 0.18f, 0.2f}), b + normal * 0.43f + glm::vec3(0, 0.5f, 0),
              glm::abs(along) * (st.windowWidth + 0.8f) + glm::vec3(0, 0.9f, 0) + glm::abs(normal) * 0.05f, false);
      }
    }
  }
}

}  // namespace

// One dice, seeded from the style, runs through the facades, the awning and the rooftop in that
// order, so equal styles give equal buildings. Adding a window, or turning on backWindows, moves
// every later roll and so rearranges the rooftop too.
Shape buildingShape(const BuildingStyle& st) {
  Shape s;
  Dice dice(st.seed);
  const float w = st.size.x, h = st.size.y, d = st.size.z;
  const MaterialPtr trim = st.trim ? st.trim : st.walls;
  s.box(st.walls, {0, h * 0.5f, 0}, st.size);
  // A plinth that stands out 6 cm on each side. It has no collider; the wall box alone stops
  // things at ground level.
  s.box(trim, {0, 0.3f, 0}, {w + 0.12f, 0.6f, d + 0.12f}, false);
  // Windows on the front and both sides; the back faces away from the fight.
  facadeWindows(s, st, dice, {0, 0, 1}, {1, 0, 0}, w, d * 0.5f, true);
  facadeWindows(s, st, dice, {1, 0, 0}, {0, 0, 1}, d, w * 0.5f, false);
  facadeWindows(s, st, dice, {-1, 0, 0}, {0, 0, 1}, d, w * 0.5f, false);
  if (st.backWindows) facadeWindows(s, st, dice, {0, 0, -1}, {1, 0, 0}, w, d * 0.5f, false);
  if (st.shopFront) {
    s.box(st.windows ? st.windows : glass(), {0, 1.4f, d * 0.5f + 0.04f}, {w * 0.8f, 2.2f, 0.08f}, false);
    s.box(canvas(glm::vec3(0.55f, 0.18f, 0.14f) +
                 glm::vec3(dice.range(0, 0.3f), dice.range(0, 0.3f), dice.range(0, 0.3f))),
          {0, 2.85f, d * 0.5f + 0.6f}, {w * 0.85f, 0.08f, 1.2f}, false, {0, 0, 0});
    if (st.door) s.box(st.door, {w * 0.3f, 1.15f, d * 0.5f + 0.05f}, {1.2f, 2.3f, 0.1f}, false);
  }
  switch (st.roofKind) {
    case BuildingStyle::Roof::Flat: {
      s.box(trim, {0, h - 0.2f, 0}, {w + 0.3f, 0.4f, d + 0.3f}, false);
      const float ph = 0.8f, t = 0.25f;
      if (st.parapet) {
        // Parapets use the default solid flag, so they give cover on the roof. The two side pieces
        // are shortened by 2t to fit between the front and back ones without overlapping at the
        // corners.
        s.box(trim, {0, h + ph * 0.5f, d * 0.5f - t * 0.5f}, {w, ph, t});
        s.box(trim, {0, h + ph * 0.5f, -d * 0.5f + t * 0.5f}, {w, ph, t});
        s.box(trim, {w * 0.5f - t * 0.5f, h + ph * 0.5f, 0}, {t, ph, d - 2 * t});
        s.box(trim, {-w * 0.5f + t * 0.5f, h + ph * 0.5f, 0}, {t, ph, d - 2 * t});
      }
      // The 0.5 taken off is twice the parapet thickness, so the slab just fills the space inside.
      if (st.roof) s.box(st.roof, {0, h + 0.02f, 0}, {w - 0.5f, 0.04f, d - 0.5f}, false);
      // The size limit keeps the hut on the roof: at a width of 6 its centre moves up to 1.5 and
      // its half width is 1.3, which makes 2.8 of the available 3.
      if (st.rooftop && w > 6.0f && d > 6.0f) {
        const MaterialPtr hut = st.roof ? st.roof : trim;
        const glm::vec3 c(dice.range(-w * 0.25f, w * 0.25f), h, dice.range(-d * 0.25f, 0.0f));
        s.box(hut, c + glm::vec3(0, 1.2f, 0), {2.6f, 2.4f, 2.4f});
        s.box(st.door ? st.door : trim, c + glm::vec3(0, 1.0f, 1.22f), {0.9f, 2.0f, 0.06f}, false);
        const glm::vec3 ac(dice.range(-w * 0.3f, w * 0.3f), h, dice.range(0.0f, d * 0.3f));
        s.box(metal({0.7f, 0.7f, 0.7f}), ac + glm::vec3(0, 0.5f, 0), {1.2f, 1.0f, 0.9f});
        if (dice.chance(0.5f)) {
          const glm::vec3 tk(dice.range(-w * 0.3f, w * 0.3f), h, -d * 0.3f);
          s.cylinder(metal({0.45f, 0.47f, 0.5f}), tk + glm::vec3(0, 1.4f, 0), 0.9f, 1.6f, true, 10);
          // The two low bits of i choose the signs of x and z, which gives the four corners. The
          // legs are 1.4 tall, the height at which the tank's base sits.
          for (int i = 0; i < 4; ++i)
            s.box(paint({0.2f, 0.2f, 0.2f}), tk + glm::vec3((i & 1) ? 0.6f : -0.6f, 0.7f, (i & 2) ? 0.6f : -0.6f),
                  {0.1f, 1.4f, 0.1f}, false);
        }
      }
      break;
    }
    case BuildingStyle::Roof::Gable: {
      const MaterialPtr roof = st.roof ? st.roof : trim;
      // The cap keeps deep buildings from growing huge roofs: a depth of 10 gives a rise of 4, but
      // 20 gives 5 instead of 8.
      const float rh = std::min(d * 0.4f, 5.0f);
      // The ridge runs along the front, so the slope faces the street and the gables the sides.
      const float half = d * 0.5f + 0.35f;
      // extrusion runs along Z, so the 90 degree yaw lays the ridge along X. The collider is the
      // bounding box, a full block up to ridge height, not the slopes.
      s.mesh(roof, extrusion({{-half, 0.0f}, {half, 0.0f}, {0.0f, rh}}, w + 0.5f), pose({0, h, 0}, {0, 90, 0}), true);
      s.box(trim, {0, h - 0.1f, 0}, {w + 0.2f, 0.2f, d + 0.2f}, false);
      // The chimney spans 0.3 to 1.2 of the roof's rise, so its foot is buried in the front slope
      // and its top clears the ridge. With a rise of 4 it goes from 1.2 to 4.8 above the walls.
      if (st.rooftop)
        s.box(brick({0.5f, 0.28f, 0.22f}), {w * 0.22f, h + rh * 0.75f, d * 0.2f}, {0.6f, rh * 0.9f, 0.6f}, false);
      break;
    }
    case BuildingStyle::Roof::Shed: {
      const MaterialPtr roof = st.roof ? st.roof : trim;
      const float rise = d * 0.12f;
      // Low at the front, high at the back; profile x runs along -Z once turned.
      const float e = d * 0.5f + 0.3f;
      // A wedge with a level underside: at a depth of 10 it is 0.15 thick at the front edge and
      // 1.35 at the back.
      s.mesh(roof, extrusion({{-e, 0.0f}, {e, 0.0f}, {e, rise + 0.15f}, {-e, 0.15f}}, w + 0.4f),
             pose({0, h, 0}, {0, 90, 0}), true);
      break;
    }
  }
  return s;
}

// A backdrop building works on a copy of the style and is placed without a tag, so its look is
// merged while its solids still become colliders. Sills and balconies use no dice rolls, so
// dropping them leaves the lit windows and rooftop as they were.
sl::Object* building(LevelKit& kit, glm::vec3 at, float yaw, const BuildingStyle& style, bool backdrop) {
  if (backdrop) {
    BuildingStyle far = style;
    far.sills = false;
    far.balconies = false;
    return kit.place(buildingShape(far), at, yaw, "Backdrop Building");
  }
  return kit.place(buildingShape(style), at, yaw, "Building", kObstacle);
}

// Fields not set here, such as the roof kind, keep the defaults of BuildingStyle; the same goes
// for the other style makers.
BuildingStyle brickBlock(glm::vec3 size, uint32_t seed, glm::vec3 brickColor) {
  BuildingStyle st;
  st.size = size;
  st.walls = brick(brickColor);
  st.trim = concrete({0.74f, 0.72f, 0.67f});
  st.windows = glass();
  st.door = wood({0.36f, 0.24f, 0.16f});
  st.roof = concrete({0.42f, 0.42f, 0.42f});
  st.seed = seed;
  return st;
}

// The trim is the wall colour darkened to 0.82, so it follows whatever colour the caller picks.
BuildingStyle concreteBlock(glm::vec3 size, uint32_t seed, glm::vec3 color) {
  BuildingStyle st;
  st.size = size;
  st.walls = concrete(color);
  st.trim = concrete(color * 0.82f);
  st.windows = glass();
  st.door = metal({0.35f, 0.37f, 0.40f});
  st.roof = concrete({0.40f, 0.40f, 0.40f});
  st.windowSpacing = 2.6f;
  st.windowWidth = 1.5f;
  st.seed = seed;
  return st;
}

// Calls surface directly because concrete() and brick() take no pattern scale.
BuildingStyle plasterHouse(glm::vec3 size, uint32_t seed, glm::vec3 color) {
  BuildingStyle st;
  st.size = size;
  st.walls = surface(sl::Material::Pattern::Concrete, color, 0.6f);
  st.trim = surface(sl::Material::Pattern::Concrete, color * 0.85f, 0.6f);
  st.windows = glass();
  st.door = wood({0.40f, 0.25f, 0.15f});
  st.roof = surface(sl::Material::Pattern::Brick, {0.58f, 0.26f, 0.17f}, 2.5f);
  st.roofKind = BuildingStyle::Roof::Gable;
  st.windowSpacing = 2.6f;
  st.windowWidth = 0.9f;
  st.windowHeight = 1.3f;
  st.seed = seed;
  return st;
}

BuildingStyle mudHouse(glm::vec3 size, uint32_t seed) {
  BuildingStyle st;
  st.size = size;
  st.walls = surface(sl::Material::Pattern::Sand, {0.74f, 0.62f, 0.44f}, 0.7f);
  st.trim = surface(sl::Material::Pattern::Sand, {0.66f, 0.55f, 0.39f}, 0.7f);
  // Dark paint stands in for glass. It must not be null, or facadeWindows would leave out the door
  // as well.
  st.windows = paint({0.10f, 0.09f, 0.08f});
  st.door = wood({0.42f, 0.30f, 0.20f});
  // With no roof material a flat roof gets no slab, and the gable and shed roofs fall back to the
  // trim.
  st.roof = nullptr;
  st.rooftop = false;
  st.windowSpacing = 3.5f;
  st.windowWidth = 0.8f;
  st.windowHeight = 0.9f;
  st.seed = seed;
  return st;
}

sl::Object* hall(LevelKit& kit, glm::vec3 at, float yaw, glm::vec3 size, glm::vec3 wallColor, glm::vec3 roofColor,
                 bool sawtooth, bool backdrop) {
  Shape s;
  const float w = size.x, h = size.y, d = size.z;
  const MaterialPtr walls = corrugated(wallColor);
  const MaterialPtr roof = corrugated(roofColor);
  s.box(walls, {0, h * 0.5f, 0}, size);
  s.box(concrete(), {0, 0.3f, 0}, {w + 0.1f, 0.6f, d + 0.1f}, false);
  // Big roller door and a person door in the front, a band of high windows on the sides.
  s.box(corrugated(wallColor * 0.6f + glm::vec3(0.15f)), {-w * 0.15f, h * 0.38f, d * 0.5f + 0.05f},
        {w * 0.35f, h * 0.76f, 0.1f}, false);
  s.box(paint({0.9f, 0.75f, 0.15f}), {-w * 0.15f, h * 0.78f, d * 0.5f + 0.08f}, {w * 0.37f, 0.25f, 0.1f}, false);
  s.box(metal({0.35f, 0.36f, 0.38f}), {w * 0.25f, 1.1f, d * 0.5f + 0.05f}, {1.0f, 2.2f, 0.1f}, false);
  for (float z = -d * 0.5f + 2.0f; z < d * 0.5f - 1.0f; z += 4.0f) {
    s.box(glass(), {w * 0.5f + 0.04f, h * 0.8f, z + 1.0f}, {0.08f, 0.8f, 2.6f}, false);
    s.box(glass(), {-w * 0.5f - 0.04f, h * 0.8f, z + 1.0f}, {0.08f, 0.8f, 2.6f}, false);
  }
  if (sawtooth) {
    // Teeth are about 6 m deep, never fewer than two, and stretched to fill the hall: a depth of
    // 20 gives 3 teeth of 6.67.
    const int teeth = std::max(2, static_cast<int>(d / 6.0f));
    const float tz = d / static_cast<float>(teeth);
    for (int i = 0; i < teeth; ++i) {
      // z0 is the back edge of a tooth, and the glazed upright stands at z0 + tz. With a depth of
      // 24 and 4 teeth, the first slopes up from z = -12 to its upright at -6.
      const float z0 = -d * 0.5f + tz * static_cast<float>(i);
      // Profile in the (z, y) plane, extruded along X across the hall.
      // Profile x runs along -Z once turned; the glazed upright faces the front.
      s.mesh(roof, extrusion({{-z0 - tz, 0.0f}, {-z0, 0.0f}, {-z0 - tz, 2.2f}}, w), pose({0, h, 0}, {0, 90, 0}));
      s.box(glass(), {0, h + 1.1f, z0 + tz - 0.02f}, {w - 0.4f, 1.8f, 0.05f}, false);
    }
    // One box covers the whole row, since the teeth are added without colliders of their own.
    s.solid({0, h + 1.1f, 0}, {w, 2.2f, d});
  } else {
    // Here the ridge runs from front to back, which is the extrusion's own direction, so no yaw is
    // needed. A width of 20 gives a rise of 1.6.
    const float rh = w * 0.08f;
    s.mesh(roof, extrusion({{-w * 0.5f - 0.3f, 0.0f}, {w * 0.5f + 0.3f, 0.0f}, {0.0f, rh}}, d + 0.4f), pose({0, h, 0}),
           true);
  }
  return backdrop ? kit.place(s, at, yaw, "Backdrop Hall") : kit.place(s, at, yaw, "Hall", kObstacle);
}

// The scale applies before the 90 degree pitch, so length goes on the cylinder's own Y axis.
sl::Object* hangar(LevelKit& kit, glm::vec3 at, float yaw, float width, float length, glm::vec3 color) {
  Shape s;
  const float r = width * 0.5f;
  // A cylinder lying along Z with its axis on the ground: the upper half is the hangar.
  s.mesh(corrugated(color), unitCylinder(18), pose({0, 0, 0}, {90, 0, 0}, {width, length, width}));
  s.box(corrugated(color * 0.7f), {0, r * 0.42f, length * 0.5f + 0.05f}, {width * 0.55f, r * 0.84f, 0.1f}, false);
  s.box(concrete({0.5f, 0.5f, 0.5f}), {0, 0.05f, length * 0.5f + 3.0f}, {width * 0.7f, 0.1f, 6.0f}, false);
  // Two overlapping boxes step in with the arch, where one bounding box would be square and reach
  // below ground. For a width of 20 the lower is 17.2 wide and 8.4 high, and the upper is 12 wide
  // from 4 up to the crown at 10.
  s.solid({0, r * 0.42f, 0}, {width * 0.86f, r * 0.84f, length});
  s.solid({0, r * 0.7f, 0}, {width * 0.6f, r * 0.6f, length});
  return kit.place(s, at, yaw, "Hangar", kObstacle);
}

// The front and back each lean in by a quarter of the height, so the depth must be more than half
// the height or the profile's top edge vanishes or crosses over. The collider is the upright
// bounding box and ignores the lean.
sl::Object* bunker(LevelKit& kit, glm::vec3 at, float yaw, glm::vec3 size) {
  Shape s;
  const float w = size.x, h = size.y, d = size.z;
  const MaterialPtr c = concrete({0.55f, 0.55f, 0.52f});
  // A trapezoid section: the front and back lean in.
  s.mesh(c, extrusion({{-d * 0.5f, 0.0f}, {d * 0.5f, 0.0f}, {d * 0.5f - h * 0.25f, h}, {-d * 0.5f + h * 0.25f, h}}, w),
         pose({0, 0, 0}, {0, 90, 0}), true);
  // The slit follows the leaning wall: at 0.62 h the face has moved back by 0.62 h × 0.25, which
  // is 0.465 for a height of 3. A lean of 1 in 4 is about 14 degrees, hence the pitch; change them
  // together.
  s.box(paint({0.05f, 0.05f, 0.05f}), {0, h * 0.62f, d * 0.5f - h * 0.62f * 0.25f + 0.02f}, {w * 0.6f, 0.3f, 0.12f},
        false, {-14, 0, 0});
  // Centred on the roof line, so the lower half is hidden in the concrete and the mound rises 0.25
  // h above it, without a collider.
  s.ball(grass({0.30f, 0.38f, 0.20f}), {0, h, 0}, {w * 0.45f, h * 0.25f, d * 0.4f}, false, true);
  s.box(metal({0.3f, 0.32f, 0.3f}), {w * 0.35f, h * 0.45f, -d * 0.5f + h * 0.1f}, {1.0f, h * 0.8f, 0.15f}, false);
  return kit.place(s, at, yaw, "Bunker", kObstacle);
}

}  // namespace content::props
