// The level controller and the level's outcome.
#include "game/level/GamePlayScript.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/AdNetworks.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/EnemyKinds.h"
#include "game/level/BackGroundMusic.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"
#include "game/meta/CareerScore.h"
#include "game/meta/GameSettings.h"
#include "game/meta/MainMenu.h"
#include "game/meta/PrefKeys.h"
#include "game/player/FreeCameraLook.h"
#include "game/services/AdsIntegration.h"
#include "game/services/BoardClient.h"

// Runs one level from the choices held in Level_Selection's static fields. onEnable switches on
// the player and the level's objects, start sets time, sky and weapons, and update then keeps the
// clock and either spawns a soldier or ends a vehicle level. Both endings, LevelComplete and
// Levelfail, set outcome_ first, so whichever comes first stands, then freeze time and call
// onLevelEnded. The static counters outlive the scene and must be set again for each level.
int GamePlayScript::EnemiesRemainig = 0;
int GamePlayScript::currentEnemies = 0;
// LevelComplete adds these three up as the level's stars, so each is worth 0 or 1.
int GamePlayScript::starBodyShot = 1;
int GamePlayScript::starHeadShot = 0;
int GamePlayScript::starTimeShot = 0;
sl::Ref<GamePlayScript> GamePlayScript::instance;
void (*GamePlayScript::onLevelEnded)(GamePlayScript&) = nullptr;

namespace {
// The award for a result of 1 to 3 stars.
int cashAward(int stars) { return 200 * stars; }
// Two stars pay 400 cash and 5 gold; three pay 600 cash and 7 gold.
int goldAward(int stars) { return stars == 1 ? 2 : stars == 2 ? 5 : 7; }

// The position of a holder's active model, or -1.
int heldModel(const sl::Ref<sl::Object>& holder) {
  if (!holder) return -1;
  for (int i = 0; i < holder->childCount(); ++i)
    if (holder->child(i)->activeSelf()) return i;
  return -1;
}
}  // namespace

GamePlayScript* GamePlayScript::Instance() {
  // A scene reload leaves the reference empty, so the next call searches again. Without an engine
  // the result is null, which callers must check.
  if (!instance && sl::Engine::exists()) instance = sl::Engine::current().findComponent<GamePlayScript>();
  return instance.get();
}

void GamePlayScript::setActive(const sl::Ref<sl::Object>& o, bool active) {
  if (o) o->setActive(active);
}

void GamePlayScript::setLookEnabled(bool enabled) {
  for (const auto& holder : sensitvity)
    if (holder)
      if (auto* look = holder->getComponent<FreeCameraLook>()) look->setEnabled(enabled);
}

// Hides both, so callers need not know the mode; LevelResume brings back only the one at index.
void GamePlayScript::hideHuds() {
  setActive(HUD[0], false);
  setActive(HUD[1], false);
}

void GamePlayScript::onEnable() {
  // Mode 1 gives index 0 and mode 2 gives 1, the slot used in both players and HUD.
  index = Level_Selection::currentMode - 1;
  EnemiesRemainig = Level_Selection::CurrentEnemies;
  starBodyShot = 1;
  // Checked before the cast: an index of -1 would become a huge size_t and read past the array.
  if (index >= 0 && index < 2) setActive(players[static_cast<size_t>(index)], true);
  // Levels count from 1 and children from 0, so level 9 uses child 8 of each container.
  const int level = Level_Selection::currentLevel - 1;
  for (const auto& container : {LevelsToEnable, EnemiesToEnable, WayPoints})
    if (container)
      if (sl::Object* child = container->child(level)) child->setActive(true);
  // The slider is filled first because sensitvityHandle reads its value back, hands it to the
  // cameras and stores it.
  if (sensitvitySlider) sensitvitySlider->setValue(prefs().getFloat(prefkeys::sensitvity, prefkeys::sensitvityDefault));
  sensitvityHandle();
  // The player's other look settings, the mix and the frame cap.
  GameSettings::load().apply(engine());
  // The stored sound setting governs a level however it was reached.
  MainMenu::applyStoredSound(engine());
  // Shared by all soldiers, so a value left from the last level must be cleared;
  // InstantiateEnemies sets it again.
  EnemyBehavior::IsPlayerFiring = false;
}

void GamePlayScript::start() {
  AdsIntegration::RemoveQuillNative();
  AdsIntegration::RemoveBanners();
  // A paused or finished level leaves the scale at 0. It is set before the physics step that is
  // computed from it: 0.02 * 1 = 0.02.
  engine().time().setTimeScale(1);
  engine().time().setFixedDeltaTime(0.02f * engine().time().timeScale());
  if (BackGroundMusic* music = BackGroundMusic::Instance()) engine().destroy(&music->object());

  starBodyShot = 1;
  // Outside mode 1 this star is given at the start, so such a level begins with 1 + 1 + 0 = 2
  // stars and the time decides the third.
  starHeadShot = Level_Selection::currentMode != 1 ? 1 : 0;
  starTimeShot = 0;
  EnemiesRemainig = Level_Selection::CurrentEnemies;

  // Every value other than 1 and 2 picks the third sky, so the index stays within the array.
  const int sky = Level_Selection::currentSkybox == 1 ? 0 : Level_Selection::currentSkybox == 2 ? 1 : 2;
  sl::RenderSettings::of(engine()).setSky(skyboxes[static_cast<size_t>(sky)]);

  if (Level_Selection::currentMode == 1) {
    const int rifle = equippedRifle();
    const int sniper = equippedSniper();
    // Holders 0 and 2 carry rifles, 1 and 3 snipers; the same child is switched on in both holders
    // of a pair.
    for (size_t holder : {size_t{0}, size_t{2}})
      if (playerWeapons[holder])
        if (sl::Object* model = playerWeapons[holder]->child(rifle)) model->setActive(true);
    for (size_t holder : {size_t{1}, size_t{3}})
      if (playerWeapons[holder])
        if (sl::Object* model = playerWeapons[holder]->child(sniper)) model->setActive(true);
    // Which models the hands hold, for a run's log.
    sl::log::info("level ", Level_Selection::currentLevel, ": in hand rifle ", heldModel(playerWeapons[0]), ", sniper ",
                  heldModel(playerWeapons[1]));
  } else {
    // The vehicle mode stays frozen until its intro camera ends.
    engine().time().setTimeScale(0);
  }
  InstantiateEnemyVehicles();
}

void GamePlayScript::holdUnderFullScreenAd() {
  const auto* ads = engine().subsystem<sl::AdNetworks>();
  const bool covered = ads && ads->fullScreen().shown;
  // True only in the frame the ad appears, so adWasShown_ must be updated after this line.
  const bool cameUp = covered && !adWasShown_;
  adWasShown_ = covered;
  sl::Time& t = engine().time();
  // Time that already stands still is not held, so closing the ad cannot start a paused level or a
  // vehicle intro.
  if (cameUp && !heldForAd_ && t.timeScale() > 0 && !ended()) {
    heldForAd_ = true;
    adResumeTime_.keep(t);
    t.setTimeScale(0);
  } else if (!covered && heldForAd_) {
    heldForAd_ = false;
    const bool paused = LevelPausePanel && LevelPausePanel->activeSelf();
    // Time is brought back only if it is still stopped and neither the pause panel nor an ending
    // needs it stopped.
    if (t.timeScale() == 0 && !paused && !ended()) {
      adResumeTime_.restore(t);
    }
  }
}

void GamePlayScript::update() {
  holdUnderFullScreenAd();
  GameStartTimer += engine().time().deltaTime();
  // At 125.4 seconds this gives 2 minutes, the next line gives 5 seconds, and the text reads
  // 02:05.
  minutes = static_cast<int>(std::floor(GameStartTimer / 60.0f));
  seconds = static_cast<int>(std::floor(GameStartTimer - static_cast<float>(minutes) * 60.0f));
  if (GameTimerText) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    GameTimerText->text = text;
  }
  currentEnemies = countLevelEnemies(engine());
  // A new soldier comes only when none is left and deaths are still needed, so this path adds one
  // at a time.
  if (currentEnemies < 1 && EnemiesRemainig > 0) InstantiateEnemies();
  // Only mode 2 is won here; other modes need a call to LevelComplete or InvokeComplete. Repeated
  // calls are turned away by its ended() check.
  if (Level_Selection::currentMode == 2 && EnemiesRemainig < 1 && currentEnemies < 1) LevelComplete();
}

void GamePlayScript::LevelPause() {
  setLookEnabled(false);
  hideHuds();
  setActive(LevelPausePanel, true);
  AdsIntegration::RemoveQuillNative();
  AdsIntegration::RemoveBanners();
  AdsIntegration::ShowQuillNative();
  AdsIntegration::PausePanelAds();
  sl::Time& t = engine().time();
  // A second pause while paused keeps the time from before the first.
  if (t.timeScale() > 0) resumeTime_.keep(t);
  t.setTimeScale(0);
}

void GamePlayScript::LevelResume() {
  resumeTime_.restore(engine().time());
  if (index >= 0 && index < 2) setActive(HUD[static_cast<size_t>(index)], true);
  setActive(LevelPausePanel, false);
  setLookEnabled(true);
  AdsIntegration::RemoveQuillNative();
  AdsIntegration::RemoveBanners();
}

void GamePlayScript::Buttons(std::string_view btnName) {
  if (btnName == controls::Restart) {
    // The panels stop time, so each button sets it running before it loads a scene.
    engine().time().setTimeScale(1);
    engine().loadScene(engine().activeSceneIndex());
    AdsIntegration::RemoveQuillNative();
    AdsIntegration::RemoveBanners();
  } else if (btnName == controls::Next) {
    engine().time().setTimeScale(1);
    // From the gameplay scene, index 4, this goes back to 2, the level select.
    engine().loadScene(engine().activeSceneIndex() - 2);
  } else if (btnName == controls::Home) {
    engine().time().setTimeScale(1);
    engine().loadScene(scene::StartUp);
  }
}

void GamePlayScript::sensitvityHandle() {
  // Without a slider neither the cameras nor the stored setting change.
  if (!sensitvitySlider) return;
  const float value = sensitvitySlider->value();
  for (const auto& holder : sensitvity)
    if (holder)
      if (auto* look = holder->getComponent<FreeCameraLook>()) look->sensitvity = value;
  prefs().setFloat(prefkeys::sensitvity, value);
}

void GamePlayScript::vHud() {
  if (GamePlayScript* c = Instance()) setActive(c->HUD[1], true);
}

void GamePlayScript::LevelComplete() {
  // A level that has ended, won or lost, keeps its first outcome.
  if (ended()) return;
  outcome_ = Outcome::Complete;
  const int L = Level_Selection::currentLevel;
  setLookEnabled(false);
  // Finishing exactly on the target time still earns the star. This must come before the sum
  // below.
  if (GameStartTimer <= Level_Selection::currentTime) starTimeShot = 1;
  // Only ever raised: replaying level 5 with 7 stored leaves 7, so unlocked levels stay unlocked.
  if (prefs().getInt(prefkeys::levels) < L) prefs().setInt(prefkeys::levels, L);
  const int earned = starBodyShot + starHeadShot + starTimeShot;
  lastStars_ = earned;
  if (cashText) cashText->text = std::to_string(cashAward(earned));
  if (GoldText) GoldText->text = std::to_string(goldAward(earned));
  // Star keys count from 0, as the level select reads them: level 9 is stored under star(8).
  const std::string starKey = prefkeys::star(L - 1);
  // Compared before the new result is stored, or no run would ever count as better. A better run
  // is paid its whole award, not the difference: 2 stars over a stored 1 add 400 cash and 5 gold.
  if (prefs().getInt(starKey) < earned) {
    addToBalance(prefkeys::cash, cashAward(earned));
    addToBalance(prefkeys::gold, goldAward(earned));
  }
  for (int i = 0; i < 3; ++i) setActive(stars[static_cast<size_t>(i)], i < earned);
  prefs().setInt(starKey, earned);
  // The career score keeps each level's best run; a new best goes to the online board.
  const CareerRun run{L, earned, CareerScore::secondsLeft(GameStartTimer, Level_Selection::currentTime)};
  if (CareerScore::record(prefs(), run))
    if (BoardClient* board = BoardClient::find(engine())) board->queueRun(run);
  hideHuds();
  setActive(LevelCompletePanel, true);
  AdsIntegration::RemoveQuillNative();
  AdsIntegration::RemoveBanners();
  AdsIntegration::ShowQuillNative();
  AdsIntegration::PausePanelAds();
  engine().time().setTimeScale(0);
  // Called last, so the receiver finds the outcome, the stars and the payout already settled.
  if (onLevelEnded) onLevelEnded(*this);
}

// Unlike a win, a loss stores nothing and pays nothing.
void GamePlayScript::Levelfail() {
  if (ended()) return;
  outcome_ = Outcome::Fail;
  setLookEnabled(false);
  hideHuds();
  setActive(LevelFailPanel, true);
  AdsIntegration::RemoveQuillNative();
  AdsIntegration::RemoveBanners();
  AdsIntegration::ShowQuillNative();
  AdsIntegration::PausePanelAds();
  engine().time().setTimeScale(0);
  if (onLevelEnded) onLevelEnded(*this);
}

// The name must match an entry in callOperation. If a win and a loss are both waiting, the one
// that runs first decides the level.
void GamePlayScript::InvokeFail() { invoke("Levelfail", 2); }
void GamePlayScript::InvokeComplete() { invoke("LevelComplete", 2); }

void GamePlayScript::InstantiateEnemies() {
  const int L = Level_Selection::currentLevel;
  // The spawn point is the first child of the level's group. If it or the template is missing
  // nothing spawns, and update tries again next frame.
  sl::Object* pointGroup = instantiatePoint ? instantiatePoint->child(L - 1) : nullptr;
  sl::Object* point = pointGroup ? pointGroup->child(0) : nullptr;
  if (!point || !Enemies) return;
  sl::Object* clone = engine().instantiate(Enemies, point->position());
  if (!clone) return;
  sl::Object* paths = WayPoints ? WayPoints->child(L - 1) : nullptr;
  // Paths are handed over only if the clone has an EnemyBehavior and the level has a way point
  // group.
  if (auto* soldier = clone->getComponent<EnemyBehavior>(); soldier && paths) soldier->takeLevelPaths(*paths);
  EnemyBehavior::IsPlayerFiring = true;
}

void GamePlayScript::InstantiateEnemyVehicles() {
  if (!VehicleEnemies) return;
  if (sl::Object* group = VehicleEnemies->child(Level_Selection::currentLevel - 1)) group->setActive(true);
}

void GamePlayScript::InstantiateEnemyDrones() {
  if (!Drone) return;
  // The quaternion takes w first, so this is no rotation at all and replaces the template's own.
  if (sl::Object* d = engine().instantiate(Drone)) d->setRotation(glm::quat(1, 0, 0, 0));
}

bool GamePlayScript::callOperation(std::string_view name) {
  // Operations are found by these strings, so renaming a method means keeping its string or
  // changing every caller that uses it.
  return sl::dispatch(this, name,
                      {{"LevelComplete", &GamePlayScript::LevelComplete},
                       {"Levelfail", &GamePlayScript::Levelfail},
                       {"InvokeFail", &GamePlayScript::InvokeFail},
                       {"InvokeComplete", &GamePlayScript::InvokeComplete},
                       {"LevelPause", &GamePlayScript::LevelPause},
                       {"LevelResume", &GamePlayScript::LevelResume},
                       {"sensitvityHandle", &GamePlayScript::sensitvityHandle},
                       {"vHud", &GamePlayScript::vHud},
                       {"InstantiateEnemies", &GamePlayScript::InstantiateEnemies},
                       {"InstantiateEnemyVehicles", &GamePlayScript::InstantiateEnemyVehicles},
                       {"InstantiateEnemyDrones", &GamePlayScript::InstantiateEnemyDrones}});
}
