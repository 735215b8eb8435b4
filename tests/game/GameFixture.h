// A headless game: the real build list, a memory preference store and a chosen level, stepped
// frame by frame the way the game runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string_view>

#include "content/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/level/GamePlayScript.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"
#include "game/meta/PrefKeys.h"

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Level_Selection::resetConfiguration();
    engine_ = std::make_unique<sl::Engine>();
    content::registerBuildList(*engine_);
  }
  void TearDown() override { engine_.reset(); }

  sl::Engine& e() { return *engine_; }
  sl::PreferenceStore& store() { return sl::Preferences::store(*engine_); }

  // Loads the gameplay scene for level `level` as its button would set it up, with overrides.
  GamePlayScript& playLevel(content::LevelRequest request) {
    content::applyLevelRequest(request);
    e().loadSceneNow(scene::GamePlay);
    e().step();
    GamePlayScript* gc = GamePlayScript::Instance();
    EXPECT_NE(gc, nullptr);
    return *gc;
  }

  // ---- the on-screen controls, pressed where a thumb would press them
  // The control of that name on the screen the fixture plays (by default anywhere on the canvas).
  virtual sl::Object* control(std::string_view name) {
    sl::Object* canvas = e().find(names::Canvas);
    return canvas ? canvas->findDescendant(name) : nullptr;
  }
  glm::vec2 centreOf(std::string_view name) {
    sl::ui::UiSystem::of(e()).layoutNow();
    sl::Object* o = control(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return {0, 0};
    const sl::ui::Rect r = o->getComponent<sl::ui::RectLayout>()->screenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  sl::Input& in() { return sl::Input::of(e()); }
  void press(std::string_view name, int finger = 1) { in().pressTouch(finger, centreOf(name)); }
  void release(std::string_view name, int finger = 1) { in().releaseTouch(finger, centreOf(name)); }

  // ---- time in physics steps
  uint64_t steps() const { return engine_->time().fixedStepCount(); }
  // Frames until `n` more physics steps have run.
  void runSteps(uint64_t n) {
    const uint64_t until = steps() + n;
    while (steps() < until) e().step();
  }

  std::unique_ptr<sl::Engine> engine_;
};
