// The crowd workload: a headless frame of a field of scenery, loose blocks, moving platforms and
// N soldiers who each physics step turn toward the player and look at him with a ray, as a
// level's enemies do. 60 frames a second, 50 physics steps a second; the figure is the mean
// frame over 3000 frames after 120 of warm-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Builds a fixed field once for each soldier count, steps it through an untimed warm-up, then
// times a long batch of frames and reports the mean. The soldiers and platforms do their work in
// fixedUpdate(), so their cost follows the physics rate, while the census counts tags once a
// frame. Both look the player up by tag in start() and use the pointer unchecked afterwards, so
// the field needs an object tagged Player. The hit and census totals are read only after the
// timing ends.
constexpr int kWarmUpFrames = 120;
// 50 seconds of game time at 60 frames a second.
constexpr int kMeasuredFrames = 3000;

// Turns its body toward the player each physics step and casts a ray from its eyes to his chest.
class Soldier : public sl::Component {
 public:
  void start() override {
    body_ = getComponent<sl::PhysicsBody>();
    player_ = engine().findWithTag("Player");
  }
  void fixedUpdate() override {
    const glm::vec3 at = object().position();
    const glm::vec3 target = player_->position();
    glm::vec3 flat = target - at;
    // Dropping the height difference keeps the turn about the vertical axis, so a soldier does not
    // tilt toward a higher or lower player.
    flat.y = 0.0f;
    // With the player straight above or below there is no horizontal direction to face, so the
    // last rotation stays.
    if (glm::length(flat) > 1e-4f) body_->moveRotation(sl::lookRotation(flat));
    const glm::vec3 eye = at + glm::vec3(0.0f, 1.5f, 0.0f);
    const glm::vec3 to = target + glm::vec3(0.0f, 1.2f, 0.0f) - eye;
    sl::RaycastHit hit;
    // Counts a hit on whatever the ray meets, without looking at what it was. The ray ends at the
    // target point, so nothing beyond it counts.
    seen += sl::PhysicsWorld::of(engine()).raycast(eye, glm::normalize(to), glm::length(to), hit) ? 1 : 0;
  }
  long seen = 0;

 private:
  sl::PhysicsBody* body_ = nullptr;
  sl::Object* player_ = nullptr;
};

// A kinematic platform shuttling between two points with a cosine ease, casting a ray at the
// player each physics step.
class Mover : public sl::Component {
 public:
  Mover(glm::vec3 from, glm::vec3 to, float period) : from_(from), to_(to), period_(period) {}
  void start() override {
    body_ = getComponent<sl::PhysicsBody>();
    player_ = engine().findWithTag("Player");
  }
  void fixedUpdate() override {
    t_ += engine().time().deltaTime();
    // Runs from 0 at the start to 1 at half the period and back to 0. With a period of 4 seconds,
    // t_ = 1 gives 0.5 and t_ = 2 gives 1, the far end.
    const float ease = 0.5f - 0.5f * std::cos(glm::two_pi<float>() * t_ / period_);
    const glm::vec3 p = from_ + (to_ - from_) * ease;
    body_->movePosition(p);
    const glm::vec3 to = player_->position() - p;
    sl::RaycastHit hit;
    sl::PhysicsWorld::of(engine()).raycast(p, glm::normalize(to), glm::length(to), hit);
  }

 private:
  glm::vec3 from_, to_;
  float period_;
  float t_ = 0.0f;
  sl::PhysicsBody* body_ = nullptr;
  sl::Object* player_ = nullptr;
};

// Counts the soldiers still standing, each frame, as the game's rules do.
class Census : public sl::Component {
 public:
  // Overwritten each frame, so the benchmark reports the count of the last one.
  void update() override { active = engine().countWithTag("EnemyBody"); }
  int active = 0;
};

void BM_CrowdFrame(benchmark::State& state) {
  const int soldiers = static_cast<int>(state.range(0));
  sl::Engine e;
  // Six frames last as long as five physics steps, so frames differ in how much physics they
  // carry, and only a mean over many is a steady figure.
  e.time().setFixedDeltaTime(1.0f / 50.0f);
  // The fixed seed repeats the layout from run to run. Scenery and blocks draw their numbers
  // before the soldiers do, so every soldier count plays on the same field; adding draws above
  // them would shift all that follows.
  sl::Random rng(17);
  {
    // The enclosing braces end the batch before the census is added and the first frame is
    // stepped.
    sl::Engine::Construction batch(e);
    sl::Object* ground = e.createObject("Ground");
    ground->setPosition({0.0f, -0.5f, 0.0f});
    ground->addComponent<sl::BoxCollider>(glm::vec3(400.0f, 1.0f, 400.0f));
    for (int i = 0; i < 200; ++i) {
      sl::Object* o = e.createObject("Scenery");
      o->setPosition({rng.range(-80.0f, 80.0f), rng.range(0.5f, 6.0f), rng.range(-80.0f, 80.0f)});
      o->addComponent<sl::BoxCollider>(glm::vec3(rng.range(1.0f, 6.0f), rng.range(1.0f, 8.0f), rng.range(1.0f, 6.0f)));
    }
    for (int i = 0; i < 200; ++i) {
      sl::Object* o = e.createObject("Block");
      o->setPosition({rng.range(-80.0f, 80.0f), rng.range(0.25f, 2.0f), rng.range(-80.0f, 80.0f)});
      o->addComponent<sl::BoxCollider>(glm::vec3(0.5f));
      // The body is what sets a block apart from the scenery above, which has only a collider.
      o->addComponent<sl::PhysicsBody>()->setMass(1.0f);
    }
    sl::Object* player = e.createObject("Player");
    player->setTag("Player");
    player->setPosition({0.0f, 1.0f, -70.0f});
    player->addComponent<sl::BoxCollider>(glm::vec3(0.8f, 1.8f, 0.8f));
    for (int i = 0; i < soldiers; ++i) {
      sl::Object* o = e.createObject("Soldier");
      o->setTag("EnemyBody");
      o->setPosition({rng.range(-40.0f, 40.0f), 0.1f, rng.range(10.0f, 60.0f)});
      // A centre at half the height of 1.8 puts the capsule's foot at the object's origin.
      o->addComponent<sl::CapsuleCollider>(0.35f, 1.8f)->setCenter({0.0f, 0.9f, 0.0f});
      auto* body = o->addComponent<sl::PhysicsBody>();
      // Only the turn about the vertical axis stays free, the one Soldier uses, so physics cannot
      // tip a soldier over.
      body->setConstraints(sl::BodyConstraints::FreezeRotationX | sl::BodyConstraints::FreezeRotationZ);
      sl::Object* head = e.createObject("Head", o);
      // A tag of its own keeps the head out of the EnemyBody count, which would otherwise double.
      head->setTag("EnemyHead");
      head->setLocalPosition({0.0f, 1.7f, 0.0f});
      head->addComponent<sl::SphereCollider>(0.15f);
      o->addComponent<Soldier>();
    }
    for (int i = 0; i < 6; ++i) {
      const glm::vec3 from(-50.0f + static_cast<float>(i) * 20.0f, 1.0f, -20.0f);
      sl::Object* o = e.createObject("Mover");
      o->setPosition(from);
      o->addComponent<sl::BoxCollider>(glm::vec3(3.0f, 2.0f, 5.0f));
      o->addComponent<sl::PhysicsBody>()->setKinematic(true);
      // Periods run from 4 to 9 seconds, so the platforms drift out of step and do not all turn
      // back at once.
      o->addComponent<Mover>(from, from + glm::vec3(0.0f, 0.0f, 30.0f), 4.0f + static_cast<float>(i));
    }
  }
  auto* census = e.createObject("Census")->addComponent<Census>();

  const float frame = 1.0f / 60.0f;
  // Two seconds of game time, kept out of the timing, so that start() calls and the first falls of
  // the loose blocks do not weigh on the mean.
  for (int i = 0; i < kWarmUpFrames; ++i) e.step(frame);
  double totalSeconds = 0.0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kMeasuredFrames; ++i) e.step(frame);
    const auto end = std::chrono::steady_clock::now();
    totalSeconds += std::chrono::duration<double>(end - begin).count();
    // Manual time makes one iteration stand for one frame: a batch of 1.5 seconds is reported as
    // 500 microseconds.
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count() / kMeasuredFrames);
  }
  long seen = 0;
  for (Soldier* s : e.findComponents<Soldier>()) seen += s->seen;
  state.counters["frame_us"] = totalSeconds / static_cast<double>(state.iterations()) / kMeasuredFrames * 1e6;
  state.counters["soldiers"] = census->active;
  // Includes hits from the warm-up, since seen is never reset.
  state.counters["rays_hit"] = static_cast<double>(seen);
}

BENCHMARK(BM_CrowdFrame)
    ->Arg(1)
    ->Arg(20)
    ->Arg(80)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1);

}  // namespace
