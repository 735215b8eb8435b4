// A headless game: the real build list, a memory preference store and a chosen level, stepped
// frame by frame the way the game runs.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "content/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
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

  std::unique_ptr<sl::Engine> engine_;
};
