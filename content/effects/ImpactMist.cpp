// The impact puffs.
#include "content/effects/ImpactMist.h"

#include "content/effects/ParticlePresets.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace content {

// Turns the smoke preset into a single short puff and hangs it on an impact effect as a child
// object. Looping and the steady rate are switched off, since the preset would otherwise keep
// emitting, and one burst at time zero gives 7 discs for blood or 5 for dust. Settings not
// replaced here, such as drag and radius, still come from the smoke preset. A null effect adds
// nothing.
void addImpactMist(sl::Engine& e, sl::Object* effect, MistKind kind) {
  if (!effect) return;
  const bool blood = kind == MistKind::Blood;
  sl::ParticleSettings s = ParticlePresets::smoke();
  s.looping = false;
  s.playOnAwake = true;
  s.duration = 0.1f;
  s.rateOverTime = 0;
  s.bursts = {{0.0f, blood ? 7 : 5}};
  s.maxParticles = 12;
  s.shape = sl::ParticleSettings::Shape::Sphere;
  s.startSpeed = {0.2f, 0.9f};
  s.startSize = blood ? sl::ParticleSettings::Range{0.3f, 0.55f} : sl::ParticleSettings::Range{0.3f, 0.5f};
  s.startLifetime = blood ? sl::ParticleSettings::Range{0.3f, 0.6f} : sl::ParticleSettings::Range{0.5f, 0.9f};
  s.startColor = blood ? glm::vec4(0.6f, 0.02f, 0.02f, 0.85f) : glm::vec4(0.7f, 0.66f, 0.58f, 0.6f);
  // Blood sinks a little, while dust gets zero rather than the slight upward drift that smoke
  // sets.
  s.gravityModifier = blood ? 0.3f : 0.0f;
  s.sizeOverLifetime.keys = {{0.0f, 0.6f}, {1.0f, 1.4f}};
  s.colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {0.6f, {1, 1, 1, 0.7f}}, {1.0f, {1, 1, 1, 0}}};
  s.sprite = sl::ParticleSettings::Sprite::SoftDisc;
  e.createObject(blood ? "Blood Mist" : "Dust Puff", effect)->addComponent<sl::ParticleSystem>(std::move(s));
}

}  // namespace content
