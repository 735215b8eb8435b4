// Emits and simulates particles on the CPU in update(), without a graphics context, so the
// game and its tests can run it headless; the renderer draws what it holds.
//
// A cycle lasts settings.duration seconds of game time: bursts fire when the cycle passes their
// time and the rate emits continuously. A looping system starts the next cycle at once; a
// one-shot system stops emitting at the end of its cycle and its particles live out their
// lives. playOnAwake systems start playing each time they are enabled.
//
// With settings.collision enabled, particles strike the physics world as they move (see
// ParticleSettings::Collision); the strikes of a step are reported after every particle has
// moved, through Component::onParticleCollision on the components of the system's object.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSettings.h"

namespace sl {

class PhysicsWorld;

class ParticleSystem : public Component {
 public:
  enum class StopAction {
    None,
    Disable,  // deactivates its object once it has stopped and every particle is gone
    Destroy,  // destroys its object then: one-shot effects clean up after themselves
  };
  struct Particle {
    glm::vec3 position{0.0f};  // in the simulation space
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;         // start size
    float rotation = 0.0f;     // degrees
    glm::vec4 color{1.0f};     // start colour
    bool birthTested = false;  // collision: tested for being born inside a collider
  };

  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings s) : settings(std::move(s)) {}

  ParticleSettings settings;
  StopAction stopAction = StopAction::None;
  // Runs on real time, so it keeps moving while the game is frozen or in slow motion.
  bool useUnscaledTime = false;

  // Starts a cycle from its beginning (keeps particles already alive).
  void play();
  // Stops emitting; with `clear`, also removes every particle at once.
  void stop(bool clear = false);
  void clear();
  // Emits `count` particles now, playing or not.
  void emit(int count);
  // Advances emission and every particle by `seconds` (update() does this each frame).
  void simulate(float seconds);

  // Particle strikes reported since the system was created (collision messages or not).
  uint64_t collisionCount() const { return collisionCount_; }

  // Within an emission cycle.
  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // Where a particle is in the world, its current size and colour.
  glm::vec3 worldPosition(const Particle& p) const;
  glm::vec3 worldVelocity(const Particle& p) const;
  float currentSize(const Particle& p) const;
  glm::vec4 currentColor(const Particle& p) const;

  void onEnable() override;
  void onDisable() override;
  void update() override;
  std::string_view typeName() const override { return "ParticleSystem"; }

 private:
  void emitOne();
  void fireBursts(float from, float to);
  void seedIfNeeded();
  // Tests one particle that moved from `from` this step; true when it struck something (the
  // hit object is added to `struck`), and then it has died or bounced.
  bool collide(PhysicsWorld& physics, Particle& p, const glm::vec3& from, std::vector<Ref<Object>>& struck);
  void sendCollisionMessages(const std::vector<Ref<Object>>& struck);

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool wasAlive_ = false;
  bool firstBurstsPending_ = false;
  float cycleTime_ = 0.0f;
  float rateAccumulator_ = 0.0f;
  Random random_;
  bool seeded_ = false;
  uint64_t collisionCount_ = 0;
};

}  // namespace sl
