// The physics simulation of the scene: the Bullet world and its fixed step, ray and overlap
// queries, the layer collision matrix, and the trigger and collision callbacks.
//
// Every engine physics step runs exactly one simulation step of the engine's step length, so a
// slowed time scale with a matching shorter step keeps the number of steps per game second.
// Each step: pending collider and body changes are applied, poses that game code changed since
// the last step are read (objects' pose stamps), the simulation steps, dynamic bodies' poses are
// written back to their objects, then the callbacks of that step are delivered: collected first,
// then dispatched, every receiver looked up again through safe references just before its call.
//
// Pairs: two solid colliders touch (and report collisions) when at least one belongs to a
// dynamic body; kinematic bodies and static colliders pass through each other. A trigger
// reports every non-trigger collider that moves: bodies' colliders and static colliders that
// code has moved. Triggers never report each other, nor a body's own colliders.
//
// Queries see the poses as of the last step or frame end (the world also reads moved poses at
// the end of every frame); syncTransforms() reads them at once, setAutoSyncTransforms(true)
// before every query.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btTransform;

namespace sl {

class Collider;
class Component;
class Engine;
class Object;
class PhysicsBody;

class PhysicsWorld : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // Finds the engine's physics world, or adds one.
  static PhysicsWorld& of(Engine& engine);

  glm::vec3 gravity() const { return gravity_; }
  void setGravity(const glm::vec3& gravity);

  // The layer collision matrix: whether objects on layers a and b collide and trigger each
  // other (all pairs do by default). A body uses its own object's layer.
  void setLayersCollide(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;

  // The closest collider along the ray within maxDistance whose object's layer is in the mask.
  // Triggers count when their layer is in the mask (they live on IgnoreRaycast, which the
  // default mask leaves out). A ray that starts inside a shape does not hit that shape.
  bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
               LayerMask mask = layers::defaultRaycast);
  bool raycast(const glm::vec3& origin, const glm::vec3& direction,
               float maxDistance = std::numeric_limits<float>::infinity(), LayerMask mask = layers::defaultRaycast);
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance = std::numeric_limits<float>::infinity(),
                                     LayerMask mask = layers::defaultRaycast);
  // The colliders that overlap the sphere, each once, in no particular order.
  std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, LayerMask mask = layers::defaultRaycast);

  // Reads the poses of objects that game code moved, so queries see them now.
  void syncTransforms();
  bool autoSyncTransforms() const { return autoSync_; }
  void setAutoSyncTransforms(bool on) { autoSync_ = on; }

  // Simulation steps run so far.
  uint64_t stepCount() const { return stepCount_; }

  void fixedStep(Engine& engine, float step) override;
  void endFrame(Engine& engine) override;
  void sceneUnloading(Engine& engine) override;
  void sceneLoaded(Engine& engine) override;
  void applicationQuitting(Engine& engine) override;

 private:
  friend class Collider;
  friend class PhysicsBody;
  struct PairFilter;
  struct OverlapCollector;
  struct RayStep {
    const void* node;  // a broadphase tree node
    float entry;       // distance at which the ray enters its bounds
  };

  enum class EventKind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
  // One callback of a pair, delivered to both sides. Normal points from b toward a.
  struct Event {
    EventKind kind;
    Ref<Collider> a, b;
    uint32_t idA = 0, idB = 0;
    glm::vec3 point{0.0f}, normal{0.0f};
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
  };
  // A pair of colliders touching (or overlapping, with a trigger) in the last step.
  struct Contact {
    Ref<Collider> a, b;
    uint32_t idA = 0, idB = 0;
    bool trigger = false;
    uint64_t seenStep = 0;
    glm::vec3 point{0.0f}, normal{0.0f};
  };

  // Registration, from the components' onEnable/onDisable and their setters.
  void addCollider(Collider& c);
  void removeCollider(Collider& c, bool notify);
  void unregisterCollider(Collider& c, bool notify);
  void colliderShapeChanged(Collider& c);
  void colliderTriggerChanged(Collider& c);
  void colliderMaterialChanged(Collider& c);
  void addBody(PhysicsBody& b);
  void removeBody(PhysicsBody& b);
  void bodyChanged(PhysicsBody& b);
  void queuePlacement(Collider& c);
  void queueRebuild(PhysicsBody& b);

  // Applies queued placements and rebuilds.
  void flush();
  void place(Collider& c);
  void rebuild(PhysicsBody& b);
  void leaveCompound(Collider& c);
  void syncBody(PhysicsBody& b);
  void syncCollider(Collider& c);
  void prepareQuery();

  // After the step.
  void writeBack();
  void settleMovedStatics();
  void collectContacts();
  void endContactsOf(const Collider& c, bool notify);
  void queueEvent(EventKind kind, const Contact& contact, const glm::vec3& velocityA, const glm::vec3& velocityB);
  void dispatchEvents();
  void deliver(const Event& e, bool toA);

  // Ray casts: calls onHit(collider, shapeHit, reach) for each collider the ray strikes within
  // reach; onHit may lower reach to skip what lies beyond.
  template <class OnHit>
  void traceRay(const glm::vec3& origin, const glm::vec3& dir, LayerMask mask, float& reach, OnHit&& onHit);
  static RaycastHit makeHit(Collider& c, const glm::vec3& origin, const glm::vec3& dir, float distance,
                            const glm::vec3& normal);

  // Helpers shared with the Bullet callbacks.
  PhysicsBody* nearestBody(const Object& start) const;
  bool shouldPair(const btCollisionObject* a, const btCollisionObject* b) const;
  static Collider* colliderOf(const btCollisionObject* object, int childIndex);
  static bool maskAccepts(const btCollisionObject* object, LayerMask mask);
  static void colliderPose(const Collider& c, glm::vec3& position, glm::quat& rotation);
  // The Bullet body's frame for an object pose: moved to the centre of mass, turned to the
  // principal axes.
  static btTransform bodyFrame(const PhysicsBody& b, const glm::vec3& position, const glm::quat& rotation);
  static glm::vec3 velocityAt(const Collider& c, const glm::vec3& point, bool beforeStep);
  static void collectReceivers(const Object& o, std::vector<Ref<Component>>& out);

  // Bullet's parts, declared in creation order so they are destroyed in reverse: world,
  // solver, broadphase, dispatcher, configuration. The pair filter outlives them all.
  std::unique_ptr<PairFilter> filter_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  uint32_t collisionMatrix_[layers::Count];  // bit b of row a: layers a and b collide

  std::vector<Collider*> colliders_;
  std::vector<PhysicsBody*> bodies_;
  std::vector<Collider*> placementQueue_;
  std::vector<PhysicsBody*> rebuildQueue_;
  std::vector<Collider*> movedStatics_;  // static colliders kept awake after a move
  // Shapes replaced since the last flush; compounds may still point at them until rebuilt.
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;

  std::vector<RayStep> rayStack_;

  // Ordered by the pair of collider ids, so contact ends are reported in an order that depends on
  // nothing but the colliders.
  std::map<uint64_t, Contact> contacts_;
  std::vector<Event> events_;

  uint32_t nextId_ = 1;
  uint64_t stepCount_ = 0;
  bool dispatching_ = false;
  bool suppressCallbacks_ = false;  // while a scene is torn down or the application quits
  bool autoSync_ = false;
  bool proxiesDirty_ = false;  // the collision matrix changed
};

}  // namespace sl
