// Industry and transport: tanks, chimneys, cooling towers, columns, pipe racks, pylons,
// transformers, gantry cranes, railway track, bridges and the airfield tower.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "content/props/Props.h"

namespace content::props {

// Local origin is the centre of the foot and the ladder side faces +Z. The skin, stripe and ladder
// are passed as not solid; collision comes from the boxes added before placing.
sl::Object* storageTank(LevelKit& kit, glm::vec3 at, float radius, float height, glm::vec3 color) {
  Shape s;
  const MaterialPtr skin = metal(color);
  // The profile is (radius, height) pairs running upward, because lathe() turns that direction
  // into outward normals. It ends at radius 0, so the roof closes in a point and lathe() adds no
  // top cap.
  s.mesh(
      skin,
      lathe(
          {{radius, 0.0f}, {radius, height}, {radius * 0.9f, height + radius * 0.08f}, {0.0f, height + radius * 0.15f}},
          20),
      pose({0, 0, 0}), false);
  s.box(paint(color * 0.55f), {0, height * 0.5f, radius + 0.02f}, {0.12f, height, 0.04f}, false);
  s.mesh(paint({0.3f, 0.3f, 0.3f}), lathe({{radius + 0.05f, height + 0.9f}, {radius + 0.05f, height + 1.0f}}, 20),
         pose({0, 0, 0}));
  // A ladder up the front.
  const MaterialPtr rail = paint({0.25f, 0.25f, 0.25f});
  for (float x : {-0.25f, 0.25f})
    s.rod(rail, {x, 0, radius + 0.2f}, {x, height + 1.0f, radius + 0.2f}, 0.03f, false, 4);
  // Colliders are boxes, so a square and two crossed strips stand in for the circle. With radius 5
  // the square reaches 4 along each axis and the strips 4.75, which leaves only a thin shell of
  // the tank without collision at the front, back and sides.
  s.solid({0, height * 0.5f, 0}, {radius * 1.6f, height, radius * 1.6f});
  s.solid({0, height * 0.5f, 0}, {radius * 1.9f, height, radius * 0.9f});
  s.solid({0, height * 0.5f, 0}, {radius * 0.9f, height, radius * 1.9f});
  return kit.place(s, at, 0.0f, "Storage Tank", kObstacle);
}

// The wall tapers in a straight line from radius at the foot to 0.65 of it at the top. The bands
// and the collider are both derived from that taper, so change them together.
void chimney(LevelKit& kit, glm::vec3 at, float radius, float height, const MaterialPtr& m, bool redLights) {
  Shape s;
  s.mesh(m, lathe({{radius, 0.0f}, {radius * 0.65f, height}}, 14), pose({0, 0, 0}));
  const MaterialPtr band = paint({0.75f, 0.15f, 0.1f});
  for (int i = 0; i < 2; ++i) {
    const float y = height * (0.82f + 0.09f * static_cast<float>(i));
    // This is the wall's radius at height y plus 0.03, so the band sits just outside it. For
    // radius 2 and height 40 the first band starts at y = 32.8 with r = 2 * (1 - 0.287) + 0.03 =
    // 1.456. The bands use the wall's 14 segments so that their flat sides stay parallel; a
    // different count would let the wall cut through.
    const float r = radius * (1.0f - 0.35f * (y / height)) + 0.03f;
    s.mesh(band, lathe({{r, y}, {r - 0.02f, y + height * 0.045f}}, 14), pose({0, 0, 0}));
  }
  if (redLights) s.box(glow({1.0f, 0.15f, 0.1f}), {0, height + 0.2f, 0}, {0.4f, 0.4f, 0.4f}, false);
  // Half of 1.3 * radius is 0.65 * radius, the wall's radius at the top. Lower down the wall
  // stands outside the sides of this box.
  s.solid({0, height * 0.5f, 0}, glm::vec3(radius * 1.3f, height, radius * 1.3f));
  kit.place(s, at, 0.0f, "Chimney");
}

// The profile narrows to 0.68 of the radius at 80% of the height and flares again. Its last edge
// runs inward at constant height, which lathe() turns into a flat rim facing up.
sl::Object* coolingTower(LevelKit& kit, glm::vec3 at, float radius, float height) {
  Shape s;
  const MaterialPtr c = concrete({0.74f, 0.73f, 0.70f});
  const float r = radius;
  s.mesh(c,
         lathe({{r, 0.0f},
                {r * 0.86f, height * 0.3f},
                {r * 0.72f, height * 0.62f},
                {r * 0.68f, height * 0.8f},
                {r * 0.7f, height * 0.95f},
                {r * 0.73f, height},
                {r * 0.66f, height}},
               20),
         pose({0, 0, 0}));
  // Legs at the foot, and a plume of steam over the top.
  for (int i = 0; i < 12; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / 12.0f;
    // Turning the box by the same angle that places it keeps its local Z pointing away from the
    // axis, so the legs face outward all round.
    s.box(c, {std::sin(a) * r * 1.0f, 0.8f, std::cos(a) * r * 1.0f}, {0.6f, 1.6f, 0.6f}, false,
          {0, glm::degrees(a), 0});
  }
  const MaterialPtr steam = seeThrough({0.92f, 0.92f, 0.94f}, 0.55f);
  // The two puffs overlap each other and the mouth. With r = 20 the lower one spans from 2 below
  // the top to 14 above it, the upper one from 6 to 22 above.
  s.ball(steam, {0, height + r * 0.3f, 0}, {r * 0.75f, r * 0.4f, r * 0.75f}, false, true);
  s.ball(steam, {r * 0.25f, height + r * 0.7f, -r * 0.1f}, {r * 0.6f, r * 0.4f, r * 0.6f}, false, true);
  s.solid({0, height * 0.5f, 0}, {r * 1.4f, height, r * 1.4f});
  return kit.place(s, at, 0.0f, "Cooling Tower", kObstacle);
}

sl::Object* column(LevelKit& kit, glm::vec3 at, float radius, float height) {
  Shape s;
  const MaterialPtr skin = metal({0.68f, 0.68f, 0.66f}), deck = paint({0.55f, 0.45f, 0.15f});
  s.cylinder(skin, {0, 0, 0}, radius, height, true, 14);
  s.mesh(skin, lathe({{radius, 0.0f}, {radius * 0.6f, radius * 0.5f}, {0.0f, radius * 0.65f}}, 14),
         pose({0, height, 0}));
  // Decks start at 8 and repeat every 9, stopping 2 short of the top. A height of 30 gives decks
  // at 8, 17 and 26; a height of 10 or less gives none.
  for (float y = 8.0f; y < height - 2.0f; y += 9.0f) {
    s.cylinder(deck, {0, y, 0}, radius + 0.9f, 0.15f, false, 14);
    s.mesh(paint({0.3f, 0.3f, 0.3f}), lathe({{radius + 0.9f, y + 1.0f}, {radius + 0.9f, y + 1.08f}}, 14),
           pose({0, 0, 0}));
  }
  s.solid({0, height * 0.5f, 0}, {radius * 1.6f, height, radius * 1.6f});
  return kit.place(s, at, 0.0f, "Column", kObstacle);
}

// The rack is built along local X, centred on the midpoint of a and b. Length and yaw use only X
// and Z, so ends at different heights give a level rack at their mean height. Its parts are passed
// as not solid, so it has no colliders.
void pipeRack(LevelKit& kit, glm::vec3 a, glm::vec3 b, float height, int pipes, glm::vec3 color) {
  const float len = glm::length(glm::vec2(b.x - a.x, b.z - a.z));
  if (len < 1.0f) return;
  // A yaw of t turns +X into (cos t, 0, -sin t), hence the minus on Z. For a run straight along +Z
  // this gives -90 degrees.
  const float yaw = glm::degrees(std::atan2(-(b.z - a.z), b.x - a.x));
  Shape s;
  const MaterialPtr steel = paint({0.35f, 0.37f, 0.38f});
  // This counts bays, and the loop below runs one further to put a frame at both ends. A length of
  // 20 gives 3 bays and 4 frames, at -10, -3.33, 3.33 and 10.
  const int supports = std::max(1, static_cast<int>(len / 6.0f));
  for (int i = 0; i <= supports; ++i) {
    const float x = -len * 0.5f + len * static_cast<float>(i) / static_cast<float>(supports);
    s.box(steel, {x, height * 0.5f, -1.0f}, {0.25f, height, 0.25f}, false);
    s.box(steel, {x, height * 0.5f, 1.0f}, {0.25f, height, 0.25f}, false);
    s.box(steel, {x, height, 0}, {0.3f, 0.3f, 2.4f}, false);
  }
  for (int p = 0; p < pipes; ++p) {
    // Pipes spread evenly from -0.8 to 0.8, inside the legs at -1 and 1. A single pipe takes the
    // middle, which also avoids dividing by zero. From five pipes on, neighbours overlap: the
    // spacing is 0.4 and their radii add up to 0.42.
    const float z = -0.8f + 1.6f * (pipes == 1 ? 0.5f : static_cast<float>(p) / static_cast<float>(pipes - 1));
    const float r = 0.18f + 0.06f * static_cast<float>(p % 2);
    // The crossbeam's top is at height + 0.15, so adding r rests each pipe on it whatever its
    // radius.
    s.rod(metal(p % 2 ? color : color * 0.8f + glm::vec3(0.1f)), {-len * 0.5f, height + 0.15f + r, z},
          {len * 0.5f, height + 0.15f + r, z}, r, false, 8);
  }
  kit.place(s, (a + b) * 0.5f, yaw, "Pipe Rack");
}

// Four legs lean inward and end at 85% of the height, and a cone covers the rest up to exactly the
// full height. Nothing here is solid, so the pylon has no colliders.
void pylon(LevelKit& kit, glm::vec3 at, float yaw, float height) {
  Shape s;
  const MaterialPtr steel = metal({0.55f, 0.57f, 0.58f});
  const float base = height * 0.12f, top = height * 0.035f;
  glm::vec3 feet[4], heads[4];
  for (int i = 0; i < 4; ++i) {
    const float sx = (i & 1) ? 1.0f : -1.0f, sz = (i & 2) ? 1.0f : -1.0f;
    feet[i] = {sx * base, 0, sz * base};
    heads[i] = {sx * top, height * 0.85f, sz * top};
    s.rod(steel, feet[i], heads[i], 0.08f, false, 4);
  }
  for (int k = 1; k < 6; ++k) {
    const float t = static_cast<float>(k) / 6.0f;
    for (int i = 0; i < 4; ++i) {
      // Bit 0 of a leg's index is its X side and bit 1 its Z side, so going round the square is 0,
      // 1, 3, 2. Plain i + 1 would join legs 1 and 2 across the diagonal.
      const int j = (i == 0) ? 1 : (i == 1) ? 3 : (i == 3) ? 2 : 0;
      s.rod(steel, glm::mix(feet[i], heads[i], t), glm::mix(feet[j], heads[j], t), 0.04f, false, 4);
    }
  }
  for (float y : {height * 0.62f, height * 0.78f}) {
    s.box(steel, {0, y, 0}, {height * 0.42f, 0.3f, 0.3f}, false);
    // Each insulator ends 0.1 below the arm's centre line, just inside the arm, whose underside is
    // at 0.15.
    for (float x : {-height * 0.19f, height * 0.19f}) s.cylinder(glass(), {x, y - 1.2f, 0}, 0.12f, 1.1f, false, 6);
  }
  s.cone(steel, {0, height * 0.85f, 0}, top * 1.4f, height * 0.15f, false, 4);
  kit.place(s, at, yaw, "Pylon");
}

sl::Object* transformer(LevelKit& kit, glm::vec3 at, float yaw) {
  Shape s;
  const MaterialPtr body = paint({0.45f, 0.5f, 0.45f});
  s.box(concrete(), {0, 0.2f, 0}, {3.6f, 0.4f, 2.8f});
  s.box(body, {0, 1.6f, 0}, {3.0f, 2.4f, 2.0f});
  // The fins are centred at z = 1.1 and 0.3 deep, so they start 0.05 inside the body's front at z
  // = 1 and leave no gap.
  for (int i = 0; i < 8; ++i)
    s.box(body, {-1.4f + 0.4f * static_cast<float>(i), 1.5f, 1.1f}, {0.06f, 2.0f, 0.3f}, false);
  for (float x : {-0.9f, 0.0f, 0.9f}) s.cylinder(paint({0.6f, 0.35f, 0.25f}), {x, 2.8f, -0.3f}, 0.15f, 1.0f, false, 8);
  s.cylinder(body, {0, 2.9f, 0.5f}, 0.45f, 0.5f, false, 10);
  return kit.place(s, at, yaw, "Transformer", kObstacle);
}

// The footprint is fixed at 16 by 14 between leg centres; only the vertical measures follow
// height.
void gantryCrane(LevelKit& kit, glm::vec3 at, float yaw, float height, glm::vec3 color) {
  Shape s;
  const MaterialPtr steel = paint(color), dark = paint({0.2f, 0.2f, 0.2f});
  const float hx = 8.0f, hz = 7.0f;
  for (int i = 0; i < 4; ++i) {
    const float x = (i & 1) ? hx : -hx, z = (i & 2) ? hz : -hz;
    s.box(steel, {x, height * 0.5f, z}, {1.0f, height, 1.0f});
    s.box(dark, {x, 0.4f, z}, {1.6f, 0.8f, 1.4f}, false);
  }
  for (float x : {-hx, hx}) s.box(steel, {x, height * 0.55f, 0}, {0.6f, 0.6f, hz * 2}, false);
  for (float z : {-hz, hz}) s.box(steel, {0, height, z}, {hx * 2 + 1.0f, 1.4f, 1.0f}, false);
  // The boom reaches out over the quay along -Z (toward the water) and back.
  s.box(steel, {0, height + 1.2f, -10.0f}, {3.0f, 1.8f, 50.0f}, false);
  s.box(paint({0.85f, 0.85f, 0.82f}), {0, height - 1.0f, 2.0f}, {4.0f, 3.0f, 4.0f}, false);
  s.box(dark, {0, height + 0.0f, -14.0f}, {2.4f, 1.2f, 3.0f}, false);
  // Trolley, cable and spreader share z = -14. Move them together or the load comes apart.
  s.rod(dark, {0, height, -14.0f}, {0, height * 0.45f, -14.0f}, 0.05f, false, 4);
  s.box(dark, {0, height * 0.45f - 0.3f, -14.0f}, {2.5f, 0.4f, 6.0f}, false);
  for (int i = 0; i < 2; ++i) {
    const float z = -hz + 2 * hz * static_cast<float>(i);
    s.rod(steel, {-hx, 1.0f, z}, {hx, height * 0.5f, z}, 0.15f, false, 4);
  }
  for (int i = 0; i < 4; ++i) {
    const float x = (i & 1) ? hx : -hx, z = (i & 2) ? hz : -hz;
    s.solid({x, height * 0.5f, z}, {1.0f, height, 1.0f});
  }
  kit.place(s, at, yaw, "Gantry Crane");
}

// The track runs along local Z, and its layers are stacked exactly: ballast up to 0.10, sleepers
// from there to 0.18, rails up to 0.30. A change to one thickness moves the ones above. It has no
// colliders.
void railTrack(LevelKit& kit, glm::vec3 at, float yaw, float length) {
  Shape s;
  const MaterialPtr ballast = surface(sl::Material::Pattern::Sand, {0.50f, 0.48f, 0.45f}, 3.0f);
  const MaterialPtr sleeper = wood({0.35f, 0.27f, 0.2f}), rail = metal({0.45f, 0.42f, 0.4f});
  s.box(ballast, {0, 0.05f, 0}, {3.4f, 0.1f, length}, false);
  // A length that is a multiple of 0.7 keeps the sleeper spacing even across pieces laid end to
  // end: with 7.0 the last sleeper is at 3.1, and the next piece's first falls at 3.8.
  for (float z = -length * 0.5f + 0.3f; z < length * 0.5f; z += 0.7f)
    s.box(sleeper, {0, 0.14f, z}, {2.5f, 0.08f, 0.24f}, false);
  for (float x : {-0.72f, 0.72f}) s.box(rail, {x, 0.24f, 0}, {0.08f, 0.12f, length}, false);
  kit.place(s, at, yaw, "Rail Track");
}

// The deck runs along local Z with its top at a.y; b.y is not used, so the bridge is level. The
// value of bottom is a world height where the piers end, and must lie below the deck's underside.
sl::Object* bridge(LevelKit& kit, glm::vec3 a, glm::vec3 b, float width, float bottom) {
  const float len = glm::length(glm::vec2(b.x - a.x, b.z - a.z));
  const float yaw = glm::degrees(std::atan2(b.x - a.x, b.z - a.z));
  Shape s;
  const MaterialPtr c = concrete({0.62f, 0.61f, 0.58f});
  const float deckDepth = 1.2f;
  s.box(c, {0, -deckDepth * 0.5f, 0}, {width, deckDepth, len});
  s.box(asphalt(), {0, 0.01f, 0}, {width - 2.4f, 0.02f, len}, false);
  s.box(concrete({0.7f, 0.7f, 0.66f}), {width * 0.5f - 0.6f, 0.1f, 0}, {1.2f, 0.2f, len}, false);
  s.box(concrete({0.7f, 0.7f, 0.66f}), {-width * 0.5f + 0.6f, 0.1f, 0}, {1.2f, 0.2f, len}, false);
  const int piers = std::max(1, static_cast<int>(len / 22.0f));
  // The count is of spans, so piers stand only between them. A length of 70 gives 3 spans and 2
  // piers, at -11.67 and 11.67; anything under 44 has none.
  for (int i = 1; i < piers; ++i) {
    const float z = -len * 0.5f + len * static_cast<float>(i) / static_cast<float>(piers);
    const float ph = a.y - deckDepth - bottom;
    s.box(c, {0, -deckDepth - ph * 0.5f, z}, {width * 0.6f, ph, 2.5f});
    s.box(c, {0, -deckDepth - 0.4f, z}, {width + 0.4f, 0.8f, 3.0f}, false);
  }
  // Arched steel girders along both sides.
  const MaterialPtr steel = paint({0.35f, 0.42f, 0.45f});
  const int n = 12;
  for (float x : {-width * 0.5f - 0.2f, width * 0.5f + 0.2f}) {
    glm::vec3 prev(x, 0.9f, -len * 0.5f);
    for (int i = 1; i <= n; ++i) {
      const float t = static_cast<float>(i) / n;
      const glm::vec3 p(x, 0.9f + std::sin(t * glm::pi<float>()) * 5.0f, -len * 0.5f + len * t);
      s.rod(steel, prev, p, 0.22f, false, 6);
      // This is the hanger from deck level up to the arch. At the last step the arch is back at
      // 0.9, and rod() drops the hanger because it has almost no length.
      s.rod(steel, {x, 0.9f, p.z}, p, 0.08f, false, 4);
      prev = p;
    }
  }
  return kit.place(s, glm::vec3((a.x + b.x) * 0.5f, a.y, (a.z + b.z) * 0.5f), yaw, "Bridge");
}

sl::Object* controlTower(LevelKit& kit, glm::vec3 at, float yaw) {
  Shape s;
  const MaterialPtr c = concrete({0.78f, 0.77f, 0.73f});
  s.box(c, {0, 1.6f, 0}, {10.0f, 3.2f, 7.0f});
  s.box(glass(), {0, 1.8f, 3.52f}, {8.0f, 1.2f, 0.05f}, false);
  s.box(c, {2.0f, 7.0f, 0}, {3.2f, 14.0f, 3.2f});
  // The cab is three stacked octagons that meet at 14.8 and 16.8. All get the same 22.5 degree
  // turn, half of one side's 45, so their edges line up. The colliders are boxes around the turned
  // bounds and so reach beyond the octagon.
  s.mesh(c, unitCylinder(8), pose({2.0f, 14.4f, 0}, {0, 22.5f, 0}, {6.0f, 0.8f, 6.0f}), true);
  s.mesh(litWindow(), unitCylinder(8), pose({2.0f, 15.8f, 0}, {0, 22.5f, 0}, {5.6f, 2.0f, 5.6f}), true);
  s.mesh(c, unitCylinder(8), pose({2.0f, 17.0f, 0}, {0, 22.5f, 0}, {6.4f, 0.4f, 6.4f}));
  s.rod(metal({0.7f, 0.7f, 0.7f}), {2.0f, 17.2f, 0}, {2.0f, 20.5f, 0}, 0.06f, false, 4);
  s.box(glow({1.0f, 0.15f, 0.1f}), {2.0f, 20.6f, 0}, {0.25f, 0.25f, 0.25f}, false);
  return kit.place(s, at, yaw, "Control Tower", kObstacle);
}

}  // namespace content::props
