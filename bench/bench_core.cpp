// Costs of the engine core: counting tagged objects every frame, and a frame of many components.
#include <benchmark/benchmark.h>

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

}  // namespace
