// What a particle system emits and how its particles live: emission, shape, start values,
// forces, size and colour over a particle's life, and how they are drawn.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Layers.h"

namespace sl {

struct ParticleSettings {
  // A value that changes over a particle's life: keys of (life fraction 0..1, value), linear
  // between them; no keys reads as 1.
  struct Curve {
    std::vector<glm::vec2> keys;
    float evaluate(float t) const;
  };
  struct ColorKey {
    float time;
    glm::vec4 color;
  };
  // Colour over life, multiplied with the start colour; no keys reads as white.
  struct Gradient {
    std::vector<ColorKey> keys;
    glm::vec4 evaluate(float t) const;
  };
  struct Burst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
  };
  struct Range {
    float min = 1.0f;
    float max = 1.0f;
  };
  enum class Shape {
    Cone,    // along the object's forward axis, spread up to `coneAngle` from it
    Sphere,  // in every direction from a ball of `radius`
  };
  enum class Space { Local, World };
  // How a particle looks.
  enum class Sprite {
    SoftDisc,  // round with soft edges: drops, glows
    Puff,      // a soft, uneven cloud
    Flash,     // a bright star-shaped flash
    Streak,    // stretched along its motion: hot specks, fragments
  };
  enum class Blend { Alpha, Additive };
  // Particles that strike the physics world. Each simulation step every live particle is swept
  // from where it was to where it moves (a particle is a ball of `radius`), and a new one is
  // also tested where it was born, so one born inside a collider strikes it. Trigger volumes
  // never stop particles.
  struct Collision {
    enum class OnHit {
      Die,     // the particle ends at the hit
      Bounce,  // it bounces off the surface, losing `dampen` of its speed
    };
    bool enabled = false;
    LayerMask collidesWith = layers::everything;
    float radius = 0.05f;  // metres
    OnHit onHit = OnHit::Die;
    float dampen = 0.5f;  // 0..1: share of its speed a bouncing particle loses at each hit
    // Tells every component on the system's object of each particle that strikes a collider
    // (Component::onParticleCollision, once per particle hit, with the hit object).
    bool sendCollisionMessages = false;
  };

  // ---- cycle
  float duration = 1.0f;  // seconds of one emission cycle
  bool looping = false;
  bool playOnAwake = true;
  int maxParticles = 200;

  // ---- emission
  float rateOverTime = 0.0f;  // particles per second during the cycle
  std::vector<Burst> bursts;

  // ---- shape
  Shape shape = Shape::Cone;
  float coneAngle = 20.0f;  // degrees
  float radius = 0.0f;      // emission from within this radius of the object

  // ---- start values, each picked at random within its range
  Range startLifetime{1.0f, 1.0f};
  Range startSpeed{1.0f, 1.0f};
  Range startSize{0.2f, 0.2f};
  Range startRotation{0.0f, 360.0f};  // degrees, about the view axis
  glm::vec4 startColor{1.0f};

  // ---- forces
  float gravityModifier = 0.0f;  // × 9.81 m/s² downward; negative rises
  float drag = 0.0f;             // per second, slows particles down
  Space simulationSpace = Space::World;

  // ---- over life
  Curve sizeOverLifetime;
  Gradient colorOverLifetime;

  // ---- drawing
  Sprite sprite = Sprite::SoftDisc;
  Blend blend = Blend::Alpha;
  float stretch = 0.04f;  // Streak: extra length per m/s of speed

  // ---- collision (off by default)
  Collision collision;
};

}  // namespace sl
