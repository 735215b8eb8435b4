// The level configuration's static record and its setters.
#include "game/level/Level_Selection.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/level/SceneContract.h"
#include "game/meta/PrefKeys.h"
#include "game/services/AdsIntegration.h"

namespace {
// The record's initial values: entering the briefing or gameplay directly plays level 9 in the
// vehicle with 20 soldiers to kill.
constexpr int kLevel = 9, kMode = 2, kSkybox = 1, kEnemies = 20, kVehicles = 1, kDrones = 1;
constexpr float kDifficulty = 1.0f, kTime = 1.0f;
}  // namespace

int Level_Selection::currentLevel = kLevel;
int Level_Selection::currentMode = kMode;
float Level_Selection::currentDifficulty = kDifficulty;
int Level_Selection::currentSkybox = kSkybox;
int Level_Selection::CurrentEnemies = kEnemies;
float Level_Selection::currentTime = kTime;
int Level_Selection::currentEnemyVehicles = kVehicles;
int Level_Selection::currentEnemyDroness = kDrones;
bool Level_Selection::isEnemyVehicle = false;
bool Level_Selection::isEnemyDrone = false;

void Level_Selection::resetConfiguration() {
  currentLevel = kLevel;
  currentMode = kMode;
  currentDifficulty = kDifficulty;
  currentSkybox = kSkybox;
  CurrentEnemies = kEnemies;
  currentTime = kTime;
  currentEnemyVehicles = kVehicles;
  currentEnemyDroness = kDrones;
  isEnemyVehicle = false;
  isEnemyDrone = false;
}

void Level_Selection::LevelSelection(int levelNum) {
  // The level is written before the briefing starts loading, so it always sees the new one.
  currentLevel = levelNum;
  engine().loadSceneAsync(engine().activeSceneIndex() + 1);
}

void Level_Selection::ModeSelection(int Mode) { currentMode = Mode; }
void Level_Selection::SkyboxSelection(int skybox) { currentSkybox = skybox; }
void Level_Selection::CurrentDifficlulty(float difficultyLevel) { currentDifficulty = difficultyLevel; }
void Level_Selection::totalNumberOfEnemies(int TotalEnemies) { CurrentEnemies = TotalEnemies; }
void Level_Selection::EnemyVehicle(bool IsVehicleEnemies) { isEnemyVehicle = IsVehicleEnemies; }
void Level_Selection::DroneVehicle(bool IsDroneEnemies) { isEnemyDrone = IsDroneEnemies; }
void Level_Selection::SetLeveltime(float Totaltime) { currentTime = Totaltime; }

namespace {
sl::ui::Button* buttonOf(sl::Object* o) { return o ? o->getComponent<sl::ui::Button>() : nullptr; }
}  // namespace

void Level_Selection::awake() { AdsIntegration::RemoveQuillNative(); }

void Level_Selection::start() {
  AdsIntegration::ShowQuillBannerTopLeft();
  // Unlock pass: levels 1 to "levels" + 1 are playable, each showing its stored stars. A stored
  // count below 0 (a damaged or hand-edited store) counts as 0, so level 1 is always playable.
  const int L = storedCount(prefkeys::levels);
  if (L >= 0) {
    for (int i = 0; i <= L && i <= 19; ++i) {
      sl::Object* page = (i < 10 ? LevelsPanels[0] : LevelsPanels[1]).get();
      sl::Object* levelButton = page ? page->child(i < 10 ? i : i - 10) : nullptr;
      if (!levelButton) continue;
      if (auto* b = buttonOf(levelButton)) b->setInteractable(true);
      const int s = prefs().getInt(prefkeys::star(i));
      sl::log::info(i, " : ", s);
      if (LevelStarSprite.size() < 2) continue;
      for (int k = 1; k <= 3; ++k)
        if (s > k - 1)
          if (sl::Object* starObj = levelButton->child(k))
            if (auto* img = starObj->getComponent<sl::ui::Image>()) LevelStarSprite[1].applyTo(*img);
    }
  }
  // Lock pass: buttons still locked hide their face and stars and show the lock.
  for (const auto& page : LevelsPanels) {
    if (!page) continue;
    for (int i = 0; i < 10; ++i) {
      sl::Object* levelButton = page->child(i);
      auto* b = buttonOf(levelButton);
      if (!b || b->interactable()) continue;
      for (int k = 0; k < 4; ++k)
        if (sl::Object* part = levelButton->child(k)) part->setActive(false);
      if (sl::Object* lock = levelButton->child(4)) lock->setActive(true);
    }
  }
}

void Level_Selection::Buttons(std::string_view buttonName) {
  if (buttonName == controls::LevelNext || buttonName == controls::LevelPrevious) {
    const bool next = buttonName == controls::LevelNext;
    levelPanelCounter += next ? 1 : -1;
    if (LevelsPanels[next ? 0 : 1]) LevelsPanels[next ? 0 : 1]->setActive(false);
    if (LevelsPanels[next ? 1 : 0]) LevelsPanels[next ? 1 : 0]->setActive(true);
    // The page button just pressed stays off while its page shows.
    if (auto* b = buttonOf(SelectedButton.get())) b->setInteractable(true);
    SelectedButton = sl::ui::UiSystem::of(engine()).selected();
    if (auto* b = buttonOf(SelectedButton.get())) b->setInteractable(false);
  } else if (buttonName == controls::Back) {
    back();
  }
}

void Level_Selection::back() { engine().loadScene(scene::MainMenu); }
