// The menu scenes. The main menu, briefing, store and lottery are simple first versions: they
// carry the player along the scene chain; the level select is complete.
#include "content/menus/MenuScenes.h"

#include <cmath>
#include <cstdio>

#include "content/levels/LevelTable.h"
#include "content/ui/HudLayout.h"
#include "content/ui/SettingsPanel.h"
#include "content/ui/UiKit.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"
#include "game/meta/PrefKeys.h"

namespace content {
namespace {
using namespace kit;

sl::Object* screen(sl::Engine& e, const char* title) {
  sl::Object* cam = e.createObject("Camera");
  auto* c = cam->addComponent<sl::Camera>();
  c->clearFlags = sl::Camera::ClearFlags::SolidColor;
  c->backgroundColor = glm::vec4(0.08f, 0.1f, 0.09f, 1);
  sl::Object* ui = canvas(e, "Canvas");
  image(ui, "Backdrop", fill(), glm::vec4(0.1f, 0.13f, 0.11f, 1), "gradient-v")->raycastTarget = false;
  image(ui, "TitleBand", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 110}}, glm::vec4(0.05f, 0.06f, 0.05f, 0.9f));
  text(ui, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {0, 96}}, title, 56, colors::khaki,
       sl::ui::TextAlign::Center, true);
  ui->addComponent<TextSizer>();
  return ui;
}

// A line of text that shows for a few seconds when told, then hides.
class Notice : public sl::Component {
 public:
  sl::Ref<sl::Object> panel;
  sl::Ref<sl::ui::Text> line;
  void show(const std::string& message) {
    if (!line || !panel) return;
    line->text = message;
    panel->setActive(true);
    left_ = 2.5f;
  }
  void update() override {
    if (left_ <= 0) return;
    left_ -= engine().time().unscaledDeltaTime();
    if (left_ <= 0 && panel) panel->setActive(false);
  }
  std::string_view typeName() const override { return "Notice"; }

 private:
  float left_ = 0;
};

// Enter plays the newest unlocked level of the page in view: the last level button that takes
// taps.
class EnterPlaysLevel : public sl::Component {
 public:
  std::vector<sl::Ref<sl::ui::Button>> levels;
  void update() override {
    if (!sl::Input::of(engine()).keyPressed(sl::Key::Enter)) return;
    sl::ui::Button* newest = nullptr;
    for (const auto& b : levels)
      if (b && b->isActiveAndEnabled() && b->interactable()) newest = b.get();
    if (newest) newest->onClick.invoke();
  }
  std::string_view typeName() const override { return "EnterPlaysLevel"; }
};

void balances(sl::Object* ui) {
  text(ui, "Cash", at({0, 1}, {150, -55}, {260, 50}), "CASH " + std::to_string(prefs().getInt(prefkeys::cash)), 30,
       colors::white, sl::ui::TextAlign::Left, true);
  text(ui, "Gold", at({1, 1}, {-150, -55}, {260, 50}), "GOLD " + std::to_string(prefs().getInt(prefkeys::gold)), 30,
       colors::gold, sl::ui::TextAlign::Right, true);
}

void loadButton(sl::Object* parent, const char* name, const Place& place, const char* label, glm::vec4 color,
                int sceneIndex) {
  sl::ui::Button* b = button(parent, name, place, label, color);
  sl::Engine* e = &parent->engine();
  b->onClick.add([e, sceneIndex] { e->loadSceneAsync(sceneIndex); });
  // Back buttons answer Escape (a phone's back key); the others Enter.
  b->hotkey = std::string_view(label) == "BACK" ? sl::Key::Escape : sl::Key::Enter;
}
}  // namespace

void buildMainMenuScene(sl::Engine& e) {
  sl::Object* ui = screen(e, "SIGHTLINE");
  balances(ui);
  sl::ui::Button* play = button(ui, "Play", at({0.5f, 0.5f}, {0, 20}, {360, 120}), "PLAY", colors::orange, "rounded", 48);
  play->hotkey = sl::Key::Enter;
  play->onClick.add([&e] { e.loadSceneAsync(scene::LevelSelect); });
  sl::ui::Button* store = button(ui, "Store", at({0.5f, 0.5f}, {-200, -130}, {300, 90}), "STORE", colors::olive);
  store->onClick.add([&e] { e.loadScene(scene::Shop); });
  sl::ui::Button* lottery = button(ui, "Lottery", at({0.5f, 0.5f}, {200, -130}, {300, 90}), "LOTTERY", colors::olive);
  lottery->onClick.add([&e] { e.loadScene(scene::Lottery); });
  sl::ui::Button* open = button(ui, "Settings", at({0.5f, 0.5f}, {0, -245}, {300, 80}), "SETTINGS", colors::grey);
  // Built after the menu's controls, so it draws over them.
  sl::Ref<sl::Object> settings = buildSettingsPanel(ui, {});
  open->onClick.add([settings] {
    if (settings) settings->setActive(true);
  });
}

void buildLevelSelectScene(sl::Engine& e) {
  sl::Object* ui = screen(e, "SELECT MISSION");
  auto* select = ui->addComponent<Level_Selection>();
  auto* enter = ui->addComponent<EnterPlaysLevel>();
  auto* notice = ui->addComponent<Notice>();
  sl::Ref<Notice> noticeRef = notice;
  select->LevelStarSprite = {{"star", glm::vec4(0.25f, 0.27f, 0.26f, 1)}, {"star", colors::gold}};
  sl::Ref<Level_Selection> ref = select;

  for (int page = 0; page < 2; ++page) {
    sl::Object* p = node(ui, "Page " + std::to_string(page + 1), fill());
    select->LevelsPanels[static_cast<size_t>(page)] = p;
    for (int i = 0; i < 10; ++i) {
      const int level = page * 10 + i + 1;
      const LevelRow& row = kLevels[static_cast<size_t>(level - 1)];
      const float x = (static_cast<float>(i % 5) - 2) * 190;
      const float y = i < 5 ? 100 : -110;
      sl::ui::Button* b =
          button(p, "Level " + std::to_string(level), at({0.5f, 0.5f}, {x, y}, {170, 170}), "", colors::olive);
      sl::Object* bo = &b->object();
      // Children: 0 the face, 1..3 the stars, 4 the lock.
      sl::Object* face = node(bo, "Face", fill());
      text(face, "Number", at({0.5f, 0.5f}, {0, 32}, {160, 70}), std::to_string(level), 64, colors::white,
           sl::ui::TextAlign::Center, true);
      text(face, "Mode", at({0.5f, 0.5f}, {0, -14}, {160, 28}), row.mode == 1 ? "ON FOOT" : "VEHICLE", 20,
           glm::vec4(0.92f, 0.9f, 0.8f, 1));
      for (int s = 0; s < 3; ++s) {
        sl::ui::Image* star = image(bo, "Star " + std::to_string(s + 1),
                                    at({0.5f, 0}, {(static_cast<float>(s) - 1) * 40, 28}, {34, 34}),
                                    select->LevelStarSprite[0].color, "star");
        star->raycastTarget = false;
      }
      // The lock keeps the level's number in sight and, tapped, says what opens it.
      sl::ui::Image* lock = image(bo, "Lock", fill(), glm::vec4(0.05f, 0.05f, 0.05f, 0.85f), "rounded");
      text(&lock->object(), "Number", at({0.5f, 0.5f}, {0, 32}, {160, 70}), std::to_string(level), 64,
           glm::vec4(0.75f, 0.75f, 0.72f, 1), sl::ui::TextAlign::Center, true);
      text(&lock->object(), "LockText", at({0.5f, 0.5f}, {0, -22}, {160, 36}), "LOCKED", 26,
           glm::vec4(0.75f, 0.75f, 0.72f, 1), sl::ui::TextAlign::Center, true);
      auto* why = lock->object().addComponent<sl::ui::Button>();
      why->targetGraphic = lock;
      why->onClick.add([noticeRef, level] {
        if (noticeRef)
          noticeRef->show("Complete mission " + std::to_string(level - 1) + " to unlock mission " +
                          std::to_string(level) + ".");
      });
      lock->object().setActive(false);
      b->setInteractable(false);
      enter->levels.emplace_back(b);
      b->onClick.add([ref, level, row] {
        if (!ref) return;
        // The level's values, as its button passes them to the setters.
        ref->ModeSelection(row.mode);
        ref->SkyboxSelection(row.sky);
        ref->CurrentDifficlulty(row.difficulty);
        ref->totalNumberOfEnemies(row.enemies);
        ref->EnemyVehicle(row.vehicles);
        ref->DroneVehicle(row.drones);
        ref->SetLeveltime(row.time);
        ref->LevelSelection(level);
      });
    }
    sl::ui::Button* nav = button(p, page == 0 ? "Next" : "Previous",
                                 at({page == 0 ? 1.0f : 0.0f, 0.5f}, {page == 0 ? -60.0f : 60.0f, 0}, {80, 140}),
                                 page == 0 ? ">" : "<", colors::grey, "rounded", 60);
    nav->onClick.add([ref, page] {
      if (ref) ref->Buttons(page == 0 ? "LevelNext" : "LevelPrevious");
    });
    if (page == 1) p->setActive(false);
  }
  sl::ui::Button* back = button(ui, "Back", at({0, 0}, {110, 60}, {180, 80}), "BACK", colors::grey);
  back->hotkey = sl::Key::Escape;
  // Why a level is locked, over the tiles, below the second row.
  sl::ui::Image* noticeBack = image(ui, "LockedNotice", at({0.5f, 0}, {0, 65}, {760, 60}), colors::plate, "rounded");
  noticeBack->raycastTarget = false;
  notice->panel = &noticeBack->object();
  notice->line = text(&noticeBack->object(), "Text", fill(), "", 28, colors::white, sl::ui::TextAlign::Center, true);
  noticeBack->object().setActive(false);
  back->onClick.add([ref] {
    if (ref) ref->Buttons("back");
  });
}

void buildBriefingScene(sl::Engine& e) {
  const int level = std::clamp(Level_Selection::currentLevel, 1, 20);
  const LevelRow& row = kLevels[static_cast<size_t>(level - 1)];
  sl::Object* ui = screen(e, "MISSION BRIEFING");
  balances(ui);
  text(ui, "Mission", at({0.5f, 0.5f}, {0, 140}, {1000, 70}),
       "MISSION " + std::to_string(level) + ": " + std::string(row.place), 48, colors::white,
       sl::ui::TextAlign::Center, true);
  const float t = Level_Selection::currentTime;
  const int m = static_cast<int>(std::floor(t / 60));
  const int s = static_cast<int>(std::floor(t - 60.0f * static_cast<float>(m)));
  char line[64];
  std::snprintf(line, sizeof line, "Complete in less then: %02d:%02d sec", m, s);
  text(ui, "Time", at({0.5f, 0.5f}, {0, 60}, {1000, 50}), line, 32, colors::khaki);
  text(ui, "Goal", at({0.5f, 0.5f}, {0, 10}, {1000, 50}),
       "Enemies to eliminate: " + std::to_string(Level_Selection::CurrentEnemies), 30, colors::white);
  loadButton(ui, "Play", at({0.5f, 0.5f}, {0, -120}, {360, 120}), "PLAY", colors::orange, scene::GamePlay);
  loadButton(ui, "Back", at({0, 0}, {110, 60}, {180, 80}), "BACK", colors::grey, scene::LevelSelect);
}

void buildShopScene(sl::Engine& e) {
  sl::Object* ui = screen(e, "WEAPON STORE");
  balances(ui);
  text(ui, "Soon", at({0.5f, 0.5f}, {0, 0}, {900, 60}), "The store opens in a later update.", 34, colors::white);
  loadButton(ui, "Back", at({0, 0}, {110, 60}, {180, 80}), "BACK", colors::grey, scene::MainMenu);
}

void buildLotteryScene(sl::Engine& e) {
  sl::Object* ui = screen(e, "LOTTERY");
  balances(ui);
  text(ui, "Soon", at({0.5f, 0.5f}, {0, 0}, {900, 60}), "The wheel opens in a later update.", 34, colors::white);
  loadButton(ui, "Back", at({0, 0}, {110, 60}, {180, 80}), "BACK", colors::grey, scene::MainMenu);
}

}  // namespace content
