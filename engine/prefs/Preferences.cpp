// The preference store subsystem.
#include "engine/prefs/Preferences.h"

#include "engine/core/Engine.h"

namespace sl {

// Reopening flushes the current store before replacing it, and each frame's end ticks the store
// with unscaled time, which time scaling leaves alone.
Preferences& Preferences::of(Engine& engine) { return engine.subsystemOrAdd<Preferences>(); }

void Preferences::open(const std::filesystem::path& dir) {
  store_.flush();
  store_ = dir.empty() ? PreferenceStore::open() : PreferenceStore::open(dir);
}

void Preferences::endFrame(Engine& engine) { store_.tick(engine.time().unscaledTime()); }

}  // namespace sl
