// The level controller: sets a level up from the level configuration, runs the clock and the
// count of soldiers, spawns soldiers while deaths are still needed, decides the win in the
// vehicle mode, pauses and resumes, and ends the level with its result panel and payout.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace sl {
class SkyMaterial;
}
namespace sl::ui {
class Slider;
class Text;
}  // namespace sl::ui

class GamePlayScript : public sl::Component {
 public:
  std::array<sl::Ref<sl::Object>, 2> players;
  std::array<std::shared_ptr<const sl::SkyMaterial>, 3> skyboxes;
  sl::Ref<sl::Object> LevelsToEnable;
  sl::Ref<sl::Object> EnemiesToEnable;
  sl::Template Enemies;
  sl::Ref<sl::Object> instantiatePoint;
  sl::Ref<sl::Object> WayPoints;
  sl::Ref<sl::Object> VehicleEnemies;
  sl::Template Drone;

 private:
  int index = 0;

 public:
  std::array<sl::Ref<sl::Object>, 4> playerWeapons;
  std::array<sl::Ref<sl::Object>, 2> HUD;
  sl::Ref<sl::Object> LevelPausePanel;
  sl::Ref<sl::Object> LevelFailPanel;
  sl::Ref<sl::Object> LevelCompletePanel;
  sl::Ref<sl::ui::Slider> sensitvitySlider;
  std::array<sl::Ref<sl::Object>, 2> sensitvity;

 private:
  float GameStartTimer = 0;
  int minutes = 0;
  int seconds = 0;

 public:
  sl::Ref<sl::ui::Text> GameTimerText;
  std::array<sl::Ref<sl::Object>, 3> stars;
  sl::Ref<sl::ui::Text> cashText;
  sl::Ref<sl::ui::Text> GoldText;

  // Shared with the player's weapons, the enemies and the vehicle gun for the whole run.
  static int EnemiesRemainig;
  static int currentEnemies;
  static int starBodyShot;
  static int starHeadShot;
  static int starTimeShot;

  // The scene's controller; finds the new one after a scene reload.
  static GamePlayScript* Instance();

  void onEnable() override;
  void start() override;
  void update() override;

  void LevelPause();
  void LevelResume();
  void Buttons(std::string_view btnName);
  void sensitvityHandle();
  void vHud();

  void LevelComplete();
  void Levelfail();
  void InvokeFail();
  void InvokeComplete();

  void InstantiateEnemies();
  void InstantiateEnemyVehicles();
  void InstantiateEnemyDrones();

  bool callOperation(std::string_view name) override;
  std::string_view typeName() const override { return "GamePlayScript"; }

  float clock() const { return GameStartTimer; }
  // Won or lost; a level that has ended keeps its first outcome.
  bool ended() const { return outcome_ != Outcome::None; }
  bool completed() const { return outcome_ == Outcome::Complete; }
  bool failed() const { return outcome_ == Outcome::Fail; }
  int lastStars() const { return lastStars_; }

  // Called once a level has ended, with the outcome: the headless runner reports it.
  static void (*onLevelEnded)(GamePlayScript& controller);

 private:
  enum class Outcome { None, Complete, Fail };
  static sl::Ref<GamePlayScript> instance;

  void setLookEnabled(bool enabled);
  void hideHuds();
  static void setActive(const sl::Ref<sl::Object>& o, bool active);

  Outcome outcome_ = Outcome::None;
  int lastStars_ = 0;
  // A time scale and physics step kept while the level is held, brought back when it goes on:
  // slow motion stays slow motion.
  struct KeptTime {
    float scale = 1.0f;
    float fixedStep = 0.02f;
    void keep(const sl::Time& t) {
      scale = t.timeScale();
      fixedStep = t.fixedDeltaTime();
    }
    void restore(sl::Time& t) const {
      t.setTimeScale(scale);
      t.setFixedDeltaTime(fixedStep);
    }
  };
  // What a pause interrupted, which the resume brings back.
  KeptTime resumeTime_;
  // A full-screen ad that comes up over the running level covers it as a phone's ad screen
  // covers the game: the level holds still under it and goes on once it closes (unless it was
  // paused or ended meanwhile). An ad that comes up over a paused or finished level changes
  // nothing.
  void holdUnderFullScreenAd();
  bool adWasShown_ = false;
  bool heldForAd_ = false;
  KeptTime adResumeTime_;
};
