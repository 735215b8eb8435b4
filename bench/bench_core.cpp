// Costs of the engine core: counting tagged objects every frame, a frame of many components, and
// scheduled operations.
#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace {

// Counting the active soldiers among a crowded scene must not depend on the scene's size.
void countTaggedAmong(benchmark::State& state) {
  sl::Engine e;
  const int total = static_cast<int>(state.range(0));
  for (int i = 0; i < total; ++i) {
    sl::Object* o = e.createObject("o");
    if (i % 50 == 0) o->setTag("EnemyBody");
    if (i % 100 == 0) o->setActive(false);
  }
  for (auto _ : state) benchmark::DoNotOptimize(e.countWithTag("EnemyBody"));
}
BENCHMARK(countTaggedAmong)->Arg(100)->Arg(10000);

class Spinner : public sl::Component {
 public:
  void update() override { object().rotate({0, 1, 0}); }
};
class Idle : public sl::Component {};

// One headless frame with 1000 objects, a tenth of them with a per-frame hook.
void frameOfThousandObjects(benchmark::State& state) {
  sl::Engine e;
  for (int i = 0; i < 1000; ++i) {
    sl::Object* o = e.createObject("o");
    if (i % 10 == 0)
      o->addComponent<Spinner>();
    else
      o->addComponent<Idle>();
  }
  e.step();
  for (auto _ : state) e.step();
}
BENCHMARK(frameOfThousandObjects);

class Pinger : public sl::Component {
 public:
  void Ping() { ++pings; }
  bool callOperation(std::string_view n) override { return sl::dispatch(this, n, {{"Ping", &Pinger::Ping}}); }
  int pings = 0;
};

// Scheduling N operations over a hundred components, each due at its own time within one frame,
// then the frame that runs them all.
void runScheduledOperations(benchmark::State& state) {
  sl::Engine e;
  std::vector<Pinger*> owners;
  for (int i = 0; i < 100; ++i) owners.push_back(e.createObject("p")->addComponent<Pinger>());
  e.step();
  const int count = static_cast<int>(state.range(0));
  const float frame = e.config().frameTime;
  for (auto _ : state) {
    for (int i = 0; i < count; ++i)
      owners[static_cast<size_t>(i) % owners.size()]->invoke("Ping", frame * static_cast<float>(i % 97) / 97.0f);
    e.step();
  }
  benchmark::DoNotOptimize(owners.front()->pings);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(runScheduledOperations)->Arg(10)->Arg(10000);

// One frame while N repeating operations wait, every one due once every few seconds.
void frameWithRepeatingOperations(benchmark::State& state) {
  sl::Engine e;
  std::vector<Pinger*> owners;
  for (int i = 0; i < 100; ++i) owners.push_back(e.createObject("p")->addComponent<Pinger>());
  e.step();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i)
    owners[static_cast<size_t>(i) % owners.size()]->invokeRepeating("Ping", 0.01f * static_cast<float>(i % 300), 3.0f);
  for (auto _ : state) e.step();
  benchmark::DoNotOptimize(owners.front()->pings);
}
BENCHMARK(frameWithRepeatingOperations)->Arg(10)->Arg(10000);

}  // namespace
