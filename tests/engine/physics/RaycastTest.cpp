// Ray casts: the hit collider and hit object through a body's compound, layer masks and
// triggers, shape sizes and scale, and collider changes reaching the rays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsTesting.h"

namespace sl {
namespace {

using testing::boxObject;
using testing::ground;

// Unit length, so every distance below is the ray's starting z minus the z of the surface it
// meets.
constexpr glm::vec3 kForward(0, 0, -1);

// A soldier standing on the ground: a body with a capsule, and a head sphere on a child bone.
struct Soldier {
  Object* root;
  PhysicsBody* body;
  CapsuleCollider* capsule;
  Object* head;
  SphereCollider* headCollider;
};

// The head centre stands at 1.2 + 0.75 = 1.95 above the root, so its sphere spans 1.8 to 2.1,
// while the capsule spans 0 to 1.8. A level ray at 1.95 can therefore only meet the head and one
// at 1.0 only the capsule. The tests rely on that gap; changing a size or offset here moves their
// rays onto the wrong shape.
Soldier makeSoldier(Engine& e) {
  Soldier s;
  s.root = e.createObject("soldier");
  s.body = s.root->addComponent<PhysicsBody>();
  // A free capsule could tip over and carry the head away from the height the rays are aimed at.
  s.body->setConstraints(BodyConstraints::FreezeRotation);
  s.capsule = s.root->addComponent<CapsuleCollider>(0.4f, 1.8f);
  s.capsule->setCenter(glm::vec3(0, 0.9f, 0));
  Object* spine = e.createObject("spine", s.root);
  spine->setLocalPosition(glm::vec3(0, 1.2f, 0));
  // The head hangs two levels below the body, so the body has to gather colliders from deeper
  // descendants, not just from direct children.
  s.head = e.createObject("head", spine);
  s.head->setLocalPosition(glm::vec3(0, 0.75f, 0));
  s.headCollider = s.head->addComponent<SphereCollider>(0.15f);
  return s;
}

TEST(RaycastTest, HitReportsTheStruckColliderAndTheBodysObject) {
  Engine e;
  ground(e);
  Soldier s = makeSoldier(e);
  e.runFrames(30);  // settles on the ground

  RaycastHit hit;
  ASSERT_TRUE(PhysicsWorld::of(e).raycast(glm::vec3(0, 1.95f, 5), kForward, 100, hit));
  EXPECT_EQ(hit.collider, s.headCollider);
  EXPECT_EQ(hit.object, s.root);
  EXPECT_EQ(hit.body, s.body);
  // The front of the head is at z = 0.15, and 5 - 0.15 = 4.85.
  EXPECT_NEAR(hit.distance, 4.85f, 0.02f);
  EXPECT_NEAR(hit.point.z, 0.15f, 0.02f);
  // The ray passes close to the sphere's centre, so the normal points almost straight back along
  // +Z. The bound leaves room for the body settling up to about 0.047 off the expected height.
  EXPECT_GT(hit.normal.z, 0.95f);

  ASSERT_TRUE(PhysicsWorld::of(e).raycast(glm::vec3(0, 1.0f, 5), kForward, 100, hit));
  EXPECT_EQ(hit.collider, s.capsule);
  EXPECT_EQ(hit.object, s.root);
  // At this height the ray meets the straight side of the capsule, 0.4 in front of the axis: 5 -
  // 0.4 = 4.6.
  EXPECT_NEAR(hit.distance, 4.6f, 0.02f);

  // A collider with no body is its own hit object.
  ASSERT_TRUE(PhysicsWorld::of(e).raycast(glm::vec3(3, 5, 0), glm::vec3(0, -1, 0), 100, hit));
  EXPECT_EQ(hit.object, &hit.collider->object());
  EXPECT_EQ(hit.object->name(), "ground");
  EXPECT_EQ(hit.body, nullptr);
}

TEST(RaycastTest, CollidersChangingLaterUpdateTheBody) {
  Engine e;
  ground(e);
  Soldier s = makeSoldier(e);
  e.runFrames(5);
  PhysicsWorld& physics = PhysicsWorld::of(e);
  const glm::vec3 atHead(0, 1.95f, 5);

  // No frame runs between these changes and the rays, so each change has to be visible to queries
  // at once. A miss here is a full miss, because the capsule ends below the ray.
  s.headCollider->setEnabled(false);
  EXPECT_FALSE(physics.raycast(atHead, kForward));
  s.headCollider->setEnabled(true);
  EXPECT_TRUE(physics.raycast(atHead, kForward));
  // Deactivating the object is a separate route from disabling the component and must drop the
  // collider too.
  s.head->setActive(false);
  EXPECT_FALSE(physics.raycast(atHead, kForward));
  s.head->setActive(true);

  // A collider added to a new child later joins the body.
  Object* hand = e.createObject("hand", s.root);
  // The hand box spans x from 0.6 to 0.8, clear of the capsule's 0.4 radius, so this ray can't
  // strike the soldier's trunk instead.
  hand->setLocalPosition(glm::vec3(0.7f, 1.2f, 0));
  auto* handCollider = hand->addComponent<BoxCollider>(glm::vec3(0.2f));
  RaycastHit hit;
  ASSERT_TRUE(physics.raycast(glm::vec3(0.7f, 1.2f, 5), kForward, 100, hit));
  EXPECT_EQ(hit.collider, handCollider);
  EXPECT_EQ(hit.object, s.root);

  // Disabling the body leaves its colliders static: each is then its own hit object.
  s.body->setEnabled(false);
  ASSERT_TRUE(physics.raycast(atHead, kForward, 100, hit));
  EXPECT_EQ(hit.collider, s.headCollider);
  EXPECT_EQ(hit.object, s.head);
  // The hit was last filled by the hand, which belonged to the body, so a null here also shows
  // that the field is overwritten.
  EXPECT_EQ(hit.body, nullptr);
}

TEST(RaycastTest, LayerMaskDecidesWhetherTriggersAndLayersAreHit) {
  Engine e;
  Object* wall = boxObject(e, "wall", glm::vec3(0, 0, -5), glm::vec3(4, 4, 1));
  // Taking the wall off the Default layer is what leaves that layer empty for the last case.
  wall->setLayer(8);
  // The volume stands in front of the wall, so a result of "wall" means the volume was really
  // skipped and not just farther away.
  Object* volume = boxObject(e, "volume", glm::vec3(0, 0, -2), glm::vec3(2, 2, 2));
  volume->setLayer(layers::IgnoreRaycast);
  volume->getComponent<BoxCollider>()->setTrigger(true);

  struct Case {
    const char* name;
    LayerMask mask;
    const char* expected;  // null: no hit
  };
  const Case cases[] = {
      {"default mask skips the trigger", layers::defaultRaycast, "wall"},
      {"everything includes the trigger", layers::everything, "volume"},
      {"only the trigger's layer", layers::bit(layers::IgnoreRaycast), "volume"},
      {"a layer nothing is on", layers::bit(layers::Default), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool found = PhysicsWorld::of(e).raycast(glm::vec3(0, 0, 5), kForward, 100, hit, c.mask);
    if (!c.expected) {
      EXPECT_FALSE(found);
      // After a miss there is no hit object whose name could be compared.
      continue;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.object->name(), c.expected);
  }

  const auto all = PhysicsWorld::of(e).raycastAll(glm::vec3(0, 0, 5), kForward, 100, layers::everything);
  ASSERT_EQ(all.size(), 2u);
  // Hits come back nearest first: the wall was created before the volume but is listed after it.
  // The front faces are at z = -1 and z = -4.5, giving 6.0 and 9.5.
  EXPECT_EQ(all[0].object, volume);
  EXPECT_EQ(all[1].object, wall);
  EXPECT_NEAR(all[0].distance, 6.0f, 0.02f);
  EXPECT_NEAR(all[1].distance, 9.5f, 0.02f);
}

TEST(RaycastTest, ShapesTakeTheirSizeCentreRotationAndScale) {
  struct Case {
    const char* name;
    void (*build)(Object&);
    float distance;  // along -Z from (0, 0, 10)
  };
  const Case cases[] = {
      {"box", [](Object& o) { o.addComponent<BoxCollider>(glm::vec3(2)); }, 9.0f},
      {"box with centre",
       [](Object& o) {
         // The front face is at 1 + 0.5 = 1.5, hence 8.5.
         o.addComponent<BoxCollider>(glm::vec3(1))->setCenter({0, 0, 1});
       },
       8.5f},
      {"scaled box",
       [](Object& o) {
         // The unit box becomes 4 deep and reaches z = 2, hence 8.0.
         o.setLocalScale({1, 1, 4});
         o.addComponent<BoxCollider>(glm::vec3(1));
       },
       8.0f},
      {"turned box",
       [](Object& o) {
         // Turned by 45 degrees, the box shows the ray an edge instead of a face, and that edge
         // lies at half the diagonal of a 2 by 2 square, the root of 2.
         o.setLocalEulerAngles({0, 45, 0});
         o.addComponent<BoxCollider>(glm::vec3(2));
       },
       10.0f - std::sqrt(2.0f)},
      {"sphere", [](Object& o) { o.addComponent<SphereCollider>(0.5f); }, 9.5f},
      {"scaled sphere",
       [](Object& o) {
         // The radius grows to 0.5 * 3 = 1.5, hence 8.5.
         o.setLocalScale(glm::vec3(3));
         o.addComponent<SphereCollider>(0.5f);
       },
       8.5f},
      {"capsule along Z", [](Object& o) { o.addComponent<CapsuleCollider>(0.5f, 4.0f, CapsuleCollider::Z); }, 8.0f},
      {"capsule along Y", [](Object& o) { o.addComponent<CapsuleCollider>(0.5f, 4.0f, CapsuleCollider::Y); }, 9.5f},
      {"capsule scaled along its axis",
       [](Object& o) {
         // The height includes the round ends: 2 scaled by 2 gives 4 in all, so the tip is at z =
         // 2.
         o.setLocalScale({1, 1, 2});
         o.addComponent<CapsuleCollider>(0.5f, 2.0f, CapsuleCollider::Z);
       },
       8.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case keeps the earlier shapes out of the ray's way.
    Engine e;
    c.build(*e.createObject("shape"));
    RaycastHit hit;
    ASSERT_TRUE(PhysicsWorld::of(e).raycast(glm::vec3(0, 0, 10), kForward, 100, hit));
    EXPECT_NEAR(hit.distance, c.distance, 0.01f);
  }
}

TEST(RaycastTest, MovedStaticColliderIsHitWhereItNowIs) {
  Engine e;
  Object* box = boxObject(e, "box", glm::vec3(0, 0, 0), glm::vec3(1));
  PhysicsWorld& physics = PhysicsWorld::of(e);
  // This step brings the box into the world at its first place, so the next one has to move an
  // existing static shape.
  e.step();
  box->setPosition(glm::vec3(5, 0, 0));
  e.step();
  EXPECT_FALSE(physics.raycast(glm::vec3(0, 0, 10), kForward));
  EXPECT_TRUE(physics.raycast(glm::vec3(5, 0, 10), kForward));

  // Between frames the queries see the last synced poses unless told to sync.
  box->setPosition(glm::vec3(-5, 0, 0));
  // The ray still hits at x = 5 although the object has already left, because no step has run
  // since the move.
  EXPECT_TRUE(physics.raycast(glm::vec3(5, 0, 10), kForward));
  physics.syncTransforms();
  EXPECT_TRUE(physics.raycast(glm::vec3(-5, 0, 10), kForward));
}

TEST(RaycastTest, CapsuleHeightChangeTakesEffectForRays) {
  for (const bool onBody : {false, true}) {
    SCOPED_TRACE(onBody ? "player with a body" : "static capsule");
    Engine e;
    ground(e);
    Object* player = e.createObject("player");
    if (onBody) player->addComponent<PhysicsBody>()->setConstraints(BodyConstraints::FreezeRotation);
    auto* capsule = player->addComponent<CapsuleCollider>(0.3f, 1.55f);
    // Half the height, so the feet are at the object's origin and the top is at 1.55.
    capsule->setCenter(glm::vec3(0, 0.775f, 0));
    e.runFrames(10);
    PhysicsWorld& physics = PhysicsWorld::of(e);
    const glm::vec3 chest(0, 1.4f, 5), waist(0, 0.8f, 5);
    ASSERT_TRUE(physics.raycast(chest, kForward));

    // Crouch: the capsule shrinks to two thirds of its height around a lower centre.
    capsule->setHeight(capsule->height() / 1.5f);
    // The height is now about 1.033, so the capsule spans roughly 0.083 to 1.117: the chest ray at
    // 1.4 passes over it and the waist ray at 0.8 still hits.
    capsule->setCenter(glm::vec3(0, 0.6f, 0));
    EXPECT_FALSE(physics.raycast(chest, kForward));
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(waist, kForward, 100, hit));
    EXPECT_EQ(hit.collider, capsule);
    e.runFrames(10);
    EXPECT_FALSE(physics.raycast(chest, kForward));

    // Stand up again.
    capsule->setHeight(1.55f);
    capsule->setCenter(glm::vec3(0, 0.775f, 0));
    // With a body, the player may have sunk by up to about 0.083 while crouched, as the crouched
    // capsule ends that far above the origin. The top is then still near 1.467, above the chest
    // ray.
    EXPECT_TRUE(physics.raycast(chest, kForward));
  }
}

TEST(OverlapTest, SphereFindsTheCollidersItTouches) {
  Engine e;
  makeSoldier(e);
  boxObject(e, "near", glm::vec3(2, 0.5f, 0), glm::vec3(1));
  boxObject(e, "far", glm::vec3(6, 0.5f, 0), glm::vec3(1));
  Object* volume = boxObject(e, "volume", glm::vec3(0, 0.5f, 2), glm::vec3(1));
  volume->setLayer(layers::IgnoreRaycast);
  volume->getComponent<BoxCollider>()->setTrigger(true);

  // A blast at head height beside the soldier reaches the head, the near box and the volume.
  const glm::vec3 blast(1.0f, 1.9f, 0.8f);
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->object().name());
    // Sorted so that the comparison doesn't depend on the order in which the query finds
    // colliders.
    std::sort(out.begin(), out.end());
    return out;
  };
  PhysicsWorld& physics = PhysicsWorld::of(e);
  // The query lists colliders, not bodies, so the soldier's capsule and head both appear. The
  // nearest surfaces are about 0.97 (capsule), 1.07 (near box), 1.13 (head) and 1.25 (volume) from
  // the blast, while the far box is over 4.5 away.
  EXPECT_EQ(names(physics.overlapSphere(blast, 2.0f)), (std::vector<std::string>{"head", "near", "soldier"}));
  EXPECT_EQ(names(physics.overlapSphere(blast, 2.0f, layers::everything)),
            (std::vector<std::string>{"head", "near", "soldier", "volume"}));
  // Even the capsule, the closest shape, lies well beyond 0.3.
  EXPECT_TRUE(physics.overlapSphere(blast, 0.3f).empty());
}

}  // namespace
}  // namespace sl
