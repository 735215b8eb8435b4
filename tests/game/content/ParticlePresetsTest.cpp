// The game's particle presets are usable as they come: each plays on awake, emits, fades out
// and, unless it loops, ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "content/effects/ParticlePresets.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace content {
namespace {

using sl::ParticleSystem;

// Builds each particle preset on a bare engine and steps it by hand, with no scene or game code
// involved. The fixture owns the engine and hands out systems that live in it, and the
// parameterised test runs the same checks on whatever factory its case carries. A returned pointer
// is valid only as long as the fixture.
class ParticlePresetFixture : public ::testing::Test {
 protected:
  ParticleSystem* make(sl::ParticleSettings s) {
    sl::Object* o = engine.createObject("Effect");
    return o->addComponent<ParticleSystem>(std::move(s));
  }
  sl::Engine engine;
};

struct PresetCase {
  std::string name;
  std::function<sl::ParticleSettings()> make;
};
// GoogleTest finds this overload by name and prints the case as its preset instead of dumping the
// bytes of the std::function.
void PrintTo(const PresetCase& c, std::ostream* out) { *out << c.name; }

class ParticlePresetTest : public ParticlePresetFixture, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(ParticlePresetTest, PlaysOnAwakeEmitsAndFadesAway) {
  ParticleSystem* ps = make(GetParam().make());
  // Keeps the highest count seen, because a short burst may be over before the sixtieth frame.
  int most = 0;
  for (int frame = 0; frame < 60; ++frame) {
    engine.step();
    most = std::max(most, ps->particleCount());
    for (const ParticleSystem::Particle& p : ps->particles()) EXPECT_GT(ps->currentSize(p), 0.0f);
  }
  EXPECT_GT(most, 0);
  // Every preset's colour fades out at the end of a particle's life.
  EXPECT_LT(ps->settings.colorOverLifetime.evaluate(1.0f).a, 0.05f);
  // A looping preset never runs dry, so only the others must be finished 6 seconds later.
  if (!ps->settings.looping) {
    engine.runSeconds(6.0);
    EXPECT_FALSE(ps->isAlive());
  }
}

INSTANTIATE_TEST_SUITE_P(Presets, ParticlePresetTest,
                         ::testing::Values(PresetCase{"muzzleFlash", ParticlePresets::muzzleFlash},
                                           PresetCase{"smoke", ParticlePresets::smoke},
                                           PresetCase{"blood", ParticlePresets::blood},
                                           PresetCase{"sparks", ParticlePresets::sparks},
                                           PresetCase{"explosion", ParticlePresets::explosion},
                                           PresetCase{"startFlash", ParticlePresets::startFlash}),
                         [](const ::testing::TestParamInfo<PresetCase>& i) { return i.param.name; });

}  // namespace
}  // namespace content
