// The level environments: every level builds within its object budget and keeps the layout the
// fight relies on (cover in front of the hide points, soldier spots behind cover and in view,
// patrol paths on clear walkable ground, a hidden vehicle start), its tagged props carry
// colliders, the view ahead closes on scenery, and no two levels are alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/levels/Environments.h"
#include "content/levels/LevelTable.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Decal.h"
#include "engine/render/MeshRenderer.h"

namespace {

using glm::vec3;

// The object itself counts, so a lone root gives 1.
int countObjects(const sl::Object* o) {
  int n = 1;
  for (const auto& c : o->children()) n += countObjects(c.get());
  return n;
}

// Lists parents before their children. The pointers are borrowed and last only as long as the
// tree.
void collect(sl::Object* o, std::vector<sl::Object*>& out) {
  out.push_back(o);
  for (const auto& c : o->children()) collect(c.get(), out);
}

std::string describe(vec3 p) {
  char buf[64];
  // snprintf cuts the text at the buffer's size, so extreme coordinates shorten the message and do
  // not overrun it.
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  return buf;
}

// One level built in an engine of its own, with its colliders live in the physics world.
class LevelScene {
 public:
  // Indices start at 0, while names and messages count levels from 1. No frame is ever stepped
  // here, so the colliders must be synced by hand before any ray or overlap test can find them
  // where the builder put them.
  explicit LevelScene(int index) : index_(index), engine_(std::make_unique<sl::Engine>()) {
    root_ = engine_->createObject("Level " + std::to_string(index + 1));
    layout_ = content::buildLevelEnvironment(*engine_, root_, index);
    world().syncTransforms();
  }

  sl::Engine& engine() { return *engine_; }
  sl::Object* root() { return root_; }
  const content::LevelLayout& layout() const { return layout_; }
  // The index is used unchecked, so it must be a valid row of the level table.
  const content::LevelRow& row() const { return content::kLevels[static_cast<size_t>(index_)]; }
  sl::PhysicsWorld& world() { return sl::PhysicsWorld::of(*engine_); }

  // Where the fight is watched from: the standing player's eyes, or the vehicle's gun.
  vec3 eye() const {
    // Mode 2 is watched from the vehicle's place, 2.5 above its ground; the other modes from 1.6
    // above the player's.
    return row().mode == 2 ? layout_.vehiclePlayerPosition + vec3(0, 2.5f, 0)
                           : layout_.playerPosition + vec3(0, 1.6f, 0);
  }

  // Whether something solid lies between a and b.
  bool blocked(vec3 a, vec3 b, sl::RaycastHit* hitOut = nullptr) {
    const vec3 d = b - a;
    const float len = glm::length(d);
    sl::RaycastHit hit;
    // The ray stops 0.05 short of b, so a surface that b touches does not count as being in
    // between. The length check comes first: it avoids dividing by zero and keeps the ray at least
    // 0.01 long. Points closer than 0.06 count as not blocked.
    const bool h = len > 0.06f && world().raycast(a, d / len, len - 0.05f, hit);
    // Written even when nothing was hit, which is why callers test hit.object before they take its
    // name.
    if (hitOut) *hitOut = hit;
    return h;
  }
  // Ground a soldier can stand on: a flat top within 0.3 m of the point.
  bool walkable(vec3 p) {
    sl::RaycastHit hit;
    // The ray runs from 1.5 above the point to 1.5 below it and the first hit decides, so a ledge
    // or roof less than 1.5 overhead also makes the point fail.
    if (!world().raycast(p + vec3(0, 1.5f, 0), vec3(0, -1, 0), 3.0f, hit)) return false;
    // A normal.y above 0.9 allows slopes up to about 26 degrees.
    return std::abs(hit.point.y - p.y) < 0.3f && hit.normal.y > 0.9f;
  }
  // No collider in a ball around a standing body's middle.
  bool clear(vec3 p, float radius, float height = 1.0f) {
    // The radius must stay below the height, or the ball reaches the ground and nothing is ever
    // clear. With 0.35 at height 1.0 its lowest point is 0.65 up.
    return world().overlapSphere(p + vec3(0, height, 0), radius).empty();
  }

 private:
  int index_;
  // Owns the whole object tree; root_ only points into it.
  std::unique_ptr<sl::Engine> engine_;
  sl::Object* root_ = nullptr;
  content::LevelLayout layout_;
};

// The parameter is the level's index from 0. SetUp builds the level anew for each test, so no test
// sees what another did to it.
class EnvironmentTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { scene_ = std::make_unique<LevelScene>(GetParam()); }
  LevelScene& s() { return *scene_; }
  std::unique_ptr<LevelScene> scene_;
};

TEST_P(EnvironmentTest, BuildsAPlaceWithinTheObjectBudget) {
  const int objects = countObjects(s().root());
  // Counts the whole tree with its root, including empty grouping objects.
  EXPECT_LT(objects, 400) << "level " << GetParam() + 1;
  EXPECT_GT(objects, 30);
  int renderers = 0;
  for (const sl::MeshRenderer* r : s().root()->getComponentsInChildren<sl::MeshRenderer>()) {
    ++renderers;
    // Fatal, because the next line reads through the mesh pointer.
    ASSERT_TRUE(r->mesh && r->material);
    EXPECT_GT(r->mesh->triangleCount(), 0);
  }
  EXPECT_GT(renderers, 20);
}

TEST_P(EnvironmentTest, HidePointsAreThreeSpotsBehindCover) {
  const auto& L = s().layout();
  const vec3 p = L.playerPosition;
  EXPECT_TRUE(s().walkable(p)) << describe(p);
  for (size_t i = 0; i < 3; ++i) {
    const vec3 h = L.hidePoints[i];
    EXPECT_LT(glm::length(h - p), 7.0f);
    EXPECT_NEAR(h.y, p.y, 0.05f);
    EXPECT_TRUE(s().walkable(h)) << "hide point " << i << " " << describe(h);
    EXPECT_TRUE(s().clear(h, 0.35f)) << "hide point " << i;
    // Crouched, cover stands right in front; standing, the view ahead is open.
    sl::RaycastHit hit;
    // At 0.7 up, a crouched body needs something solid within 2.2 straight ahead. Together with
    // the ray at 1.6 below, this limits the cover's height: it must reach 0.7 but leave the view
    // open above it.
    ASSERT_TRUE(s().world().raycast(h + vec3(0, 0.7f, 0), vec3(0, 0, -1), 2.2f, hit)) << "no cover at hide point " << i;
    EXPECT_FALSE(s().world().raycast(h + vec3(0, 1.6f, 0), vec3(0, 0, -1), 12.0f))
        << "view blocked at hide point " << i;
    if (i > 0) {
      // The difference is signed, so the points must be stored from left to right: x of -5, 0, 5
      // passes, while the same points in reverse give -5 and fail.
      const float dx = h.x - L.hidePoints[i - 1].x;
      EXPECT_GE(dx, 4.0f) << "left to right, 4 to 6 m apart";
      EXPECT_LE(dx, 6.0f);
      EXPECT_NEAR(h.z, L.hidePoints[i - 1].z, 1.0f);
    }
  }
}

TEST_P(EnvironmentTest, SoldierSpotsAreBehindCoverAndInView) {
  const auto& L = s().layout();
  ASSERT_GE(L.soldierSpots.size(), 4u);
  const vec3 eye = s().eye();
  for (const vec3& spot : L.soldierSpots) {
    // Both heights are dropped, so a spot on a roof is judged by its distance over the ground.
    const float d = glm::length(vec3(spot.x, 0, spot.z) - vec3(L.playerPosition.x, 0, L.playerPosition.z));
    EXPECT_GE(d, 15.0f) << describe(spot);
    EXPECT_LE(d, 75.0f) << describe(spot);
    EXPECT_LT(spot.z, L.playerPosition.z - 10.0f) << "ahead, along -Z";
    EXPECT_TRUE(s().walkable(spot)) << describe(spot);
    // The ball spans 0.6 to 1.2 above the spot, so it touches neither the ground nor anything low.
    EXPECT_TRUE(s().clear(spot, 0.3f, 0.9f)) << describe(spot);
    vec3 toward = eye - spot;
    // Flattened before it is normalised, so the cover ray below runs level and its 2.0 is a
    // distance over the ground.
    toward.y = 0;
    toward = glm::normalize(toward);
    sl::RaycastHit hit;
    // Cover must stop a ray at 0.8 towards the player, yet the next check needs a free line from
    // 1.65 to the eye. Raising a prop at a soldier spot can therefore break the second while it
    // still passes the first.
    EXPECT_TRUE(s().world().raycast(spot + vec3(0, 0.8f, 0), toward, 2.0f, hit)) << "no cover for " << describe(spot);
    EXPECT_FALSE(s().blocked(spot + vec3(0, 1.65f, 0), eye, &hit))
        << "a standing soldier at " << describe(spot) << " cannot be seen: " << (hit.object ? hit.object->name() : "")
        << " at " << describe(hit.point);
  }
}

TEST_P(EnvironmentTest, CiviliansStandInTheOpenInView) {
  // A level without civilians passes, as the loop has nothing to check.
  for (const vec3& at : s().layout().civilianSpots) {
    EXPECT_TRUE(s().walkable(at)) << describe(at);
    EXPECT_TRUE(s().clear(at, 0.35f, 0.9f)) << describe(at);
    sl::RaycastHit hit;
    EXPECT_FALSE(s().blocked(at + vec3(0, 1.5f, 0), s().eye(), &hit))
        << "a civilian at " << describe(at) << " cannot be seen: " << (hit.object ? hit.object->name() : "");
  }
}

TEST_P(EnvironmentTest, PatrolPathsRunOnClearGroundFromTheBack) {
  const auto& L = s().layout();
  const vec3 spawn = L.spawnPoint;
  EXPECT_TRUE(s().walkable(spawn)) << describe(spawn);
  EXPECT_TRUE(s().clear(spawn, 0.4f)) << describe(spawn);
  EXPECT_GT(-spawn.z, 40.0f);
  // No soldier spot may lie more than 6 behind the spawn point: with the spawn at z -50, a spot at
  // -56 still passes and one at -57 fails.
  for (const vec3& p : L.soldierSpots) EXPECT_LE(spawn.z, p.z + 6.0f) << "the spawn point lies at the back";
  for (const auto* path : {&L.pathA, &L.pathB}) {
    // Fatal, since front() and back() below need a path with points in it.
    ASSERT_GE(path->size(), 3u);
    ASSERT_LE(path->size(), 5u);
    EXPECT_LT(glm::length(path->front() - spawn), 12.0f) << "paths start near the spawn point";
    // The way from the spawn point to the first path point is checked here, because the loop
    // covers only the stretches between path points.
    EXPECT_FALSE(s().blocked(spawn + vec3(0, 0.6f, 0), path->front() + vec3(0, 0.6f, 0)));
    for (size_t i = 0; i < path->size(); ++i) {
      const vec3 p = (*path)[i];
      EXPECT_TRUE(s().walkable(p)) << describe(p);
      EXPECT_TRUE(s().clear(p, 0.3f, 0.9f)) << describe(p);
      EXPECT_LT(std::abs(p.x), 120.0f);
      EXPECT_LT(p.z, 0.0f);
      // The first point has no stretch leading to it.
      if (i == 0) continue;
      const vec3 a = (*path)[i - 1], b = p;
      // Two heights, so that both a low wall and a bar or branch at chest height are found.
      for (float y : {0.5f, 1.3f}) {
        sl::RaycastHit hit;
        EXPECT_FALSE(s().blocked(a + vec3(0, y, 0), b + vec3(0, y, 0), &hit))
            << describe(a) << " to " << describe(b) << " blocked by " << (hit.object ? hit.object->name() : "")
            << " at " << describe(hit.point);
      }
    }
    // A path ends where a soldier can take cover.
    float best = 1e9f;
    // Starts from a huge distance, so an empty list of spots fails the check below instead of
    // passing it.
    for (const vec3& spot : L.soldierSpots) best = std::min(best, glm::length(spot - path->back()));
    EXPECT_LT(best, 3.0f) << "path end " << describe(path->back());
    // A soldier who runs in there fights from it: the player can see him standing.
    sl::RaycastHit hit;
    EXPECT_FALSE(s().blocked(path->back() + vec3(0, 1.65f, 0), s().eye(), &hit))
        << "a soldier at the end of a path, " << describe(path->back())
        << ", cannot be seen: " << (hit.object ? hit.object->name() : "") << " at " << describe(hit.point);
  }
}

TEST_P(EnvironmentTest, VehicleAndDronePlacesAreUsable) {
  const auto& L = s().layout();
  EXPECT_TRUE(s().walkable(L.vehiclePlayerPosition)) << describe(L.vehiclePlayerPosition);
  // The ball of 1.6 around a point 1.9 up leaves 0.3 above the ground, room for a vehicle's body
  // but not a check of its lowest part.
  EXPECT_TRUE(s().clear(L.vehiclePlayerPosition, 1.6f, 1.9f)) << describe(L.vehiclePlayerPosition);
  EXPECT_TRUE(s().walkable(L.vehicleStart)) << describe(L.vehicleStart);
  EXPECT_TRUE(s().walkable(L.vehicleStop)) << describe(L.vehicleStop);
  const vec3 eye = s().eye();
  // The three places above must be good ground in every level, but being hidden, coming into view
  // and having a free route matter only where the level's row has vehicles.
  if (s().row().vehicles) {
    EXPECT_TRUE(s().blocked(eye, L.vehicleStart + vec3(0, 1.5f, 0))) << "the enemy vehicle waits out of sight";
    sl::RaycastHit seen;
    EXPECT_FALSE(s().blocked(eye, L.vehicleStop + vec3(0, 2.0f, 0), &seen))
        << "it stops in view; blocked by " << (seen.object ? seen.object->name() : "") << " at "
        << describe(seen.point);
    // Its drive from the start to the stop is clear for a vehicle 2.6 m wide.
    const vec3 d = L.vehicleStop - L.vehicleStart;
    // The cross product with the up axis gives a level direction across the route. Start and stop
    // must differ horizontally, or there is no length to normalise.
    const vec3 side = glm::normalize(glm::cross(d, vec3(0, 1, 0)));
    // Half of 2.6 to each side and the middle: three rays at height 1.0 stand in for the vehicle's
    // whole width, so a thin post between them would go unnoticed.
    for (float off : {-1.3f, 0.0f, 1.3f}) {
      sl::RaycastHit hit;
      EXPECT_FALSE(s().blocked(L.vehicleStart + side * off + vec3(0, 1.0f, 0),
                               L.vehicleStop + side * off + vec3(0, 1.0f, 0), &hit))
          << "vehicle route blocked by " << (hit.object ? hit.object->name() : "") << " at " << describe(hit.point);
    }
    EXPECT_LT(glm::length(L.vehicleStop - L.vehiclePlayerPosition), 80.0f);
  }
  for (const vec3& w : L.droneWaypoints) {
    // Height is measured from the player's ground, not from zero.
    EXPECT_GE(w.y - L.playerPosition.y, 4.0f) << describe(w);
    EXPECT_TRUE(s().world().overlapSphere(w, 1.5f).empty()) << describe(w);
    // Waypoints need free air in every level, but must be seen only where drones fly.
    if (s().row().drones) {
      EXPECT_FALSE(s().blocked(eye, w)) << "drone waypoint out of sight " << describe(w);
    }
  }
  EXPECT_GT(glm::length(L.droneWaypoints[0] - L.droneWaypoints[1]), 10.0f);
}

TEST_P(EnvironmentTest, TaggedPropsCarryTheirColliders) {
  std::vector<sl::Object*> all;
  collect(s().root(), all);
  int obstacles = 0, containers = 0, blocks = 0, holes = 0;
  for (sl::Object* o : all) {
    const std::string& tag = o->tag();
    // Finds a body on the object or on any ancestor, so a part below a moving block must carry the
    // block tag as well. This check has to come before untagged objects are skipped, or a stray
    // body on one of them would not be noticed.
    auto* body = o->getComponentInParent<sl::PhysicsBody>();
    if (body) {
      EXPECT_EQ(tag, "block") << o->name() << ": only loose blocks move";
    }
    if (tag != "obstacle" && tag != "Container" && tag != "block") continue;
    bool solid = false;
    // One enabled collider that is not a trigger is enough, but it must be on the tagged object
    // itself, not on a child.
    for (const sl::Collider* c : o->getComponents<sl::Collider>()) solid = solid || (c->enabled() && !c->isTrigger());
    EXPECT_TRUE(solid) << o->name() << " tagged " << tag;
    if (tag == "block") {
      ++blocks;
      ASSERT_NE(body, nullptr);
      // The body must be the block's own; one found on a parent would move several blocks as one.
      EXPECT_EQ(&body->object(), o);
      EXPECT_NEAR(body->mass(), 5.0f, 1.0f);
      EXPECT_FALSE(body->isKinematic());
      EXPECT_NE(o->getComponent<sl::MeshRenderer>(), nullptr);
    } else {
      // Bullet hole objects count here too, so they are part of the obstacle or container totals
      // as well as of holes.
      tag == "Container" ? ++containers : ++obstacles;
      // This one name is drawn by a decal, so it needs no mesh renderer; every other obstacle and
      // container does.
      if (o->name() == "BulletHoleTexture") {
        ++holes;
        EXPECT_NE(o->getComponent<sl::Decal>(), nullptr);
      } else {
        EXPECT_NE(o->getComponent<sl::MeshRenderer>(), nullptr) << o->name() << " draws itself";
      }
    }
  }
  EXPECT_GE(obstacles, 10);
  EXPECT_GE(blocks, 2);
  EXPECT_GE(holes, 3);
  // Index 1 is the second level.
  if (GetParam() == 1) {
    EXPECT_GE(containers, 30) << "the port is full of containers";
  }
}

TEST_P(EnvironmentTest, ShotsAtCoverStrikeATaggedProp) {
  // A shot aimed at the middle of a soldier's cover strikes something the shot tests recognise.
  const auto& L = s().layout();
  const vec3 eye = s().eye();
  int tagged = 0;
  for (const vec3& spot : L.soldierSpots) {
    sl::RaycastHit hit;
    const vec3 target = spot + vec3(0, 0.6f, 0);
    // A ray that hits nothing before the target adds nothing to tagged, just like a hit on an
    // untagged object.
    if (!s().world().raycast(eye, glm::normalize(target - eye), glm::length(target - eye), hit)) continue;
    const std::string& tag = hit.object->tag();
    tagged += (tag == "obstacle" || tag == "Container" || tag == "block") ? 1 : 0;
  }
  // One spot may fail: of 4 spots, 3 must count. The size is cast before 1 is taken away, so the
  // subtraction is done on signed numbers.
  EXPECT_GE(tagged, static_cast<int>(L.soldierSpots.size()) - 1);
}

// The nearest drawn surface along a ray, over every renderer's triangles (the ground and water
// left out): what the camera sees in that direction.
float nearestSurface(sl::Object* root, vec3 origin, vec3 dir) {
  // Also the result when nothing is hit, far above any limit a caller compares with.
  float best = 1e30f;
  for (const sl::MeshRenderer* r : root->getComponentsInChildren<sl::MeshRenderer>()) {
    const std::string& name = r->object().name();
    if (name == "Ground" || r->material->name == "water") continue;
    // The ray is moved into each mesh's own space, which is cheaper than moving every vertex into
    // the world.
    const glm::mat4 inv = glm::inverse(r->object().localToWorld());
    const vec3 o = vec3(inv * glm::vec4(origin, 1.0f));
    // With w at 0 the translation leaves the direction alone. It is not normalised again on
    // purpose: t then stays a distance in world units even for a scaled object, and hits on
    // different meshes can be compared.
    const vec3 d = vec3(inv * glm::vec4(dir, 0.0f));
    const auto& pos = r->mesh->positions;
    const auto& idx = r->mesh->indices;
    // Three indices make a triangle; the bound leaves out an incomplete group at the end.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      const vec3 a = pos[idx[i]], e1 = pos[idx[i + 1]] - a, e2 = pos[idx[i + 2]] - a;
      const vec3 pv = glm::cross(d, e2);
      const float det = glm::dot(e1, pv);
      // A determinant near zero means the ray runs along the triangle's plane, and dividing by it
      // would give useless numbers. Only its size is tested, so triangles are hit from either
      // side.
      if (std::abs(det) < 1e-9f) continue;
      const float inv_det = 1.0f / det;
      const vec3 tv = o - a;
      const float u = glm::dot(tv, pv) * inv_det;
      if (u < 0 || u > 1) continue;
      const vec3 qv = glm::cross(tv, e1);
      const float v = glm::dot(d, qv) * inv_det;
      // u and v are the hit's weights towards the second and third corners; a sum above 1 lies
      // beyond the edge between them.
      if (v < 0 || u + v > 1) continue;
      const float t = glm::dot(e2, qv) * inv_det;
      // Surfaces behind the origin have a negative t and are passed over.
      if (t > 0.0f && t < best) best = t;
    }
  }
  return best;
}

TEST_P(EnvironmentTest, TheViewAheadClosesOnScenery) {
  const vec3 eye = s().eye();
  for (float yawDeg : {-60.0f, -30.0f, 0.0f, 30.0f, 60.0f}) {
    // Tilted up slightly, so the ray climbs about 8.4 over 320 and low props far away do not close
    // the view.
    const float yaw = glm::radians(yawDeg), up = glm::radians(1.5f);
    // Has length 1, so the result is a true distance. Yaw 0 looks along -Z and positive yaw turns
    // towards +X.
    const vec3 dir(std::sin(yaw) * std::cos(up), std::sin(up), -std::cos(yaw) * std::cos(up));
    EXPECT_LT(nearestSurface(s().root(), eye, dir), 320.0f) << "nothing but sky at " << yawDeg << " degrees";
  }
}

// The end of the range is excluded, so this runs indices 0 to 19.
INSTANTIATE_TEST_SUITE_P(AllLevels, EnvironmentTest, ::testing::Range(0, 20),
                         [](const ::testing::TestParamInfo<int>& param) {
                           // Names the tests Level1 to Level20, in line with the failure messages.
                           return "Level" + std::to_string(param.param + 1);
                         });

// All twenty built side by side in one engine: each is its own place.
TEST(Environments, TwentyDifferentPlaces) {
  sl::Engine engine;
  std::vector<std::multiset<std::tuple<std::string, int, int>>> signatures;
  std::set<std::string> places;
  for (int i = 0; i < 20; ++i) {
    sl::Object* root = engine.createObject("Level " + std::to_string(i + 1));
    // Set before the build, as all twenty levels are laid out around the same origin in one
    // engine.
    root->setActive(false);
    content::buildLevelEnvironment(engine, root, i);
    // A multiset, so that three equal props in one cell count three times.
    std::multiset<std::tuple<std::string, int, int>> sig;
    // Only the root's direct children are compared, not what lies below them.
    for (const auto& c : root->children()) {
      const vec3 p = c->localPosition();
      if (p == vec3(0.0f)) continue;  // merged scenery and grouped placements say nothing of the layout
      // Positions are rounded to cells of 2, so small shifts mostly do not make a prop look
      // different: x 4.9 falls in cell 2, and 5.1 in cell 3.
      sig.insert({c->name(), static_cast<int>(std::round(p.x / 2.0f)), static_cast<int>(std::round(p.z / 2.0f))});
    }
    signatures.push_back(std::move(sig));
    places.insert(std::string(content::kLevels[static_cast<size_t>(i)].place));
  }
  // A set drops repeats, so 20 entries mean that no two levels share a place name.
  EXPECT_EQ(places.size(), 20u);
  for (int a = 0; a < 20; ++a)
    for (int b = a + 1; b < 20; ++b) {
      std::vector<std::tuple<std::string, int, int>> common;
      // Needs sorted input, which a multiset provides. An entry found several times counts as
      // often as both levels have it.
      std::set_intersection(signatures[a].begin(), signatures[a].end(), signatures[b].begin(), signatures[b].end(),
                            std::back_inserter(common));
      const size_t smaller = std::min(signatures[a].size(), signatures[b].size());
      // Fewer than half of the smaller level's props may be shared: with 40 of them, 19 pass and
      // 20 fail. A level with an empty signature fails too, as 0 is not below 0.
      EXPECT_LT(common.size() * 2, smaller) << "levels " << a + 1 << " and " << b + 1 << " share most of their props";
    }
}

// Rebuilding a level gives the same place: levels are laid out from fixed seeds.
TEST(Environments, RebuildingGivesTheSameLevel) {
  // Each call builds in an engine of its own that is gone on return, so the tuple holds copies and
  // nothing can carry over from the first build to the second.
  auto layoutOf = [](int index) {
    sl::Engine engine;
    sl::Object* root = engine.createObject("Level");
    const content::LevelLayout L = content::buildLevelEnvironment(engine, root, index);
    return std::make_tuple(countObjects(root), L.spawnPoint, L.pathA, L.soldierSpots);
  };
  // Compared exactly, with no tolerance: the same index must give the same floats, bit for bit or
  // equal in value, and the same number of objects.
  EXPECT_EQ(layoutOf(6), layoutOf(6));
}

}  // namespace
