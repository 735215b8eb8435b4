// Trees, bushes, boulders and logs.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "content/props/Props.h"

namespace content::props {
namespace {

// Builds one plant standing at the origin, with its random choices drawn from the seed. The shade
// is drawn before the kind is looked at; an extra draw added anywhere changes what follows it for
// existing seeds.
Shape treeShape(TreeKind kind, float h, uint32_t seed) {
  Dice dice(seed);
  Shape s;
  const MaterialPtr bark = wood({0.36f, 0.26f, 0.18f});
  const float shade = dice.range(0.85f, 1.1f);
  switch (kind) {
    case TreeKind::Pine: {
      const float r = 0.08f + h * 0.018f;
      s.cylinder(bark, {0, 0, 0}, r, h * 0.4f, false, 6);
      const MaterialPtr needles = foliage(glm::vec3(0.16f, 0.32f, 0.16f) * shade);
      // The tiers overlap, covering 0.22 to 0.67, 0.45 to 0.81 and 0.65 to 1.0 of h, so the tip is
      // at the full height and the trunk, which ends at 0.4, is hidden in the lowest tier.
      const float cones[3][3] = {
          {0.22f, 0.45f, 0.30f}, {0.45f, 0.36f, 0.23f}, {0.65f, 0.35f, 0.15f}};  // base, height, radius (× h)
      for (const auto& c : cones)
        s.mesh(
            needles, unitFacetedCone(7),
            pose({0, h * (c[0] + c[1] * 0.5f), 0}, {0, dice.range(0, 360), 0}, {h * c[2] * 2, h * c[1], h * c[2] * 2}));
      s.solid({0, h * 0.2f, 0}, {r * 1.6f, h * 0.4f, r * 1.6f});
      break;
    }
    case TreeKind::Broadleaf: {
      const float r = 0.1f + h * 0.022f;
      s.cylinder(bark, {0, 0, 0}, r, h * 0.55f, false, 6);
      const MaterialPtr leaves = foliage(glm::vec3(0.25f, 0.42f, 0.15f) * shade);
      for (int i = 0; i < 3; ++i) {
        const float a = dice.range(0, glm::two_pi<float>());
        const float rr = h * dice.range(0.2f, 0.28f);
        // Centres stay at or below 0.75 h and half-heights at or below 0.238 h, so the crown never
        // rises above h.
        s.ball(leaves, {std::sin(a) * h * 0.12f, h * dice.range(0.62f, 0.75f), std::cos(a) * h * 0.12f},
               glm::vec3(rr, rr * 0.85f, rr), false, true, {0, dice.range(0, 360), 0});
      }
      s.solid({0, h * 0.27f, 0}, {r * 1.6f, h * 0.55f, r * 1.6f});
      break;
    }
    case TreeKind::Palm: {
      glm::vec3 p(0.0f);
      const float lean = dice.range(-1.0f, 1.0f);
      const int segs = 5;
      for (int i = 0; i < segs; ++i) {
        const float t = static_cast<float>(i + 1) / segs;
        // The offset grows with the square of t, so the trunk leaves the ground upright and bends
        // more towards the top. With lean 1 and h = 8 the tip is 1.2 to the side.
        const glm::vec3 q(lean * t * t * h * 0.15f, h * t, 0.0f);
        s.rod(wood({0.50f, 0.40f, 0.28f}), p, q, 0.16f - 0.02f * static_cast<float>(i), false, 6);
        p = q;
      }
      const MaterialPtr frond = foliage(glm::vec3(0.22f, 0.45f, 0.16f) * shade);
      for (int i = 0; i < 7; ++i) {
        const float yaw = 360.0f / 7.0f * static_cast<float>(i) + dice.range(-10, 10);
        Shape leaf;
        // Each frond is built pointing along +Z with its outer end tipped down, in a shape of its
        // own, so that add() can swing it round the trunk's tip, which p holds after the loop
        // above.
        leaf.box(frond, {0, 0, 1.3f}, {0.55f, 0.04f, 2.6f}, false, {28, 0, 0});
        s.add(leaf, pose(p, {0, yaw, 0}));
      }
      // A single upright box stands in for the curve. The mean of t squared is one third, so the
      // trunk's mean offset is 0.15 / 3 = 0.05 of lean * h.
      s.solid({lean * h * 0.05f, h * 0.45f, 0}, {0.3f, h * 0.9f, 0.3f});
      break;
    }
    case TreeKind::Dead: {
      const MaterialPtr grey = wood({0.42f, 0.36f, 0.30f});
      s.cylinder(grey, {0, 0, 0}, 0.14f, h * 0.85f, false, 6);
      for (int i = 0; i < 4; ++i) {
        const float a = dice.range(0, glm::two_pi<float>());
        const float y = h * dice.range(0.4f, 0.8f);
        s.rod(grey, {0, y, 0}, {std::sin(a) * h * 0.25f, y + h * 0.2f, std::cos(a) * h * 0.25f}, 0.05f, false, 5);
      }
      s.solid({0, h * 0.42f, 0}, {0.22f, h * 0.85f, 0.22f});
      break;
    }
    case TreeKind::Bush: {
      const MaterialPtr leaves = foliage(glm::vec3(0.24f, 0.38f, 0.16f) * shade);
      for (int i = 0; i < 3; ++i) {
        const float rr = h * dice.range(0.35f, 0.5f);
        // The centre is lower than the half-height, so each ball sinks 0.2 rr into the ground. A
        // bush adds no solid and can be walked through.
        s.ball(leaves, {dice.range(-h * 0.4f, h * 0.4f), rr * 0.6f, dice.range(-h * 0.3f, h * 0.3f)},
               glm::vec3(rr, rr * 0.8f, rr), false, true, {0, dice.range(0, 360), 0});
      }
      break;
    }
  }
  return s;
}

}  // namespace

void tree(LevelKit& kit, glm::vec3 at, TreeKind kind, float height, uint32_t seed) {
  kit.place(treeShape(kind, height, seed), at, 0.0f, "Tree");
}

// Positions, heights and the pine mix come from the caller's dice and advance it, while each
// tree's own form comes from a seed based on its index.
void forest(LevelKit& kit, Dice& dice, glm::vec2 minXZ, glm::vec2 maxXZ, int count, TreeKind kind,
            glm::vec2 heightRange, float groundY) {
  // One placement for the lot: its trunks are colliders of a single object.
  Shape s;
  for (int i = 0; i < count; ++i) {
    const glm::vec3 p(dice.range(minXZ.x, maxXZ.x), groundY, dice.range(minXZ.y, maxXZ.y));
    TreeKind k = kind;
    // One pine in five, on average, becomes a broadleaf. The chance is drawn only when pines are
    // asked for, so the kind also changes how far the dice advance.
    if (kind == TreeKind::Pine && dice.chance(0.2f)) k = TreeKind::Broadleaf;
    s.add(treeShape(k, dice.range(heightRange.x, heightRange.y), static_cast<uint32_t>(i * 7919 + 17)), pose(p));
  }
  // The trees already carry their positions inside the shape, so the whole is placed at the
  // origin.
  kit.place(s, glm::vec3(0.0f), 0.0f, "Trees");
}

// A null m selects the default rock surface. The main ball's centre is lower than its half-height,
// which buries the foot: before tilting, a size.y of 2 spans -0.24 to 1.76, and the collider stops
// at 1.6.
sl::Object* rock(LevelKit& kit, glm::vec3 at, glm::vec3 size, float yaw, bool cover, uint32_t seed,
                 const MaterialPtr& m) {
  Dice dice(seed);
  Shape s;
  const MaterialPtr mat = m ? m : rockSurface();
  s.ball(mat, {0, size.y * 0.38f, 0}, size * 0.5f, false, true,
         {dice.range(-8, 8), dice.range(0, 360), dice.range(-8, 8)});
  if (dice.chance(0.6f))
    s.ball(mat, {size.x * 0.35f, size.y * 0.15f, size.z * 0.2f}, size * 0.28f, false, true,
           {dice.range(-20, 20), dice.range(0, 360), 0});
  s.solid({0, size.y * 0.4f, 0}, {size.x * 0.74f, size.y * 0.8f, size.z * 0.74f});
  // Only cover rocks carry the obstacle tag.
  return cover ? kit.place(s, at, yaw, "Rock", kObstacle) : kit.place(s, at, yaw, "Rock");
}

// The log lies along local X and its axis is one radius up, so it rests on the ground. The stub
// starts on its top surface.
sl::Object* fallenLog(LevelKit& kit, glm::vec3 at, float yaw, float length, float radius) {
  Shape s;
  s.rod(wood({0.38f, 0.28f, 0.19f}), {-length * 0.5f, radius, 0}, {length * 0.5f, radius, 0}, radius, false, 8);
  s.rod(wood({0.38f, 0.28f, 0.19f}), {length * 0.2f, radius * 2.0f, 0}, {length * 0.3f, radius * 2.6f, 0.4f},
        radius * 0.3f, false, 5);
  s.solid({0, radius, 0}, {length, radius * 2.0f, radius * 1.7f});
  return kit.place(s, at, yaw, "Log", kObstacle);
}

}  // namespace content::props
