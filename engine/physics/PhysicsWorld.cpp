// The physics world: Bullet setup, registration of bodies and colliders, pose sync, stepping,
// queries, and the collection and dispatch of trigger and collision callbacks.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/RayIntersection.h"

namespace sl {
namespace {
using bullet::toBt;
using bullet::toGlm;

// What a Bullet collision object stands for (its user index); the user pointer is the
// Collider (static colliders, triggers) or the PhysicsBody (bodies).
constexpr int kColliderProxy = 1;
constexpr int kBodyProxy = 2;

// Bullet keeps contact points a little apart; closer than this counts as touching.
constexpr float kContactSlop = 0.01f;
// Longest ray traced: beyond it single-precision hits get coarse.
constexpr float kMaxRayDistance = 5000.0f;
// A child collider's pose in its body changes when it moves more than this (units, radians).
constexpr float kPoseEpsilon = 1e-5f;

// Touching surfaces combine their friction and bounciness as the average of the two.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  // Bullet's own rule multiplies the two values; here surfaces of 0.1 and 0.6 give 0.35, where a
  // product would give 0.06.
  return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Sorts the two ids first, so (7, 3) and (3, 7) both give 3 in the high half and 7 in the low
// half. A pair therefore has one key whichever collider Bullet names first.
uint64_t pairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

void applySurface(const Collider& c, btCollisionObject& o) {
  const PhysicsMaterial* m = c.material().get();
  // Without a material the values match the defaults of PhysicsMaterial, so a collider with none
  // behaves like one with an unedited material.
  o.setFriction(m ? m->dynamicFriction : 0.6f);
  o.setRestitution(m ? m->bounciness : 0.0f);
}

}  // namespace

// Decides which pairs of collision objects the broadphase keeps (see shouldPair).
struct PhysicsWorld::PairFilter : btOverlapFilterCallback {
  // Once this filter is set, the pair cache asks it instead of comparing group and mask bits, so
  // the 1 and -1 passed when objects are added to the world play no part in pairing.
  explicit PairFilter(const PhysicsWorld& w) : world(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return world.shouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                            static_cast<const btCollisionObject*>(p1->m_clientObject));
  }
  const PhysicsWorld& world;
};

// Gathers the colliders a probe shape overlaps, filtered per collider by the layer mask.
struct PhysicsWorld::OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const btCollisionObject* p, LayerMask m) : probe(p), mask(m) {}

  // For a body this passes as soon as one of its colliders is on an accepted layer, so
  // addSingleResult has to test the layer again for the collider that was really touched.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return maskAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points where the shapes are near but still apart; those have a positive
    // distance and are no overlap.
    if (cp.getDistance() > 0) return 0;
    // The probe can arrive on either side. The index belonging to the other side is its child
    // index when that side is a body's compound, and it selects the collider there.
    const bool probeFirst = w0->getCollisionObject() == probe;
    Collider* c =
        colliderOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(), probeFirst ? index1 : index0);
    // One collider can yield several contact points, so the search keeps it from being listed
    // twice.
    if (c && (mask & layers::bit(c->object().layer())) && std::find(found.begin(), found.end(), c) == found.end())
      found.push_back(c);
    return 0;
  }

  const btCollisionObject* probe;
  LayerMask mask;
  std::vector<Collider*> found;
};

// ---- construction

PhysicsWorld::PhysicsWorld() : filter_(std::make_unique<PairFilter>(*this)) {
  // Bullet's pools of contact manifolds and collision algorithms are made whole up front, 4096
  // of each by default (about 4 MB). A level keeps far fewer pairs in contact; past the pools'
  // size Bullet takes more from the heap, so smaller pools change nothing but the memory held.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  // The world holds plain pointers to the parts made above and does not own them, so they have to
  // outlive it.
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     configuration_.get());
  world_->setGravity(toBt(gravity_));
  // Static colliders' bounds change only when the sync moves them, and it updates them then.
  world_->setForceUpdateAllAabbs(false);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // These two callbacks are globals of Bullet, so the averaging applies to every Bullet world in
  // the process, not only to this one.
  gCalculateCombinedFrictionCallback = &averageFriction;
  gCalculateCombinedRestitutionCallback = &averageRestitution;
  // All bits set: every layer starts out colliding with every other until setLayersCollide clears
  // a pair.
  std::fill(std::begin(collisionMatrix_), std::end(collisionMatrix_), 0xFFFFFFFFu);
}

// Takes colliders out first and bodies second, each from the back of its list, with callbacks off.
// The shapes are dropped last, when no collision object or compound points at them.
PhysicsWorld::~PhysicsWorld() {
  // The engine tears the scene down before its subsystems, so normally nothing is left here.
  suppressCallbacks_ = true;
  while (!colliders_.empty()) removeCollider(*colliders_.back(), false);
  while (!bodies_.empty()) removeBody(*bodies_.back());
  retiredShapes_.clear();
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) { return engine.subsystemOrAdd<PhysicsWorld>(); }

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
  gravity_ = gravity;
  world_->setGravity(toBt(gravity));
  // Bullet hands new gravity only to awake bodies; give it to all and wake them.
  for (PhysicsBody* b : bodies_) {
    b->applyGravity();
    // A kinematic body is not driven by gravity, so it has no reason to wake.
    if (!b->kinematic_) b->rb_->activate(true);
  }
}

// Keeps the matrix symmetric by writing both rows: turning off layers 2 and 5 clears bit 5 of row
// 2 and bit 2 of row 5. Layers out of range are ignored.
void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= layers::Count || b >= layers::Count) return;
  if (collide) {
    collisionMatrix_[a] |= 1u << b;
    collisionMatrix_[b] |= 1u << a;
  } else {
    collisionMatrix_[a] &= ~(1u << b);
    collisionMatrix_[b] &= ~(1u << a);
  }
  // Bullet filters a pair when it forms, so pairs that exist already keep the old answer until the
  // next flush refreshes every proxy.
  proxiesDirty_ = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (a < 0 || b < 0 || a >= layers::Count || b >= layers::Count) return false;
  // Reading one row is enough because setLayersCollide writes both.
  return (collisionMatrix_[a] >> b) & 1u;
}

// ---- registration

void PhysicsWorld::addCollider(Collider& c) {
  c.world_ = this;
  // Every registration gets a new id, so an entry or stay event recorded under an earlier one no
  // longer matches in deliver.
  c.id_ = nextId_++;
  // Id 0 marks an unregistered collider, so the counter skips it when it wraps around.
  if (nextId_ == 0) nextId_ = 1;
  // The index lets unregisterCollider find the slot without a search; it has to be kept right
  // whenever an entry moves.
  c.worldIndex_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  c.owner_ = nullptr;
  c.inCompound_ = false;
  c.childIndex_ = -1;
  c.moved_ = false;
  c.shapeDirty_ = true;
  // No shape or Bullet object is made yet; the next flush does that in place, once the collider's
  // owner can be looked up.
  queuePlacement(c);
}

void PhysicsWorld::removeCollider(Collider& c, bool notify) {
  unregisterCollider(c, notify);
  // When a callback removes the collider, the dispatch loop already running delivers the new
  // exits, so no second one is started.
  if (notify && !dispatching_) dispatchEvents();
}

// Undoes a registration without running callbacks: exits are only queued here and the caller
// dispatches them. The contacts must end first, because matching them needs id_ and the exit
// velocities need owner_, both of which are cleared at the end.
void PhysicsWorld::unregisterCollider(Collider& c, bool notify) {
  endContactsOf(c, notify && !suppressCallbacks_);
  if (c.inCompound_) leaveCompound(c);
  if (c.standalone_) {
    // Bullet holds a plain pointer to the object, so it has to leave the world before it is
    // destroyed.
    world_->removeCollisionObject(c.standalone_.get());
    c.standalone_.reset();
  }
  // A compound may still point at the shape until its body is rebuilt.
  if (c.shape_) retiredShapes_.push_back(std::move(c.shape_));
  // Both lists hold plain pointers, and an entry left behind would be used after the collider is
  // gone. The flags tell whether there is an entry, which spares the search otherwise.
  if (c.dirty_) std::erase(placementQueue_, &c);
  if (c.movingListed_) std::erase(movedStatics_, &c);
  // Fills the gap with the last collider instead of shifting the list. With five colliders and
  // index 1 removed, the one at index 4 moves to slot 1 and its worldIndex_ becomes 1. If the
  // removed one is itself the last, the move changes nothing.
  const int i = c.worldIndex_;
  colliders_[static_cast<size_t>(i)] = colliders_.back();
  colliders_[static_cast<size_t>(i)]->worldIndex_ = i;
  colliders_.pop_back();
  c.world_ = nullptr;
  c.id_ = 0;
  c.worldIndex_ = -1;
  c.owner_ = nullptr;
  c.dirty_ = false;
  c.movingListed_ = false;
}

void PhysicsWorld::colliderShapeChanged(Collider& c) {
  c.shapeDirty_ = true;
  queuePlacement(c);
}

void PhysicsWorld::colliderTriggerChanged(Collider& c) {
  // A collider that turns into a trigger or back leaves every pair it had, as if re-enabled.
  unregisterCollider(c, true);
  // Registers under a new id before the exits are dispatched, so callbacks already find the
  // collider registered. The exits still arrive despite the changed id, since deliver checks ids
  // only for entries and stays.
  addCollider(c);
  if (!dispatching_) dispatchEvents();
}

// Bullet objects hold copies of the surface values, so a changed material has to be applied again.
// A collider in a compound has no Bullet object of its own, so its body redoes its surface
// instead. One not placed yet needs nothing, as placement applies the material.
void PhysicsWorld::colliderMaterialChanged(Collider& c) {
  if (c.standalone_) applySurface(c, *c.standalone_);
  if (c.inCompound_ && c.owner_->rb_) c.owner_->applyMaterial();
}

// Registers the body with an empty compound and leaves filling it to the rebuild queued below.
// Until then the principal frame is the identity, so the object's pose can serve directly as the
// centre of mass pose.
void PhysicsWorld::addBody(PhysicsBody& b) {
  b.world_ = this;
  b.worldIndex_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&b);
  b.layer_ = b.object().layer();
  b.members_.clear();
  b.principalPosition_ = glm::vec3(0.0f);
  b.principalRotation_ = glm::quat(1, 0, 0, 0);
  // A stand-by inertia until the rebuild computes one from the colliders: a mass of 2 gives 0.2
  // about each axis.
  b.localInertia_ = glm::vec3(b.mass_ * 0.1f);
  b.compound_ = std::make_unique<btCompoundShape>();
  // The motion state is null, so Bullet does not report poses by itself; writeBack and syncBody
  // carry them between the rigid body and the object.
  btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, b.compound_.get(), toBt(b.localInertia_));
  b.rb_ = std::make_unique<btRigidBody>(info);
  b.rb_->setUserIndex(kBodyProxy);
  b.rb_->setUserPointer(&b);
  b.applyMassProperties();
  b.rb_->setCenterOfMassTransform(toBt(b.object().position(), b.object().rotation()));
  b.stamp_ = b.object().poseStamp();
  world_->addRigidBody(b.rb_.get(), 1, -1);
  b.inWorld_ = true;
  // Adding a dynamic body makes Bullet give it the world's gravity, so the body's own gravity has
  // to be applied after that call.
  b.applyGravity();
  // No step length is negative, so the next fixedStep sees a difference and computes the damping.
  b.dampingStep_ = -1.0f;
  if (!b.kinematic_) {
    // removeBody stores the velocity here, so a body that is removed and added again carries on at
    // the same speed. An axis whose factor is 0 gets none.
    b.rb_->setLinearVelocity(toBt(b.pendingVelocity_) * b.rb_->getLinearFactor());
    b.rb_->setAngularVelocity(toBt(b.pendingAngularVelocity_) * b.rb_->getAngularFactor());
  }
  queueRebuild(b);
  // Colliders in the subtree that are not under a nearer body move over to this one.
  for (Collider* c : b.object().getComponentsInChildren<Collider>())
    if (c->world_ == this) queuePlacement(*c);
}

void PhysicsWorld::removeBody(PhysicsBody& b) {
  if (b.inWorld_) world_->removeRigidBody(b.rb_.get());
  b.inWorld_ = false;
  // Its colliders find their new place (another body, or static) at the next flush.
  for (Collider* c : b.members_) {
    // Slots emptied by leaveCompound stay null until a rebuild, so they can turn up here.
    if (!c) continue;
    c->inCompound_ = false;
    c->childIndex_ = -1;
    c->owner_ = nullptr;
    queuePlacement(*c);
  }
  // Triggers follow a body without being in its members_, so they are found through owner_
  // instead.
  for (Collider* c : colliders_)
    if (c->owner_ == &b) {
      c->owner_ = nullptr;
      queuePlacement(*c);
    }
  b.members_.clear();
  if (b.rb_) {
    // Has to happen before rb_ is released; addBody gives these velocities back.
    b.pendingVelocity_ = toGlm(b.rb_->getLinearVelocity());
    b.pendingAngularVelocity_ = toGlm(b.rb_->getAngularVelocity());
  }
  b.rb_.reset();
  b.compound_.reset();
  if (b.dirty_) std::erase(rebuildQueue_, &b);
  b.dirty_ = false;
  // The last body takes over the freed slot, as in unregisterCollider.
  const int i = b.worldIndex_;
  bodies_[static_cast<size_t>(i)] = bodies_.back();
  bodies_[static_cast<size_t>(i)]->worldIndex_ = i;
  bodies_.pop_back();
  b.world_ = nullptr;
  b.worldIndex_ = -1;
}

void PhysicsWorld::bodyChanged(PhysicsBody& b) { queueRebuild(b); }

void PhysicsWorld::queuePlacement(Collider& c) {
  // The flag keeps a collider from being queued twice, however many changes it sees before the
  // next flush.
  if (c.dirty_) return;
  c.dirty_ = true;
  placementQueue_.push_back(&c);
}

void PhysicsWorld::queueRebuild(PhysicsBody& b) {
  if (b.dirty_) return;
  b.dirty_ = true;
  rebuildQueue_.push_back(&b);
}

// ---- placement and rebuilds

void PhysicsWorld::flush() {
  // Placing colliders can queue body rebuilds, so the loop runs until both queues are empty.
  // Placement goes first in each round so that a rebuild finds its full list of members with their
  // shapes made.
  while (!placementQueue_.empty() || !rebuildQueue_.empty()) {
    std::vector<Collider*> colliders;
    // Swapping into a local list lets the work below queue more entries without disturbing the
    // iteration.
    colliders.swap(placementQueue_);
    for (Collider* c : colliders) {
      // Cleared before the call, so the collider can be queued again while it is being placed.
      c->dirty_ = false;
      place(*c);
    }
    std::vector<PhysicsBody*> bodies;
    bodies.swap(rebuildQueue_);
    for (PhysicsBody* b : bodies) {
      b->dirty_ = false;
      rebuild(*b);
    }
  }
  // Every compound that pointed at a retired shape was rebuilt in the loop above, so nothing uses
  // these shapes any more.
  retiredShapes_.clear();
  if (proxiesDirty_) {
    proxiesDirty_ = false;
    // Refreshing replaces an object's proxy in the broadphase, which drops its pairs and has them
    // filtered again.
    for (Collider* c : colliders_)
      if (c->standalone_) world_->refreshBroadphaseProxy(c->standalone_.get());
    for (PhysicsBody* b : bodies_) world_->refreshBroadphaseProxy(b->rb_.get());
  }
}

void PhysicsWorld::leaveCompound(Collider& c) {
  // The slot is set to null rather than erased, because colliderOf uses Bullet's child index as an
  // index into members_. With A, B, C and B leaving, the list is A, null, C, and child 2 still
  // finds C until the rebuild closes the gap.
  auto& m = c.owner_->members_;
  std::replace(m.begin(), m.end(), &c, static_cast<Collider*>(nullptr));
  queueRebuild(*c.owner_);
  c.inCompound_ = false;
  c.childIndex_ = -1;
}

// Gives a collider its form in Bullet. A solid collider at or below a body becomes a child of that
// body's compound; a trigger, or a collider with no body, gets a collision object of its own.
// Running it again moves the collider from one form to the other or only updates it.
void PhysicsWorld::place(Collider& c) {
  Object& o = c.object();
  PhysicsBody* owner = nearestBody(o);
  const bool compound = owner && !c.isTrigger_;
  // A mirrored scale of -2 needs the same shape as 2, so only the size is compared and passed on.
  const glm::vec3 scale = glm::abs(o.lossyScale());
  const bool newShape = c.shapeDirty_ || !c.shape_ || scale != c.scale_;

  if (c.inCompound_ && (!compound || owner != c.owner_)) leaveCompound(c);
  // The object points at the current shape, so it has to go before that shape is retired below.
  if (c.standalone_ && (compound || newShape)) {
    world_->removeCollisionObject(c.standalone_.get());
    c.standalone_.reset();
  }
  if (newShape) {
    if (c.shape_) retiredShapes_.push_back(std::move(c.shape_));
    c.shape_ = c.makeShape(scale);
    c.scale_ = scale;
    c.shapeDirty_ = false;
    // The compound still refers to the old shape and the old mass share, so the body is rebuilt
    // even though its list of members is unchanged.
    if (c.inCompound_) queueRebuild(*c.owner_);
  }
  // Remembering the layer and the pose stamp tells syncCollider that this state is already in
  // Bullet.
  c.layer_ = o.layer();
  c.stamp_ = o.poseStamp();

  if (compound) {
    c.owner_ = owner;
    if (!c.inCompound_) {
      owner->members_.push_back(&c);
      c.inCompound_ = true;
      queueRebuild(*owner);
    }
    return;
  }

  // shouldPair looks at the owner, so a new owner can change which pairs are allowed, and the
  // proxy is refreshed below.
  const bool ownerChanged = c.owner_ != owner;
  c.owner_ = owner;
  glm::vec3 p;
  glm::quat r;
  colliderPose(c, p, r);
  if (!c.standalone_) {
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape_.get());
    // The index and the pointer must be set before the object enters the world: adding it can
    // already form pairs, and shouldPair rejects an object whose index it does not know.
    obj->setUserIndex(kColliderProxy);
    obj->setUserPointer(&c);
    int flags =
        c.moved_ && !c.isTrigger_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds contacts for such an object, which the trigger callbacks need, but does
    // not push anything apart.
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setWorldTransform(toBt(p, r));
    applySurface(c, *obj);
    world_->addCollisionObject(obj.get(), 1, -1);
    // Triggers stay awake so their overlaps are computed every step, even with sleeping
    // bodies; other static colliders sleep, so resting bodies on them cost nothing.
    obj->forceActivationState(c.isTrigger_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.standalone_ = std::move(obj);
  } else {
    c.standalone_->setWorldTransform(toBt(p, r));
    if (ownerChanged) world_->refreshBroadphaseProxy(c.standalone_.get());
    world_->updateSingleAabb(c.standalone_.get());
  }
}

void PhysicsWorld::rebuild(PhysicsBody& b) {
  btRigidBody& rb = *b.rb_;
  // The body leaves the world while its shape and mass change, so no proxy or cached contact is
  // left from the old compound.
  if (b.inWorld_) world_->removeRigidBody(&rb);
  // Closes the gaps left by leaveCompound. From here on the position in members_ equals the child
  // index again, which the loop below relies on.
  std::erase(b.members_, nullptr);

  Object& bo = b.object();
  const glm::vec3 bp = bo.position();
  const glm::quat br = bo.rotation();
  const glm::quat inv = glm::inverse(br);
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.members_.size()));
  std::vector<btScalar> masses;
  float totalVolume = 0;
  for (size_t i = 0; i < b.members_.size(); ++i) {
    Collider& c = *b.members_[i];
    glm::vec3 p;
    glm::quat r;
    colliderPose(c, p, r);
    // Places the collider relative to the body: with an unrotated body at (10, 0, 0) and a
    // collider at (10, 2, 0) this is (0, 2, 0). syncCollider compares later poses with the stored
    // value.
    c.relPosition_ = inv * (p - bp);
    c.relRotation_ = glm::normalize(inv * r);
    c.childIndex_ = static_cast<int>(i);
    c.stamp_ = c.object().poseStamp();
    // The compound only borrows the shape; the collider owns it, which is why replaced shapes wait
    // in retiredShapes_.
    compound->addChildShape(toBt(c.relPosition_, c.relRotation_), c.shape_.get());
    masses.push_back(c.volume(c.scale_));
    totalVolume += masses.back();
  }

  btTransform principal;
  principal.setIdentity();
  // Used as it is when the body has no colliders and there is nothing to compute an inertia from.
  btVector3 inertia(b.mass_ * 0.1f, b.mass_ * 0.1f, b.mass_ * 0.1f);
  if (!b.members_.empty()) {
    // The body's mass spreads over its colliders by volume; Bullet finds the centre of mass and
    // principal axes, and the children are re-expressed in that frame.
    const float n = static_cast<float>(masses.size());
    // A mass of 10 over volumes 1 and 3 becomes 2.5 and 7.5. When the volumes add up to nearly
    // nothing, each collider gets an equal share, which avoids dividing by zero.
    for (btScalar& m : masses) m = totalVolume > 1e-9f ? b.mass_ * m / totalVolume : b.mass_ / n;
    compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    const btTransform toPrincipal = principal.inverse();
    // The compound's bounds are recomputed only with the last child, since the earlier results
    // would be thrown away.
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      compound->updateChildTransform(i, toPrincipal * compound->getChildTransform(i),
                                     i + 1 == compound->getNumChildShapes());
  }
  // Bullet's pose of a body is that of its centre of mass and principal axes. These two values are
  // what bodyFrame uses to get there from the object's pose.
  b.principalPosition_ = toGlm(principal.getOrigin());
  b.principalRotation_ = glm::normalize(toGlm(principal.getRotation()));
  b.localInertia_ = toGlm(inertia);

  // The rigid body is pointed at the new compound before the assignment below destroys the old
  // one.
  rb.setCollisionShape(compound.get());
  b.compound_ = std::move(compound);
  b.applyMassProperties();
  // Depends on the principal frame stored above; with the old one the body would jump by the shift
  // of its centre of mass.
  rb.setCenterOfMassTransform(bodyFrame(b, bp, br));
  b.stamp_ = bo.poseStamp();
  b.layer_ = bo.layer();
  world_->addRigidBody(&rb, 1, -1);
  b.inWorld_ = true;
  // Comes after adding the body for the same reason as in addBody.
  b.applyGravity();
  b.applyMaterial();
  // Re-adding drops the body's contacts; waking it finds them again in the next step.
  rb.activate(true);
}

// ---- pose sync

void PhysicsWorld::syncTransforms() {
  // The first flush gives new bodies and colliders their Bullet objects; the second carries out
  // the placements that the comparison of poses, scales and parents has queued.
  flush();
  for (PhysicsBody* b : bodies_) syncBody(*b);
  for (size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
  flush();
}

void PhysicsWorld::syncBody(PhysicsBody& b) {
  if (b.dirty_ || !b.rb_) return;  // the rebuild reads the pose
  Object& o = b.object();
  // The pair filter reads the remembered layer, so a change takes effect only by storing it and
  // refreshing the proxy.
  if (o.layer() != b.layer_) {
    b.layer_ = o.layer();
    world_->refreshBroadphaseProxy(b.rb_.get());
  }
  if (o.poseStamp() == b.stamp_) return;
  b.stamp_ = o.poseStamp();
  // Game code moved the object: teleport the body there, keeping its velocity.
  b.rb_->setCenterOfMassTransform(bodyFrame(b, o.position(), o.rotation()));
  b.rb_->activate(true);
  // The world does not update all bounds by itself, so without this a query before the next step
  // would look for the body at its old place.
  world_->updateSingleAabb(b.rb_.get());
}

void PhysicsWorld::syncCollider(Collider& c) {
  if (c.dirty_) return;  // its placement reads the pose
  Object& o = c.object();
  if (o.layer() != c.layer_) {
    c.layer_ = o.layer();
    // A collider in a compound needs no refresh: its pairs go by the body's layer, and queries
    // read the layer from the object.
    if (c.standalone_) world_->refreshBroadphaseProxy(c.standalone_.get());
  }
  if (o.poseStamp() == c.stamp_) return;
  c.stamp_ = o.poseStamp();
  // The size is built into the shape, so a new scale goes through placement, which also reads the
  // pose.
  if (glm::abs(o.lossyScale()) != c.scale_) {
    c.shapeDirty_ = true;
    queuePlacement(c);
    return;
  }

  if (c.inCompound_) {
    PhysicsBody& b = *c.owner_;
    Object& bo = b.object();
    if (&o == &bo || b.dirty_) return;  // moves with its body, or the rebuild reads the pose
    // The object has left the body's subtree, so placement has to find its new owner.
    if (!o.isChildOf(&bo)) {
      queuePlacement(c);
      return;
    }
    // A child collider moved within its body (an animated bone): update its place in the compound.
    glm::vec3 p;
    glm::quat r;
    colliderPose(c, p, r);
    const glm::quat inv = glm::inverse(bo.rotation());
    const glm::vec3 relP = inv * (p - bo.position());
    const glm::quat relR = glm::normalize(inv * r);
    // The dot product is taken without its sign because a quaternion and its negative are the same
    // rotation.
    if (glm::length(relP - c.relPosition_) < kPoseEpsilon &&
        std::abs(glm::dot(relR, c.relRotation_)) > 1.0f - kPoseEpsilon)
      return;
    c.relPosition_ = relP;
    c.relRotation_ = relR;
    // Compound children are stored in the principal frame, so the new pose is converted into it.
    // Mass, inertia and the frame itself stay as the last rebuild set them; only the shape moves.
    const btTransform principal = toBt(b.principalPosition_, b.principalRotation_);
    b.compound_->updateChildTransform(c.childIndex_, principal.inverse() * toBt(relP, relR), true);
    world_->updateSingleAabb(b.rb_.get());
    return;
  }

  if (!c.standalone_) return;
  // The parents have changed, which may put the collider under another body or under none.
  if (nearestBody(o) != c.owner_) {
    queuePlacement(c);
    return;
  }
  glm::vec3 p;
  glm::quat r;
  colliderPose(c, p, r);
  btCollisionObject& obj = *c.standalone_;
  obj.setWorldTransform(toBt(p, r));
  // An object with an owner is a trigger following a body, and shouldPair already counts it as
  // mobile.
  if (!c.owner_) {
    // A static collider moved by code: from now on it counts as moving (it pairs with triggers
    // and static colliders), and it stays awake for the step so it wakes what it touches.
    if (!c.moved_) {
      c.moved_ = true;
      if (!c.isTrigger_) {
        obj.setCollisionFlags((obj.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
      }
      world_->refreshBroadphaseProxy(&obj);
    }
    if (!c.isTrigger_) {
      obj.forceActivationState(ACTIVE_TAG);
      // settleMovedStatics compares this with the step counter to decide when the collider may
      // sleep again.
      c.lastMoveStep_ = stepCount_;
      if (!c.movingListed_) {
        c.movingListed_ = true;
        movedStatics_.push_back(&c);
      }
    }
  }
  world_->updateSingleAabb(&obj);
}

void PhysicsWorld::prepareQuery() {
  // With autoSync_ a query sees every pose set so far. Without it only pending placements and
  // rebuilds are done, so objects moved since the last sync are still found at their old place.
  if (autoSync_)
    syncTransforms();
  else
    flush();
}

// ---- the step

void PhysicsWorld::fixedStep(Engine&, float step) {
  // Poses set by game code reach Bullet before the step, which also guarantees that each body has
  // been built.
  syncTransforms();
  for (PhysicsBody* b : bodies_) {
    btRigidBody& rb = *b->rb_;
    // The damping is computed for one step length and is redone only when that length changes.
    if (b->dampingStep_ != step) b->applyDamping(step);
    if (b->hasMovePosition_ || b->hasMoveRotation_) {
      // If only a position or only a rotation was requested, the other half stays as it is now.
      const glm::vec3 p = b->hasMovePosition_ ? b->movePosition_ : b->position();
      const glm::quat r = b->hasMoveRotation_ ? b->moveRotation_ : b->rotation();
      const btTransform t = bodyFrame(*b, p, r);
      // A kinematic body keeps its previous pose as Bullet's reference, so Bullet derives the
      // velocity of the move; a dynamic body is simply placed there.
      if (b->kinematic_) {
        rb.setWorldTransform(t);
        b->hasMovePosition_ = b->hasMoveRotation_ = true;
      } else {
        rb.setCenterOfMassTransform(t);
        b->writePoseToObject();
        b->hasMovePosition_ = b->hasMoveRotation_ = false;
      }
      rb.activate(true);
    }
    // Solving the contacts changes the velocities, so the ones from before are kept; entry
    // callbacks report the speed of the impact through them.
    b->velocityBeforeStep_ = toGlm(rb.getLinearVelocity());
    b->angularVelocityBeforeStep_ = toGlm(rb.getAngularVelocity());
    // Lets writeBack store the final pose of a body that falls asleep during this very step.
    b->activeBeforeStep_ = rb.isActive();
  }

  // With 0 substeps Bullet advances once by exactly the given step, with no accumulation or
  // interpolation of its own.
  world_->stepSimulation(step, 0);
  // Raised before contacts are collected, since their seenStep is compared with the new value.
  ++stepCount_;

  // Poses are written back before the callbacks run, so these already see the objects where the
  // step left them.
  writeBack();
  settleMovedStatics();
  collectContacts();
  if (!suppressCallbacks_) dispatchEvents();
  // Drops what is left when the callbacks are suppressed, so it is not delivered after a later
  // step.
  events_.clear();
}

void PhysicsWorld::writeBack() {
  for (PhysicsBody* b : bodies_) {
    btRigidBody& rb = *b->rb_;
    if (b->kinematic_) {
      if (b->hasMovePosition_ || b->hasMoveRotation_) {
        b->writePoseToObject();
        b->hasMovePosition_ = b->hasMoveRotation_ = false;
      }
      continue;
    }
    // A body asleep both before and after the step has not moved.
    if (!rb.isActive() && !b->activeBeforeStep_) continue;
    b->writePoseToObject();
    // Bullet computed the bounds before it moved the body, so they are brought up to the new pose
    // for the queries that follow.
    world_->updateSingleAabb(&rb);
  }
}

void PhysicsWorld::settleMovedStatics() {
  // A moved static collider that did not move again before this step goes back to sleep.
  std::erase_if(movedStatics_, [this](Collider* c) {
    // A collider moved while the counter is 10 stays awake after the step that makes it 11, since
    // 10 + 1 >= 11. If it has not moved again, it is put to sleep after the step that makes it 12.
    if (c->lastMoveStep_ + 1 >= stepCount_) return false;
    if (c->standalone_) c->standalone_->forceActivationState(ISLAND_SLEEPING);
    c->movingListed_ = false;
    return true;
  });
}

// Brings in what changed since the last fixed step.
void PhysicsWorld::endFrame(Engine&) { syncTransforms(); }

// Colliders that go away with the scene would otherwise report exits to objects being torn down;
// sceneLoaded turns the callbacks on again.
void PhysicsWorld::sceneUnloading(Engine&) { suppressCallbacks_ = true; }
void PhysicsWorld::sceneLoaded(Engine&) { suppressCallbacks_ = false; }
void PhysicsWorld::applicationQuitting(Engine&) { suppressCallbacks_ = true; }

// ---- contacts and callbacks

void PhysicsWorld::collectContacts() {
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    // Bullet keeps a manifold for objects that are merely near each other, so an empty one is
    // normal.
    if (count == 0) continue;
    int best = 0;
    // Looks for the smallest distance, which is the deepest point: of 0.004 and -0.02 the second
    // wins. It stands for the whole manifold in the callbacks.
    for (int j = 1; j < count; ++j)
      if (m->getContactPoint(j).getDistance() < m->getContactPoint(best).getDistance()) best = j;
    const btManifoldPoint& pt = m->getContactPoint(best);
    if (pt.getDistance() > kContactSlop) continue;
    // For a body the point's index is the child in its compound, so the contact goes to the single
    // collider touched and not to the body as a whole.
    Collider* c0 = colliderOf(m->getBody0(), pt.m_index0);
    Collider* c1 = colliderOf(m->getBody1(), pt.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;

    // Ordering by id fixes which collider is a and which is b, so a pair keeps its sides and the
    // sign of its normal even if Bullet swaps the bodies between steps.
    const bool swap = c0->id_ > c1->id_;
    Collider* a = swap ? c1 : c0;
    Collider* b = swap ? c0 : c1;
    // Bullet's normal points from body 1 toward body 0; ours from b toward a.
    const glm::vec3 normal = toGlm(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
    const glm::vec3 point = toGlm((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);

    // contacts_ holds the pairs touching as of the last step. A new entry means the touch has just
    // begun; an entry found again means it goes on.
    auto [it, inserted] = contacts_.try_emplace(pairKey(a->id_, b->id_));
    Contact& contact = it->second;
    if (inserted) {
      contact.a = a;
      contact.b = b;
      contact.idA = a->id_;
      contact.idB = b->id_;
      contact.trigger = a->isTrigger_ || b->isTrigger_;
      contact.point = point;
      contact.normal = normal;
      contact.seenStep = stepCount_;
      queueEvent(contact.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, contact,
                 velocityAt(*a, point, true), velocityAt(*b, point, true));
      continue;
    }
    // Two colliders can share several manifolds; only the first one in a step counts, so a trigger
    // gets one stay per step.
    if (contact.seenStep == stepCount_) continue;  // another manifold of the same pair
    contact.seenStep = stepCount_;
    contact.point = point;
    contact.normal = normal;
    // Only triggers report a continuing touch; solid pairs get an entry and an exit. The
    // velocities are zero because the stay callback does not receive them.
    if (contact.trigger) queueEvent(EventKind::TriggerStay, contact, glm::vec3(0.0f), glm::vec3(0.0f));
  }
  // Pairs not marked in this step no longer touch: they get an exit and are erased. Either
  // collider may be gone by now, in which case its velocity counts as zero.
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (it->second.seenStep == stepCount_) {
      ++it;
      continue;
    }
    const Contact& contact = it->second;
    const Collider* a = contact.a.get();
    const Collider* b = contact.b.get();
    queueEvent(contact.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, contact,
               a ? velocityAt(*a, contact.point, false) : glm::vec3(0.0f),
               b ? velocityAt(*b, contact.point, false) : glm::vec3(0.0f));
    it = contacts_.erase(it);
  }
}

void PhysicsWorld::endContactsOf(const Collider& c, bool notify) {
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    const Contact& contact = it->second;
    // Matched by id, so a contact counts only if it belongs to the collider's current
    // registration.
    if (contact.idA != c.id_ && contact.idB != c.id_) {
      ++it;
      continue;
    }
    if (notify) {
      const Collider* a = contact.a.get();
      const Collider* b = contact.b.get();
      queueEvent(contact.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, contact,
                 a ? velocityAt(*a, contact.point, false) : glm::vec3(0.0f),
                 b ? velocityAt(*b, contact.point, false) : glm::vec3(0.0f));
    }
    it = contacts_.erase(it);
  }
}

void PhysicsWorld::queueEvent(EventKind kind, const Contact& contact, const glm::vec3& velocityA,
                              const glm::vec3& velocityB) {
  if (suppressCallbacks_) return;
  // The event copies everything it needs, as the contact may be erased right after this call.
  Event e;
  e.kind = kind;
  e.a = contact.a;
  e.b = contact.b;
  e.idA = contact.idA;
  e.idB = contact.idB;
  e.point = contact.point;
  e.normal = contact.normal;
  e.velocityA = velocityA;
  e.velocityB = velocityB;
  events_.push_back(e);
}

void PhysicsWorld::dispatchEvents() {
  // A callback can lead back here by removing a collider. The nested call returns at once, and the
  // outer loop reaches the added events.
  if (dispatching_) return;
  dispatching_ = true;
  // Callbacks may disable colliders, which queues more exits: the loop delivers them too.
  for (size_t i = 0; i < events_.size(); ++i) {
    // Taken as a copy, because a callback can append to events_ and move its storage.
    const Event e = events_[i];
    deliver(e, true);
    deliver(e, false);
  }
  events_.clear();
  dispatching_ = false;
}

// Delivers one event to one side: to the components on the collider's own object and, if its body
// sits on another object, to the ones there as well.
void PhysicsWorld::deliver(const Event& e, bool toA) {
  const Ref<Collider>& selfRef = toA ? e.a : e.b;
  const Ref<Collider>& otherRef = toA ? e.b : e.a;
  Collider* self = selfRef.get();
  Collider* other = otherRef.get();
  // If either collider has been destroyed since the event was queued, nobody is told.
  if (!self || !other) return;
  const bool exit = e.kind == EventKind::TriggerExit || e.kind == EventKind::CollisionExit;
  // An entry or stay only reaches colliders still registered as they were when it was seen.
  if (!exit && (self->id_ != (toA ? e.idA : e.idB) || other->id_ != (toA ? e.idB : e.idA))) return;

  // The receivers are gathered before any callback runs, since a callback may add or destroy
  // components while the list is being walked.
  std::vector<Ref<Component>> receivers;
  collectReceivers(self->object(), receivers);
  if (PhysicsBody* body = self->attachedBody(); body && &body->object() != &self->object())
    collectReceivers(body->object(), receivers);

  for (const Ref<Component>& ref : receivers) {
    Component* c = ref.get();
    // Checked again for every receiver, because the one before may have destroyed the other
    // collider.
    other = otherRef.get();
    if (!other) return;
    // A component that an earlier callback destroyed or disabled is skipped.
    if (!c || !c->isActiveAndEnabled()) continue;
    switch (e.kind) {
      case EventKind::TriggerEnter:
        c->onTriggerEnter(*other);
        break;
      case EventKind::TriggerStay:
        c->onTriggerStay(*other);
        break;
      case EventKind::TriggerExit:
        c->onTriggerExit(*other);
        break;
      case EventKind::CollisionEnter:
      case EventKind::CollisionExit: {
        Collision col;
        col.collider = other;
        col.body = other->attachedBody();
        col.object = col.body ? &col.body->object() : &other->object();
        col.point = e.point;
        // The stored normal points from b toward a, so each side receives it pointing from the
        // other collider toward itself.
        col.normal = toA ? e.normal : -e.normal;
        // The other side's velocity as seen from this one. If a falls at (0, -5, 0) onto a resting
        // b, then a receives (0, 5, 0) and b receives (0, -5, 0).
        col.relativeVelocity = toA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        if (e.kind == EventKind::CollisionEnter)
          c->onCollisionEnter(col);
        else
          c->onCollisionExit(col);
        break;
      }
    }
  }
}

void PhysicsWorld::collectReceivers(const Object& o, std::vector<Ref<Component>>& out) {
  for (const auto& c : o.components()) out.emplace_back(c.get());
}

// ---- queries

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           LayerMask mask) {
  const float len = glm::length(direction);
  // Rejects a direction without length, and a distance that is zero, negative or not a number; hit
  // is left untouched.
  if (len < 1e-9f || !(maxDistance > 0)) return false;
  prepareQuery();
  // With a unit direction, distances along the ray are in world units whatever length the caller
  // passed.
  const glm::vec3 dir = direction / len;
  float reach = std::min(maxDistance, kMaxRayDistance);
  Collider* best = nullptr;
  bullet::ShapeHit bestHit;
  // Each accepted hit lowers the limit, which is traceRay's reach itself, so the rest of the
  // traversal skips whatever lies farther away.
  traceRay(origin, dir, mask, reach, [&](Collider& c, const bullet::ShapeHit& h, float& limit) {
    if (h.distance > limit) return;
    limit = h.distance;
    best = &c;
    bestHit = h;
  });
  if (!best) return false;
  hit = makeHit(*best, origin, dir, bestHit.distance, toGlm(bestHit.normal));
  return true;
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask) {
  RaycastHit hit;
  return raycast(origin, direction, maxDistance, hit, mask);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 LayerMask mask) {
  std::vector<RaycastHit> out;
  const float len = glm::length(direction);
  if (len < 1e-9f || !(maxDistance > 0)) return out;
  prepareQuery();
  const glm::vec3 dir = direction / len;
  float reach = std::min(maxDistance, kMaxRayDistance);
  // The callback leaves the limit alone, so nothing is cut off behind the first hit and each
  // collider contributes its own.
  traceRay(origin, dir, mask, reach, [&](Collider& c, const bullet::ShapeHit& h, float&) {
    out.push_back(makeHit(c, origin, dir, h.distance, toGlm(h.normal)));
  });
  // The tree is not walked strictly by distance, so the hits are sorted afterwards; equal
  // distances keep the order in which they were found.
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return out;
}

RaycastHit PhysicsWorld::makeHit(Collider& c, const glm::vec3& origin, const glm::vec3& dir, float distance,
                                 const glm::vec3& normal) {
  RaycastHit hit;
  hit.distance = distance;
  hit.point = origin + dir * distance;
  hit.normal = normal;
  hit.collider = &c;
  hit.body = c.attachedBody();
  // A collider attached to a body reports the body's object, which may be a parent of its own;
  // hit.collider still names the exact part.
  hit.object = hit.body ? &hit.body->object() : &c.object();
  return hit;
}

// Walks Bullet's bounding volume trees directly and tests the shapes in the leaves, calling onHit
// for each collider struck within reach. The direction must have length 1, because reach is
// compared with distances along it.
template <class OnHit>
void PhysicsWorld::traceRay(const glm::vec3& origin, const glm::vec3& dir, LayerMask mask, float& reach,
                            OnHit&& onHit) {
  const btVector3 from = toBt(origin);
  const btVector3 d = toBt(dir);
  btVector3 inverse;
  unsigned signs[3];
  for (int i = 0; i < 3; ++i) {
    // A zero component would divide by zero, so a very large number takes its place. The signs
    // tell the box test which side of each axis the ray meets first.
    inverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
    signs[i] = inverse[i] < 0;
  }
  auto enters = [&](const btDbvtNode* n, float& t) {
    const btVector3 bounds[2] = {n->volume.Mins(), n->volume.Maxs()};
    btScalar tmin = 0;
    if (!btRayAabb2(from, inverse, signs, bounds, tmin, 0, reach)) return false;
    t = tmin;
    return true;
  };
  auto leaf = [&](const btCollisionObject* obj) {
    if (!maskAccepts(obj, mask)) return;
    bullet::ShapeHit h;
    if (obj->getUserIndex() == kColliderProxy) {
      auto* c = static_cast<Collider*>(obj->getUserPointer());
      if (bullet::rayCastShape(*obj->getCollisionShape(), obj->getWorldTransform(), from, d, reach, h))
        onHit(*c, h, reach);
      return;
    }
    // A body's shape is a compound from addBody on, so the cast needs no check.
    const auto* compound = static_cast<const btCompoundShape*>(obj->getCollisionShape());
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      Collider* c = colliderOf(obj, i);
      // maskAccepts passed the body because at least one collider fits the mask; here each child
      // is tested on its own.
      if (!c || !(mask & layers::bit(c->object().layer()))) continue;
      if (bullet::rayCastShape(*compound->getChildShape(i), obj->getWorldTransform() * compound->getChildTransform(i),
                               from, d, reach, h))
        onHit(*c, h, reach);
    }
  };

  // Visits the leaves the ray passes, nearer subtrees first, skipping what lies beyond the
  // closest hit so far (`reach` shrinks as hits come in when the caller wants the closest).
  auto& stack = rayStack_;
  // The broadphase keeps two trees, one for proxies that moved lately and one for settled ones,
  // and the ray has to search both.
  for (const btDbvt& tree : static_cast<btDbvtBroadphase&>(*broadphase_).m_sets) {
    if (!tree.m_root) continue;
    // The stack is a member reused from cast to cast to save allocations, so onHit must not start
    // another ray.
    stack.clear();
    float t;
    if (enters(tree.m_root, t)) stack.push_back({tree.m_root, t});
    while (!stack.empty()) {
      const auto [node, entry] = stack.back();
      stack.pop_back();
      // The node was pushed when reach may have been longer, so its entry distance is checked
      // again.
      if (entry > reach) continue;
      const auto* n = static_cast<const btDbvtNode*>(node);
      if (n->isleaf()) {
        leaf(static_cast<const btCollisionObject*>(static_cast<const btBroadphaseProxy*>(n->data)->m_clientObject));
        continue;
      }
      float t0 = 0, t1 = 0;
      const bool h0 = enters(n->childs[0], t0), h1 = enters(n->childs[1], t1);
      if (h0 && h1) {
        // The nearer child is pushed last and so comes off first. With entries at 2 and 5, a hit
        // at 3 in the nearer child lets the farther one be skipped.
        const bool firstNearer = t0 <= t1;
        stack.push_back(firstNearer ? RayStep{n->childs[1], t1} : RayStep{n->childs[0], t0});
        stack.push_back(firstNearer ? RayStep{n->childs[0], t0} : RayStep{n->childs[1], t1});
      } else if (h0) {
        stack.push_back({n->childs[0], t0});
      } else if (h1) {
        stack.push_back({n->childs[1], t1});
      }
    }
  }
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, LayerMask mask) {
  if (!(radius > 0)) return {};
  prepareQuery();
  btSphereShape sphere(radius);
  // The probe lives only for this call and is not added to the world; contactTest runs it against
  // the objects near it and hands the contacts to the collector.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapCollector cb(&probe, mask);
  world_->contactTest(&probe, cb);
  return cb.found;
}

// ---- helpers

btTransform PhysicsWorld::bodyFrame(const PhysicsBody& b, const glm::vec3& position, const glm::quat& rotation) {
  // Turns an object's pose into the pose Bullet wants, that of the centre of mass. With the centre
  // at (0, 1, 0) in the body and an unrotated object at (3, 0, 0), the result is (3, 1, 0).
  return toBt(position + rotation * b.principalPosition_, glm::normalize(rotation * b.principalRotation_));
}

// Starts at the object itself and goes up through its parents. Bodies not registered with this
// world are passed over, so a collider under one belongs to the next body above, if there is one.
PhysicsBody* PhysicsWorld::nearestBody(const Object& start) const {
  for (const Object* o = &start; o; o = o->parent())
    for (const auto& comp : o->components())
      if (auto* b = comp->as<PhysicsBody>(); b && b->world_ == this) return b;
  return nullptr;
}

// Combines the layer matrix with what each side is. A kinematic body and a wall do not pair, a
// kinematic body and a trigger do, and a dynamic body pairs with both. The answer is kept until a
// proxy is refreshed, so a change in what it reads calls for a refresh.
bool PhysicsWorld::shouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
  struct Side {
    bool trigger = false;
    bool dynamic = false;  // a dynamic body's compound
    bool mobile = false;   // anything that moves: bodies, what follows them, moved statics
    const PhysicsBody* owner = nullptr;
    int layer = 0;
  };
  auto describe = [](const btCollisionObject* o, Side& s) {
    if (o->getUserIndex() == kBodyProxy) {
      const auto* body = static_cast<const PhysicsBody*>(o->getUserPointer());
      s.dynamic = !body->kinematic_;
      s.mobile = true;
      s.owner = body;
      s.layer = body->layer_;
      return true;
    }
    if (o->getUserIndex() != kColliderProxy) return false;
    const auto* c = static_cast<const Collider*>(o->getUserPointer());
    s.trigger = c->isTrigger_;
    s.owner = c->owner_;
    s.mobile = c->owner_ != nullptr || c->moved_;
    s.layer = c->layer_;
    return true;
  };
  Side sa, sb;
  if (!describe(a, sa) || !describe(b, sb)) return false;
  if (!layersCollide(sa.layer, sb.layer)) return false;
  // Triggers do not notice each other, even when they move.
  if (sa.trigger && sb.trigger) return false;
  // Colliders and triggers of the same body ignore one another. The first test matters: two
  // colliders without an owner must not count as belonging together.
  if (sa.owner && sa.owner == sb.owner) return false;
  // A trigger notices anything that moves; solid pairs need a dynamic body, as nothing else
  // responds to a contact (kinematic bodies and static colliders pass through each other).
  if (sa.trigger || sb.trigger) return sa.mobile || sb.mobile;
  return sa.dynamic || sb.dynamic;
}

Collider* PhysicsWorld::colliderOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderProxy) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyProxy) return nullptr;
  const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
  // The index can lie outside members_, for instance -1 when a point names no child; such a
  // contact has no collider.
  if (childIndex < 0 || childIndex >= static_cast<int>(body->members_.size())) return nullptr;
  return body->members_[static_cast<size_t>(childIndex)];
}

bool PhysicsWorld::maskAccepts(const btCollisionObject* object, LayerMask mask) {
  if (object->getUserIndex() == kColliderProxy)
    return mask & layers::bit(static_cast<const Collider*>(object->getUserPointer())->object().layer());
  if (object->getUserIndex() != kBodyProxy) return false;
  // Empty slots occur between leaveCompound and the rebuild. A body without colliders is accepted
  // by no mask.
  for (const Collider* c : static_cast<const PhysicsBody*>(object->getUserPointer())->members_)
    if (c && (mask & layers::bit(c->object().layer()))) return true;
  return false;
}

void PhysicsWorld::colliderPose(const Collider& c, glm::vec3& position, glm::quat& rotation) {
  const Object& o = c.object();
  rotation = o.rotation();
  // The centre offset is scaled with its sign, so a mirrored object mirrors the offset too, while
  // the shape uses the plain size. A centre of (0, 1, 0) at scale 2 on an unrotated object at (5,
  // 0, 0) lands at (5, 2, 0).
  position = o.position() + rotation * (c.center_ * o.lossyScale());
}

glm::vec3 PhysicsWorld::velocityAt(const Collider& c, const glm::vec3& point, bool beforeStep) {
  const PhysicsBody* b = c.owner_;
  // Without a body the velocity counts as zero, also for a static collider that code moves around.
  if (!b || !b->rb_) return glm::vec3(0.0f);
  const glm::vec3 v = beforeStep ? b->velocityBeforeStep_ : toGlm(b->rb_->getLinearVelocity());
  const glm::vec3 w = beforeStep ? b->angularVelocityBeforeStep_ : toGlm(b->rb_->getAngularVelocity());
  // Adds the part that comes from spinning: turning at (0, 0, 2), a point 1 unit along x from the
  // centre of mass moves at (0, 2, 0) on top of the body's own velocity.
  return v + glm::cross(w, point - toGlm(b->rb_->getCenterOfMassPosition()));
}

}  // namespace sl
