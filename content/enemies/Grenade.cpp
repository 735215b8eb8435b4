// The grenade template and the two small components that run its warning and its blast.
#include "content/enemies/Grenade.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <vector>

#include "content/MeshPart.h"
#include "content/audio/SoundBank.h"
#include "content/effects/ParticlePresets.h"
#include "content/player/ShotEffects.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Decal.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/ParticleDetection.h"
#include "game/enemies/SelfDestruction.h"
#include "game/level/SceneContract.h"
#include "game/level/SelfDestroy.h"

namespace content {
namespace {

// A short high beep, the grenade's timer.
std::shared_ptr<const sl::AudioClip> beepClip() {
  static const std::shared_ptr<const sl::AudioClip> clip = [] {
    sl::Synth s(SoundBank::kSampleRate, 77);
    sl::Synth::Signal beep = s.tone(sl::Synth::Wave::Square, 0.09f, 2900.0f);
    s.lowPass(beep, 6000.0f);
    s.adsr(beep, 0.003f, 0.02f, 0.7f, 0.03f);
    sl::Synth::normalize(beep, 0.7f);
    return sl::AudioClip::fromFloat("grenade-beep", beep, SoundBank::kSampleRate);
  }();
  return clip;
}

// The warning while the fuse burns: a beep that quickens toward the blast; with each beep the
// ring, the danger disc and the grenade's lamp flare up and fade, and a ripple runs out from the
// grenade to the ring.
class GrenadeWarning : public sl::Component {
 public:
  float fuse = kGrenadeFuse;
  sl::Ref<sl::LineRenderer> ring;
  sl::Ref<sl::LineRenderer> ripple;
  std::shared_ptr<sl::Material> disc;
  sl::Ref<sl::Object> lamp;
  sl::Ref<sl::AudioSource> speaker;

  void update() override {
    const float dt = engine().time().deltaTime();
    elapsed_ += dt;
    sinceBeep_ += dt;
    if (elapsed_ >= nextBeep_ && elapsed_ < fuse) {
      sinceBeep_ = 0;
      // From two beeps a second to ten as the blast nears.
      interval_ = 0.5f - 0.4f * std::min(1.0f, elapsed_ / fuse);
      nextBeep_ += interval_;
      if (sl::AudioSource* s = speaker.get(); s && s->isActiveAndEnabled()) s->playOneShot(beepClip());
    }
    const float pulse = std::exp(-7.0f * sinceBeep_);
    if (sl::LineRenderer* r = ring.get()) {
      r->setWidth(0.07f + 0.09f * pulse);
      r->setColor({1.0f, 0.1f, 0.05f, 0.5f + 0.5f * pulse});
    }
    if (sl::LineRenderer* r = ripple.get()) {
      const float run = std::min(1.0f, sinceBeep_ / interval_);
      const float radius = 0.3f + (kGrenadeBlastRadius - 0.3f) * std::sqrt(run);
      r->object().setLocalScale({radius, 1.0f, radius});
      r->setColor({1.0f, 0.25f, 0.1f, 0.9f * (1.0f - run)});
    }
    if (disc) disc->baseColor.a = 0.16f + 0.24f * pulse;
    if (sl::Object* l = lamp.get()) l->setActive(sinceBeep_ < 0.1f);
  }
  std::string_view typeName() const override { return "GrenadeWarning"; }

 private:
  float elapsed_ = 0;
  float nextBeep_ = 0;
  float sinceBeep_ = 1;
  float interval_ = 0.5f;
};

// The moment of the blast, when the blast object is switched on: the grenade with its warning
// goes, and the scorch mark (with the explosion's sound and lingering smoke) appears.
class BlastAftermath : public sl::Component {
 public:
  sl::Ref<sl::Object> grenade;
  sl::Ref<sl::Object> mark;

  void start() override {
    if (sl::Object* g = grenade.get()) g->setActive(false);
    if (sl::Object* m = mark.get()) m->setActive(true);
  }
  std::string_view typeName() const override { return "BlastAftermath"; }
};

// Puts the grenade on the ground it was dropped onto: dropped half a metre under a vehicle's
// origin it would otherwise lie, and blow up, inside the ground. It looks from a little above
// the drop point (from inside the target's own body, which a ray does not see) down to a
// little below it.
class SettleOnGround : public sl::Component {
 public:
  void awake() override {
    constexpr float kAbove = 0.6f, kBelow = 0.9f;
    const glm::vec3 from = object().position() + glm::vec3(0, kAbove, 0);
    const sl::LayerMask mask = kWorldOnlyMask;
    for (const sl::RaycastHit& hit :
         sl::PhysicsWorld::of(engine()).raycastAll(from, {0, -1, 0}, kAbove + kBelow, mask)) {
      if (!hit.collider || hit.collider->isTrigger()) continue;
      if (hit.object && hit.object->compareTag(tags::VehiclePlayer)) continue;
      object().setPosition(hit.point);
      return;
    }
  }
  std::string_view typeName() const override { return "SettleOnGround"; }
};

sl::Object* child(sl::Engine& e, const char* name, sl::Object* parent, glm::vec3 local) {
  sl::Object* o = e.createObject(name, parent);
  o->setLocalPosition(local);
  return o;
}

// Where the grenade lies: beside the spot it was dropped on (the player's feet), on the side
// the player's camera looks over.
constexpr glm::vec3 kLie{0.4f, 0.0f, -0.15f};

void buildGrenade(sl::Engine& e, sl::Object* root) {
  sl::Object* g = child(e, "Grenade", root, {0, 0, 0});
  // The body: an olive egg with a fuse head and its lever.
  sl::Object* body = child(e, "Body", g, kLie + glm::vec3(0, 0.065f, 0));
  body->setLocalEulerAngles({0, 0, 70});  // lying on its side
  auto olive = sl::Material::standard({0.28f, 0.33f, 0.17f, 1});
  olive->specular = 0.35f;
  auto steel = sl::Material::patterned(sl::Material::Pattern::Metal, {0.55f, 0.56f, 0.55f, 1});
  meshPart(e, body, "Shell", sl::Mesh::unitSphere(), olive, {0, 0, 0}, {0.11f, 0.14f, 0.11f});
  meshPart(e, body, "Fuse", sl::Mesh::unitCylinder(), steel, {0, 0.08f, 0}, {0.04f, 0.04f, 0.04f});
  meshPart(e, body, "Lever", sl::Mesh::unitBox(), steel, {0.03f, 0.05f, 0}, {0.014f, 0.09f, 0.022f});
  sl::Object* lamp = meshPart(e, body, "Lamp", sl::Mesh::unitSphere(), sl::Material::glow({1.0f, 0.1f, 0.05f}),
                              {0, 0.105f, 0}, glm::vec3(0.035f));
  lamp->setActive(false);

  // The danger zone: a ring on the ground as wide as the blast, over a faint red disc.
  const auto circle = [&](const char* name, float radius, float width) {
    auto* line = child(e, name, g, kLie + glm::vec3(0, 0.04f, 0))->addComponent<sl::LineRenderer>();
    line->useWorldSpace = false;
    line->additive = false;
    line->setWidth(width);
    constexpr int kSegments = 64;
    for (int i = 0; i <= kSegments; ++i) {
      const float a = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
      line->positions.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a)});
    }
    return line;
  };
  auto* ring = circle("Warning Ring", kGrenadeBlastRadius, 0.1f);
  auto* ripple = circle("Warning Ripple", 1.0f, 0.06f);
  auto disc = sl::Material::transparent({1.0f, 0.1f, 0.05f, 0.1f});
  disc->unlit = true;
  sl::Object* discObject = meshPart(e, g, "Danger Disc", sl::Mesh::unitCylinder(), disc, kLie + glm::vec3(0, 0.02f, 0),
                                    {2 * kGrenadeBlastRadius, 0.004f, 2 * kGrenadeBlastRadius});
  discObject->getComponent<sl::MeshRenderer>()->castShadows = false;

  // The pin and the bounce as it lands, then the timer.
  auto* landing = g->addComponent<sl::AudioSource>(SoundBank::forPlayback(e, "grenade"), true);
  landing->spatialBlend = 1.0f;
  landing->minDistance = 3.0f;
  auto* warning = g->addComponent<GrenadeWarning>();
  warning->ring = ring;
  warning->ripple = ripple;
  warning->disc = disc;
  warning->lamp = lamp;
  warning->speaker = landing;
}

// The fragments: the part of the blast that hurts. Tuned so that a player on the grenade's spot
// takes far more than a full health of 10-point hits, one at the neighbouring hide point (5 m)
// none, and cover between stops them.
sl::ParticleSettings fragments(int count) {
  sl::ParticleSettings s = ParticlePresets::shrapnel();
  s.maxParticles = 200;
  s.bursts = {{0.0f, count}};
  // Flung out over the ground rather than into it: a dome over the grenade.
  s.shape = sl::ParticleSettings::Shape::Cone;
  s.coneAngle = 88.0f;
  s.radius = 0.2f;
  s.startSpeed = {5.0f, 11.0f};
  s.drag = 3.0f;
  s.startLifetime = {0.45f, 0.7f};
  s.gravityModifier = 0.3f;
  s.collision.radius = 0.05f;
  // Everything solid but the shots' own debris (casings, tracers).
  s.collision.collidesWith = sl::layers::defaultRaycast & ~sl::layers::bit(kDebrisLayer);
  return s;
}

void buildBlast(sl::Engine& e, sl::Object* root, int fragmentCount) {
  sl::Object* blast = child(e, "Blast", root, kLie + glm::vec3(0, 0.3f, 0));
  blast->setLocalEulerAngles({90, 0, 0});  // the fragments' cone axis (-Z) turned up
  constexpr glm::vec3 kUp{0, 0, -1};       // so up, in the blast's own space
  blast->addComponent<sl::ParticleSystem>(fragments(fragmentCount));
  blast->addComponent<ParticleDetection>();

  sl::ParticleSettings fire = ParticlePresets::explosion();
  fire.bursts = {{0.0f, 40}, {0.06f, 16}};
  fire.startLifetime = {0.5f, 0.95f};  // burnt out before the blast object goes
  fire.startSpeed = {2.5f, 8.0f};
  fire.startSize = {1.0f, 2.0f};
  child(e, "Fireball", blast, kUp * 0.2f)->addComponent<sl::ParticleSystem>(fire);

  sl::ParticleSettings sparks = ParticlePresets::sparks();
  sparks.shape = sl::ParticleSettings::Shape::Sphere;
  sparks.bursts = {{0.0f, 36}};
  sparks.maxParticles = 48;
  sparks.startSpeed = {5.0f, 14.0f};
  sparks.startLifetime = {0.25f, 0.7f};
  child(e, "Sparks", blast, {0, 0, 0})->addComponent<sl::ParticleSystem>(sparks);

  sl::ParticleSettings flash = ParticlePresets::startFlash();
  flash.startSize = {4.5f, 6.0f};
  flash.startLifetime = {0.15f, 0.25f};
  child(e, "Flash", blast, kUp * 0.3f)->addComponent<sl::ParticleSystem>(flash);

  blast->setActive(false);
}

sl::Object* buildMark(sl::Engine& e, sl::Object* root) {
  sl::Object* mark = child(e, "Scorch Mark", root, kLie);
  auto* decal = child(e, "Scorch", mark, {0, 0.01f, 0})->addComponent<sl::Decal>();
  decal->kind = sl::Decal::Kind::Scorch;
  decal->size = 2.4f;
  decal->color = {0.06f, 0.05f, 0.045f, 0.85f};

  // Smoke rising from the burnt spot for a few seconds.
  sl::ParticleSettings smoke = ParticlePresets::smoke();
  smoke.looping = false;
  smoke.duration = 3.0f;
  smoke.rateOverTime = 7.0f;
  smoke.bursts = {{0.0f, 10}};
  smoke.radius = 0.8f;
  smoke.startColor = {0.3f, 0.29f, 0.28f, 0.6f};
  smoke.startSize = {1.0f, 1.8f};
  auto* plume = child(e, "Smoke", mark, {0, 0.4f, 0})->addComponent<sl::ParticleSystem>(smoke);
  plume->object().setLocalEulerAngles({90, 0, 0});  // the cone's axis (-Z) turned up

  // The bang rings out here: the blast object is gone a second after it goes off.
  auto* bang = mark->addComponent<sl::AudioSource>(SoundBank::forPlayback(e, "explosion"), true);
  bang->spatialBlend = 1.0f;
  bang->minDistance = 8.0f;
  mark->addComponent<SelfDestroy>()->m_time = 60.0f;
  mark->setActive(false);
  return mark;
}

sl::Object* buildIndicator(sl::Engine& e, int fragmentCount) {
  sl::Object* root = e.createObject("Grenade indicator");
  root->setTag(kGrenadeTag);
  root->addComponent<SettleOnGround>();
  buildGrenade(e, root);
  buildBlast(e, root, fragmentCount);
  sl::Object* mark = buildMark(e, root);
  auto* aftermath = root->child(1)->addComponent<BlastAftermath>();
  aftermath->grenade = root->child(0);
  aftermath->mark = mark;
  root->addComponent<SelfDestruction>()->DestroyAfter = kGrenadeFuse + 1.0f;
  return root;
}

}  // namespace

const sl::Template& grenadeTemplate(GrenadeCharge charge) {
  // The hand grenade's fragments kill a player standing on it. Against the vehicle the charge
  // is a small one: a blast under the hull takes a fair part of its health, not all of it, so
  // the shield (5 s up, 10 s to recharge) can answer the grenades that a squad throws.
  static const sl::Template hand{"Grenade indicator", [](sl::Engine& e) { return buildIndicator(e, 180); }};
  static const sl::Template light{"Grenade indicator",
                                  [](sl::Engine& e) { return buildIndicator(e, kLightChargeFragments); }};
  return charge == GrenadeCharge::Hand ? hand : light;
}

}  // namespace content
