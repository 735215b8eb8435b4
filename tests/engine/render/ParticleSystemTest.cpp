// Particle systems run headless: bursts and rates emit what they promise over a cycle, one-shot
// systems stop and clean up, looping ones go on, forces and simulation spaces move particles
// the right way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace sl {
namespace {

// Runs particle systems without drawing and checks their counts, motion and lifetime. Each test
// fills in settings, has the fixture attach a system to a new object, and then advances time in
// one of two ways: through the engine's frames, which also drive time scale and object
// destruction, or by calling simulate on the system directly. Tests that emit by hand mostly turn
// off play on awake, so the system's own cycle adds nothing to the count. Frames last 1/60 s,
// which the expected numbers rely on.
class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem* make(ParticleSettings s) {
    Object* o = engine.createObject("Effect");
    return o->addComponent<ParticleSystem>(std::move(s));
  }
  // Particles that do not move, live 10 s and stay far below the cap, so in a shorter test the
  // particle count equals everything emitted so far.
  static ParticleSettings still() {
    ParticleSettings s;
    s.startSpeed = {0, 0};
    s.startLifetime = {10, 10};
    s.maxParticles = 1000;
    return s;
  }
  Engine engine;
};

TEST_F(ParticleSystemTest, BurstsFireOnceEachAtTheirTimeAndTheRateFillsTheCycle) {
  ParticleSettings s = still();
  s.duration = 1.0f;
  s.bursts = {{0.0f, 5}, {0.5f, 3}};
  s.rateOverTime = 20.0f;
  ParticleSystem* ps = make(s);
  ASSERT_TRUE(ps->isPlaying()) << "plays on awake";
  engine.step();  // 1/60 s: the burst at 0 and one rate particle
  // At 20 a second, one frame brings only a third of a particle, so the burst's five are all there
  // is.
  EXPECT_EQ(ps->particleCount(), 5 + 0);
  engine.runFrames(59);  // the whole second
  // Sixty frames complete the one-second cycle: bursts of 5 and 3 plus 20 from the rate make 28.
  EXPECT_EQ(ps->particleCount(), 5 + 3 + 20);
  EXPECT_FALSE(ps->isPlaying()) << "a one-shot system stops at the end of its cycle";
  engine.runFrames(30);
  EXPECT_EQ(ps->particleCount(), 28) << "stopped: nothing more is emitted";
}

TEST_F(ParticleSystemTest, ALoopingSystemRepeatsItsBurstsEveryCycle) {
  ParticleSettings s = still();
  s.duration = 0.5f;
  s.looping = true;
  s.bursts = {{0.0f, 2}, {0.25f, 1}};
  ParticleSystem* ps = make(s);
  // Cycles start at 0, 0.5, 1.0 and 1.5 s, and the fourth's second burst comes at 1.75 s, so 1.9 s
  // holds four full sets of three.
  engine.runSeconds(1.9);  // four cycles begun, each past its second burst
  EXPECT_EQ(ps->particleCount(), 4 * 3);
  EXPECT_TRUE(ps->isPlaying());
  // One long step still fires every burst it passes over.
  ps->simulate(1.0f);
  // The clock now stands at 2.9 s: the sixth cycle began at 2.5 s and its late burst came at 2.75
  // s, giving 18.
  EXPECT_EQ(ps->particleCount(), 6 * 3);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleSettings s;
  s.playOnAwake = false;
  s.startLifetime = {0.5f, 0.5f};
  ParticleSystem* ps = make(s);
  ps->emit(7);
  EXPECT_EQ(ps->particleCount(), 7);
  EXPECT_FALSE(ps->isPlaying()) << "emit does not start the cycle";
  ps->simulate(0.49f);
  EXPECT_EQ(ps->particleCount(), 7);
  // The total age is now 0.51 s, just past the 0.5 s lifetime.
  ps->simulate(0.02f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
  ParticleSettings s = still();
  s.playOnAwake = false;
  s.maxParticles = 10;
  ParticleSystem* ps = make(s);
  ps->emit(25);
  EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearRemovesParticles) {
  ParticleSettings s = still();
  s.looping = true;
  s.rateOverTime = 60.0f;
  ParticleSystem* ps = make(s);
  engine.runFrames(30);
  const int before = ps->particleCount();
  // Half a second at 60 a second gives about 30; the loose limit only makes sure that there is
  // something to stop.
  EXPECT_GT(before, 20);
  ps->stop();
  engine.runFrames(30);
  EXPECT_EQ(ps->particleCount(), before);
  // A stopped system still counts as alive while particles remain, and these last 10 s.
  EXPECT_TRUE(ps->isAlive());
  ps->stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->play();
  engine.runFrames(10);
  EXPECT_GT(ps->particleCount(), 0) << "play starts again";
}

TEST_F(ParticleSystemTest, AOneShotEffectDestroysItsObjectWhenDone) {
  ParticleSettings s;
  s.duration = 0.1f;
  s.bursts = {{0.0f, 3}};
  s.startLifetime = {0.2f, 0.2f};
  ParticleSystem* ps = make(s);
  ps->stopAction = ParticleSystem::StopAction::Destroy;
  // The Ref turns false once its object is destroyed, so it can be tested afterwards where a raw
  // pointer would dangle.
  Ref<Object> effect = &ps->object();
  // Ten frames are about 0.17 s: the 0.1 s cycle is over, but the particles live 0.2 s, so the
  // object must still exist.
  engine.runFrames(10);
  EXPECT_TRUE(effect);
  engine.runSeconds(0.5);
  EXPECT_FALSE(effect) << "gone once stopped with no particle left";
}

TEST_F(ParticleSystemTest, GravityPullsDownAndConesEmitAlongForward) {
  ParticleSettings s;
  s.playOnAwake = false;
  s.coneAngle = 0.0f;
  s.startSpeed = {4, 4};
  s.startLifetime = {5, 5};
  s.gravityModifier = 1.0f;
  ParticleSystem* ps = make(s);
  ps->object().setEulerAngles({0, 90, 0});  // forward turns to -X
  ps->emit(1);
  const glm::vec3 v0 = ps->worldVelocity(ps->particles().front());
  EXPECT_NEAR(v0.x, -4.0f, 1e-4f);
  EXPECT_NEAR(v0.z, 0.0f, 1e-4f);
  ps->simulate(1.0f);
  const ParticleSystem::Particle& p = ps->particles().front();
  EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
  // Exact free fall for 1 s is 4.905 m; the limit of 4 leaves room for the error of stepwise
  // integration.
  EXPECT_LT(p.position.y, -4.0f);
  EXPECT_NEAR(p.position.x, -4.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, LocalSpaceParticlesFollowTheirObjectAndWorldSpaceOnesStay) {
  for (auto space : {ParticleSettings::Space::Local, ParticleSettings::Space::World}) {
    ParticleSettings s = still();
    s.playOnAwake = false;
    s.simulationSpace = space;
    ParticleSystem* ps = make(s);
    ps->emit(1);
    // The object moves after the emission and no time passes, so a difference in x can come only
    // from the simulation space.
    ps->object().setPosition({5, 0, 0});
    const glm::vec3 at = ps->worldPosition(ps->particles().front());
    EXPECT_FLOAT_EQ(at.x, space == ParticleSettings::Space::Local ? 5.0f : 0.0f);
  }
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirCurvesOverLife) {
  ParticleSettings s = still();
  s.playOnAwake = false;
  s.startLifetime = {2, 2};
  s.startSize = {1, 1};
  s.sizeOverLifetime.keys = {{0, 1}, {1, 3}};
  s.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 0, 0, 0}}};
  ParticleSystem* ps = make(s);
  ps->emit(1);
  ps->simulate(1.0f);  // half its life
  const ParticleSystem::Particle& p = ps->particles().front();
  // Halfway between the keys, size is (1 + 3) / 2 = 2, while green and alpha fall from 1 to 0.5.
  EXPECT_NEAR(ps->currentSize(p), 2.0f, 1e-5f);
  EXPECT_NEAR(ps->currentColor(p).g, 0.5f, 1e-5f);
  EXPECT_NEAR(ps->currentColor(p).a, 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, TimeScaleFreezesParticlesUnlessTheyRunOnRealTime) {
  for (bool unscaled : {false, true}) {
    ParticleSettings s = still();
    s.playOnAwake = false;
    s.startLifetime = {1, 1};
    ParticleSystem* ps = make(s);
    ps->useUnscaledTime = unscaled;
    ps->emit(1);
    engine.time().setTimeScale(0.0f);
    // Ninety frames are 1.5 s of real time, longer than the 1 s lifetime, while scaled time stands
    // still.
    engine.runFrames(90);
    EXPECT_EQ(ps->particleCount(), unscaled ? 0 : 1);
    // Both passes share one engine, so the scale is restored before the next system is made.
    engine.time().setTimeScale(1.0f);
  }
}

}  // namespace
}  // namespace sl
