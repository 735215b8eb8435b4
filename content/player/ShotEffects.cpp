// The shot effect templates.
#include "content/player/ShotEffects.h"

#include <memory>

#include "content/audio/SoundBank.h"
#include "content/effects/ImpactMist.h"
#include "content/effects/ParticlePresets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Decal.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/SelfDestroy.h"

namespace content {
namespace {

// Builds the short-lived objects that a shot leaves behind, and sets up the layers that keep some
// of them off the player. Each template is a function-local static, made on first use, whose
// lambda captures nothing and builds on the engine it is handed. The impact templates share
// burst() for particles and sound, while the tracer template starts from tracerStreak(), which
// other code can also call. Casings and streaks go on the debris layer, so defineShotLayers() has
// to run on an engine before its collision rules apply to them.
void selfDestroy(sl::Object* o, float seconds) { o->addComponent<SelfDestroy>()->m_time = seconds; }

// A one-shot burst in every direction from the hit point, with its sound.
sl::Object* burst(sl::Engine& e, const char* name, sl::ParticleSettings s, const char* sound, float volume) {
  sl::Object* o = e.createObject(name);
  // These three settings replace whatever the preset held, so a caller's own shape, looping or
  // playOnAwake has no effect; the settings arrive by value, and the caller's copy stays as it
  // was.
  s.shape = sl::ParticleSettings::Shape::Sphere;
  s.looping = false;
  s.playOnAwake = true;
  auto* ps = o->addComponent<sl::ParticleSystem>(std::move(s));
  ps->stopAction = sl::ParticleSystem::StopAction::Destroy;
  auto* source = o->addComponent<sl::AudioSource>(SoundBank::forPlayback(e, sound), true);
  source->spatialBlend = 1.0f;
  source->minDistance = 4.0f;
  source->volume = volume;
  // Kept in case the particles end before the sound does.
  selfDestroy(o, 3.0f);
  return o;
}

}  // namespace

// The layer names are set without an engine, but the collision pairs belong to this engine's
// physics world, so each engine needs its own call. Only two pairs are switched off here; debris
// against scenery is left alone, which lets casings land on the ground.
void defineShotLayers(sl::Engine& engine) {
  sl::layers::define(kPlayerLayer, "Player");
  sl::layers::define(kDebrisLayer, "ShotDebris");
  sl::PhysicsWorld& world = sl::PhysicsWorld::of(engine);
  world.setLayersCollide(kPlayerLayer, kDebrisLayer, false);
  world.setLayersCollide(kDebrisLayer, kDebrisLayer, false);
}

const sl::Template& impactDustTemplate() {
  static const sl::Template t{"ImpactDust", [](sl::Engine& e) {
                                sl::ParticleSettings s = ParticlePresets::sparks();
                                s.bursts = {{0.0f, 10}};
                                s.startSpeed = {2.0f, 6.0f};
                                sl::Object* o = burst(e, "ImpactDust", s, "impact", 0.7f);
                                // The dust has its own colour, size and lifetime, so it needs a
                                // second particle system on a child object.
                                sl::ParticleSettings d = ParticlePresets::smoke();
                                d.looping = false;
                                d.duration = 0.1f;
                                // With no steady rate, the four puffs at time zero are all that
                                // this system emits.
                                d.rateOverTime = 0;
                                d.bursts = {{0.0f, 4}};
                                d.startSize = {0.15f, 0.3f};
                                d.startLifetime = {0.6f, 1.1f};
                                d.startColor = {0.62f, 0.58f, 0.5f, 0.7f};
                                d.shape = sl::ParticleSettings::Shape::Sphere;
                                sl::Object* dust = e.createObject("Dust", o);
                                auto* ps = dust->addComponent<sl::ParticleSystem>(d);
                                // Disable, not Destroy: the child is left in place and goes when
                                // its root does.
                                ps->stopAction = sl::ParticleSystem::StopAction::Disable;
                                addImpactMist(e, o, MistKind::Dust);
                                return o;
                              }};
  return t;
}

const sl::Template& impactBloodTemplate() {
  static const sl::Template t{"ImpactBlood", [](sl::Engine& e) {
                                sl::ParticleSettings s = ParticlePresets::blood();
                                // Only the speed is changed here; the number of drops stays as the
                                // preset has it.
                                s.startSpeed = {0.6f, 2.5f};
                                sl::Object* o = burst(e, "ImpactBlood", s, "flesh", 0.9f);
                                addImpactMist(e, o, MistKind::Blood);
                                return o;
                              }};
  return t;
}

const sl::Template& impactSparksTemplate() {
  static const sl::Template t{"ImpactSparks", [](sl::Engine& e) {
                                return burst(e, "ImpactSparks", ParticlePresets::sparks(), "impact", 0.9f);
                              }};
  return t;
}

const sl::Template& bulletHoleTemplate() {
  static const sl::Template t{"BulletHole", [](sl::Engine& e) {
                                sl::Object* o = e.createObject("BulletHole");
                                // Lifted off the surface a little, so the mark never fights with it.
                                sl::Object* mark = e.createObject("Mark", o);
                                // The lift is along the local Y axis, so whoever places the hole
                                // must turn that axis to the surface normal. It sits on a child
                                // because placing the root would overwrite an offset stored there.
                                mark->setLocalPosition({0.0f, 0.004f, 0.0f});
                                mark->addComponent<sl::Decal>()->size = 0.09f;
                                // This lifetime bounds how many marks pile up: a weapon firing
                                // every 0.11 s keeps about 270 of them alive.
                                selfDestroy(o, 30.0f);
                                return o;
                              }};
  return t;
}

const sl::Template& casingTemplate() {
  static const sl::Template t{
      "Casing", [](sl::Engine& e) {
        sl::Object* o = e.createObject("Casing");
        o->setLayer(kDebrisLayer);
        sl::Object* shell = e.createObject("Shell", o);
        // The cylinder stands along Y, and scale applies before rotation, so the 0.045 length ends
        // up along X, matching the long side of the box collider below.
        shell->setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
        shell->setLocalScale({0.011f, 0.045f, 0.011f});
        auto brass = sl::Material::patterned(sl::Material::Pattern::Metal, {0.86f, 0.66f, 0.28f, 1});
        brass->specular = 0.9f;
        shell->addComponent<sl::MeshRenderer>(sl::Mesh::unitCylinder(), brass);
        shell->setLayer(kDebrisLayer);
        // The collider sits on the unscaled root, so its sizes are the real ones; on the shell
        // they would be shrunk by the shell's scale.
        o->addComponent<sl::BoxCollider>(glm::vec3(0.045f, 0.012f, 0.012f));
        auto* body = o->addComponent<sl::PhysicsBody>();
        body->setMass(0.012f);
        body->setAngularDrag(0.5f);
        selfDestroy(o, 2.5f);
        return o;
      }};
  return t;
}

// Sets no lifetime, so the caller must add whatever removes the streak as well as what moves it.
sl::Object* tracerStreak(sl::Engine& e, const std::string& name) {
  sl::Object* o = e.createObject(name);
  o->setLayer(kDebrisLayer);
  auto* line = o->addComponent<sl::LineRenderer>();
  // Local points make the streak follow and turn with its object without being rewritten every
  // frame.
  line->useWorldSpace = false;
  // A streak trailing behind the bullet (the bullet flies along -Z).
  line->positions = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.5f}};
  line->startWidth = 0.03f;
  line->endWidth = 0.005f;
  line->startColor = {1.0f, 0.9f, 0.55f, 1.0f};
  // Zero alpha at the tail fades the streak out instead of ending it in a hard edge.
  line->endColor = {1.0f, 0.5f, 0.1f, 0.0f};
  return o;
}

const sl::Template& tracerTemplate() {
  static const sl::Template t{"Tracer", [](sl::Engine& e) {
                                sl::Object* o = tracerStreak(e, "Tracer");
                                auto* body = o->addComponent<sl::PhysicsBody>();
                                body->setMass(0.01f);
                                // Without gravity the streak keeps a straight line. No velocity is
                                // set here, so the spawner has to supply it.
                                body->setUseGravity(false);
                                // The lifetime also limits the reach: at 100 units per second the
                                // tracer is gone after 60 units.
                                selfDestroy(o, 0.6f);
                                return o;
                              }};
  return t;
}

}  // namespace content
