// The player's settings: stored under their own keys, read back by the next run, clamped to
// their ranges on read, and handed to the audio mix, the frame pacing and the look rigs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "../GameFixture.h"
#include "CaseNames.h"
#include "engine/audio/AudioSystem.h"
#include "game/meta/GameSettings.h"
#include "game/player/FreeCameraLook.h"

namespace {

using GameSettingsTest = GameFixture;

TEST_F(GameSettingsTest, AFreshStoreGivesTheDefaults) {
  const GameSettings s = GameSettings::load();
  EXPECT_FLOAT_EQ(s.lookSensitivity, 0.5f);
  EXPECT_FLOAT_EQ(s.scopeSensitivity, 0.5f);
  EXPECT_FALSE(s.invertLook);
  EXPECT_EQ(s.hudSize, 100);
  EXPECT_FALSE(s.leftHanded);
  // 0 means no frame cap; a negative stored cap is read as the same value.
  EXPECT_EQ(s.frameCap, 0);
  EXPECT_FLOAT_EQ(s.masterVolume, 1.0f);
  EXPECT_FALSE(s.colourBlindHits);
  EXPECT_EQ(s.textSize, 100);
}

// A plain `TEST` without the fixture, because it needs two engines, one after the other, on the
// same directory.
TEST(GameSettingsPersistence, ASavedSettingIsReadBackByTheNextRun) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sightline-settings-" + std::to_string(::getpid()));
  // A directory left by an earlier process with the same id could hold old settings, so it is
  // emptied before use.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Where the defaults test names a value, the one chosen here differs from it, so a setting that
  // was never stored shows up as its default. The values also lie within the accepted ranges, such
  // as HUD size 125 within 75..150, so clamping on read cannot alter them.
  GameSettings saved;
  saved.lookSensitivity = 0.8f;
  saved.scopeSensitivity = 0.3f;
  saved.invertLook = true;
  saved.hudSize = 125;
  saved.leftHanded = true;
  saved.frameCap = 30;
  saved.masterVolume = 0.7f;
  saved.musicVolume = 0.2f;
  saved.effectsVolume = 0.9f;
  saved.colourBlindHits = true;
  saved.textSize = 120;
  {
    // The block ends this engine's life before the second one starts. `save` and `load` are given
    // no engine or store, so only one run may be alive when they are called.
    sl::Engine e;
    e.addScene("a", [](sl::Engine&) {});
    sl::Preferences::of(e).open(dir.string());
    // The counter is static and outlives any one engine, so the test compares it with its value
    // just before the save and not with a fixed number.
    const uint32_t before = GameSettings::revision();
    saved.save();
    EXPECT_EQ(GameSettings::revision(), before + 1);
    EXPECT_FLOAT_EQ(sl::Preferences::store(e).getFloat(prefkeys::sensitvity, -1), 0.8f)
        << "the look sensitivity is the stored \"sensitvity\"";
    e.shutdown();
  }
  // With the first engine gone, the values can only come back through what was written to the
  // directory.
  sl::Engine next;
  sl::Preferences::of(next).open(dir.string());
  const GameSettings s = GameSettings::load();
  EXPECT_FLOAT_EQ(s.lookSensitivity, 0.8f);
  EXPECT_FLOAT_EQ(s.scopeSensitivity, 0.3f);
  EXPECT_TRUE(s.invertLook);
  EXPECT_EQ(s.hudSize, 125);
  EXPECT_TRUE(s.leftHanded);
  EXPECT_EQ(s.frameCap, 30);
  EXPECT_FLOAT_EQ(s.masterVolume, 0.7f);
  EXPECT_FLOAT_EQ(s.musicVolume, 0.2f);
  EXPECT_FLOAT_EQ(s.effectsVolume, 0.9f);
  EXPECT_TRUE(s.colourBlindHits);
  EXPECT_EQ(s.textSize, 120);
  std::filesystem::remove_all(dir);
}

// One damaged store and the reading expected from it: `store` puts the raw value in and `holds`
// judges the loaded settings. `what` serves both as the failure text and, through
// `casenames::identifier`, as the test's name, so it must stay distinct between cases, also after
// that conversion.
struct ClampCase {
  const char* what;
  std::function<void(sl::PreferenceStore&)> store;
  std::function<bool(const GameSettings&)> holds;
};

class SettingsClampTest : public GameFixture, public ::testing::WithParamInterface<ClampCase> {};

// The value goes straight into the store and not through `save`, so it is the reading side that
// has to bring it into range.
TEST_P(SettingsClampTest, OutOfRangeStoredValuesAreClampedOnRead) {
  GetParam().store(store());
  EXPECT_TRUE(GetParam().holds(GameSettings::load())) << GetParam().what;
}

// NaN compares false with both ends of a range, so an ordinary clamp can let it through. The cases
// that use it expect a fixed value instead of a limit: 0.5 for the scope sensitivity and 1.0 for
// the effects volume.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The frame cap cases expect a step and not just a limit: 50 becomes 60, which is both the nearest
// step and the next one up, so the case does not settle which rule applies. 1000 ends at the top
// step of 120.
INSTANTIATE_TEST_SUITE_P(
    Stored, SettingsClampTest,
    ::testing::Values(ClampCase{"hud too small", [](auto& p) { p.setInt(prefkeys::hudSize, 10); },
                                [](const GameSettings& s) { return s.hudSize == 75; }},
                      ClampCase{"hud too large", [](auto& p) { p.setInt(prefkeys::hudSize, 900); },
                                [](const GameSettings& s) { return s.hudSize == 150; }},
                      ClampCase{"text too small", [](auto& p) { p.setInt(prefkeys::textSize, -5); },
                                [](const GameSettings& s) { return s.textSize == GameSettings::kTextSizeMin; }},
                      ClampCase{"text too large", [](auto& p) { p.setInt(prefkeys::textSize, 400); },
                                [](const GameSettings& s) { return s.textSize == GameSettings::kTextSizeMax; }},
                      ClampCase{
                          "scope sensitivity negative", [](auto& p) { p.setFloat(prefkeys::scopeSensitivity, -2.0f); },
                          [](const GameSettings& s) { return s.scopeSensitivity == GameSettings::kSensitivityMin; }},
                      ClampCase{"scope sensitivity NaN", [](auto& p) { p.setFloat(prefkeys::scopeSensitivity, kNaN); },
                                [](const GameSettings& s) { return s.scopeSensitivity == 0.5f; }},
                      ClampCase{"volumes out of 0..1",
                                [](auto& p) {
                                  // Too high goes to 1 and too low to 0. All three are written at
                                  // once, so one bad volume must not disturb the reading of
                                  // another.
                                  p.setFloat(prefkeys::masterVolume, 3.0f);
                                  p.setFloat(prefkeys::musicVolume, -1.0f);
                                  p.setFloat(prefkeys::effectsVolume, kNaN);
                                },
                                [](const GameSettings& s) {
                                  return s.masterVolume == 1.0f && s.musicVolume == 0.0f && s.effectsVolume == 1.0f;
                                }},
                      ClampCase{"frame cap between the steps", [](auto& p) { p.setInt(prefkeys::frameCap, 50); },
                                [](const GameSettings& s) { return s.frameCap == 60; }},
                      ClampCase{"frame cap far above", [](auto& p) { p.setInt(prefkeys::frameCap, 1000); },
                                [](const GameSettings& s) { return s.frameCap == 120; }},
                      ClampCase{"frame cap negative is none", [](auto& p) { p.setInt(prefkeys::frameCap, -30); },
                                [](const GameSettings& s) { return s.frameCap == 0; }},
                      ClampCase{"flags other than 0 are on",
                                [](auto& p) {
                                  // Neither value is 1, and one is negative, so a test for 1 or
                                  // for greater than 0 would fail here.
                                  p.setInt(prefkeys::leftHanded, 7);
                                  p.setInt(prefkeys::invertLook, -1);
                                },
                                [](const GameSettings& s) { return s.leftHanded && s.invertLook; }}),
    [](const ::testing::TestParamInfo<ClampCase>& p) { return casenames::identifier(p.param.what); });

TEST_F(GameSettingsTest, ApplyingHandsTheSettingsToTheMixThePacingAndTheLook) {
  content::LevelRequest request;
  request.level = 1;
  request.mode = 1;
  request.enemies = 0;
  // The level has to be loaded before `apply`, since the look rigs checked below are found among
  // the components of the running scene.
  playLevel(request);
  GameSettings s;
  s.scopeSensitivity = 0.9f;
  s.invertLook = true;
  s.frameCap = 30;
  s.masterVolume = 0.5f;
  s.musicVolume = 0.25f;
  s.effectsVolume = 0.75f;
  // `apply` is called without `save`, so the values must reach their users from the object itself
  // and not by way of the store.
  s.apply(e());
  const sl::AudioSystem& audio = sl::AudioSystem::of(e());
  EXPECT_FLOAT_EQ(audio.masterVolume(), 0.5f);
  EXPECT_FLOAT_EQ(audio.mixVolume(sl::AudioSource::Mix::Music), 0.25f);
  EXPECT_FLOAT_EQ(audio.mixVolume(sl::AudioSource::Mix::Effects), 0.75f);
  EXPECT_EQ(e().time().targetFrameRate(), 30);
  const auto looks = e().findComponents<FreeCameraLook>(true);
  // Without this the loop would pass with no rig to look at.
  ASSERT_FALSE(looks.empty());
  for (const FreeCameraLook* look : looks) {
    EXPECT_FLOAT_EQ(look->scopeSensitivity, 0.9f);
    EXPECT_TRUE(look->invertLook);
  }
}

}  // namespace
