// Parked and wrecked vehicles, rail wagons, aircraft, boats and forklifts: props that stand
// still and give cover.
#include <algorithm>
#include <cmath>

#include "content/props/Props.h"

namespace content::props {
namespace {

// Builds still vehicles from simple pieces, with small helpers for what they share: tyre material,
// wheels, rail bogies and a scorched version of a paint colour. Each builder fills a Shape around
// the middle of its base, adds wheels or bogies that are look only, and places it once, tagged as
// an obstacle. Where the visible parts are round, thin or see-through, a plain box added with
// solid() does the stopping. The car and truck take a wrecked flag that swaps colours, darkens the
// glass and drops a wheel.
MaterialPtr rubber() { return paint({0.08f, 0.08f, 0.09f}); }

// A wheel whose axle runs along X, touching the ground.
void wheel(Shape& s, glm::vec3 at, float radius, float width) {
  // The given point is where the tyre meets the ground, so the centre is raised by the radius. The
  // unit cylinder stands upright and the quarter turn about Z lays its axle along X, which is why
  // the width is the Y scale.
  s.mesh(rubber(), unitCylinder(10), pose(at + glm::vec3(0, radius, 0), {0, 0, 90}, {radius * 2, width, radius * 2}));
  // The hub is shifted away from the vehicle's centre line, using the sign of x, so it shows 3 cm
  // beyond the tyre on the outside and stays hidden on the inside.
  s.mesh(metal({0.5f, 0.5f, 0.52f}), unitCylinder(8),
         pose(at + glm::vec3(at.x > 0 ? 0.02f : -0.02f, radius, 0), {0, 0, 90},
              {radius * 1.1f, width + 0.02f, radius * 1.1f}));
}

// Darkens and browns a colour without leaving the 0 to 1 range: white becomes about (0.51, 0.47,
// 0.45), black (0.16, 0.12, 0.10).
glm::vec3 burnt(glm::vec3 c) { return c * 0.35f + glm::vec3(0.16f, 0.12f, 0.10f); }

// A rail bogie: frame and two axles, centred on its pivot, wheels on a 1.44 m gauge.
void bogie(Shape& s, float z) {
  s.box(paint({0.12f, 0.12f, 0.12f}), {0, 0.55f, z}, {2.0f, 0.35f, 2.6f}, false);
  // The wheels' lowest point is 0.18 m above the wagon's base, leaving height for a rail beneath,
  // and their centres are at 0.6 m.
  for (float dz : {-0.8f, 0.8f})
    for (float x : {-0.72f, 0.72f}) wheel(s, {x, 0.18f, z + dz}, 0.42f, 0.12f);
}

}  // namespace

sl::Object* car(LevelKit& kit, glm::vec3 at, float yaw, Paint p, bool wrecked) {
  Shape s;
  const glm::vec3 c = wrecked ? burnt(paintColor(p)) : paintColor(p);
  const MaterialPtr body = paint(c), dark = paint({0.1f, 0.1f, 0.11f});
  const MaterialPtr panes = wrecked ? paint({0.04f, 0.04f, 0.04f}) : glass();
  const float tilt = wrecked ? 4.0f : 0.0f;
  // Everything above the wheels is gathered separately so that a wreck's sag and tilt apply to it
  // in one step, while the wheels stay upright on the ground.
  Shape top;
  top.box(body, {0, 0.62f, 0}, {1.8f, 0.62f, 4.3f});
  top.box(panes, {0, 1.18f, -0.25f}, {1.58f, 0.5f, 2.0f}, false);
  top.box(body, {0, 1.46f, -0.35f}, {1.62f, 0.08f, 1.7f}, false);
  top.box(dark, {0, 0.45f, 2.17f}, {1.82f, 0.25f, 0.1f}, false);
  top.box(dark, {0, 0.45f, -2.17f}, {1.82f, 0.25f, 0.1f}, false);
  top.box(wrecked ? dark : paint({0.95f, 0.92f, 0.75f}), {0.6f, 0.72f, 2.16f}, {0.3f, 0.14f, 0.04f}, false);
  top.box(wrecked ? dark : paint({0.95f, 0.92f, 0.75f}), {-0.6f, 0.72f, 2.16f}, {0.3f, 0.14f, 0.04f}, false);
  // Covers the see-through cabin as well as the body, from 0.1 to 1.4 m over the full length. The
  // bonnet ends at 0.93 m, so the air just above it stops shots too.
  top.solid({0, 0.75f, 0}, {1.8f, 1.3f, 4.3f});
  s.add(top, pose({0, wrecked ? -0.12f : 0.0f, 0}, {0, 0, tilt}));
  for (int i = 0; i < 4; ++i) {
    // Index 1 is the wheel at x 0.82, z -1.35.
    if (wrecked && i == 1) continue;  // a wreck sits on its hub on one corner
    wheel(s, {(i & 1) ? 0.82f : -0.82f, 0, (i & 2) ? 1.35f : -1.35f}, 0.33f, 0.22f);
  }
  return kit.place(s, at, yaw, wrecked ? "Wrecked Car" : "Car", kObstacle);
}

sl::Object* truck(LevelKit& kit, glm::vec3 at, float yaw, Paint p, bool canvasBack, bool wrecked) {
  Shape s;
  const glm::vec3 c = wrecked ? burnt(paintColor(p)) : paintColor(p);
  const MaterialPtr body = paint(c), dark = paint({0.1f, 0.1f, 0.1f});
  s.box(dark, {0, 0.75f, 0}, {1.9f, 0.35f, 7.0f}, false);
  s.box(body, {0, 1.65f, 2.55f}, {2.3f, 1.9f, 1.9f});
  s.box(wrecked ? dark : glass(), {0, 2.05f, 3.51f}, {2.0f, 0.75f, 0.04f}, false);
  s.box(dark, {0, 0.95f, 3.55f}, {2.3f, 0.4f, 0.12f}, false);
  // With a canvas back, the cover stands exactly on the bed's 1.45 m edge and keeps its collider,
  // so it stops shots like the cab. The open bed carries two crates instead.
  if (canvasBack) {
    s.box(body, {0, 1.2f, -1.0f}, {2.4f, 0.5f, 4.6f});
    s.box(canvas(wrecked ? burnt({0.35f, 0.38f, 0.24f}) : glm::vec3(0.35f, 0.38f, 0.24f)), {0, 2.35f, -1.0f},
          {2.35f, 1.8f, 4.5f});
  } else {
    s.box(body, {0, 1.15f, -1.0f}, {2.4f, 0.3f, 4.6f});
    s.box(body, {1.17f, 1.55f, -1.0f}, {0.06f, 0.5f, 4.6f}, false);
    s.box(body, {-1.17f, 1.55f, -1.0f}, {0.06f, 0.5f, 4.6f}, false);
    // Each crate is built standing on its own base and then lifted to 1.3 m, the top of the bed
    // floor.
    s.add(Shape().box(wood(), {0, 0.5f, 0}, {1.0f, 1.0f, 1.0f}), pose({0.5f, 1.3f, -2.0f}));
    s.add(Shape().box(wood({0.5f, 0.38f, 0.24f}), {0, 0.4f, 0}, {0.8f, 0.8f, 0.8f}),
          pose({-0.5f, 1.3f, -0.6f}, {0, 12, 0}));
    // The side boards have no collider of their own. This box reaches from 0.45 to 1.55 m, closing
    // the space below the bed and the lower half of the boards, which end at 1.8 m.
    s.solid({0, 1.0f, -1.0f}, {2.4f, 1.1f, 4.6f});
  }
  for (float z : {2.6f, -1.3f, -2.6f})
    for (float x : {-0.95f, 0.95f}) {
      // Only the rearmost wheel on the +X side is missing; the axle at -1.3 keeps both of its
      // wheels.
      if (wrecked && z < -2.0f && x > 0) continue;
      wheel(s, {x, 0, z}, 0.5f, 0.35f);
    }
  return kit.place(s, at, yaw, wrecked ? "Wrecked Truck" : "Truck", kObstacle);
}

sl::Object* tankerWagon(LevelKit& kit, glm::vec3 at, float yaw, Paint p) {
  Shape s;
  const glm::vec3 c = paintColor(p);
  s.box(paint({0.15f, 0.15f, 0.15f}), {0, 1.0f, 0}, {2.6f, 0.3f, 12.0f}, false);
  // The profile runs along the turning axis and closes to a point at both ends, then is laid along
  // Z. With radius 1.4 and its axis at 2.55 m, the tank's underside just meets the frame's top at
  // 1.15 m.
  s.mesh(metal(c), lathe({{0.0f, -5.6f}, {1.2f, -5.4f}, {1.4f, -5.0f}, {1.4f, 5.0f}, {1.2f, 5.4f}, {0.0f, 5.6f}}, 16),
         pose({0, 2.55f, 0}, {90, 0, 0}));
  s.cylinder(metal(c * 0.8f), {0, 3.9f, 0}, 0.45f, 0.35f, false, 10);
  s.box(metal(c * 0.7f), {0, 4.0f, 0}, {0.8f, 0.05f, 6.0f}, false);
  bogie(s, 4.4f);
  bogie(s, -4.4f);
  // A box stands in for the round tank. It starts at 0.95 m, so shots still pass under the wagon
  // between and through the bogies.
  s.solid({0, 2.4f, 0}, {2.7f, 2.9f, 12.0f});
  return kit.place(s, at, yaw, "Tank Wagon", kObstacle);
}

sl::Object* boxWagon(LevelKit& kit, glm::vec3 at, float yaw, Paint p) {
  Shape s;
  const glm::vec3 c = paintColor(p);
  s.box(paint({0.15f, 0.15f, 0.15f}), {0, 1.0f, 0}, {2.6f, 0.3f, 14.0f}, false);
  s.box(corrugated(c), {0, 2.75f, 0}, {2.9f, 3.2f, 14.0f});
  // The roof is 10 cm wider and longer than the body, giving a 5 cm overhang all round.
  s.mesh(corrugated(c * 0.8f), extrusion({{-1.5f, 0.0f}, {1.5f, 0.0f}, {1.2f, 0.35f}, {-1.2f, 0.35f}}, 14.1f),
         pose({0, 4.35f, 0}));
  s.box(corrugated(c * 0.75f), {1.47f, 2.6f, 0.0f}, {0.06f, 2.6f, 3.2f}, false);
  s.box(corrugated(c * 0.75f), {-1.47f, 2.6f, 0.0f}, {0.06f, 2.6f, 3.2f}, false);
  bogie(s, 5.2f);
  bogie(s, -5.2f);
  // The body brings its own collider from 1.15 m up; this one adds the frame down to 0.7 m and
  // overlaps it so no slit is left between them.
  s.solid({0, 1.0f, 0}, {2.6f, 0.6f, 14.0f});
  return kit.place(s, at, yaw, "Box Wagon", kObstacle);
}

sl::Object* aircraft(LevelKit& kit, glm::vec3 at, float yaw, glm::vec3 color) {
  Shape s;
  const MaterialPtr skin = metal(color), dark = paint({0.12f, 0.12f, 0.13f});
  // Height of the fuselage axis, from which hull, wings, engines and tail are measured. The
  // landing gear uses heights from the ground, so a change here must be matched there.
  const float y = 2.7f;
  s.mesh(skin, lathe({{0.0f, -11.0f}, {0.9f, -10.0f}, {1.6f, -7.5f}, {1.6f, 7.0f}, {1.0f, 10.5f}, {0.2f, 12.0f}}, 14),
         pose({0, y, 0}, {-90, 0, 0}));
  s.box(glass(), {0, y + 0.9f, -9.4f}, {1.3f, 0.5f, 1.0f}, false, {-25, 0, 0});
  s.box(skin, {0, y + 1.5f, -1.0f}, {28.0f, 0.3f, 3.6f});
  for (float x : {-8.0f, -4.5f, 4.5f, 8.0f}) {
    // The scale's 3.0 becomes the engine's length once it is turned to lie along Z. The propeller
    // is a single upright bar just off its end, its lower tip 2.1 m above the ground.
    s.mesh(dark, unitCylinder(10), pose({x, y + 1.0f, -2.0f}, {90, 0, 0}, {1.0f, 3.0f, 1.0f}));
    s.mesh(metal({0.3f, 0.3f, 0.3f}), unitBox(), pose({x, y + 1.0f, -3.6f}, {0, 0, 0}, {0.1f, 3.2f, 0.05f}));
  }
  s.box(skin, {0, y + 3.2f, 10.0f}, {0.3f, 4.5f, 3.0f}, false, {-15, 0, 0});
  s.box(skin, {0, y + 1.6f, 10.6f}, {10.0f, 0.25f, 2.4f}, false);
  for (float x : {-1.4f, 1.4f}) {
    s.box(dark, {x, 0.9f, 0.5f}, {0.3f, 1.8f, 0.3f}, false);
    s.mesh(rubber(), unitCylinder(10), pose({x, 0.5f, 0.5f}, {0, 0, 90}, {1.0f, 0.4f, 1.0f}));
  }
  s.mesh(rubber(), unitCylinder(10), pose({0, 0.45f, -8.5f}, {0, 0, 90}, {0.9f, 0.3f, 0.9f}));
  // Starts at 1.1 m, level with the belly, so the space under the fuselage stays open; the wheels
  // and their legs do not stop shots.
  s.solid({0, y, 0}, {3.0f, 3.2f, 22.0f});
  s.solid({0, y + 1.5f, -1.0f}, {28.0f, 0.4f, 3.6f});
  return kit.place(s, at, yaw, "Aircraft", kObstacle);
}

sl::Object* boat(LevelKit& kit, glm::vec3 at, float yaw, float length, glm::vec3 hullColor) {
  Shape s;
  // Hull width and depth follow from the length: 10 m gives 3 m by 1.8 m. The main hull runs from
  // -0.5 to 0.3 of the length and the bow fills the rest up to 0.5. The keel is at y = 0, so a
  // boat placed at water level sits on top of the water.
  const float w = length * 0.3f, h = length * 0.18f;
  s.mesh(paint(hullColor),
         extrusion({{0.0f, 0.0f}, {w * 0.5f, h * 0.45f}, {w * 0.5f, h}, {-w * 0.5f, h}, {-w * 0.5f, h * 0.45f}},
                   length * 0.8f),
         pose({0, 0, -length * 0.1f}));
  // The bow: a wedge narrowing forward.
  s.mesh(paint(hullColor), extrusion({{0.0f, 0.0f}, {length * 0.2f, h}, {0.0f, h}}, w),
         pose({0, 0, length * 0.3f}, {0, -90, 0}));
  s.box(paint({0.85f, 0.85f, 0.82f}), {0, h + 0.02f, -length * 0.1f}, {w * 0.96f, 0.05f, length * 0.78f}, false);
  // The cabin and mast keep fixed heights whatever the boat's length, while their place and
  // footprint scale with it.
  s.box(paint({0.9f, 0.9f, 0.88f}), {0, h + 1.1f, -length * 0.2f}, {w * 0.6f, 2.2f, length * 0.25f});
  // The cabin's half length is 0.125 of the boat's, so 0.126 puts the pane just outside its front
  // wall.
  s.box(glass(), {0, h + 1.6f, -length * 0.2f + length * 0.126f}, {w * 0.55f, 0.6f, 0.05f}, false);
  s.rod(metal({0.7f, 0.7f, 0.7f}), {0, h + 2.2f, -length * 0.2f}, {0, h + 5.0f, -length * 0.2f}, 0.06f, false, 5);
  // Covers the main hull only; the bow wedge ahead of it has no collider.
  s.solid({0, h * 0.5f, -length * 0.1f}, {w, h, length * 0.8f});
  return kit.place(s, at, yaw, "Boat", kObstacle);
}

sl::Object* forklift(LevelKit& kit, glm::vec3 at, float yaw) {
  Shape s;
  const MaterialPtr body = paint({0.9f, 0.66f, 0.1f}), dark = paint({0.12f, 0.12f, 0.12f});
  s.box(body, {0, 0.75f, -0.3f}, {1.1f, 0.9f, 2.0f});
  s.box(dark, {0, 1.0f, -1.2f}, {1.0f, 0.7f, 0.4f}, false);
  for (float x : {-0.5f, 0.5f}) {
    s.rod(dark, {x, 1.2f, -0.9f}, {x, 2.2f, -0.9f}, 0.04f, false, 5);
    s.rod(dark, {x, 1.2f, 0.4f}, {x, 2.2f, 0.4f}, 0.04f, false, 5);
    // Mast and forks reuse the side's x, scaled down to sit closer together than the roof posts:
    // 0.35 and 0.3 m from the middle.
    s.box(dark, {x * 0.7f, 1.3f, 0.85f}, {0.1f, 2.5f, 0.12f}, false);
    s.box(metal({0.4f, 0.4f, 0.4f}), {x * 0.6f, 0.12f, 1.4f}, {0.12f, 0.06f, 1.1f}, false);
  }
  s.box(dark, {0, 2.22f, -0.25f}, {1.1f, 0.06f, 1.4f}, false);
  for (int i = 0; i < 4; ++i) wheel(s, {(i & 1) ? 0.5f : -0.5f, 0, (i & 2) ? 0.4f : -0.9f}, 0.3f, 0.22f);
  // Ends at z = 0.9 and 1.7 m up, so the forks in front and the upper part of the cage let shots
  // through.
  s.solid({0, 0.9f, -0.2f}, {1.1f, 1.6f, 2.2f});
  return kit.place(s, at, yaw, "Forklift", kObstacle);
}

}  // namespace content::props
