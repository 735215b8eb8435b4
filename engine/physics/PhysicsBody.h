// A rigid body: makes its object move under gravity, forces and contacts.
//
// The body takes in every collider on its object and in its subtree that is not under another
// body, as one compound shape; colliders added, removed, resized or switched on and off later
// update it. Its centre of mass and inertia follow from the colliders' volumes. After every
// physics step the object takes the body's pose; moving the object from code teleports the body.
// A kinematic body is moved only by code (movePosition/moveRotation or its object) and pushes
// dynamic bodies out of its way without being pushed itself.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

class btCompoundShape;
class btRigidBody;

namespace sl {

class Collider;
class PhysicsWorld;

// How addForce and addTorque read their vector.
enum class ForceMode {
  Force,           // a force over the next step (newtons), scaled by mass
  Acceleration,    // an acceleration over the next step, whatever the mass
  Impulse,         // an instant change of momentum, scaled by mass
  VelocityChange,  // an instant change of velocity, whatever the mass
};

// Axes a body may not move along or turn about (world axes), as bit flags.
enum class BodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr BodyConstraints operator|(BodyConstraints a, BodyConstraints b) {
  return static_cast<BodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr BodyConstraints operator&(BodyConstraints a, BodyConstraints b) {
  return static_cast<BodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr BodyConstraints operator~(BodyConstraints a) {
  return static_cast<BodyConstraints>(~static_cast<uint32_t>(a) & static_cast<uint32_t>(BodyConstraints::FreezeAll));
}
// True when `set` includes every flag of `flags`.
constexpr bool hasConstraints(BodyConstraints set, BodyConstraints flags) { return (set & flags) == flags; }

class PhysicsBody : public Component {
 public:
  PhysicsBody();
  ~PhysicsBody() override;

  float mass() const { return mass_; }
  void setMass(float mass);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  // Linear and angular drag: the velocity shrinks by 1 / (1 + drag × step) every step.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);

  // World-space velocity (units per second) and angular velocity (radians per second).
  // Setting either wakes the body; frozen axes stay at 0. A kinematic body reports the
  // velocity its scripted motion had over the last step.
  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(const glm::vec3& velocity);

  // The pose of the body's object as the simulation holds it. Setting one teleports the body
  // and its object at once.
  glm::vec3 position() const;
  glm::quat rotation() const;
  void setPosition(const glm::vec3& position);
  void setRotation(const glm::quat& rotation);
  // Moves the object's pose there at the next physics step: a kinematic body travels with the
  // matching velocity (so it pushes what it meets), a dynamic one is teleported.
  void movePosition(const glm::vec3& position);
  void moveRotation(const glm::quat& rotation);
  glm::vec3 worldCenterOfMass() const;

  // Forces act on a dynamic body only, and wake it.
  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);  // local axes
  void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);  // local axes
  // A force at a world position, which also turns the body about its centre of mass.
  void addForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);
  // A push away from `center` that falls off linearly to 0 at `radius` (no fall-off when the
  // radius is 0); for the direction the centre counts as `upwardsModifier` lower, which lifts.
  void addRadialForce(float force, const glm::vec3& center, float radius, float upwardsModifier = 0.0f,
                      ForceMode mode = ForceMode::Force);

  BodyConstraints constraints() const { return constraints_; }
  void setConstraints(BodyConstraints constraints);

  // A body at rest for a while sleeps until something touches or moves it.
  bool isSleeping() const;
  void wakeUp();

  void onEnable() override;
  void onDisable() override;
  std::string_view typeName() const override { return "PhysicsBody"; }

 private:
  friend class PhysicsWorld;
  friend class Collider;

  // Applies pending collider changes so the body's shape and mass are current.
  void prepare() const;
  void applyMassProperties();
  void applyConstraints();
  void applyGravity();
  void applyDamping(float step);
  void applyMaterial();
  // Sets the object's pose from the body's, and remembers the stamp it left.
  void writePoseToObject();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  BodyConstraints constraints_ = BodyConstraints::None;
  glm::vec3 pendingVelocity_{0.0f};  // set while the body is out of the simulation
  glm::vec3 pendingAngularVelocity_{0.0f};

  // Bookkeeping of the world this body is registered in (between onEnable and onDisable).
  PhysicsWorld* world_ = nullptr;
  int worldIndex_ = -1;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> rb_;
  std::vector<Collider*> members_;  // compound children in order; null for a removed one
  // The Bullet body's frame (centre of mass, principal axes) in the object's frame.
  glm::vec3 principalPosition_{0.0f};
  glm::quat principalRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localInertia_{1.0f};
  glm::vec3 velocityBeforeStep_{0.0f};
  glm::vec3 angularVelocityBeforeStep_{0.0f};
  glm::vec3 movePosition_{0.0f};
  glm::quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  uint64_t stamp_ = 0;         // object pose stamp last synced or written
  int layer_ = 0;              // object layer last synced
  float dampingStep_ = -1.0f;  // the step length the damping was computed for
  bool dirty_ = false;         // queued for a rebuild of its compound
  bool inWorld_ = false;
  bool activeBeforeStep_ = false;
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
};

}  // namespace sl
