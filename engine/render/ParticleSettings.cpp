// Particle curves, gradients and the effect presets.
#include "engine/render/ParticleSettings.h"

#include <algorithm>

#include <glm/common.hpp>

namespace sl {

float ParticleSettings::Curve::evaluate(float t) const {
  if (keys.empty()) return 1.0f;
  if (t <= keys.front().x) return keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].x) {
      const float span = keys[i].x - keys[i - 1].x;
      const float f = span > 1e-6f ? (t - keys[i - 1].x) / span : 1.0f;
      return glm::mix(keys[i - 1].y, keys[i].y, f);
    }
  }
  return keys.back().y;
}

glm::vec4 ParticleSettings::Gradient::evaluate(float t) const {
  if (keys.empty()) return glm::vec4(1.0f);
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float f = span > 1e-6f ? (t - keys[i - 1].time) / span : 1.0f;
      return glm::mix(keys[i - 1].color, keys[i].color, f);
    }
  }
  return keys.back().color;
}

ParticleSettings ParticleSettings::muzzleFlash() {
  ParticleSettings s;
  s.duration = 0.06f;
  s.maxParticles = 16;
  s.bursts = {{0.0f, 4}};
  s.shape = Shape::Cone;
  s.coneAngle = 8.0f;
  s.startLifetime = {0.04f, 0.07f};
  s.startSpeed = {0.5f, 3.0f};
  s.startSize = {0.18f, 0.38f};
  s.startColor = {1.0f, 0.85f, 0.45f, 1.0f};
  s.sizeOverLifetime.keys = {{0.0f, 0.8f}, {0.3f, 1.0f}, {1.0f, 0.5f}};
  s.colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1.0f, 0.5f, 0.2f, 0.0f}}};
  s.sprite = Sprite::Flash;
  s.blend = Blend::Additive;
  s.simulationSpace = Space::Local;
  return s;
}

ParticleSettings ParticleSettings::smoke() {
  ParticleSettings s;
  s.duration = 2.0f;
  s.looping = true;
  s.maxParticles = 60;
  s.rateOverTime = 6.0f;
  s.shape = Shape::Cone;
  s.coneAngle = 20.0f;
  s.radius = 0.3f;
  s.startLifetime = {3.0f, 5.0f};
  s.startSpeed = {0.8f, 1.6f};
  s.startSize = {0.6f, 1.0f};
  s.startColor = {0.42f, 0.42f, 0.42f, 0.55f};
  s.gravityModifier = -0.03f;
  s.drag = 0.25f;
  s.sizeOverLifetime.keys = {{0.0f, 0.6f}, {1.0f, 2.8f}};
  s.colorOverLifetime.keys = {{0.0f, {1, 1, 1, 0}}, {0.15f, {1, 1, 1, 1}}, {1.0f, {1.2f, 1.2f, 1.2f, 0}}};
  s.sprite = Sprite::Smoke;
  return s;
}

ParticleSettings ParticleSettings::blood() {
  ParticleSettings s;
  s.duration = 0.1f;
  s.maxParticles = 40;
  s.bursts = {{0.0f, 22}};
  s.shape = Shape::Cone;
  s.coneAngle = 35.0f;
  s.startLifetime = {0.35f, 0.8f};
  s.startSpeed = {1.2f, 4.0f};
  s.startSize = {0.04f, 0.12f};
  s.startColor = {0.55f, 0.02f, 0.02f, 1.0f};
  s.gravityModifier = 1.0f;
  s.drag = 1.0f;
  s.sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 1.6f}};
  s.colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {0.7f, {0.8f, 0.8f, 0.8f, 0.9f}}, {1.0f, {0.6f, 0.6f, 0.6f, 0}}};
  s.sprite = Sprite::SoftDisc;
  return s;
}

ParticleSettings ParticleSettings::sparks() {
  ParticleSettings s;
  s.duration = 0.1f;
  s.maxParticles = 40;
  s.bursts = {{0.0f, 18}};
  s.shape = Shape::Cone;
  s.coneAngle = 55.0f;
  s.startLifetime = {0.15f, 0.45f};
  s.startSpeed = {3.0f, 9.0f};
  s.startSize = {0.02f, 0.04f};
  s.startColor = {1.0f, 0.75f, 0.35f, 1.0f};
  s.gravityModifier = 1.0f;
  s.sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.4f}};
  s.colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1.0f, 0.4f, 0.1f, 0}}};
  s.sprite = Sprite::Spark;
  s.blend = Blend::Additive;
  s.stretch = 0.03f;
  return s;
}

ParticleSettings ParticleSettings::explosion() {
  ParticleSettings s;
  s.duration = 0.3f;
  s.maxParticles = 80;
  s.bursts = {{0.0f, 36}, {0.08f, 14}};
  s.shape = Shape::Sphere;
  s.radius = 0.6f;
  s.startLifetime = {0.6f, 1.4f};
  s.startSpeed = {2.0f, 7.0f};
  s.startSize = {0.9f, 1.8f};
  s.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
  s.gravityModifier = -0.12f;
  s.drag = 3.0f;
  s.sizeOverLifetime.keys = {{0.0f, 0.5f}, {0.25f, 1.2f}, {1.0f, 2.2f}};
  s.colorOverLifetime.keys = {{0.0f, {1.0f, 0.95f, 0.7f, 1.0f}},
                              {0.15f, {1.0f, 0.6f, 0.15f, 1.0f}},
                              {0.4f, {0.55f, 0.18f, 0.05f, 0.9f}},
                              {0.6f, {0.2f, 0.18f, 0.17f, 0.75f}},
                              {1.0f, {0.15f, 0.15f, 0.15f, 0.0f}}};
  s.sprite = Sprite::Smoke;
  return s;
}

ParticleSettings ParticleSettings::startFlash() {
  ParticleSettings s;
  s.duration = 0.1f;
  s.maxParticles = 4;
  s.bursts = {{0.0f, 2}};
  s.shape = Shape::Sphere;
  s.startLifetime = {0.18f, 0.28f};
  s.startSpeed = {0.0f, 0.2f};
  s.startSize = {2.5f, 3.5f};
  s.startColor = {1.0f, 0.92f, 0.7f, 1.0f};
  s.sizeOverLifetime.keys = {{0.0f, 0.6f}, {0.2f, 1.0f}, {1.0f, 1.4f}};
  s.colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1.0f, 0.6f, 0.3f, 0}}};
  s.sprite = Sprite::Flash;
  s.blend = Blend::Additive;
  return s;
}

ParticleSettings ParticleSettings::shrapnel() {
  ParticleSettings s;
  s.duration = 0.1f;
  s.maxParticles = 200;
  s.bursts = {{0.0f, 100}};
  s.shape = Shape::Sphere;
  s.radius = 0.2f;
  s.startLifetime = {0.4f, 0.7f};
  s.startSpeed = {6.0f, 14.0f};
  s.startSize = {0.03f, 0.06f};
  s.startColor = {1.0f, 0.7f, 0.3f, 1.0f};
  s.gravityModifier = 0.5f;
  s.drag = 2.0f;
  s.sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.3f}};
  s.colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1.0f, 0.3f, 0.05f, 0}}};
  s.sprite = Sprite::Spark;
  s.blend = Blend::Additive;
  s.stretch = 0.02f;
  s.collision.enabled = true;
  s.collision.radius = 0.05f;
  s.collision.onHit = Collision::OnHit::Die;
  s.collision.sendCollisionMessages = true;
  return s;
}

}  // namespace sl
