// Walls and cover, containers, crates and barrels, fences, towers and camp pieces, loose blocks
// and placed bullet holes.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "content/props/Props.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Decal.h"
#include "engine/render/MeshRenderer.h"

namespace content::props {
namespace {

MaterialPtr capConcrete() { return concrete({0.74f, 0.73f, 0.69f}); }

// A pillow-shaped sandbag 0.62 long (X), 0.22 tall, 0.44 deep.
MeshPtr sandbagMesh() {
  // A function-local static, so the mesh is built on the first call and every bag after that
  // shares it, whether in a sandbag wall or on a loaded pallet.
  static const MeshPtr mesh = [] {
    // Scale applies before the turn about Z: the capsule's 2.4 length along Y shrinks to 0.62 and
    // then swings onto X, while its X width of 1 becomes the 0.22 height.
    const glm::mat4 shape = pose({0, 0, 0}, {0, 0, 90}, {0.22f, 0.62f / 2.4f, 0.44f});
    sl::Mesh m = sl::Mesh::capsule(0.5f, 2.4f, 8, 2);
    m.transform(shape);
    // Far off, where a bag is a few pixels, five sides round are as good as eight.
    sl::Mesh coarse = sl::Mesh::capsule(0.5f, 2.4f, 5, 1);
    // The coarse mesh needs the same transform as the full one, or bags would change size and
    // direction when the two are swapped.
    coarse.transform(shape);
    m.coarse = std::make_shared<const sl::Mesh>(std::move(coarse));
    return std::make_shared<const sl::Mesh>(std::move(m));
  }();
  return mesh;
}

// Sandbags in staggered courses along X, centred on the origin, `height` tall.
Shape sandbagShape(float length, float height) {
  Shape s;
  const MaterialPtr a = sand({0.67f, 0.60f, 0.44f}), b = sand({0.60f, 0.54f, 0.40f});
  // Courses are about 0.2 tall, and at least one is laid however small the height. A height of 1.0
  // gives 5.
  const int rows = std::max(1, static_cast<int>(std::round(height / 0.2f)));
  const float bag = 0.56f;
  for (int r = 0; r < rows; ++r) {
    // Spreads the courses so that the first bag rests on the ground and the last one ends at
    // `height`. With 5 rows in 1.0 the centres are 0.11, 0.305, 0.5, 0.695 and 0.89. A single row
    // would divide by zero without the max.
    const float y = 0.11f + static_cast<float>(r) * (height - 0.22f) / std::max(1, rows - 1);
    // Odd courses shift by half a bag, 0.28, so the joints do not line up from one course to the
    // next.
    const float off = (r % 2) ? bag * 0.5f : 0.0f;
    int i = 0;
    // Bags are 0.62 long but stand 0.56 apart, so neighbours overlap and leave no gap. For a
    // length of 2.0 the even courses have centres at -0.72, -0.16 and 0.40; the next, 0.96, is
    // past the limit of 0.804. The last bag may stick out past the end by up to about 0.11.
    for (float x = -length * 0.5f + bag * 0.5f + off; x <= length * 0.5f - bag * 0.35f; x += bag, ++i)
      s.mesh(((i + r) % 3 == 0) ? b : a, sandbagMesh(), pose({x, y, 0}, {0, (i % 2) ? 3.0f : -3.0f, 0}));
  }
  // One box stands in for the whole stack, so the collider stays flat and does not grow with the
  // number of bags.
  s.solid({0, height * 0.5f, 0}, {length, height, 0.46f});
  return s;
}

// Yaw in degrees that turns local +X to point from a to b, ignoring height. Z is negated because a
// positive turn about Y carries +X toward -Z: from the origin to (0, 0, -5) gives 90.
float yawOf(glm::vec3 a, glm::vec3 b) { return glm::degrees(std::atan2(-(b.z - a.z), b.x - a.x)); }

// The crate stands on y = 0, which lets crateStack use a lower crate's size as the height of the
// next one. Only the inner body collides, at 96% of the size; the frame pieces are passed as not
// solid.
Shape crateShape(float size, glm::vec3 color) {
  Shape s;
  const MaterialPtr body = wood(color), frame = wood(color * 0.72f);
  const float h = size * 0.5f, t = size * 0.08f;
  s.box(body, {0, h, 0}, glm::vec3(size * 0.96f));
  for (int i = 0; i < 4; ++i) {
    // The two low bits of i choose the signs of x and z, which visits the four corners. Moving in
    // by half the thickness keeps the posts' outer faces flush with the crate's full size.
    const float x = (i & 1) ? h - t * 0.5f : -h + t * 0.5f, z = (i & 2) ? h - t * 0.5f : -h + t * 0.5f;
    s.box(frame, {x, h, z}, {t, size, t}, false);
  }
  for (int y = 0; y < 2; ++y) {
    const float yy = y ? size - t * 0.5f : t * 0.5f;
    s.box(frame, {0, yy, h - t * 0.5f}, {size, t, t}, false);
    s.box(frame, {0, yy, -h + t * 0.5f}, {size, t, t}, false);
    s.box(frame, {h - t * 0.5f, yy, 0}, {t, t, size}, false);
    s.box(frame, {-h + t * 0.5f, yy, 0}, {t, t, size}, false);
  }
  // A diagonal brace across the front and back.
  const float diag = size * 1.28f;
  // At 45 degrees a length of 1.28 times the size spans about 0.91 of it each way, so the brace
  // stays within the face. The extra 0.005 brings it out in front of the frame.
  s.box(frame, {0, h, h + 0.005f}, {diag, t, t * 0.6f}, false, {0, 0, 45});
  // The opposite angle makes the back brace lean the same way as the front one when seen from
  // behind.
  s.box(frame, {0, h, -h - 0.005f}, {diag, t, t * 0.6f}, false, {0, 0, -45});
  return s;
}

// Built upright with its base at y = 0. Only the main cylinder is solid; the rims and the lid are
// there for looks.
Shape barrelShape(Paint p, bool lying) {
  Shape inner;
  const glm::vec3 c = paintColor(p);
  const MaterialPtr body = metal(c), rim = metal(c * 0.7f);
  inner.cylinder(body, {0, 0, 0}, 0.29f, 0.88f, true, 12);
  inner.cylinder(rim, {0, 0.28f, 0}, 0.3f, 0.04f, false, 12);
  inner.cylinder(rim, {0, 0.58f, 0}, 0.3f, 0.04f, false, 12);
  inner.cylinder(metal(c * 1.15f), {0, 0.875f, 0}, 0.27f, 0.02f, false, 12);
  if (!lying) return inner;
  Shape s;
  // The turn lays the barrel's axis along +X. Starting at -0.44 centres its 0.88 length on the
  // origin, and lifting by the radius, 0.29, sets its side on the ground.
  s.add(inner, pose({-0.44f, 0.29f, 0}, {0, 0, -90}));
  return s;
}

}  // namespace

// ---- walls and cover

sl::Object* wall(LevelKit& kit, glm::vec3 a, glm::vec3 b, float height, float thickness, const MaterialPtr& m,
                 const MaterialPtr& cap) {
  // Only the horizontal distance counts. If a and b differ in height the wall stays level and
  // stands at the average of the two.
  const float len = glm::length(glm::vec2(b.x - a.x, b.z - a.z));
  Shape s;
  s.box(m, {0, height * 0.5f, 0}, {len, height, thickness});
  // A null cap leaves the top bare. The cap rests on the wall and overhangs it by 0.03 at the ends
  // and 0.04 on each face, but does not collide, so the solid top stays at `height`.
  if (cap) s.box(cap, {0, height + 0.04f, 0}, {len + 0.06f, 0.08f, thickness + 0.08f}, false);
  return kit.place(s, (a + b) * 0.5f, yawOf(a, b), "Wall", kObstacle);
}

sl::Object* lowWall(LevelKit& kit, glm::vec3 at, float yaw, float length, const MaterialPtr& m,
                    const MaterialPtr& cap) {
  Shape s;
  s.box(m, {0, 0.52f, 0}, {length, 1.04f, 0.35f});
  // Here a null cap means the default concrete, not a bare top. This cap is solid, so the surface
  // to stand on is at 1.11.
  s.box(cap ? cap : capConcrete(), {0, 1.07f, 0}, {length + 0.06f, 0.08f, 0.43f});
  return kit.place(s, at, yaw, "Low Wall", kObstacle);
}

sl::Object* brokenWall(LevelKit& kit, glm::vec3 at, float yaw, float length, float height, const MaterialPtr& m,
                       uint32_t seed) {
  Shape s;
  Dice dice(seed);
  // Pieces are at least 0.8 wide because the division rounds down, unless the minimum of two
  // forces narrower ones. A length of 5 gives 6 pieces, each 0.83 wide.
  const int pieces = std::max(2, static_cast<int>(length / 0.8f));
  const float pw = length / static_cast<float>(pieces);
  for (int i = 0; i < pieces; ++i) {
    // The middle keeps close to full height, so a wall used as cover still covers.
    const float edge = std::abs(static_cast<float>(i) - (pieces - 1) * 0.5f) / std::max(1.0f, (pieces - 1) * 0.5f);
    // `edge` runs from near 0 in the middle to 1 at the ends. With 6 pieces and a height of 2, an
    // end piece may drop to 1.1, while the two middle ones, with edge 0.2, keep at least 1.82.
    const float h = height * (1.0f - edge * dice.range(0.0f, 0.45f));
    // Each piece is 0.01 wider than its share, so neighbours overlap and no slit shows between
    // them.
    s.box(m, {-length * 0.5f + pw * (static_cast<float>(i) + 0.5f), h * 0.5f, 0}, {pw + 0.01f, h, 0.4f});
  }
  const MaterialPtr& rubble = m;
  // Rubble lies 0.35 to 0.9 from the centre line on either side, beyond the wall's half depth of
  // 0.2. It does not collide, so it cannot trip anyone taking cover.
  for (int i = 0; i < 6; ++i)
    s.ball(rubble,
           {dice.range(-length * 0.5f, length * 0.5f), 0.05f,
            dice.range(0.35f, 0.9f) * (dice.chance(0.5f) ? 1.0f : -1.0f)},
           glm::vec3(dice.range(0.12f, 0.3f), dice.range(0.08f, 0.16f), dice.range(0.12f, 0.3f)), false, true,
           {0, dice.range(0, 360), 0});
  return kit.place(s, at, yaw, "Broken Wall", kObstacle);
}

sl::Object* ledge(LevelKit& kit, glm::vec3 at, float yaw, float length) {
  Shape s;
  s.box(concrete({0.66f, 0.64f, 0.60f}), {0, 0.53f, 0}, {length, 1.06f, 0.3f});
  // The shift in Z makes the lip stick out 0.09 on the +Z face but only 0.03 on the other, so the
  // yaw decides which side has the deeper overhang.
  s.box(capConcrete(), {0, 1.09f, 0.03f}, {length + 0.1f, 0.1f, 0.42f});
  return kit.place(s, at, yaw, "Ledge", kObstacle);
}

sl::Object* sandbags(LevelKit& kit, glm::vec3 at, float yaw, float length, float height) {
  return kit.place(sandbagShape(length, height), at, yaw, "Sandbags", kObstacle);
}

sl::Object* sandbagNest(LevelKit& kit, glm::vec3 at, float yaw, float radius, float height) {
  Shape s;
  // The nest is a U, open toward local -Z. With a radius of 2, the front wall lies at z = 2 and
  // each side wall is 2.4 long.
  const float side = radius * 1.2f;
  // The extra 0.46 is one wall depth, which carries the front across the ends of both side walls
  // and closes the corners.
  s.add(sandbagShape(radius * 2.0f + 0.46f, height), pose({0, 0, radius}));
  // The side starts at the back face of the front wall, hence the 0.23, half a wall depth. For a
  // radius of 2 it runs from z = 1.77 to z = -0.63.
  s.add(sandbagShape(side, height), pose({radius, 0, radius - side * 0.5f - 0.23f}, {0, 90, 0}));
  s.add(sandbagShape(side, height), pose({-radius, 0, radius - side * 0.5f - 0.23f}, {0, 90, 0}));
  return kit.place(s, at, yaw, "Sandbag Nest", kObstacle);
}

sl::Object* barrier(LevelKit& kit, glm::vec3 at, float yaw, float length, glm::vec3 color) {
  Shape s;
  const std::vector<glm::vec2> profile = {{-0.32f, 0.0f}, {0.32f, 0.0f}, {0.32f, 0.1f},   {0.14f, 0.42f},
                                          {0.1f, 1.1f},   {-0.1f, 1.1f}, {-0.14f, 0.42f}, {-0.32f, 0.1f}};
  // Rounds to the nearest number of 3 m blocks and then stretches them to fill the length exactly:
  // 7 gives two blocks of 3.5.
  const int pieces = std::max(1, static_cast<int>(std::round(length / 3.0f)));
  const float pl = length / static_cast<float>(pieces);
  for (int i = 0; i < pieces; ++i) {
    const float x = -length * 0.5f + pl * (static_cast<float>(i) + 0.5f);
    // The profile is extruded along Z, so a quarter turn lays it along X. Cutting 0.04 off each
    // block leaves a visible joint, and the alternating shade sets the blocks apart.
    s.mesh(concrete(i % 2 ? color : color * 0.93f), extrusion(profile, pl - 0.04f), pose({x, 0, 0}, {0, 90, 0}));
  }
  // A single box closes the joints between blocks. Its 0.5 depth lies between the 0.64 foot and
  // the 0.2 top of the profile.
  s.solid({0, 0.55f, 0}, {length, 1.1f, 0.5f});
  return kit.place(s, at, yaw, "Barrier", kObstacle);
}

sl::Object* hesco(LevelKit& kit, glm::vec3 at, float yaw, int count, float height) {
  Shape s;
  const MaterialPtr fill = sand({0.70f, 0.61f, 0.45f}), wire = metal({0.45f, 0.45f, 0.42f});
  // Each basket takes exactly 1 m, so the count is also the length.
  const float len = static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    const float x = -len * 0.5f + static_cast<float>(i) + 0.5f;
    s.box(fill, {x, height * 0.5f, 0}, {0.96f, height, 1.0f}, false);
    for (int k = 0; k < 4; ++k)
      s.box(wire, {x + ((k & 1) ? 0.48f : -0.48f), height * 0.5f, (k & 2) ? 0.5f : -0.5f},
            {0.04f, height + 0.02f, 0.04f}, false);
    s.box(wire, {x, height, 0.5f}, {0.96f, 0.03f, 0.03f}, false);
    s.box(wire, {x, height, -0.5f}, {0.96f, 0.03f, 0.03f}, false);
  }
  // The fill and wire are not solid on their own; this one box covers the whole row.
  s.solid({0, height * 0.5f, 0}, {len, height, 1.0f});
  return kit.place(s, at, yaw, "Gabions", kObstacle);
}

sl::Object* crate(LevelKit& kit, glm::vec3 at, float yaw, float size, glm::vec3 color) {
  return kit.place(crateShape(size, color), at, yaw, "Crate", kObstacle);
}

sl::Object* crateStack(LevelKit& kit, glm::vec3 at, float yaw, int pattern, uint32_t seed) {
  Dice dice(seed);
  Shape s;
  // Each call draws a new brightness from the dice, so crates in one stack differ in shade. Adding
  // or removing a call also changes the draws that follow it.
  auto col = [&] { return glm::vec3(0.60f, 0.44f, 0.27f) * dice.range(0.8f, 1.1f); };
  // Patterns repeat every four. A remainder of 3 takes the default, as does a negative remainder,
  // such as -1 from a pattern of -1.
  switch (pattern % 4) {
    case 0:  // two side by side, one on top
      s.add(crateShape(1.2f, col()), pose({-0.62f, 0, 0}, {0, dice.range(-4, 4), 0}));
      s.add(crateShape(1.2f, col()), pose({0.62f, 0, 0}, {0, dice.range(-4, 4), 0}));
      // Set at 1.2, the size of the two crates below. The sideways shift of at most 0.4 keeps it
      // resting on both of them.
      s.add(crateShape(1.0f, col()), pose({dice.range(-0.4f, 0.4f), 1.2f, 0}, {0, dice.range(-12, 12), 0}));
      break;
    case 1:  // a long row of three
      for (int i = 0; i < 3; ++i)
        s.add(crateShape(1.1f, col()), pose({-1.15f + 1.15f * static_cast<float>(i), 0, 0}, {0, dice.range(-5, 5), 0}));
      break;
    case 2:  // big and small
      s.add(crateShape(1.5f, col()), pose({0, 0, 0}, {0, dice.range(-3, 3), 0}));
      s.add(crateShape(0.8f, col()), pose({1.2f, 0, 0.2f}, {0, dice.range(-20, 20), 0}));
      break;
    default:  // a single crate with a smaller one on it
      s.add(crateShape(1.2f, col()), pose({0, 0, 0}));
      s.add(crateShape(0.7f, col()), pose({0.1f, 1.2f, 0}, {0, dice.range(-30, 30), 0}));
      break;
  }
  return kit.place(s, at, yaw, "Crates", kObstacle);
}

sl::Object* pallet(LevelKit& kit, glm::vec3 at, float yaw, bool loaded) {
  Shape s;
  const MaterialPtr w = wood({0.66f, 0.52f, 0.34f});
  for (int i = 0; i < 3; ++i) s.box(w, {-0.5f + 0.5f * static_cast<float>(i), 0.05f, 0}, {0.1f, 0.1f, 1.0f}, false);
  s.box(w, {0, 0.12f, 0}, {1.2f, 0.04f, 1.0f}, false);
  if (loaded) {
    const MaterialPtr sack = canvas({0.78f, 0.72f, 0.58f});
    // The bags rest on the deck, whose top is at 0.14: the first layer is centred at 0.25 and a
    // bag is 0.22 tall. Later layers rise by 0.2, so they sink slightly into each other, and
    // alternate in z.
    for (int y = 0; y < 3; ++y)
      for (int i = 0; i < 2; ++i)
        s.mesh(sack, sandbagMesh(),
               pose({i ? 0.3f : -0.3f, 0.25f + 0.2f * static_cast<float>(y), (y % 2) ? 0.2f : -0.2f}, {0, 0, 0},
                    {1.7f, 1.0f, 1.0f}));
    s.solid({0, 0.5f, 0}, {1.2f, 1.0f, 1.0f});
  } else {
    // Matches the top of the deck, 0.12 plus half of its 0.04 thickness.
    s.solid({0, 0.07f, 0}, {1.2f, 0.14f, 1.0f});
  }
  return kit.place(s, at, yaw, "Pallet", kObstacle);
}

sl::Object* barrel(LevelKit& kit, glm::vec3 at, Paint p, bool lying, float yaw) {
  return kit.place(barrelShape(p, lying), at, yaw, "Barrel", kObstacle);
}

void barrelGroup(LevelKit& kit, glm::vec3 at, float yaw, int count, Paint p, uint32_t seed) {
  Dice dice(seed);
  Shape s;
  // The smallest square that holds the count sets the columns: 5 barrels give 3 columns and 2
  // rows. The minimum of 1 keeps the remainder and division below valid.
  const int cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
  for (int i = 0; i < count; ++i) {
    // The 0.62 pitch is just over the 0.6 rim diameter, so barrels stand almost touching. Three
    // columns fall at -0.62, 0 and 0.62.
    const float x = (static_cast<float>(i % cols) - (cols - 1) * 0.5f) * 0.62f;
    const int rowIndex = i / cols;
    const float z = (static_cast<float>(rowIndex) - 0.5f) * 0.62f;
    // About one barrel in five turns red whatever paint was asked for.
    const Paint pp = dice.chance(0.2f) ? Paint::Red : p;
    s.add(barrelShape(pp, false), pose({x + dice.range(-0.03f, 0.03f), 0, z}, {0, dice.range(0, 360), 0}));
  }
  kit.place(s, at, yaw, "Barrels", kObstacle);
}

sl::Object* container(LevelKit& kit, glm::vec3 at, float yaw, Paint p, bool fortyFoot) {
  Shape s;
  const float L = fortyFoot ? 12.19f : 6.06f, H = 2.59f, W = 2.44f;
  const glm::vec3 c = paintColor(p);
  const MaterialPtr body = corrugated(c), frame = paint(c * 0.6f), doors = corrugated(c * 0.85f);
  // The body stops short of the outer size so that the posts and rails stand proud of it. Its end
  // at L / 2 - 0.04 is just where the 0.04 thick doors begin.
  s.box(body, {0, H * 0.5f, 0}, {L - 0.08f, H - 0.1f, W - 0.04f});
  // Corner posts and the top and bottom rails.
  for (int i = 0; i < 4; ++i)
    s.box(frame,
          {(i & 1) ? L * 0.5f - 0.08f : -L * 0.5f + 0.08f, H * 0.5f, (i & 2) ? W * 0.5f - 0.08f : -W * 0.5f + 0.08f},
          {0.16f, H, 0.16f}, false);
  for (int y = 0; y < 2; ++y) {
    const float yy = y ? H - 0.07f : 0.07f;
    s.box(frame, {0, yy, W * 0.5f - 0.06f}, {L, 0.14f, 0.12f}, false);
    s.box(frame, {0, yy, -W * 0.5f + 0.06f}, {L, 0.14f, 0.12f}, false);
    s.box(frame, {L * 0.5f - 0.06f, yy, 0}, {0.12f, 0.14f, W}, false);
    s.box(frame, {-L * 0.5f + 0.06f, yy, 0}, {0.12f, 0.14f, W}, false);
  }
  // Doors with their locking bars at the +X end.
  s.box(doors, {L * 0.5f - 0.02f, H * 0.5f, W * 0.25f}, {0.04f, H - 0.3f, W * 0.5f - 0.12f}, false);
  s.box(doors, {L * 0.5f - 0.02f, H * 0.5f, -W * 0.25f}, {0.04f, H - 0.3f, W * 0.5f - 0.12f}, false);
  const MaterialPtr bars = metal({0.5f, 0.5f, 0.5f});
  for (float z : {-0.85f, -0.35f, 0.35f, 0.85f})
    s.rod(bars, {L * 0.5f + 0.03f, 0.2f, z}, {L * 0.5f + 0.03f, H - 0.2f, z}, 0.025f, false, 5);
  // The collider takes the full outer size, so containers can be stacked and walked on without
  // regard to the recessed body. The locking bars reach slightly beyond it.
  s.solid({0, H * 0.5f, 0}, {L, H, W});
  return kit.place(s, at, yaw, fortyFoot ? "Container 40ft" : "Container", kContainer);
}

void containerStack(LevelKit& kit, glm::vec3 at, float yaw, int count, uint32_t seed, bool fortyFoot) {
  Dice dice(seed);
  static const Paint kPaints[] = {Paint::Red,    Paint::Blue,  Paint::Green, Paint::Orange, Paint::Grey,
                                  Paint::Yellow, Paint::White, Paint::Brown, Paint::Teal};
  for (int i = 0; i < count; ++i) {
    // The bound must equal the number of paints in the table above; a larger one would read past
    // its end.
    const Paint p = kPaints[dice.below(9)];
    // The 2.59 must match H in container(), or stacked boxes would float or sink. The third one
    // starts at 5.18. Sideways jitter is measured from `at` each time, so it does not build up
    // with height.
    const glm::vec3 jitter(dice.range(-0.08f, 0.08f), 2.59f * static_cast<float>(i), dice.range(-0.06f, 0.06f));
    container(kit, at + jitter, yaw + dice.range(-1.2f, 1.2f), p, fortyFoot);
  }
}

// ---- fences, towers, camp pieces

void fence(LevelKit& kit, glm::vec3 a, glm::vec3 b, FenceKind kind, float height) {
  const float len = glm::length(glm::vec2(b.x - a.x, b.z - a.z));
  // Runs too short to hold a fence are dropped, which also covers a and b at the same spot.
  if (len < 0.2f) return;
  Shape s;
  const float spacing = kind == FenceKind::Railing ? 2.0f : 3.0f;
  // This counts spans, not posts; the loop below runs one further to close the end. A 7 m
  // chain-link fence gets 3 spans of 2.33 and 4 posts.
  const int posts = std::max(1, static_cast<int>(std::ceil(len / spacing)));
  const float step = len / static_cast<float>(posts);
  const MaterialPtr post = kind == FenceKind::Wooden ? wood({0.45f, 0.33f, 0.22f}) : metal({0.42f, 0.43f, 0.44f});
  for (int i = 0; i <= posts; ++i) {
    const float x = -len * 0.5f + step * static_cast<float>(i);
    if (kind == FenceKind::Wooden)
      s.box(post, {x, height * 0.5f, 0}, {0.12f, height, 0.12f}, false);
    else
      s.rod(post, {x, 0, 0}, {x, height, 0}, 0.04f, false, 6);
  }
  switch (kind) {
    case FenceKind::ChainLink:
      s.rod(post, {-len * 0.5f, height, 0}, {len * 0.5f, height, 0}, 0.03f, false, 6);
      s.box(seeThrough({0.32f, 0.34f, 0.35f}, 0.2f), {0, height * 0.5f, 0}, {len, height - 0.05f, 0.02f}, false);
      break;
    case FenceKind::Barbed:
      for (int k = 0; k < 5; ++k) {
        // Five strands spread evenly from 0.3 above the ground to 0.05 below the post tops. For a
        // height of 2 they are at 0.3, 0.71, 1.13, 1.54 and 1.95.
        const float y = 0.3f + (height - 0.35f) * static_cast<float>(k) / 4.0f;
        s.rod(post, {-len * 0.5f, y, 0}, {len * 0.5f, y, 0}, 0.008f, false, 4);
      }
      s.rod(metal({0.5f, 0.5f, 0.5f}), {-len * 0.5f, height + 0.2f, 0}, {len * 0.5f, height + 0.2f, 0}, 0.18f, false,
            6);
      break;
    case FenceKind::Wooden:
      s.box(post, {0, height * 0.35f, 0.07f}, {len, 0.12f, 0.04f}, false);
      s.box(post, {0, height * 0.8f, 0.07f}, {len, 0.12f, 0.04f}, false);
      break;
    case FenceKind::Railing:
      s.rod(post, {-len * 0.5f, height, 0}, {len * 0.5f, height, 0}, 0.035f, false, 6);
      s.rod(post, {-len * 0.5f, height * 0.5f, 0}, {len * 0.5f, height * 0.5f, 0}, 0.025f, false, 6);
      break;
  }
  kit.place(s, (a + b) * 0.5f, yawOf(a, b), "Fence");
}

sl::Object* watchtower(LevelKit& kit, glm::vec3 at, float yaw, float height) {
  Shape s;
  const MaterialPtr beam = wood({0.46f, 0.34f, 0.22f}), planks = wood({0.58f, 0.44f, 0.28f});
  const float half = 1.3f;
  for (int i = 0; i < 4; ++i) {
    const float x = (i & 1) ? half : -half, z = (i & 2) ? half : -half;
    s.box(beam, {x, height * 0.5f, z}, {0.22f, height, 0.22f});
    // The upper posts start at platform level and end 2.3 above it, where they meet the roof. They
    // are not solid, unlike the legs.
    s.box(beam, {x, height + 1.15f, z}, {0.14f, 2.3f, 0.14f}, false);
  }
  // Cross braces on every side.
  const float diag = std::sqrt(height * height * 0.25f + 4 * half * half);
  // Each brace crosses the 2.6 between legs while rising half the height. For a height of 6 that
  // is a rise of 3, so a length of 3.97 at about 49 degrees. The lower and upper braces lean
  // opposite ways.
  const float ang = glm::degrees(std::atan2(height * 0.5f, 2 * half));
  for (int side = 0; side < 4; ++side) {
    // Parts are built once on the +Z side and turned in quarter steps; the parapet below uses the
    // same method.
    const glm::mat4 rot = pose({0, 0, 0}, {0, 90.0f * static_cast<float>(side), 0});
    Shape brace;
    brace.box(beam, {0, height * 0.25f, half}, {diag, 0.12f, 0.08f}, false, {0, 0, ang});
    brace.box(beam, {0, height * 0.75f, half}, {diag, 0.12f, 0.08f}, false, {0, 0, -ang});
    s.add(brace, rot);
  }
  s.box(planks, {0, height, 0}, {3.2f, 0.2f, 3.2f});
  for (int side = 0; side < 4; ++side) {
    Shape w;
    // The parapet stands on the platform's top face, from 0.1 to 1.1 above `height`, and is solid.
    w.box(planks, {0, height + 0.6f, 1.55f}, {3.2f, 1.0f, 0.1f});
    s.add(w, pose({0, 0, 0}, {0, 90.0f * static_cast<float>(side), 0}));
  }
  // A four-sided cone has its corners on the axes, so the 45 degree turn lines its edges up with
  // the platform. The 5.0 is measured corner to corner, which leaves sides of about 3.54, a small
  // overhang past 3.2.
  s.mesh(wood({0.35f, 0.27f, 0.2f}), unitCone(4), pose({0, height + 2.8f, 0}, {0, 45, 0}, {5.0f, 1.1f, 5.0f}));
  // A ladder up the back.
  s.rod(beam, {-0.3f, 0, -half - 0.4f}, {-0.3f, height, -half - 0.05f}, 0.04f, false, 5);
  s.rod(beam, {0.3f, 0, -half - 0.4f}, {0.3f, height, -half - 0.05f}, 0.04f, false, 5);
  return kit.place(s, at, yaw, "Watchtower", kObstacle);
}

sl::Object* tent(LevelKit& kit, glm::vec3 at, float yaw, glm::vec3 size, const MaterialPtr& canvasMaterial) {
  Shape s;
  const float w = size.x, h = size.y, l = size.z;
  s.mesh(canvasMaterial,
         extrusion({{-w * 0.5f, 0.0f}, {w * 0.5f, 0.0f}, {w * 0.5f, h * 0.55f}, {0.0f, h}, {-w * 0.5f, h * 0.55f}}, l),
         pose({0, 0, 0}));
  s.box(paint({0.10f, 0.10f, 0.09f}), {0, h * 0.3f, l * 0.5f + 0.01f}, {w * 0.3f, h * 0.6f, 0.02f}, false);
  // A box cannot follow the sloping roof, so its top lies between the eaves at 0.55 h and the
  // ridge at h. For a tent 2.5 high that is 2.0.
  s.solid({0, h * 0.4f, 0}, {w, h * 0.8f, l});
  return kit.place(s, at, yaw, "Tent");
}

void camoNet(LevelKit& kit, glm::vec3 at, float yaw, glm::vec2 size, float height, glm::vec3 color) {
  Shape s;
  const MaterialPtr pole = wood({0.4f, 0.3f, 0.2f});
  for (int i = 0; i < 4; ++i) {
    const float x = (i & 1) ? size.x * 0.5f : -size.x * 0.5f, z = (i & 2) ? size.y * 0.5f : -size.y * 0.5f;
    s.rod(pole, {x, 0, z}, {x, height, z}, 0.05f, false, 5);
  }
  s.rod(pole, {0, 0, 0}, {0, height + 0.6f, 0}, 0.06f, false, 5);
  const MaterialPtr net = canvas(color);
  // 1.41 is about the square root of 2: after the 45 degree turn, the corners of a square net land
  // on the corner poles. The net rises 0.6 from their tops to the tip of the centre pole.
  s.mesh(net, unitCone(4), pose({0, height + 0.3f, 0}, {0, 45, 0}, {size.x * 1.41f, 0.6f, size.y * 1.41f}));
  kit.place(s, at, yaw, "Camouflage Net");
}

sl::Object* guardBooth(LevelKit& kit, glm::vec3 at, float yaw, glm::vec3 color) {
  Shape s;
  const MaterialPtr walls = paint(color), trim = paint(color * 0.55f);
  s.box(walls, {0, 0.55f, 0}, {1.9f, 1.1f, 1.9f});
  // The glass fills the space from 1.1 to 2.2 and is solid like the walls and roof, so the booth
  // acts as a closed block that cannot be entered.
  s.box(glass(), {0, 1.65f, 0}, {1.8f, 1.1f, 1.8f});
  for (int i = 0; i < 4; ++i)
    s.box(walls, {(i & 1) ? 0.9f : -0.9f, 1.65f, (i & 2) ? 0.9f : -0.9f}, {0.14f, 1.1f, 0.14f}, false);
  s.box(trim, {0, 2.3f, 0}, {2.4f, 0.2f, 2.4f});
  s.box(paint({0.8f, 0.15f, 0.1f}), {0, 2.45f, 0}, {2.4f, 0.1f, 2.4f}, false);
  return kit.place(s, at, yaw, "Guard Booth", kObstacle);
}

void boomBarrier(LevelKit& kit, glm::vec3 at, float yaw, float length) {
  Shape s;
  s.box(paint({0.85f, 0.85f, 0.82f}), {0, 0.55f, 0}, {0.35f, 1.1f, 0.35f});
  s.box(paint({0.2f, 0.2f, 0.2f}), {-0.45f, 1.0f, 0}, {0.5f, 0.3f, 0.3f}, false);
  // The arm is cut into eight equal stripes, starting with red by the post. A length of 4 gives
  // stripes of 0.5, from x = 0.2 to 4.2. Only the post is solid.
  const int n = 8;
  for (int i = 0; i < n; ++i) {
    const float seg = length / static_cast<float>(n);
    s.box(paint(i % 2 ? glm::vec3(0.9f, 0.9f, 0.9f) : glm::vec3(0.8f, 0.1f, 0.08f)),
          {0.2f + seg * (static_cast<float>(i) + 0.5f), 1.0f, 0}, {seg, 0.12f, 0.1f}, false);
  }
  kit.place(s, at, yaw, "Boom Barrier");
}

void flagPole(LevelKit& kit, glm::vec3 at, glm::vec3 flagColor, float height) {
  Shape s;
  s.rod(metal({0.75f, 0.75f, 0.75f}), {0, 0, 0}, {0, height, 0}, 0.06f, false, 6);
  s.box(canvas(flagColor), {0.8f, height - 0.6f, 0}, {1.5f, 1.0f, 0.02f}, false, {0, 0, 0});
  // The pale band lies mostly inside the cloth, with its face 0.007 in front on the +Z side,
  // enough to avoid two surfaces in one plane.
  s.box(canvas(flagColor * 0.5f + glm::vec3(0.45f)), {0.8f, height - 0.6f, 0.012f}, {1.5f, 0.3f, 0.01f}, false);
  kit.place(s, at, 0.0f, "Flag");
}

void antennaMast(LevelKit& kit, glm::vec3 at, float height, bool redLights) {
  Shape s;
  const MaterialPtr m = metal({0.6f, 0.6f, 0.62f});
  const float r = 0.4f;
  glm::vec3 legs[3];
  for (int i = 0; i < 3; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / 3.0f;
    // The legs form an equal-sided triangle 0.4 from the axis, with the first one on +Z.
    legs[i] = glm::vec3(std::sin(a) * r, 0, std::cos(a) * r);
    s.rod(m, legs[i], legs[i] + glm::vec3(0, height, 0), 0.035f, false, 4);
  }
  // Cross bars come every 2 m and stay below the top: a mast of 10 gets them at 2, 4, 6 and 8. The
  // modulo joins the last leg back to the first.
  for (float y = 2.0f; y < height; y += 2.0f)
    for (int i = 0; i < 3; ++i)
      s.rod(m, legs[i] + glm::vec3(0, y, 0), legs[(i + 1) % 3] + glm::vec3(0, y, 0), 0.02f, false, 4);
  if (redLights) {
    s.box(glow({1.0f, 0.12f, 0.08f}), {0, height + 0.15f, 0}, {0.25f, 0.25f, 0.25f}, false);
    s.box(glow({1.0f, 0.12f, 0.08f}), {0, height * 0.6f, r + 0.05f}, {0.18f, 0.18f, 0.18f}, false);
  }
  kit.place(s, at, 0.0f, "Antenna");
}

sl::Object* radarDish(LevelKit& kit, glm::vec3 at, float yaw) {
  Shape s;
  s.box(concrete(), {0, 0.4f, 0}, {2.0f, 0.8f, 2.0f});
  s.cylinder(metal({0.6f, 0.62f, 0.62f}), {0, 0.8f, 0}, 0.25f, 2.2f, true, 10);
  MeshPtr dish = lathe({{0.0f, 0.0f}, {0.6f, 0.05f}, {1.2f, 0.22f}, {1.7f, 0.5f}}, 18);
  // The bowl is turned out opening upward, so tilting it by -60 degrees about X aims it toward
  // local -Z, 30 degrees above the horizon.
  s.mesh(paint({0.85f, 0.86f, 0.86f}), dish, pose({0, 3.2f, 0}, {-60, 0, 0}));
  s.solid({0, 3.2f, 0}, {3.2f, 2.8f, 1.4f});
  return kit.place(s, at, yaw, "Radar", kObstacle);
}

void floodLight(LevelKit& kit, glm::vec3 at, float yaw, bool lit) {
  Shape s;
  s.rod(metal({0.4f, 0.4f, 0.42f}), {0, 0, 0}, {0, 6.0f, 0}, 0.09f, false, 6);
  s.box(paint({0.2f, 0.2f, 0.2f}), {0, 6.1f, 0}, {1.4f, 0.1f, 0.1f}, false);
  for (float x : {-0.45f, 0.45f}) {
    s.box(paint({0.25f, 0.25f, 0.26f}), {x, 6.35f, 0}, {0.5f, 0.4f, 0.25f}, false, {-20, 0, 0});
    // `lit` only swaps the material of the lamp face; no light source is added here.
    s.box(lit ? glow({1.0f, 0.95f, 0.8f}) : glass(), {x, 6.33f, 0.14f}, {0.42f, 0.32f, 0.02f}, false, {-20, 0, 0});
  }
  s.solid({0, 3.0f, 0}, {0.2f, 6.0f, 0.2f});
  kit.place(s, at, yaw, "Flood Light");
}

// ---- things shots interact with

sl::Object* looseBlock(LevelKit& kit, glm::vec3 at, float yaw, glm::vec3 size, glm::vec3 color) {
  // `at` is the point on the ground below the block, so the centre is raised by half the height.
  // The block gets an object of its own, since it needs its own physics body to move.
  sl::Object* o = kit.create("Block", at + glm::vec3(0, size.y * 0.5f, 0), yaw);
  o->setTag(kBlock);
  o->addComponent<sl::MeshRenderer>(std::make_shared<const sl::Mesh>(sl::Mesh::box(size)),
                                    movingSurface(sl::Material::Pattern::Concrete, color, 2.0f));
  o->addComponent<sl::BoxCollider>(size);
  auto* body = o->addComponent<sl::PhysicsBody>();
  body->setMass(5.0f);
  // Held in place until a shot frees it (the shot clears the constraints before pushing).
  body->setConstraints(sl::BodyConstraints::FreezeAll);
  return o;
}

sl::Object* bulletHole(LevelKit& kit, glm::vec3 point, glm::vec3 normal, float size) {
  sl::Decal* d = sl::Decal::create(kit.engine(), point, normal, size, sl::Decal::Kind::BulletHole, kit.root());
  sl::Object& o = d->object();
  o.setName(std::string(kBulletHoleName));
  o.setTag(kObstacle);
  // A thin collider over the mark, from the wall's face outward, so shots that land on it
  // strike the hole itself.
  auto* c = o.addComponent<sl::BoxCollider>(glm::vec3(size, 0.01f, size));
  // The collider's thin axis is local Y, along the normal. Centred at 0.001 and 0.01 thick, it
  // reaches 0.006 in front of the surface and so is met before the wall behind.
  c->setCenter({0.0f, 0.001f, 0.0f});
  return &o;
}

void bulletHoles(LevelKit& kit, Dice& dice, glm::vec3 center, glm::vec3 normal, glm::vec2 spread, int count) {
  const glm::vec3 n = glm::normalize(normal);
  // For a floor or ceiling the cross product with world up shrinks toward zero and could not be
  // normalized, so X is used. For a wall facing +Z this gives side = +X and up = +Y. The normal
  // passed in must not be zero.
  const glm::vec3 side = std::abs(n.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::normalize(glm::cross(glm::vec3(0, 1, 0), n));
  const glm::vec3 up = glm::cross(n, side);
  for (int i = 0; i < count; ++i) {
    // The spread values are half extents: holes fall within a rectangle twice that size around the
    // centre.
    const glm::vec3 p = center + side * dice.range(-spread.x, spread.x) + up * dice.range(-spread.y, spread.y);
    bulletHole(kit, p, n, dice.range(0.08f, 0.13f));
  }
}

void bulletHolesOn(LevelKit& kit, Dice& dice, const sl::Object* target, glm::vec3 viewer, int count) {
  if (!target) return;
  // Of several box colliders the one with the largest volume is used, so a wall's body wins over
  // its cap. With no box, or no target, no holes are made.
  const sl::BoxCollider* box = nullptr;
  for (const sl::BoxCollider* c : target->getComponents<sl::BoxCollider>())
    if (!box || c->size().x * c->size().y * c->size().z > box->size().x * box->size().y * box->size().z) box = c;
  if (!box) return;
  const glm::vec3 center = target->transformPoint(box->center());
  const glm::vec3 toViewer = viewer - center;
  // The box side whose outward normal points most toward the viewer.
  const glm::vec3 sides[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  glm::vec3 best = sides[0];
  float bestDot = -1e9f;
  for (const glm::vec3& n : sides) {
    // Normals are compared in world space, so the target's rotation counts. `toViewer` can stay
    // unnormalized because its length scales all four results alike.
    const float d = glm::dot(glm::normalize(target->transformDirection(n)), toViewer);
    if (d > bestDot) bestDot = d, best = n;
  }
  const glm::vec3 half = box->size() * 0.5f;
  const glm::vec3 along = best.x != 0.0f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
  // Holes keep to the middle 70% of the face, away from its ends: on a face 4 long they fall
  // within 1.4 of the centre.
  const float spanAlong = glm::dot(glm::abs(along), half) * 0.7f;
  const float low = box->center().y - half.y, high = box->center().y + half.y;
  const glm::vec3 normal = glm::normalize(target->transformDirection(best));
  // Heights lie between a quarter of the way up and the lower of 2.2 above the base or 0.1 below
  // the top. A wall 3 tall gets 0.75 to 2.2, one 1 tall gets 0.25 to 0.9.
  for (int i = 0; i < count; ++i) {
    // Shots land at a person's height more often than near the ground or the top of a wall.
    const float y = glm::mix(low + 0.25f * (high - low), std::min(high - 0.1f, low + 2.2f), dice.unit());
    // Worked out in the target's local frame: from the box centre out to the chosen face, then
    // sideways along it.
    const glm::vec3 local =
        glm::vec3(box->center().x, y, box->center().z) + best * half + along * dice.range(-spanAlong, spanAlong);
    // The hole is parented to the kit's root, not to the target, so it would stay behind if the
    // target moved.
    bulletHole(kit, target->transformPoint(local), normal, dice.range(0.08f, 0.13f));
  }
}

}  // namespace content::props
