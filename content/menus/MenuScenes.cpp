// The menu scenes: the main menu, the level select and the mission briefing. The weapon store,
// the lottery wheel and the leaderboard have files of their own.
#include "content/menus/MenuScenes.h"

#include <cmath>
#include <cstdio>

#include "content/levels/LevelTable.h"
#include "content/menus/CurrencyPanels.h"
#include "content/menus/StartUpScene.h"
#include "content/menus/WeaponPictures.h"
#include "content/player/WeaponModels.h"
#include "content/ui/HudLayout.h"
#include "content/ui/SettingsPanel.h"
#include "content/ui/UiKit.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"
#include "game/meta/MainMenu.h"
#include "game/meta/PrefKeys.h"
#include "game/meta/RotationMenu.h"
#include "game/meta/missionStatus.h"
#include "game/services/LeaderboardManager.h"

namespace content {
using namespace kit;

// Builds the main menu, the level select and the mission briefing in code. Each builder starts
// from screen(), which makes the camera, the canvas and the title band, then adds the game
// component, stores the widgets in its public fields and sends taps to it through callbacks that
// first check a Ref to it. Order matters throughout, because later siblings draw over earlier
// ones: controls come first, then the currency and loading panels. The briefing reads the static
// currentLevel and CurrentEnemies of Level_Selection while it is built, so both must be set before
// that.
sl::Object* screen(sl::Engine& e, const char* title, TitleBand band) {
  ensurePersistentObjects(e);
  sl::Object* cam = e.createObject("Camera");
  auto* c = cam->addComponent<sl::Camera>();
  c->clearFlags = sl::Camera::ClearFlags::SolidColor;
  // This colour is what shows behind the main menu's rifle, because that scene turns the backdrop
  // off.
  c->backgroundColor = glm::vec4(0.08f, 0.1f, 0.09f, 1);
  sl::Object* ui = canvas(e, "Canvas");
  // The backdrop covers the whole canvas, so it is kept from taking taps.
  image(ui, "Backdrop", fill(), glm::vec4(0.1f, 0.13f, 0.11f, 1), "gradient-v")->raycastTarget = false;
  // The narrow band is 90 high instead of 110, and the title's box (80 for 96) and text size (50
  // for 56) shrink with it.
  const bool narrow = band == TitleBand::Narrow;
  image(ui, "TitleBand", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, narrow ? 90.0f : 110.0f}},
        glm::vec4(0.05f, 0.06f, 0.05f, 0.9f));
  text(ui, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, narrow ? -6.0f : -8.0f}, {0, narrow ? 80.0f : 96.0f}}, title,
       narrow ? 50 : 56, colors::khaki, sl::ui::TextAlign::Center, true);
  ui->addComponent<TextSizer>();
  return ui;
}

namespace {

// A line of text that shows for a few seconds when told, then hides.
class Notice : public sl::Component {
 public:
  sl::Ref<sl::Object> panel;
  sl::Ref<sl::ui::Text> line;
  // A second message while one is showing replaces the text and starts the full 2.5 seconds again,
  // since the time is set and not added to.
  void show(const std::string& message) {
    if (!line || !panel) return;
    line->text = message;
    panel->setActive(true);
    left_ = 2.5f;
  }
  // Counts down in unscaled time, so the notice still goes away when the game's time scale is 0.
  // The panel is hidden once, on the frame in which the count reaches zero; after that the first
  // line returns early.
  void update() override {
    if (left_ <= 0) return;
    left_ -= engine().time().unscaledDeltaTime();
    if (left_ <= 0 && panel) panel->setActive(false);
  }
  std::string_view typeName() const override { return "Notice"; }

 private:
  // Seconds left to show; zero or less means that no countdown is running.
  float left_ = 0;
};

// Enter plays the newest unlocked level of the page in view: the last level button that takes
// taps.
class EnterPlaysLevel : public sl::Component {
 public:
  // Must be in ascending level order, because update() takes the last match as the newest. The
  // level select scene adds levels 1 to 20 in that order.
  std::vector<sl::Ref<sl::ui::Button>> levels;
  // Walks the whole list and keeps the last button that is active and interactable, so buttons on
  // the hidden page and locked levels are passed over. With levels 1 to 4 open on the first page,
  // Enter plays level 4; with none open on the page in view, it does nothing.
  void update() override {
    if (!sl::Input::of(engine()).keyPressed(sl::Key::Enter)) return;
    sl::ui::Button* newest = nullptr;
    for (const auto& b : levels)
      if (b && b->isActiveAndEnabled() && b->interactable()) newest = b.get();
    // Runs the same listeners as a tap, so both ways of starting a level set the same values.
    if (newest) newest->onClick.invoke();
  }
  std::string_view typeName() const override { return "EnterPlaysLevel"; }
};

}  // namespace

void buildMainMenuScene(sl::Engine& e) {
  sl::Object* ui = screen(e, "SIGHTLINE");
  auto* menu = ui->addComponent<MainMenu>();
  sl::Ref<MainMenu> m = menu;
  // Wraps a MainMenu operation as a click callback that does nothing once the component is gone.
  const auto call = [m](void (MainMenu::*op)()) {
    return [m, op] {
      if (m) (m.get()->*op)();
    };
  };
  // Only the pointer to the name is kept, so the name must outlive the button; the string literals
  // passed below do.
  const auto buttons = [m](const char* name) {
    return [m, name] {
      if (m) m->Buttons(name);
    };
  };
  const CurrencyActions actions = currencyActionsOf(m);
  CurrencyWidgets w = buildBalanceBar(ui, actions);
  menu->cashText = w.cashText;
  menu->goldText = w.goldText;
  menu->energyText = w.energyText;
  menu->energyWaitPanel = w.energyWaitPanel;

  sl::ui::Button* play =
      button(ui, "Play", at({0.5f, 0.5f}, {0, 40}, {380, 130}), "PLAY", colors::orange, "rounded", 52);
  play->hotkey = sl::Key::Enter;
  play->onClick.add(buttons("play"));
  button(ui, "Store", at({0.5f, 0.5f}, {-200, -100}, {300, 86}), "STORE", colors::olive)->onClick.add(buttons("store"));
  sl::ui::Button* lottery = button(ui, "Lottery", at({0.5f, 0.5f}, {200, -100}, {300, 86}), "LOTTERY", colors::olive);
  lottery->onClick.add(call(&MainMenu::lottery));
  sl::Object* badge =
      &image(&lottery->object(), "Free Spin", at({1, 1}, {20, 20}, {96, 40}), colors::red, "rounded")->object();
  text(badge, "Label", fill(), "FREE", 24, colors::white, sl::ui::TextAlign::Center, true);
  // The badge stays hidden until the menu component, which gets it on the next line, turns it on.
  badge->setActive(false);
  menu->lotteryNotification = badge;

  // The equipped weapons, bottom left, each a picture with its name.
  buildWeaponStudio(e);
  // Slot 0 is the rifle at x 40 and slot 1 the sniper at x 300; each is 240 wide, so 20 stays free
  // between them. The same index picks the entry in weaponsButtons and weaponsText.
  for (int k = 0; k < 2; ++k) {
    sl::Object* slot =
        &image(ui, k == 0 ? "Rifle Slot" : "Sniper Slot",
               at({0, 0}, {40 + 260.0f * static_cast<float>(k), 20}, {240, 136}), colors::panel, "rounded")
             ->object();
    text(slot, "Kind", at({0.5f, 1}, {0, -10}, {220, 28}), k == 0 ? "RIFLE" : "SNIPER", 22, colors::khaki,
         sl::ui::TextAlign::Center, true);
    sl::ui::Image* picture = image(slot, "Picture", at({0.5f, 0.5f}, {0, 2}, {220, 66}), colors::white);
    showWeaponPicture(*picture, k == 0 ? catalogue::Category::Rifle : catalogue::Category::Sniper, 0);
    menu->weaponsButtons[static_cast<size_t>(k)] = picture;
    menu->weaponsText[static_cast<size_t>(k)] =
        text(slot, "Name", at({0.5f, 0}, {0, 10}, {220, 30}), "", 24, colors::white, sl::ui::TextAlign::Center, true);
  }
  // Entry i is the picture of model i, so these lists must keep the order of the weapon models.
  for (int i = 0; i < kRifleModelCount; ++i)
    menu->riflesImages.push_back({"", colors::white, weaponPictureName(catalogue::Category::Rifle, i)});
  for (int i = 0; i < kSniperModelCount; ++i)
    menu->snipersImages.push_back({"", colors::white, weaponPictureName(catalogue::Category::Sniper, i)});

  // Bottom right: sound, rate us, quit.
  sl::ui::Button* sound = button(ui, "Sound", at({1, 0}, {-330, 40}, {150, 80}), "SOUND", colors::olive, "rounded", 26);
  sound->onClick.add(buttons("sound"));
  menu->soundButton = sound;
  menu->soundImages = {Sprite{"rounded", colors::olive}, Sprite{"rounded", colors::red}};
  button(ui, "Rate Us", at({1, 0}, {-150, 40}, {160, 80}), "RATE US", colors::olive, "rounded", 26)
      ->onClick.add(buttons("rateUs"));
  sl::ui::Button* quitButton =
      button(ui, "Quit", at({1, 0}, {-40, 40}, {100, 80}), "QUIT", colors::grey, "rounded", 24);
  quitButton->onClick.add(buttons("back"));
  // A phone's back key on the main menu asks whether to quit (and, pressed again, takes it back).
  quitButton->hotkey = sl::Key::Escape;

  // The leaderboard, above the bottom row. It and Settings are built with the other controls,
  // before the panels, so the quit, loading and currency panels cover them.
  auto* board = ui->addComponent<LeaderboardManager>();
  // The click callback holds this Ref and not the raw pointer, so a tap after the component is
  // gone does nothing.
  sl::Ref<LeaderboardManager> boardRef = board;
  button(ui, "Leaderboard", at({1, 0}, {-40, 136}, {240, 76}), "LEADERBOARD", colors::olive, "rounded", 26)
      ->onClick.add([boardRef] {
        if (boardRef) boardRef->OnShowLeaderBoard();
      });

  // Settings, beside the sound control.
  sl::ui::Button* open =
      button(ui, "Settings", at({1, 0}, {-510, 40}, {180, 80}), "SETTINGS", colors::grey, "rounded", 26);

  buildCurrencyPanels(ui, actions, w);
  menu->cashInappPanel = w.cashInappPanel;
  menu->goldInappPanel = w.goldInappPanel;
  menu->energyInappPanel = w.energyInappPanel;

  sl::Object* quit = &image(ui, "Quit Panel", fill(), colors::dim)->object();
  image(quit, "Box", at({0.5f, 0.5f}, {0, 0}, {600, 320}), glm::vec4(0.1f, 0.12f, 0.1f, 0.97f), "rounded");
  text(quit, "Question", at({0.5f, 0.5f}, {0, 70}, {560, 60}), "QUIT SIGHTLINE?", 44, colors::khaki,
       sl::ui::TextAlign::Center, true);
  button(quit, "Quit Yes", at({0.5f, 0.5f}, {-130, -60}, {220, 90}), "YES", colors::red)
      ->onClick.add(buttons("quitYes"));
  // NO sends the same "back" as the QUIT control, so the name alone doesn't tell the menu whether
  // to open or close the panel.
  button(quit, "Quit No", at({0.5f, 0.5f}, {130, -60}, {220, 90}), "NO", colors::olive)->onClick.add(buttons("back"));
  quit->setActive(false);
  menu->QuitPanel = quit;
  // Built after the quit and currency panels so that it covers them when shown.
  menu->LoadingPanel = buildLoadingPanel(ui);

  // The settings panel, built after the menu's controls and panels, so it draws over them.
  sl::Ref<sl::Object> settings = buildSettingsPanel(ui, {});
  // Connected only here because the panel has to exist before the callback can hold it, while the
  // button itself had to be built earlier to lie under the other panels.
  open->onClick.add([settings] {
    if (settings) settings->setActive(true);
  });

  // The showcase: the equipped rifle, turned by dragging over the screen, behind the menu.
  if (auto* backdrop = ui->findChild("Backdrop")) backdrop->setActive(false);
  // The name must match the one screen() gives its camera, since the result is used without a
  // check.
  sl::Object* cam = e.find("Camera");
  cam->setPosition({0, 0.15f, 2.6f});
  e.createObject("Sun")->addComponent<sl::Light>();
  sl::Object* showcase = e.createObject("Showcase");
  showcase->setPosition({1.65f, 0.34f, 0});
  showcase->rotate({0, 75, 0}, true);
  showcase->addComponent<RotationMenu>();
  // The model is a child of the showcase, so turning the showcase turns the rifle. The equipped
  // rifle is read once, while the scene is built.
  sl::Object* model = buildRifleModel(e, showcase, equippedRifle());
  // The offset moves the model away from the showcase's origin, the point it turns about.
  model->setLocalPosition({0, 0, 0.5f});
}

void buildLevelSelectScene(sl::Engine& e) {
  sl::Object* ui = screen(e, "SELECT MISSION");
  auto* select = ui->addComponent<Level_Selection>();
  auto* enter = ui->addComponent<EnterPlaysLevel>();
  auto* notice = ui->addComponent<Notice>();
  sl::Ref<Notice> noticeRef = notice;
  // Entry 0 is the dark star and entry 1 the gold one. This has to be set before the loop below,
  // which takes the colour of the new stars from entry 0.
  select->LevelStarSprite = {{"star", glm::vec4(0.25f, 0.27f, 0.26f, 1)}, {"star", colors::gold}};
  sl::Ref<Level_Selection> ref = select;

  // Lays out two pages of ten levels, each in two rows of five. Page index 1 with i = 3 gives
  // level 14, which uses row 13 of kLevels, so the table needs at least 20 rows.
  for (int page = 0; page < 2; ++page) {
    sl::Object* p = node(ui, "Page " + std::to_string(page + 1), fill());
    select->LevelsPanels[static_cast<size_t>(page)] = p;
    for (int i = 0; i < 10; ++i) {
      const int level = page * 10 + i + 1;
      const LevelRow& row = kLevels[static_cast<size_t>(level - 1)];
      // Columns run from -380 to 380 in steps of 190, which leaves 20 between buttons 170 wide; i
      // = 7 falls in the third column, x 0, of the lower row.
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
        // The three stars sit at x -40, 0 and 40 around the middle of the button's lower edge.
        sl::ui::Image* star =
            image(bo, "Star " + std::to_string(s + 1), at({0.5f, 0}, {(static_cast<float>(s) - 1) * 40, 28}, {34, 34}),
                  select->LevelStarSprite[0].color, "star");
        star->raycastTarget = false;
      }
      // The lock keeps the level's number in sight and, tapped, says what opens it.
      sl::ui::Image* lock = image(bo, "Lock", fill(), glm::vec4(0.05f, 0.05f, 0.05f, 0.85f), "rounded");
      text(&lock->object(), "Number", at({0.5f, 0.5f}, {0, 32}, {160, 70}), std::to_string(level), 64,
           glm::vec4(0.75f, 0.75f, 0.72f, 1), sl::ui::TextAlign::Center, true);
      text(&lock->object(), "LockText", at({0.5f, 0.5f}, {0, -22}, {160, 36}), "LOCKED", 26,
           glm::vec4(0.75f, 0.75f, 0.72f, 1), sl::ui::TextAlign::Center, true);
      // The lock is a button of its own over the level's button, so a tap on a locked level
      // reaches this one and explains the lock. For level 7 it says "Complete mission 6 to unlock
      // mission 7."
      auto* why = lock->object().addComponent<sl::ui::Button>();
      why->targetGraphic = lock;
      why->onClick.add([noticeRef, level] {
        if (noticeRef)
          noticeRef->show("Complete mission " + std::to_string(level - 1) + " to unlock mission " +
                          std::to_string(level) + ".");
      });
      lock->object().setActive(false);
      // Each level starts closed to taps, and EnterPlaysLevel skips it as well, until its button
      // is made interactable.
      b->setInteractable(false);
      enter->levels.emplace_back(b);
      // The callback keeps its own copy of the row. LevelSelection comes last, so the mode, sky,
      // difficulty, counts and time are all handed over before the level is picked.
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
    // The first page has its arrow at the right edge and the second at the left, with mirrored
    // offsets.
    sl::ui::Button* nav = button(p, page == 0 ? "Next" : "Previous",
                                 at({page == 0 ? 1.0f : 0.0f, 0.5f}, {page == 0 ? -60.0f : 60.0f, 0}, {80, 140}),
                                 page == 0 ? ">" : "<", colors::grey, "rounded", 60);
    nav->onClick.add([ref, page] {
      if (ref) ref->Buttons(page == 0 ? "LevelNext" : "LevelPrevious");
    });
    // Only the first page is in view at the start.
    if (page == 1) p->setActive(false);
  }
  sl::ui::Button* back = button(ui, "Back", at({0, 0}, {110, 60}, {180, 80}), "BACK", colors::grey);
  back->hotkey = sl::Key::Escape;
  // Why a level is locked, below the second row and clear of the back control beside it.
  sl::ui::Image* noticeBack = image(ui, "LockedNotice", at({0.5f, 0}, {50, 65}, {680, 60}), colors::plate, "rounded");
  // The notice lies over the screen's lower part, so it must not catch taps meant for what is
  // under it.
  noticeBack->raycastTarget = false;
  notice->panel = &noticeBack->object();
  notice->line = text(&noticeBack->object(), "Text", fill(), "", 28, colors::white, sl::ui::TextAlign::Center, true);
  noticeBack->object().setActive(false);
  back->onClick.add([ref] {
    if (ref) ref->Buttons("back");
  });
}

// The beat between a paid start and the loading panel.
constexpr float kStartBeat = 0.5f;

void buildBriefingScene(sl::Engine& e) {
  // Keeps the table index below within 0 to 19: a level of 0 becomes 1, and 25 becomes 20.
  const int level = std::clamp(Level_Selection::currentLevel, 1, 20);
  const LevelRow& row = kLevels[static_cast<size_t>(level - 1)];
  sl::Object* ui = screen(e, "MISSION BRIEFING");
  auto* brief = ui->addComponent<missionStatus>();
  sl::Ref<missionStatus> m = brief;
  const auto call = [m](void (missionStatus::*op)()) {
    return [m, op] {
      if (m) (m.get()->*op)();
    };
  };
  // Filled by hand and not through currencyActionsOf, which would bind the three rewards to the
  // screen's own operations; here they go to static functions of MainMenu, which need no check
  // that the component is alive.
  CurrencyActions actions;
  actions.cashInapp = call(&missionStatus::cashInapp);
  actions.GoldInapp = call(&missionStatus::GoldInapp);
  actions.EnergyInapp = call(&missionStatus::EnergyInapp);
  actions.BackInapp = call(&missionStatus::BackInapp);
  actions.energyThroughGold = [m](int gold) {
    if (m) m->energyThroughGold(gold);
  };
  // The briefing's video buttons ask for the same pending kinds as the main menu's.
  actions.cashReward = [] { MainMenu::requestReward(MainMenu::RewardKind::Cash); };
  actions.goldReward = [] { MainMenu::requestReward(MainMenu::RewardKind::Gold); };
  actions.energyReward = [] { MainMenu::requestReward(MainMenu::RewardKind::Energy); };
  CurrencyWidgets w = buildBalanceBar(ui, actions);
  brief->cashText = w.cashText;
  brief->goldText = w.goldText;
  brief->energyText = w.energyText;
  brief->energyWaitPanel = w.energyWaitPanel;

  text(ui, "Mission", at({0.5f, 0.5f}, {0, 110}, {1000, 70}),
       "MISSION " + std::to_string(level) + ": " + std::string(row.place), 48, colors::white, sl::ui::TextAlign::Center,
       true);
  brief->crntTime = text(ui, "Time", at({0.5f, 0.5f}, {0, 45}, {1000, 50}), "", 32, colors::khaki);
  // The count comes from Level_Selection and not from the table row, and is read once, so a later
  // change doesn't alter this line.
  text(ui, "Goal", at({0.5f, 0.5f}, {0, 0}, {1000, 50}),
       "Enemies to eliminate: " + std::to_string(Level_Selection::CurrentEnemies), 30, colors::white);
  // The 3 is only text here; CheckEnergy decides whether the start goes ahead, so the two must be
  // kept in step.
  text(ui, "Cost", at({0.5f, 0.5f}, {0, -50}, {1000, 40}), "A mission start costs 3 energy", 26, colors::green);
  sl::ui::Button* play =
      button(ui, "Play", at({0.5f, 0.5f}, {0, -140}, {380, 110}), "PLAY", colors::orange, "rounded", 48);
  play->hotkey = sl::Key::Enter;
  // A paid start fires the briefing's "start"; its state calls Play at its end.
  play->onClick.add([m] {
    if (m) m->CheckEnergy();
  });
  auto briefingStates = std::make_shared<sl::AnimatorController>();
  briefingStates->addTrigger("start");
  briefingStates->state("Briefing");
  // The event comes at 0.99 of the half-second state, about 0.495 seconds after the trigger. The
  // state doesn't loop and has no transition out, so one start calls Play once.
  briefingStates->state("Start").length(kStartBeat).loop(false).event(0.99f, "Play");
  briefingStates->transition("Briefing", "Start").whenTrigger("start");
  // The animator sits on the same object as missionStatus, the component whose Play the event
  // names.
  ui->addComponent<sl::Animator>(briefingStates);
  sl::ui::Button* back = button(ui, "Back", at({0, 0}, {110, 60}, {180, 80}), "BACK", colors::grey);
  back->onClick.add(call(&missionStatus::back));
  back->hotkey = sl::Key::Escape;
  button(ui, "Weapons", at({1, 0}, {-130, 60}, {220, 80}), "WEAPONS", colors::olive)
      ->onClick.add(call(&missionStatus::GotoStore));

  // Built after the briefing's own controls so that the panels cover them, with the loading panel
  // last, over everything.
  buildCurrencyPanels(ui, actions, w);
  brief->cashInappPanel = w.cashInappPanel;
  brief->goldInappPanel = w.goldInappPanel;
  brief->energyInappPanel = w.energyInappPanel;
  brief->LoadingPanel = buildLoadingPanel(ui);
}

}  // namespace content
