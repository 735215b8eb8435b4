// The engine's preference store as a subsystem: one store for the run, written shortly after a
// change, when a scene loads, when the application pauses and when it quits.
#pragma once

#include <filesystem>

#include "engine/core/Subsystem.h"
#include "engine/prefs/PreferenceStore.h"

namespace sl {

class Preferences : public Subsystem {
 public:
  // Until open() is called the store lives in memory only (tests, headless runs without a
  // data directory).
  static Preferences& of(Engine& engine);
  static PreferenceStore& store(Engine& engine) { return of(engine).store(); }

  // Opens the store in `dir`, or the user's data directory when empty. Hosts call it once at
  // start-up, before the first scene; what the memory store held is written first.
  void open(const std::filesystem::path& dir = {});
  PreferenceStore& store() { return store_; }

  int order() const override { return 100; }
  void endFrame(Engine& engine) override;
  void sceneLoaded(Engine&) override { store_.flush(); }
  void applicationPaused(Engine&, bool paused) override {
    if (paused) store_.flush();
  }
  void applicationQuitting(Engine&) override { store_.flush(); }

 private:
  PreferenceStore store_;
};

}  // namespace sl
