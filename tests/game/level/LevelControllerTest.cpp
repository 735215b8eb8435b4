// The level controller through the headless loop: set-up, the clock, pause, and the panel buttons.
#include "../GameFixture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

using LevelControllerTest = GameFixture;

// No level is requested here, so the checks read the static selection as the fixture leaves it,
// before `playLevel` writes its own values over it.
TEST_F(LevelControllerTest, DefaultsRunLevelNineInTheVehicle) {
  EXPECT_EQ(Level_Selection::currentLevel, 9);
  EXPECT_EQ(Level_Selection::currentMode, 2);
  EXPECT_EQ(Level_Selection::currentDifficulty, 1.0f);
  EXPECT_EQ(Level_Selection::currentSkybox, 1);
  EXPECT_EQ(Level_Selection::CurrentEnemies, 20);
  EXPECT_EQ(Level_Selection::currentTime, 1.0f);
}

TEST_F(LevelControllerTest, SetsUpTheChosenLevelAndRestoresSensitivity) {
  GamePlayScript& gc = playLevel({.level = 5, .mode = 1, .enemies = 2});
  EXPECT_EQ(GamePlayScript::EnemiesRemainig, 2);
  // Levels count from 1 and the children of `LevelsToEnable` from 0, so level 5 is child 4. Child
  // 3 is checked too, because enabling by the bare number or leaving a neighbour on would
  // otherwise pass.
  EXPECT_TRUE(gc.LevelsToEnable->child(4)->activeSelf());
  EXPECT_FALSE(gc.LevelsToEnable->child(3)->activeSelf());
  EXPECT_TRUE(gc.players[0]->activeSelf());
  EXPECT_FALSE(gc.players[1]->activeSelf());
  EXPECT_EQ(e().time().fixedDeltaTime(), 0.02f);
  EXPECT_FLOAT_EQ(gc.sensitvitySlider->value(), 0.5f);
  // The fallback of -1 tells a stored 0.5 from a missing key, so this holds only if set-up wrote
  // the value.
  EXPECT_FLOAT_EQ(store().getFloat(prefkeys::sensitvity, -1), 0.5f) << "the default is written back";
}

TEST_F(LevelControllerTest, ClockFormatsMinutesAndStandsStillWhilePaused) {
  GamePlayScript& gc = playLevel({.level = 1, .mode = 1, .enemies = 0});
  // Run an hour of game time in one-second frames.
  e().time().setFixedDeltaTime(1.0f);
  // The fast loop stops up to half a second short of or past 3725, and the slow one then covers
  // what remains. The clock so ends within the second that reads 62:05, as 3725 = 62 * 60 + 5:
  // minutes run on past 59 and are not folded into hours.
  e().time().setTimeScale(60);
  while (gc.clock() < 3725.0f - 0.5f) e().step();
  e().time().setTimeScale(1);
  while (gc.clock() < 3725.0f) e().step();
  EXPECT_EQ(gc.GameTimerText->text, "62:05");

  gc.LevelPause();
  EXPECT_TRUE(gc.LevelPausePanel->activeSelf());
  const float paused = gc.clock();
  e().runSeconds(5);
  // Exact equality is meant: a paused clock may not gain even a fraction of a frame.
  EXPECT_EQ(gc.clock(), paused);
  gc.LevelResume();
  EXPECT_FALSE(gc.LevelPausePanel->activeSelf());
  EXPECT_TRUE(gc.HUD[0]->activeSelf());
  e().runSeconds(1);
  EXPECT_GT(gc.clock(), paused);
}

TEST_F(LevelControllerTest, PanelButtonsLoadTheirScenes) {
  GamePlayScript& gc = playLevel({.level = 2, .mode = 1, .enemies = 0});
  // Taken before the restart, because `gc` dangles once the step has replaced the scene. The
  // `sl::Ref` can still be tested then and turns false when its object is gone.
  const sl::Ref<GamePlayScript> before = &gc;
  gc.Buttons("restart");
  e().step();
  EXPECT_EQ(e().activeSceneIndex(), scene::GamePlay);
  GamePlayScript* fresh = GamePlayScript::Instance();
  ASSERT_NE(fresh, nullptr);
  // The old controller is destroyed (the new one may reuse its memory, so the addresses say nothing).
  EXPECT_FALSE(before) << "the reload made a new controller";

  // An unknown name must leave the scene alone, which also keeps `fresh` valid for the "next"
  // press below.
  fresh->Buttons("no such button");
  e().step();
  EXPECT_EQ(e().activeSceneIndex(), scene::GamePlay);
  fresh->Buttons("next");
  e().step();
  EXPECT_EQ(e().activeSceneIndex(), scene::LevelSelect);
}

TEST_F(LevelControllerTest, SensitivitySliderWritesTheLookAndTheStore) {
  GamePlayScript& gc = playLevel({.level = 1, .mode = 1, .enemies = 0});
  gc.sensitvitySlider->setValue(1.2f);
  EXPECT_FLOAT_EQ(store().getFloat(prefkeys::sensitvity, 0), 1.2f);
}

}  // namespace
