// Particles that collide with the physics world: swept against colliders as they move, tested
// where they are born, blind to trigger volumes and to layers outside their mask, dying or
// bouncing on a hit, and reporting each hit to the components of their system's object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"

namespace sl {
namespace {

// Counts the hits reported to its object, by the name of what was hit.
class HitLog : public Component {
 public:
  std::vector<std::string> hits;
  void onParticleCollision(Object& other) override { hits.push_back(other.name()); }
};

class ParticleCollisionTest : public ::testing::Test {
 protected:
  // A system at the origin that fires `count` particles straight along -Z at 20 m/s.
  ParticleSystem* gun(int count = 5) {
    ParticleSettings s;
    s.playOnAwake = false;
    s.shape = ParticleSettings::Shape::Cone;
    s.coneAngle = 0;
    s.startSpeed = {20, 20};
    s.startLifetime = {2, 2};
    s.collision.enabled = true;
    s.collision.radius = 0.05f;
    s.collision.sendCollisionMessages = true;
    Object* o = engine.createObject("Gun");
    log = o->addComponent<HitLog>();
    ParticleSystem* ps = o->addComponent<ParticleSystem>(s);
    pending = count;
    return ps;
  }
  // A wall 0.2 m thick across the particles' path, 5 m out.
  Object* wall(const char* name = "Wall", int layer = layers::Default) {
    Object* w = engine.createObject(name);
    w->setPosition({0, 0, -5});
    w->setLayer(layer);
    w->addComponent<BoxCollider>(glm::vec3(4, 4, 0.2f));
    return w;
  }
  void fire(ParticleSystem* ps) {
    engine.step();
    ps->emit(pending);
  }
  Engine engine;
  HitLog* log = nullptr;
  int pending = 0;
};

TEST_F(ParticleCollisionTest, FastParticlesStopAtAWallAndReportEachHitOnce) {
  ParticleSystem* ps = gun(5);
  wall();
  fire(ps);
  // 20 m/s at 60 frames a second: a third of a metre a frame, never inside the wall for a frame.
  engine.runSeconds(0.5);
  EXPECT_EQ(ps->particleCount(), 0) << "every particle died at the wall";
  EXPECT_EQ(ps->collisionCount(), 5u);
  EXPECT_EQ(log->hits, std::vector<std::string>(5, "Wall"));
}

TEST_F(ParticleCollisionTest, WhatAParticleIgnores) {
  struct Case {
    const char* what;
    bool trigger;
    int layer;
    bool collisionOn;
    bool messages;
    int expectHits;
  };
  for (const Case c : {Case{"solid", false, layers::Default, true, true, 3},
                       Case{"trigger volume", true, layers::IgnoreRaycast, true, true, 0},
                       Case{"trigger on a masked layer", true, layers::Default, true, true, 0},
                       Case{"layer outside the mask", false, 7, true, true, 0},
                       Case{"collision off", false, layers::Default, false, true, 0},
                       Case{"messages off", false, layers::Default, true, false, 0}}) {
    SCOPED_TRACE(c.what);
    ParticleSystem* ps = gun(3);
    ps->settings.collision.enabled = c.collisionOn;
    ps->settings.collision.sendCollisionMessages = c.messages;
    ps->settings.collision.collidesWith = layers::everything & ~layers::bit(7);
    Object* w = wall("Wall", c.layer);
    w->getComponent<BoxCollider>()->setTrigger(c.trigger);
    fire(ps);
    engine.runSeconds(0.5);
    EXPECT_EQ(static_cast<int>(log->hits.size()), c.expectHits);
    if (!c.messages) {
      EXPECT_EQ(ps->collisionCount(), 3u) << "hit, just not told";
    }
    engine.destroy(&ps->object());
    engine.destroy(w);
    engine.step();
  }
}

TEST_F(ParticleCollisionTest, AParticleBornInsideAColliderStrikesIt) {
  ParticleSystem* ps = gun(4);
  ps->settings.startSpeed = {0.5f, 0.5f};
  Object* ball = engine.createObject("Body");
  ball->addComponent<SphereCollider>(1.0f);
  fire(ps);
  engine.step();
  engine.step();
  EXPECT_EQ(log->hits, std::vector<std::string>(4, "Body"));
  EXPECT_EQ(ps->particleCount(), 0);
  engine.runSeconds(0.5);
  EXPECT_EQ(log->hits.size(), 4u) << "once each";
}

TEST_F(ParticleCollisionTest, BouncingParticlesComeBackSlowerAndStayInFront) {
  ParticleSystem* ps = gun(1);
  ps->settings.collision.onHit = ParticleSettings::Collision::OnHit::Bounce;
  ps->settings.collision.dampen = 0.5f;
  wall();
  fire(ps);
  engine.runSeconds(0.35);  // 7 m of flight: struck the wall at 5 m on the way
  ASSERT_EQ(ps->particleCount(), 1);
  const ParticleSystem::Particle& p = ps->particles().front();
  EXPECT_EQ(log->hits.size(), 1u);
  EXPECT_NEAR(p.velocity.z, 10.0f, 1e-3f) << "reflected, half its speed lost";
  EXPECT_GT(p.position.z, -4.9f) << "in front of the wall";
}

TEST_F(ParticleCollisionTest, AReceiverMayDestroyTheSystemMidReport) {
  class Destroyer : public Component {
   public:
    int calls = 0;
    void onParticleCollision(Object&) override {
      ++calls;
      engine().destroy(&object());
    }
  };
  ParticleSystem* ps = gun(5);
  auto* d = ps->object().addComponent<Destroyer>();
  wall();
  fire(ps);
  Ref<Destroyer> ref(d);
  for (int frame = 0; frame < 30 && ref; ++frame) engine.step();
  EXPECT_FALSE(ref) << "destroyed at the end of the frame of the first hit";
}

}  // namespace
}  // namespace sl
