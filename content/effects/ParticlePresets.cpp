// The game's particle effects, each a set of particle settings tuned for its look.
#include "content/effects/ParticlePresets.h"

namespace content {
namespace {

using sl::ParticleSettings;
using Blend = ParticleSettings::Blend;
using Collision = ParticleSettings::Collision;
using Shape = ParticleSettings::Shape;
using Space = ParticleSettings::Space;
using Sprite = ParticleSettings::Sprite;

}  // namespace

// Builds the settings for each effect from a default ParticleSettings and returns them by value,
// so a caller can change its copy without touching the next one. The effects share no state and
// can be asked for in any order. Smoke emits steadily, while the others throw their particles out
// in bursts. Start values are ranges or a base colour, and the lifetime keys then shape size and
// colour from birth (0) to death (1).
ParticleSettings ParticlePresets::muzzleFlash() {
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
  // Local space keeps the flash attached to the muzzle while the gun moves.
  s.simulationSpace = Space::Local;
  return s;
}

// Also the base for the impact mist, which overrides only part of it, so a change to radius or
// drag here alters the blood and dust puffs too. At 6 particles a second living at most 5 seconds,
// about 30 are alive at once, well under the cap of 60.
ParticleSettings ParticlePresets::smoke() {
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
  // Negative gravity makes the smoke rise.
  s.gravityModifier = -0.03f;
  s.drag = 0.25f;
  s.sizeOverLifetime.keys = {{0.0f, 0.6f}, {1.0f, 2.8f}};
  // Alpha starts at zero and is full at 15% of the life, so new puffs fade in instead of popping
  // into view. The 1.2 lightens the grey as it thins: 0.42 becomes about 0.5.
  s.colorOverLifetime.keys = {{0.0f, {1, 1, 1, 0}}, {0.15f, {1, 1, 1, 1}}, {1.0f, {1.2f, 1.2f, 1.2f, 0}}};
  s.sprite = Sprite::Puff;
  return s;
}

ParticleSettings ParticlePresets::blood() {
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
  // Full gravity with drag makes the drops burst out, slow down quickly and fall.
  s.gravityModifier = 1.0f;
  s.drag = 1.0f;
  s.sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 1.6f}};
  s.colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {0.7f, {0.8f, 0.8f, 0.8f, 0.9f}}, {1.0f, {0.6f, 0.6f, 0.6f, 0}}};
  s.sprite = Sprite::SoftDisc;
  return s;
}

ParticleSettings ParticlePresets::sparks() {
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
  s.sprite = Sprite::Streak;
  s.blend = Blend::Additive;
  // Stretch draws these tiny, fast sparks as streaks; at 0.02 to 0.04 across they would otherwise
  // hardly show.
  s.stretch = 0.03f;
  return s;
}

ParticleSettings ParticlePresets::explosion() {
  ParticleSettings s;
  s.duration = 0.3f;
  s.maxParticles = 80;
  // The second burst comes 0.08 seconds in, inside the 0.3 second duration. Particles of the first
  // live at least 0.6 seconds, so both overlap: 36 + 14 = 50 alive, which the cap of 80 must keep
  // covering.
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
  // The start colour is white, so these keys give the colours as seen: pale yellow fire, orange,
  // dark red, then grey smoke that fades out.
  s.colorOverLifetime.keys = {{0.0f, {1.0f, 0.95f, 0.7f, 1.0f}},
                              {0.15f, {1.0f, 0.6f, 0.15f, 1.0f}},
                              {0.4f, {0.55f, 0.18f, 0.05f, 0.9f}},
                              {0.6f, {0.2f, 0.18f, 0.17f, 0.75f}},
                              {1.0f, {0.15f, 0.15f, 0.15f, 0.0f}}};
  s.sprite = Sprite::Puff;
  return s;
}

ParticleSettings ParticlePresets::startFlash() {
  ParticleSettings s;
  s.duration = 0.1f;
  s.maxParticles = 4;
  s.bursts = {{0.0f, 2}};
  s.shape = Shape::Sphere;
  s.startLifetime = {0.18f, 0.28f};
  // Almost no speed, so the two large sprites bloom in place instead of flying apart.
  s.startSpeed = {0.0f, 0.2f};
  s.startSize = {2.5f, 3.5f};
  s.startColor = {1.0f, 0.92f, 0.7f, 1.0f};
  s.sizeOverLifetime.keys = {{0.0f, 0.6f}, {0.2f, 1.0f}, {1.0f, 1.4f}};
  s.colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1.0f, 0.6f, 0.3f, 0}}};
  s.sprite = Sprite::Flash;
  s.blend = Blend::Additive;
  return s;
}

ParticleSettings ParticlePresets::shrapnel() {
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
  s.sprite = Sprite::Streak;
  s.blend = Blend::Additive;
  s.stretch = 0.02f;
  s.collision.enabled = true;
  s.collision.radius = 0.05f;
  // A fragment ends at its first strike, so it cannot bounce on and report a second one. The burst
  // of 100 therefore bounds how many strikes it can report.
  s.collision.onHit = Collision::OnHit::Die;
  s.collision.sendCollisionMessages = true;
  return s;
}

}  // namespace content
