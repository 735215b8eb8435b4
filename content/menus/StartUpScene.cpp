// The loading screen: the game's title over a dark field with a filling bar.
#include "content/menus/StartUpScene.h"

#include "content/audio/SoundBank.h"
#include "content/menus/AdStandIns.h"
#include "content/ui/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "game/level/AutoLoad.h"
#include "game/level/BackGroundMusic.h"
#include "game/level/LoadLevel.h"
#include "game/meta/GameSettings.h"
#include "game/meta/MainMenu.h"
#include "game/meta/spinReward.h"
#include "game/services/AdsIntegration.h"

namespace content {
namespace {
using namespace kit;

// Fills the loading bar over the loading delay, in game time.
class LoadingBar : public sl::Component {
 public:
  sl::Ref<sl::ui::Image> bar;
  float duration = 3;
  void update() override {
    elapsed_ += engine().time().deltaTime();
    // The ratio is the share of the delay that has passed: 1.5 s into a 3 s delay it is 0.5, a
    // half-full bar. It divides by duration, so that must stay above zero.
    if (bar) bar->setFillAmount(elapsed_ / duration);
  }

 private:
  float elapsed_ = 0;
};
}  // namespace

void ensurePersistentObjects(sl::Engine& e) {
  // The start-up scene and a directly opened menu screen both come through here. A set Instance
  // means the objects exist already, so a later call leaves them and the sound setting alone.
  if (AutoLoad::Instance) return;
  // The run starts here: the stored sound setting holds from its first frame.
  MainMenu::applyStoredSound(e);
  sl::Object* o = e.createObject("AutoLoad");
  o->addComponent<AutoLoad>();
  o->addComponent<spinReward>();
  o->addComponent<AdsIntegration>();
  addAdStandIns(o);
}

void buildStartUpScene(sl::Engine& e) {
  sl::Object* cam = e.createObject("Camera");
  auto* c = cam->addComponent<sl::Camera>();
  c->clearFlags = sl::Camera::ClearFlags::SolidColor;
  c->backgroundColor = glm::vec4(0.06f, 0.08f, 0.07f, 1);

  // Runs before the settings below are applied, because a first call applies the stored sound on
  // its own; the settings then have the last word.
  ensurePersistentObjects(e);
  // The stored mix and frame cap hold from the first screen on.
  GameSettings::load().apply(e);
  sl::Object* music = e.createObject("BackGroundMusic");
  auto* source =
      music->addComponent<sl::AudioSource>(SoundBank::forPlayback(sl::AudioSystem::of(e), "menu-music"), true);
  source->mix = sl::AudioSource::Mix::Music;
  source->loop = true;
  source->volume = 0.6f;
  music->addComponent<BackGroundMusic>();

  sl::Object* loader = e.createObject("LoadLevel");
  auto* load = loader->addComponent<LoadLevel>();
  // The one place the delay is set: the bar copies its duration from this field further down, so
  // both change together.
  load->LoadlevelTimer = 3;

  sl::Object* ui = canvas(e, "Canvas");
  image(ui, "Backdrop", fill(), glm::vec4(0.07f, 0.1f, 0.08f, 1), "gradient-v")->raycastTarget = false;
  text(ui, "Title", at({0.5f, 0.6f}, {0, 0}, {900, 140}), "SIGHTLINE", 120, colors::khaki, sl::ui::TextAlign::Center,
       true);
  text(ui, "Tagline", at({0.5f, 0.6f}, {0, -100}, {900, 50}), "HOLD YOUR GROUND. TAKE THE SHOT.", 30, colors::white);
  image(ui, "BarBack", at({0.5f, 0.25f}, {0, 0}, {640, 22}), glm::vec4(0.15f, 0.17f, 0.16f, 1), "rounded");
  // Created after its 640 by 22 back and 8 smaller each way, which leaves a rim of 4 around the
  // filled part.
  sl::ui::Image* bar = image(ui, "Bar", at({0.5f, 0.25f}, {0, 0}, {632, 14}), colors::orange, "rounded");
  bar->fillMethod = sl::ui::FillMethod::Horizontal;
  // Starts empty, so no full bar shows before LoadingBar's first update.
  bar->setFillAmount(0);
  text(ui, "Loading", at({0.5f, 0.25f}, {0, -44}, {400, 40}), "LOADING", 26, colors::khaki);
  auto* filler = ui->addComponent<LoadingBar>();
  filler->bar = bar;
  filler->duration = load->LoadlevelTimer;
}

}  // namespace content
