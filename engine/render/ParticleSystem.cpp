// Particle emission and simulation.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderWorld.h"

namespace sl {
namespace {
constexpr float kGravity = 9.81f;
// A cycle that is this close to its end has ended (frame times add up with rounding).
constexpr float kCycleSlack = 1e-5f;
}  // namespace

void ParticleSystem::seedIfNeeded() {
  if (seeded_) return;
  // Each system draws from its own sequence, so effects never disturb the game's random
  // numbers; the sequence is fixed by creation order, so a run repeats exactly.
  static std::atomic<uint64_t> systems{0};
  random_.setSeed(0x9E3779B97F4A7C15ull * (systems.fetch_add(1) + 1));
  seeded_ = true;
}

void ParticleSystem::play() {
  playing_ = true;
  cycleTime_ = 0.0f;
  rateAccumulator_ = 0.0f;
  firstBurstsPending_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) clear();
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
  seedIfNeeded();
  for (int i = 0; i < count; ++i) emitOne();
}

void ParticleSystem::emitOne() {
  if (static_cast<int>(particles_.size()) >= std::max(0, settings.maxParticles)) return;
  Particle p;
  const auto pick = [this](const ParticleSettings::Range& r) { return random_.range(r.min, r.max); };
  glm::vec3 localPos(0.0f), localDir(0.0f, 0.0f, -1.0f);
  if (settings.shape == ParticleSettings::Shape::Cone) {
    const float maxAngle = glm::radians(std::clamp(settings.coneAngle, 0.0f, 180.0f));
    const float cosT = 1.0f - random_.value() * (1.0f - std::cos(maxAngle));
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = random_.value() * 2.0f * glm::pi<float>();
    localDir = glm::vec3(sinT * std::cos(phi), sinT * std::sin(phi), -cosT);
    if (settings.radius > 0.0f) {
      const float r = settings.radius * std::sqrt(random_.value());
      const float a = random_.value() * 2.0f * glm::pi<float>();
      localPos = glm::vec3(r * std::cos(a), r * std::sin(a), 0.0f);
    }
  } else {
    localDir = random_.onUnitSphere();
    localPos = random_.insideUnitSphere() * settings.radius;
  }
  const glm::vec3 localVel = localDir * pick(settings.startSpeed);
  if (settings.simulationSpace == ParticleSettings::Space::World) {
    p.position = object().transformPoint(localPos);
    p.velocity = object().transformDirection(localVel);
  } else {
    p.position = localPos;
    p.velocity = localVel;
  }
  p.lifetime = std::max(1e-3f, pick(settings.startLifetime));
  p.size = pick(settings.startSize);
  p.rotation = pick(settings.startRotation);
  p.color = settings.startColor;
  particles_.push_back(p);
}

void ParticleSystem::fireBursts(float from, float to) {
  // Bursts at `from` itself fire only at the very start of a cycle, so none fires twice.
  for (const ParticleSettings::Burst& b : settings.bursts) {
    const bool atStart = firstBurstsPending_ && b.time <= from;
    if (atStart || (b.time > from && b.time <= to)) emit(b.count);
  }
  firstBurstsPending_ = false;
}

void ParticleSystem::simulate(float dt) {
  seedIfNeeded();
  if (dt < 0.0f) dt = 0.0f;

  // Age and move what is alive.
  const bool world = settings.simulationSpace == ParticleSettings::Space::World;
  glm::vec3 gravity(0.0f, -kGravity * settings.gravityModifier, 0.0f);
  if (!world) gravity = object().inverseTransformDirection(gravity);
  const float damping = std::exp(-std::max(0.0f, settings.drag) * dt);
  const bool colliding = settings.collision.enabled && dt > 0.0f;
  PhysicsWorld* physics = colliding ? &PhysicsWorld::of(engine()) : nullptr;
  std::vector<Ref<Object>> struck;
  for (Particle& p : particles_) {
    p.age += dt;
    const glm::vec3 from = p.position;
    p.velocity = (p.velocity + gravity * dt) * damping;
    p.position += p.velocity * dt;
    if (physics) collide(*physics, p, from, struck);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!struck.empty()) sendCollisionMessages(struck);

  // Then emit for this step of the cycle.
  if (playing_) {
    const float duration = std::max(1e-3f, settings.duration);
    float remaining = dt;
    float from = cycleTime_;
    for (int guard = 0; guard < 1000; ++guard) {
      const float to = std::min(duration, from + remaining);
      fireBursts(from, to);
      rateAccumulator_ += settings.rateOverTime * (to - from);
      // Frame times add up with rounding: a hair short of a whole particle counts as one.
      const int n = static_cast<int>(rateAccumulator_ + 1e-3f);
      if (n > 0) {
        emit(n);
        rateAccumulator_ -= static_cast<float>(n);
      }
      remaining -= to - from;
      cycleTime_ = to;
      if (to < duration - kCycleSlack) break;
      if (!settings.looping) {
        playing_ = false;
        break;
      }
      // The next cycle begins.
      cycleTime_ = from = 0.0f;
      firstBurstsPending_ = true;
      if (remaining <= 0.0f) break;
    }
  }
}

namespace {
// The hit object of a collider: the object of the body it moves with, else its own.
Object* hitObjectOf(Collider& c) {
  if (PhysicsBody* body = c.attachedBody()) return &body->object();
  return &c.object();
}
}  // namespace

bool ParticleSystem::collide(PhysicsWorld& physics, Particle& p, const glm::vec3& from,
                             std::vector<Ref<Object>>& struck) {
  const ParticleSettings::Collision& c = settings.collision;
  const bool world = settings.simulationSpace == ParticleSettings::Space::World;
  const auto toWorld = [&](const glm::vec3& v) { return world ? v : object().transformPoint(v); };
  const float radius = std::max(1e-3f, c.radius);
  const glm::vec3 start = toWorld(from);
  const glm::vec3 end = toWorld(p.position);
  const auto solid = [](Collider* col) { return col && !col->isTrigger(); };

  const auto strike = [&](Object* what) {
    struck.emplace_back(what);
    ++collisionCount_;
  };

  // Born inside (or touching) a collider: a ray from inside would not see it.
  if (!p.birthTested) {
    p.birthTested = true;
    for (Collider* col : physics.overlapSphere(start, radius, c.collidesWith)) {
      if (!solid(col)) continue;
      strike(hitObjectOf(*col));
      // Nothing to bounce off from inside: a bouncing particle goes on its way.
      if (c.onHit == ParticleSettings::Collision::OnHit::Die) p.age = p.lifetime;
      return true;
    }
  }

  // Swept along this step's motion, reaching `radius` past its end.
  const glm::vec3 motion = end - start;
  const float length = glm::length(motion);
  if (length > 1e-6f) {
    const glm::vec3 dir = motion / length;
    for (const RaycastHit& hit : physics.raycastAll(start, dir, length + radius, c.collidesWith)) {
      if (!solid(hit.collider)) continue;
      strike(hit.object ? hit.object : hitObjectOf(*hit.collider));
      if (c.onHit == ParticleSettings::Collision::OnHit::Die) {
        p.age = p.lifetime;
      } else {
        // Mirror off the surface, lose part of the speed, and rest just off it.
        const glm::vec3 n = glm::length(hit.normal) > 1e-6f ? glm::normalize(hit.normal) : -dir;
        glm::vec3 v = world ? p.velocity : object().transformDirection(p.velocity);
        v = glm::reflect(v, n) * (1.0f - std::clamp(c.dampen, 0.0f, 1.0f));
        const glm::vec3 rest = hit.point + n * radius;
        p.velocity = world ? v : object().inverseTransformDirection(v);
        p.position = world ? rest : object().inverseTransformPoint(rest);
      }
      return true;
    }
  }
  return false;
}

void ParticleSystem::sendCollisionMessages(const std::vector<Ref<Object>>& struck) {
  if (!settings.collision.sendCollisionMessages) return;
  // Receivers may destroy things, this system included: everything is looked up again by
  // reference before each call.
  Ref<Object> self(&object());
  std::vector<Ref<Component>> receivers;
  for (const auto& comp : object().components()) receivers.emplace_back(comp.get());
  for (const Ref<Object>& other : struck) {
    for (const Ref<Component>& r : receivers) {
      if (!self) return;
      Component* comp = r.get();
      Object* target = other.get();
      if (!target) break;
      if (comp && comp->isActiveAndEnabled()) comp->onParticleCollision(*target);
    }
  }
}

void ParticleSystem::update() {
  const Time& t = engine().time();
  simulate(useUnscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
  const bool alive = isAlive();
  if (wasAlive_ && !alive) {
    if (stopAction == StopAction::Destroy)
      engine().destroy(&object());
    else if (stopAction == StopAction::Disable)
      object().setActive(false);
  }
  wasAlive_ = alive;
}

glm::vec3 ParticleSystem::worldPosition(const Particle& p) const {
  return settings.simulationSpace == ParticleSettings::Space::World ? p.position : object().transformPoint(p.position);
}

glm::vec3 ParticleSystem::worldVelocity(const Particle& p) const {
  return settings.simulationSpace == ParticleSettings::Space::World ? p.velocity
                                                                    : object().transformDirection(p.velocity);
}

float ParticleSystem::currentSize(const Particle& p) const {
  return p.size * settings.sizeOverLifetime.evaluate(p.age / p.lifetime);
}

glm::vec4 ParticleSystem::currentColor(const Particle& p) const {
  return p.color * settings.colorOverLifetime.evaluate(p.age / p.lifetime);
}

void ParticleSystem::onEnable() {
  RenderWorld::of(engine()).add(this);
  if (settings.playOnAwake) play();
}

void ParticleSystem::onDisable() { RenderWorld::of(engine()).remove(this); }

}  // namespace sl
