// The HUDs and the pause, completion and failure panels, laid out as a phone game's screens on
// the 1280×720 reference canvas.
#include "content/gameplay/GamePlayHud.h"

#include "content/gameplay/VehicleHud.h"
#include "content/player/FootHud.h"
#include "content/player/PlayerRigs.h"
#include "content/ui/HudLayout.h"
#include "content/ui/SettingsPanel.h"
#include "content/ui/UiKit.h"
#include "game/level/CursorLockHide.h"
#include "game/level/GamePlayScript.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"
#include "game/meta/GameSettings.h"
#include "game/player/PlayerMovement.h"

namespace content {
namespace {
using namespace kit;

// A dimmed full-screen backdrop with a centred card; returns the card.
sl::Object* panelCard(sl::Object* canvasObject, const char* name, glm::vec2 size, glm::vec4 accent, const char* title,
                      sl::Ref<sl::Object>& panelRef) {
  sl::ui::Image* backdrop = image(canvasObject, name, fill(), colors::dim);
  panelRef = &backdrop->object();
  sl::ui::Image* card = image(&backdrop->object(), "Card", at({0.5f, 0.5f}, {0, 0}, size), colors::panel, "rounded");
  image(&card->object(), "Band", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 86}}, accent, "rounded");
  text(&card->object(), "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -4}, {0, 80}}, title, 46, colors::white,
       sl::ui::TextAlign::Center, true);
  backdrop->object().setActive(false);
  return &card->object();
}

void resultButtons(sl::Object* card, GamePlayScript& gc, bool withNext) {
  struct Entry {
    const char* name;
    const char* label;
    glm::vec4 color;
    std::string_view control;  // what the button passes to the controller
  };
  std::vector<Entry> entries = {{"Restart", "RESTART", colors::olive, controls::Restart}};
  if (withNext) entries.push_back({"Next", "NEXT", colors::orange, controls::Next});
  entries.push_back({"Home", "HOME", colors::grey, controls::Home});
  const float width = 190, gap = 24;
  const float total = static_cast<float>(entries.size()) * width + static_cast<float>(entries.size() - 1) * gap;
  for (size_t i = 0; i < entries.size(); ++i) {
    const float x = -total / 2 + width / 2 + static_cast<float>(i) * (width + gap);
    sl::ui::Button* b = button(card, entries[i].name, at({0.5f, 0}, {x, 62}, {width, 84}), entries[i].label,
                               entries[i].color, "rounded", 30);
    if (entries[i].control == controls::Home) b->hotkey = sl::Key::Escape;  // back, and a phone's back key
    const std::string_view arg = entries[i].control;
    sl::Ref<GamePlayScript> ref = &gc;
    b->onClick.add([ref, arg] {
      if (ref) ref->Buttons(arg);
    });
  }
}

// What the failure panel advises, by what ended the level: in the vehicle the shield, on foot
// a grenade's blast or the soldiers' fire.
const char* failHintFor(bool vehicle, bool blast) {
  if (vehicle) return "Raise the shield (F) while the\nenemy fires, then fire back.";
  if (blast) return "A red ring is a grenade: move to\nthe next cover (Z or C) at once.";
  return "Stay behind cover and\nrise only to take your shot.";
}

// Sets the failure panel's advice as the panel shows, from the latest hit on the player.
class FailHint : public sl::Component {
 public:
  sl::Ref<sl::ui::Text> line;
  void onEnable() override {
    if (!line) return;
    const bool vehicle = Level_Selection::currentMode == 2;
    bool blast = false;
    if (sl::Object* player = engine().findWithTag(tags::Player))
      if (const auto* body = player->getComponent<PlayerMovement>()) blast = body->lastHitWasBlast;
    line->text = failHintFor(vehicle, blast);
  }
  std::string_view typeName() const override { return "FailHint"; }
};

// The mode's own HUD shows from the start. Child 0 is the back layer, which the crosshair goes
// into (under every control); child 1 the hit overlay (the enemies find it by position).
void hud(sl::Object* canvasObject, const char* name, sl::Ref<sl::Object>& hudRef, bool isModeHud) {
  sl::Object* root = node(canvasObject, name, fill());
  hudRef = root;
  node(root, "Back Layer", fill());
  node(root, "Hit Overlay", fill());
  // A desktop player looks with the mouse while the HUD is up; pausing or ending the level
  // hides the HUD and so frees the pointer for the panels.
  root->addComponent<CursorLockHide>();
  root->setActive(isModeHud);
}

// The bar with the clock and the pause button, built after the mode's controls so that it
// draws over the sniper scope: the scope's lines never cross the clock, and pause stays in
// sight and in reach.
void topBar(sl::Object* root, GamePlayScript& gc, bool isModeHud) {
  if (!root) return;
  sl::Object* bar = node(root, "Top Bar", fill());
  sl::ui::Image* clockBg = image(bar, "ClockBack", at({0.5f, 1}, {0, -40}, {170, 56}), colors::plate, "rounded");
  sl::ui::Text* clock =
      text(&clockBg->object(), "Clock", fill(), "00:00", 36, colors::white, sl::ui::TextAlign::Center, true);
  if (isModeHud) gc.GameTimerText = clock;
  sl::ui::Button* pause = button(bar, "Pause", at({1, 1}, {-60, -56}, {84, 84}), "", colors::plate, "rounded");
  image(&pause->object(), "Icon", fill(18), colors::white, "pause")->raycastTarget = false;
  pause->hotkey = sl::Key::Escape;
  sl::Ref<GamePlayScript> ref = &gc;
  pause->onClick.add([ref] {
    if (ref) ref->LevelPause();
  });
  if (auto* layout = root->getComponent<HudLayout>()) layout->add(pause->object(), HudLayout::Side::Fixed);
}
}  // namespace

void buildGamePlayScreens(sl::Engine& e, GamePlayScript& gc, FootRig& foot, VehicleRig& vehicle) {
  sl::Object* c = canvas(e, "Canvas", 10);
  sl::Ref<GamePlayScript> ref = &gc;

  // HUD[0] on foot and HUD[1] in the vehicle; the controller switches on the one of the mode,
  // and its clock is the one the controller writes.
  hud(c, "HUD Foot", gc.HUD[0], Level_Selection::currentMode != 2);
  hud(c, "HUD Vehicle", gc.HUD[1], Level_Selection::currentMode == 2);
  buildFootHudControls(e, gc.HUD[0].get(), foot);
  buildVehicleHudControls(e, gc.HUD[1].get(), vehicle);
  topBar(gc.HUD[0].get(), gc, Level_Selection::currentMode != 2);
  topBar(gc.HUD[1].get(), gc, Level_Selection::currentMode == 2);

  // Pause panel: sensitivity and resume.
  sl::Object* pauseCard = panelCard(c, "PausePanel", {620, 420}, colors::olive, "PAUSED", gc.LevelPausePanel);
  text(pauseCard, "SensitivityLabel", at({0.5f, 0.5f}, {0, 70}, {520, 40}), "LOOK SENSITIVITY", 28, colors::khaki);
  sl::ui::Slider* s = slider(pauseCard, "Sensitivity", at({0.5f, 0.5f}, {0, 16}, {480, 34}), 0.05f, 1.5f, 0.5f);
  s->onValueChanged.add([ref](float) {
    if (ref) ref->sensitvityHandle();
  });
  gc.sensitvitySlider = s;
  sl::ui::Button* resume = button(pauseCard, "Resume", at({0.5f, 0}, {-160, 70}, {280, 90}), "RESUME", colors::orange);
  resume->hotkey = sl::Key::Escape;
  resume->onClick.add([ref] {
    if (ref) ref->LevelResume();
  });
  // The settings panel over the pause panel; closing it returns to the pause panel, whose
  // slider then shows the look sensitivity the settings may have changed.
  sl::Ref<sl::Object> pausePanel = gc.LevelPausePanel;
  sl::Ref<sl::ui::Slider> pauseSlider = s;
  sl::Ref<sl::Object> settings = buildSettingsPanel(c, [pausePanel, pauseSlider] {
    if (pausePanel) pausePanel->setActive(true);
    if (pauseSlider) pauseSlider->setValue(GameSettings::load().lookSensitivity);
  });
  sl::ui::Button* openSettings =
      button(pauseCard, "Settings", at({0.5f, 0}, {160, 70}, {280, 90}), "SETTINGS", colors::olive);
  openSettings->onClick.add([pausePanel, settings] {
    if (pausePanel) pausePanel->setActive(false);
    if (settings) settings->setActive(true);
  });

  // Completion panel: stars, payout, restart / next / home.
  sl::Object* done =
      panelCard(c, "LevelCompletePanel", {760, 560}, colors::green, "MISSION COMPLETE", gc.LevelCompletePanel);
  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1) * 150;
    const float y = i == 1 ? 150 : 130;
    const float size = i == 1 ? 130 : 110;
    image(done, "StarSlot" + std::to_string(i), at({0.5f, 0.5f}, {x, y - 20}, {size, size}),
          glm::vec4(0.2f, 0.22f, 0.21f, 1), "star");
    sl::ui::Image* star =
        image(done, "Star" + std::to_string(i), at({0.5f, 0.5f}, {x, y - 20}, {size, size}), colors::gold, "star");
    star->object().setActive(false);
    gc.stars[static_cast<size_t>(i)] = &star->object();
  }
  text(done, "CashLabel", at({0.5f, 0.5f}, {-120, -20}, {220, 40}), "CASH", 26, colors::khaki);
  gc.cashText = text(done, "Cash", at({0.5f, 0.5f}, {-120, -64}, {220, 56}), "0", 44, colors::white,
                     sl::ui::TextAlign::Center, true);
  text(done, "GoldLabel", at({0.5f, 0.5f}, {120, -20}, {220, 40}), "GOLD", 26, colors::khaki);
  gc.GoldText = text(done, "Gold", at({0.5f, 0.5f}, {120, -64}, {220, 56}), "0", 44, colors::gold,
                     sl::ui::TextAlign::Center, true);
  resultButtons(done, gc, true);

  // Failure panel: restart / home.
  sl::Object* fail = panelCard(c, "LevelFailPanel", {640, 420}, colors::red, "MISSION FAILED", gc.LevelFailPanel);
  sl::ui::Text* hint =
      text(fail, "Hint", at({0.5f, 0.5f}, {0, 30}, {560, 90}), failHintFor(false, false), 28, colors::khaki);
  hint->object().addComponent<FailHint>()->line = hint;
  resultButtons(fail, gc, false);

  // The text size, for every text of the level's screens.
  c->addComponent<TextSizer>();
}

}  // namespace content
