// Physics costs: a closest-hit ray cast among 500 colliders, and one headless engine frame of a
// scene with 200 bodies at rest and 20 moving.
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// Rays from a player's position toward targets spread over a field of 500 static colliders
// (boxes and capsules, 25 × 20, 3 units apart), as shots into a level would go.
void BM_RaycastClosestAmong500Colliders(benchmark::State& state) {
  sl::Engine e;
  std::vector<glm::vec3> targets;
  for (int i = 0; i < 500; ++i) {
    // The grid is 25 across in x, from -36 to 36, and 20 deep in z, from -5 to -62: collider 499
    // is column 24 of row 19, so it stands at (36, 1, -62).
    const glm::vec3 p(static_cast<float>(i % 25) * 3.0f - 36.0f, 1.0f, -5.0f - static_cast<float>(i / 25) * 3.0f);
    sl::Object* o = e.createObject("prop");
    o->setPosition(p);
    if (i % 2)
      o->addComponent<sl::BoxCollider>(glm::vec3(1.0f, 2.0f, 1.0f));
    else
      o->addComponent<sl::CapsuleCollider>(0.4f, 1.8f);
    // Seven is odd, so the 72 targets alternate between capsules (0, 14, ...) and boxes (7, 21,
    // ...).
    if (i % 7 == 0) targets.push_back(p + glm::vec3(0.1f, 0.3f, 0.0f));
  }
  e.runFrames(10);
  sl::PhysicsWorld& physics = sl::PhysicsWorld::of(e);
  const glm::vec3 origin(0.0f, 1.6f, 10.0f);
  std::vector<glm::vec3> directions;
  // Worked out before the loop, so that normalising is not part of the measured time.
  for (const glm::vec3& t : targets) directions.push_back(glm::normalize(t - origin));

  size_t i = 0, hits = 0;
  sl::RaycastHit hit;
  for (auto _ : state) {
    hits += physics.raycast(origin, directions[i], std::numeric_limits<float>::infinity(), hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
    if (++i == directions.size()) i = 0;
  }
  state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastClosestAmong500Colliders);

// Keeps its body sliding round a circle on the ground by setting its velocity every step.
class Circler : public sl::Component {
 public:
  Circler(glm::vec3 center, float radius, float phase) : center_(center), radius_(radius), angle_(phase) {}
  // fixedUpdate() uses body_ unchecked, so the object needs its PhysicsBody before this runs.
  void start() override { body_ = getComponent<sl::PhysicsBody>(); }
  void fixedUpdate() override {
    const float dt = engine().time().deltaTime();
    // 1.5 radians a second: a full turn takes about 4.2 s, and at radius 3 the body moves at about
    // 4.5 units a second.
    angle_ += dt * 1.5f;
    const glm::vec3 target = center_ + radius_ * glm::vec3(std::cos(angle_), 0.0f, std::sin(angle_));
    // The velocity that closes the gap to the target in one step. It is measured from where the
    // body really is, so drift is made up on the next step instead of adding up.
    glm::vec3 v = (target - object().position()) / dt;
    // Vertical speed stays with the simulation, so gravity and the ground contact go on acting.
    v.y = body_->velocity().y;
    body_->setVelocity(v);
  }

 private:
  glm::vec3 center_;
  float radius_;
  float angle_;
  sl::PhysicsBody* body_ = nullptr;
};

void BM_FrameWith200RestingAnd20MovingBodies(benchmark::State& state) {
  sl::Engine e;
  sl::Object* ground = e.createObject("ground");
  ground->setPosition(glm::vec3(0.0f, -0.5f, 0.0f));
  ground->addComponent<sl::BoxCollider>(glm::vec3(200.0f, 1.0f, 200.0f));
  for (int i = 0; i < 200; ++i) {
    sl::Object* o = e.createObject("crate");
    o->setPosition(glm::vec3(static_cast<float>(i % 20) * 1.5f - 15.0f, 0.5f, static_cast<float>(i / 20) * 1.5f));
    o->addComponent<sl::BoxCollider>(glm::vec3(1.0f));
    o->addComponent<sl::PhysicsBody>();
  }
  // Taken before the movers exist, so the list holds just the 200 crates and the asleep counter
  // leaves the movers out.
  std::vector<sl::PhysicsBody*> resting = e.findComponents<sl::PhysicsBody>();
  for (int i = 0; i < 20; ++i) {
    const glm::vec3 center(40.0f + static_cast<float>(i % 5) * 8.0f, 0.5f, static_cast<float>(i / 5) * 8.0f);
    sl::Object* o = e.createObject("mover");
    // Phase 0 points along +x, so the mover starts on its circle and its first step is no jump.
    o->setPosition(center + glm::vec3(3.0f, 0.0f, 0.0f));
    o->addComponent<sl::BoxCollider>(glm::vec3(1.0f));
    o->addComponent<sl::PhysicsBody>()->setConstraints(sl::BodyConstraints::FreezeRotation);
    o->addComponent<Circler>(center, 3.0f, 0.0f);
  }
  e.runSeconds(5.0);  // the crates settle and fall asleep

  for (auto _ : state) e.step();

  int asleep = 0;
  for (sl::PhysicsBody* b : resting) asleep += b->isSleeping() ? 1 : 0;
  state.counters["asleep"] = asleep;
  state.counters["stepsPerFrame"] =
      static_cast<double>(e.time().fixedStepCount()) / static_cast<double>(e.time().frameCount());
}
BENCHMARK(BM_FrameWith200RestingAnd20MovingBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
