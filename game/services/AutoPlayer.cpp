// The autoplay bot: reads the scene, acts only by feeding touches to Input.
#include "game/services/AutoPlayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/ShotTarget.h"
#include "game/enemies/EnemyKinds.h"
#include "game/level/GamePlayScript.h"
#include "game/level/Level_Selection.h"
#include "game/level/SceneContract.h"
#include "game/meta/SliderMenu.h"
#include "game/player/AnimationHandler.h"
#include "game/player/InputManager.h"
#include "game/player/StatesManager.h"
#include "game/vehicle/MiniGun.h"

namespace {

constexpr long kSettleFrames = 45;  // frames a scene gets to settle before the bot acts
constexpr long kRetryFrames = 60;   // frames between repeated menu taps
constexpr long kPanelFrames = 90;   // frames the end-of-level panel gets before it is tapped
// The look turns by screen fractions and scales with the zoom, so a drag of one pixel moves the
// view by about two pixels on screen at the default sensitivity, at any resolution and zoom.
constexpr float kMaxStep = 0.03f;       // largest look-drag move in one frame, screen heights
constexpr float kGain = 0.2f;           // look-drag pixels per pixel of aiming error
constexpr float kOnTarget = 5.0f;       // aiming error that counts as on target, pixels
constexpr long kBurstFrames = 10;       // frames fire is held for one burst
constexpr long kBurstPause = 8;         // frames between bursts
constexpr float kDragReach = 0.4f;      // how far a drag runs from its start before restarting, screen heights
constexpr long kBlindFrames = 300;      // frames with no soldier in sight before changing hide point
constexpr long kStickFrames = 240;      // frames a chosen soldier out of sight is still waited for
constexpr long kPatienceFrames = 150;   // frames on a hidden head before firing at its cover anyway
constexpr float kGrenadeDanger = 4.5f;  // a grenade this near (horizontally) is run from, metres

}  // namespace

AutoPlayer::AutoPlayer(Goal goal, int firstLevel, int lastLevel, int rounds)
    : goal_(goal),
      firstLevel_(firstLevel),
      lastLevel_(std::max(firstLevel, lastLevel)),
      nextLevel_(firstLevel),
      roundsLeft_(std::max(1, rounds)) {
  if (goal == Goal::Casual)
    limits_.emplace([this](sl::Engine& e, const glm::vec3& from, const glm::vec3& to) { return struck(e, from, to); });
}

AutoPlayer& AutoPlayer::install(sl::Engine& engine, Goal goal, int firstLevel, int lastLevel, int rounds) {
  if (AutoPlayer* existing = engine.subsystem<AutoPlayer>()) return *existing;
  return *engine.addSubsystem<AutoPlayer>(goal, firstLevel, lastLevel, rounds);
}

void AutoPlayer::applicationPaused(sl::Engine&, bool paused) {
  // Input cancels every touch as focus goes: the bot's fingers are gone without a release of
  // its own (one fed now would turn the cancel into a release, and a tap into a click).
  if (!paused) return;
  tapDown_ = false;
  lookDown_ = false;
  fireDown_ = false;
}

void AutoPlayer::sceneLoaded(sl::Engine& engine) {
  // Fingers do not survive a scene change: lift them so the next scene starts clean.
  releaseAll(engine);
  sceneFrames_ = 0;
  actionFrame_ = -1000;
  endedFrame_ = -1;
  firedWarning_ = false;
  fireFrames_ = 0;
  lookFrames_ = 0;
  if (limits_) limits_->reset();
  videoAskedFrame_ = -1;
}

void AutoPlayer::beginFrame(sl::Engine& engine) {
  ++sceneFrames_;
  if (tapDown_) releaseTap(engine);
  if (finished_) {
    releaseAll(engine);
    return;
  }
  if (sceneFrames_ < kSettleFrames) return;
  if (closeAds(engine)) return;
  if (engine.activeSceneIndex() == scene::GamePlay)
    playLevel(engine);
  else
    playMenus(engine);
}

// ---- the menus

void AutoPlayer::shopFor(catalogue::Category category, int index) { errand_ = Errand{category, index, false}; }

bool AutoPlayer::shop(sl::Engine& engine) {
  if (!errand_ || levelsEnded_ < 1) return false;
  const int s = engine.activeSceneIndex();
  if (engine.activeSceneName() != "Shop") {
    if (errand_->done) return false;
    if (s == scene::LevelSelect) return tap(engine, "Back");
    if (s == scene::MainMenu) return tap(engine, "Store");
    return false;
  }
  if (errand_->done) return tap(engine, "Back");
  const bool rifles = errand_->category == catalogue::Category::Rifle;
  const std::string what = std::string(rifles ? "rifle " : "sniper ") + std::to_string(errand_->index);
  sl::Object* category = control(engine, rifles ? "Rifles" : "Snipers");
  if (!category) return tap(engine, rifles ? "Rifles Tab" : "Snipers Tab");
  // The carousel one entry at a time to the wanted one, then its buy or equip control.
  if (SliderMenu::currentweapon < errand_->index) return tap(engine, "Next Arrow", category);
  if (SliderMenu::currentweapon > errand_->index) return tap(engine, "Previous Arrow", category);
  sl::Object* entry = control(engine, std::string(rifles ? "Rifle " : "Sniper ") + std::to_string(errand_->index));
  if (!entry) return false;
  if (sl::Object* refused =
          control(engine, "Cash Panel") ? control(engine, "Cash Panel") : control(engine, "Gold Panel")) {
    std::fprintf(stderr, "autoplay: cannot afford %s; back to the levels\n", what.c_str());
    errand_->done = true;
    return tap(engine, "Close Panel", refused);
  }
  const sl::Object* label = entry->child(1) ? entry->child(1)->child(0) : nullptr;
  const auto* equip = label ? label->getComponent<sl::ui::Text>() : nullptr;
  if (entry->child(1) && entry->child(1)->activeSelf() && equip && equip->text == "Equiped") {
    sl::log::info("autoplay: ", what, " equipped in the store");
    errand_->done = true;
    return tap(engine, "Back");
  }
  return tap(engine, entry->child(0)->activeSelf() ? "Buy" : "Equip", entry);
}

void AutoPlayer::playMenus(sl::Engine& engine) {
  if (sceneFrames_ - actionFrame_ < kRetryFrames) return;
  if (shop(engine)) return;
  const int s = engine.activeSceneIndex();
  if (s == scene::MainMenu) {
    tap(engine, "Play");
  } else if (s == scene::LevelSelect) {
    const std::string button = "Level " + std::to_string(nextLevel_);
    sl::Object* page1 = engine.find("Page 1");
    if (nextLevel_ >= 11 && page1) {
      // The level is on the second page: turn to it first.
      tap(engine, "Next", page1);
    } else if (const sl::Object* b = control(engine, button);
               b && b->getComponent<sl::ui::Selectable>() && !b->getComponent<sl::ui::Selectable>()->interactable()) {
      // A locked level: the bot cannot play it, so it says so and stops (on standard error, with
      // the out-of-energy line).
      std::fprintf(stderr, "autoplay: level %d is locked (level %d is not completed yet); stopping\n", nextLevel_,
                   nextLevel_ - 1);
      locked_ = true;
      finished_ = true;
      engine.quit();
    } else {
      tap(engine, button);
    }
  } else if (s == scene::Briefing) {
    if (!getEnergy(engine)) tap(engine, "Play");
  }
}

bool AutoPlayer::closeAds(sl::Engine& engine) {
  sl::Object* card = control(engine, "Ad Card");
  if (!card) return false;
  if (tapDown_ || sceneFrames_ - actionFrame_ < 20) return true;
  // A stand-in shows its close control once it may be closed; a video can be skipped, but a
  // rewarded one is watched to the end so that it pays.
  const sl::Object* title = card->findChild("Title");
  const auto* t = title ? title->getComponent<sl::ui::Text>() : nullptr;
  const bool rewarded = t && t->text.rfind("REWARDED", 0) == 0;
  if (!tap(engine, "Close Ad", card) && !rewarded) tap(engine, "Skip Ad", card);
  return true;
}

bool AutoPlayer::getEnergy(sl::Engine& engine) {
  sl::Object* panel = control(engine, "Energy Panel");
  if (!panel) return false;
  if (videoAskedFrame_ < 0) {
    if (tap(engine, "Energy Video", panel)) videoAskedFrame_ = sceneFrames_;
    return true;
  }
  // A video that comes covers the screen within a frame; after a while none is coming.
  if (sceneFrames_ - videoAskedFrame_ < 30) return true;
  const sl::Object* gold = engine.find("Gold");
  const sl::Object* value = gold ? gold->findChild("Value") : nullptr;
  const auto* t = value ? value->getComponent<sl::ui::Text>() : nullptr;
  const int balance = t ? std::atoi(t->text.c_str()) : 0;
  const sl::Object* buy = control(engine, "Buy Energy", panel);
  const sl::Object* price = buy ? buy->findChild("Label") : nullptr;
  const auto* label = price ? price->getComponent<sl::ui::Text>() : nullptr;
  // The label reads "BUY 15 ENERGY FOR <price> GOLD".
  const size_t at = label ? label->text.find("FOR ") : std::string::npos;
  const int cost = at != std::string::npos ? std::atoi(label->text.c_str() + at + 4) : std::numeric_limits<int>::max();
  if (buy && balance >= cost) {
    tap(engine, "Buy Energy", panel);
    return true;
  }
  // Said on standard error, where a person running the bot looks; standard output keeps only
  // the result lines.
  std::fprintf(stderr, "autoplay: not enough energy to start level %d, no video ready and too little gold; stopping\n",
               nextLevel_);
  finished_ = true;
  engine.quit();
  return true;
}

// ---- a level

void AutoPlayer::playLevel(sl::Engine& engine) {
  GamePlayScript* gc = GamePlayScript::Instance();
  if (!gc) return;
  if (gc->ended()) {
    afterLevel(engine);
    return;
  }
  sl::Camera* cam = sl::Camera::main(engine);
  if (!cam) return;
  const glm::vec2 screen = cam->screenSize();
  if (limits_) limits_->look(engine, *cam, screen);
  if (Level_Selection::currentMode != 1) {
    // The vehicle: a bot out to lose just sits there under the soldiers' fire.
    if (goal_ != Goal::Lose) playVehicle(engine, screen, *gc);
    return;
  }
  if (goal_ != Goal::Lose)
    playToWin(engine, screen);
  else
    playToLose(engine, screen);
}

void AutoPlayer::playToWin(sl::Engine& engine, glm::vec2 screen) {
  if (dodgeGrenade(engine)) return;
  if (seekView(engine)) return;
  if (!aiming(engine)) {
    // Rise out of cover first; a reload drops the aim, so this also re-aims after one.
    releaseFire(engine);
    if (sceneFrames_ - actionFrame_ >= 20) tap(engine, "Aim");
    return;
  }
  if (!fireDown_ && magazine(engine) == 0) {
    if (sceneFrames_ - actionFrame_ >= 30) tap(engine, "Reload");
    return;
  }
  sl::Camera* cam = sl::Camera::main(engine);
  const std::optional<glm::vec3> aimAt = target(engine);
  if (!aimAt) {
    endDrag(engine);
    return;
  }
  const glm::vec2 error = aimToward(engine, screen, *cam, *aimAt);

  ++fireFrames_;
  if (fireDown_) {
    if (fireFrames_ >= kBurstFrames) {
      releaseFire(engine);
      fireFrames_ = 0;
    }
  } else if (fireFrames_ >= kBurstPause && glm::length(error) <= kOnTarget && (!limits_ || limits_->engaged()) &&
             (enemyUnderCrosshair(engine) || ++waitedFrames_ > kPatienceFrames)) {
    waitedFrames_ = 0;
    if (sl::Object* fire = control(engine, "Fire")) {
      fireAt_ = centreOf(*fire);
      sl::Input::of(engine).pressTouch(kFireFinger, fireAt_);
      fireDown_ = true;
      fireFrames_ = 0;
    }
  }
}

// The vehicle's gun fires where the view looks: drag onto the nearest soldier in sight, hold
// the fire button while on it, and raise the shield when a soldier rises to shoot.
void AutoPlayer::playVehicle(sl::Engine& engine, glm::vec2 screen, GamePlayScript& gc) {
  sl::Object* hud = gc.HUD[1].get();
  if (!hud || !hud->activeInHierarchy()) return;  // the intro is still playing
  sl::Input& in = sl::Input::of(engine);
  sl::Object* fire = hud->findDescendant("Vehicle Fire");
  if (sl::Object* shield = hud->findDescendant("Vehicle Shield"); shield && sceneFrames_ - actionFrame_ >= 30) {
    const auto* button = shield->getComponent<sl::ui::Selectable>();
    // A grenade under the hull is what the shield is kept for.
    if (!(limits_ ? limits_->noticedGrenades() : liveGrenades(engine)).empty() && button && button->interactable() &&
        !MiniGun::isShieldAnim)
      tap(engine, "Vehicle Shield", hud);
  }
  sl::Camera* cam = sl::Camera::main(engine);
  const std::optional<glm::vec3> aimAt = target(engine);
  if (!cam || !aimAt) {
    endDrag(engine);
    releaseFire(engine);
    return;
  }
  const glm::vec2 error = aimToward(engine, screen, *cam, *aimAt);
  // Head shots: two of the gun's rounds kill where a body takes seven or more.
  const bool onTarget =
      glm::length(error) <= kOnTarget && enemyUnderCrosshair(engine) && (!limits_ || limits_->engaged());
  if (onTarget && !fireDown_ && fire) {
    fireAt_ = centreOf(*fire);
    in.pressTouch(kFireFinger, fireAt_);
    fireDown_ = true;
  } else if (!onTarget) {
    releaseFire(engine);
  }
}

glm::vec2 AutoPlayer::aimToward(sl::Engine& engine, glm::vec2 screen, sl::Camera& cam, const glm::vec3& point) {
  const glm::vec3 p = cam.worldToScreenPoint(point, screen);
  const glm::vec2 centre = screen * 0.5f;
  glm::vec2 error{p.x - centre.x, p.y - centre.y};
  if (p.z <= 0.0f) error = {screen.x, 0.0f};  // behind: keep turning until it comes round
  const float maxStep = kMaxStep * screen.y;
  drag(engine, screen, glm::clamp(error * kGain, glm::vec2(-maxStep), glm::vec2(maxStep)));
  return error;
}

void AutoPlayer::releaseFire(sl::Engine& engine) {
  if (!fireDown_) return;
  sl::Input::of(engine).releaseTouch(kFireFinger, fireAt_);
  fireDown_ = false;
}

std::vector<glm::vec3> AutoPlayer::liveGrenades(sl::Engine& engine) {
  std::vector<glm::vec3> live;
  for (const sl::Object* grenade : engine.findAllWithTag(tags::Grenade))
    if (const sl::Object* shell = grenade->child(0); !shell || shell->activeSelf()) live.push_back(grenade->position());
  return live;
}

const sl::Object* AutoPlayer::hidePoint(const AnimationHandler& cover, int index) {
  if (index < 0 || index >= static_cast<int>(cover.HidePoints.size())) return nullptr;
  return cover.HidePoints[static_cast<size_t>(index)].get();
}

// No soldier has been in sight for a while from here: move to the neighbouring hide point that
// has one in view, as a player shifts along the cover to get an angle.
bool AutoPlayer::seekView(sl::Engine& engine) {
  sl::Object* player = engine.findWithTag(tags::Player);
  auto* cover = player ? player->getComponent<AnimationHandler>() : nullptr;
  sl::Camera* cam = sl::Camera::main(engine);
  if (!cover || !cam || cover->moving()) return false;
  if (limits_) {
    // A person knows nothing of the other hide points' view: after a long look at nothing,
    // he shifts along the cover toward where he last saw someone.
    if (!limits_->blindFor(kBlindFrames / 60.0f) || sceneFrames_ - actionFrame_ < kBlindFrames) return false;
    const int at = cover->hidePointIndex(), side = limits_->shiftSide();
    const int to = hidePoint(*cover, at + side) ? at + side : at - side;
    if (!hidePoint(*cover, to)) return false;
    releaseAll(engine);
    tap(engine, to < at ? "Move Left" : "Move Right");
    return true;
  }
  const glm::vec3 eye = cam->object().position();
  // The enemies of the kinds it moves to see, each with the height it looks for one at.
  std::vector<std::pair<const sl::Object*, float>> lookouts;
  for (const FoundEnemy& enemy : findEnemies(engine))
    if (enemy.kind->lookoutHeight > 0) lookouts.emplace_back(enemy.object, enemy.kind->lookoutHeight);
  auto inSight = [&](const glm::vec3& from) {
    for (const auto& [enemy, height] : lookouts) {
      const glm::vec3 point = enemy->position() + glm::vec3(0, height, 0);
      if (struck(engine, from, point - from) == enemy) return true;
    }
    return false;
  };
  if (lookouts.empty() || inSight(eye)) {
    lastInSightFrame_ = sceneFrames_;
    return false;
  }
  if (sceneFrames_ - lastInSightFrame_ < kBlindFrames || sceneFrames_ - actionFrame_ < 30) return false;
  const int at = cover->hidePointIndex();
  for (int to : {at - 1, at + 1}) {
    const sl::Object* point = hidePoint(*cover, to);
    if (!point || !inSight(point->position() + glm::vec3(0, eye.y - player->position().y, 0))) continue;
    releaseAll(engine);
    tap(engine, to < at ? "Move Left" : "Move Right");
    lastInSightFrame_ = sceneFrames_;
    return true;
  }
  return false;
}

// A grenade at the player's feet: run to the neighbouring hide point, away from it, as the
// warning ring tells a person to. While the move runs the bot does nothing else.
bool AutoPlayer::dodgeGrenade(sl::Engine& engine) {
  sl::Object* player = engine.findWithTag(tags::Player);
  auto* cover = player ? player->getComponent<AnimationHandler>() : nullptr;
  if (!cover) return false;
  if (cover->moving()) {
    releaseAll(engine);
    return true;
  }
  // How near the nearest live grenade is to a place.
  const std::vector<glm::vec3> live = limits_ ? limits_->noticedGrenades() : liveGrenades(engine);
  auto danger = [&](glm::vec3 at) {
    float nearest = std::numeric_limits<float>::max();
    for (glm::vec3 g : live) nearest = std::min(nearest, glm::length(glm::vec2(g.x - at.x, g.z - at.z)));
    return nearest;
  };
  const float here = danger(player->position());
  if (here >= kGrenadeDanger) return false;
  // The neighbouring hide point farthest from every grenade, if it is clearly safer.
  const int at = cover->hidePointIndex();
  int best = -1;
  float bestDistance = here + 1.0f;
  for (int to : {at - 1, at + 1}) {
    const sl::Object* point = hidePoint(*cover, to);
    if (!point) continue;
    const float there = danger(point->position());
    if (there > bestDistance) {
      bestDistance = there;
      best = to;
    }
  }
  releaseAll(engine);
  if (best < 0) {
    // Nowhere better to be: down behind the cover until it has gone off.
    if (aiming(engine) && sceneFrames_ - actionFrame_ >= 10) tap(engine, "Aim");
    return true;
  }
  if (sceneFrames_ - actionFrame_ < 10) return true;
  tap(engine, best < at ? "Move Left" : "Move Right");
  return true;
}

void AutoPlayer::playToLose(sl::Engine& engine, glm::vec2 screen) {
  if (!aiming(engine)) {
    if (sceneFrames_ - actionFrame_ >= 20) tap(engine, "Aim");
    return;
  }
  if (firedWarning_) {
    // Stand aimed in the open and let the alerted soldiers do the rest.
    endDrag(engine);
    return;
  }
  // Look up into the air, then fire one shot there: the shot alerts the soldiers.
  if (lookFrames_ < 40) {
    ++lookFrames_;
    drag(engine, screen, {0.0f, -kMaxStep * screen.y});
    return;
  }
  endDrag(engine);
  if (tap(engine, "Fire")) firedWarning_ = true;
}

void AutoPlayer::afterLevel(sl::Engine& engine) {
  if (endedFrame_ < 0) {
    endedFrame_ = sceneFrames_;
    ++levelsEnded_;
    releaseAll(engine);
    GamePlayScript* gc = GamePlayScript::Instance();
    const int level = Level_Selection::currentLevel;
    const bool more = goal_ == Goal::Win && gc && gc->completed() && level < lastLevel_;
    if (more) {
      nextLevel_ = level + 1;
    } else if (roundsLeft_ > 1) {
      --roundsLeft_;
      nextLevel_ = firstLevel_;
      sl::log::info("autoplay: level ", level, gc && gc->completed() ? " completed" : " failed", "; ", roundsLeft_,
                    roundsLeft_ == 1 ? " round" : " rounds", " to go, from level ", firstLevel_);
    } else {
      sl::log::info("autoplay: level ", level, gc && gc->completed() ? " completed" : " failed", "; done");
      finished_ = true;
    }
    return;
  }
  if (sceneFrames_ - endedFrame_ < kPanelFrames || sceneFrames_ - actionFrame_ < kRetryFrames) return;
  // On to the level select, where the menus pick the next level; a failed level's panel has no
  // way there but through the main menu.
  if (!tap(engine, "Next")) tap(engine, "Home");
}

// ---- fingers

void AutoPlayer::drag(sl::Engine& engine, glm::vec2 screen, glm::vec2 delta) {
  sl::Input& in = sl::Input::of(engine);
  if (!lookDown_) {
    // Start on empty screen: a point the UI does not take, above the thumb controls.
    const glm::vec2 candidates[] = {
        {screen.x * 0.5f, screen.y * 0.4f}, {screen.x * 0.35f, screen.y * 0.3f}, {screen.x * 0.65f, screen.y * 0.3f}};
    sl::ui::UiSystem& ui = sl::ui::UiSystem::of(engine);
    for (const glm::vec2 c : candidates) {
      if (ui.hitTest(c)) continue;
      lookStart_ = lookAt_ = c;
      in.pressTouch(kLookFinger, c);
      lookDown_ = true;
      return;
    }
    return;
  }
  const glm::vec2 next = lookAt_ + delta;
  if (glm::length(next - lookStart_) > kDragReach * screen.y) {
    // Lift and start again next frame, as a thumb does at the end of its reach.
    endDrag(engine);
    return;
  }
  lookAt_ = next;
  in.moveTouch(kLookFinger, lookAt_);
}

void AutoPlayer::endDrag(sl::Engine& engine) {
  if (!lookDown_) return;
  sl::Input::of(engine).releaseTouch(kLookFinger, lookAt_);
  lookDown_ = false;
}

sl::Object* AutoPlayer::control(sl::Engine& engine, std::string_view name, const sl::Object* under) const {
  sl::Object* o = under ? under->findChild(name) : engine.find(name);
  if (!o || !o->activeInHierarchy() || !o->getComponent<sl::ui::RectLayout>()) return nullptr;
  return o;
}

glm::vec2 AutoPlayer::centreOf(const sl::Object& o) {
  const sl::ui::Rect r = o.getComponent<sl::ui::RectLayout>()->screenRect();
  return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

bool AutoPlayer::tap(sl::Engine& engine, std::string_view name, const sl::Object* under) {
  sl::Object* o = control(engine, name, under);
  if (!o) return false;
  tapAt_ = centreOf(*o);
  sl::Input::of(engine).pressTouch(kTapFinger, tapAt_);
  tapDown_ = true;
  actionFrame_ = sceneFrames_;
  return true;
}

void AutoPlayer::releaseTap(sl::Engine& engine) {
  sl::Input::of(engine).releaseTouch(kTapFinger, tapAt_);
  tapDown_ = false;
}

void AutoPlayer::releaseAll(sl::Engine& engine) {
  if (tapDown_) releaseTap(engine);
  releaseFire(engine);
  endDrag(engine);
}

// ---- reading the scene

std::optional<glm::vec3> AutoPlayer::target(sl::Engine& engine) {
  sl::Camera* cam = sl::Camera::main(engine);
  if (!cam) return std::nullopt;
  if (limits_) return limits_->gaze(engine, *cam, cam->screenSize());
  const glm::vec3 eye = cam->object().position();
  // The enemy chosen before is kept while it stands and has been in sight lately.
  if (sl::Object* kept = target_.get()) {
    const auto* enemy = kept->getComponent<ShotTarget>();
    if (enemy && enemy->botShouldShoot()) {
      const glm::vec3 point = enemy->aimPoints().front();
      if (struck(engine, eye, point - eye) == kept) targetSeenFrame_ = sceneFrames_;
      if (sceneFrames_ - targetSeenFrame_ < kStickFrames) return point;
    }
  }
  // Otherwise the one of lowest score by its kind's rank.
  const FoundEnemy* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  glm::vec3 bestPoint{0.0f};
  const std::vector<FoundEnemy> enemies = findEnemies(engine);
  for (const FoundEnemy& enemy : enemies) {
    if (!enemy.target->botShouldShoot()) continue;
    const BotRank& rank = enemy.kind->bot;
    const glm::vec3 point = enemy.target->aimPoints().front();
    const float range = glm::length((rank.rangeToAimPoint ? point : enemy.object->position()) - eye);
    const float score = rank.base + range + (enemy.target->shooting() ? 0.0f : rank.notShooting) +
                        (struck(engine, eye, point - eye) == enemy.object ? 0.0f : rank.hidden);
    if (score >= bestScore) continue;
    bestScore = score;
    best = &enemy;
    bestPoint = point;
  }
  if (!best) return std::nullopt;
  if (best->kind->bot.kept && best->object != target_.get()) {
    target_ = best->object;
    targetSeenFrame_ = sceneFrames_;
  }
  return bestPoint;
}

bool AutoPlayer::enemyUnderCrosshair(sl::Engine& engine) const {
  sl::Camera* cam = sl::Camera::main(engine);
  if (!cam) return false;
  const sl::Object* o = struck(engine, cam->object().position(), cam->object().forward());
  return o && enemyKindOf(*o);
}

const sl::Object* AutoPlayer::struck(sl::Engine& engine, const glm::vec3& from, const glm::vec3& direction) const {
  if (glm::length(direction) < 1e-4f) return nullptr;
  const sl::Object* player = engine.findWithTag(tags::Player);
  const auto* states = player ? player->getComponent<StatesManager>() : nullptr;
  sl::RaycastHit hit;
  if (!sl::PhysicsWorld::of(engine).raycast(from, glm::normalize(direction), 200.0f, hit,
                                            states ? states->layerMask : sl::layers::defaultRaycast))
    return nullptr;
  return hit.object;
}

bool AutoPlayer::aiming(sl::Engine& engine) const {
  const InputManager* im = engine.findComponent<InputManager>();
  return im && im->mouse2 >= 0.5f;
}

int AutoPlayer::magazine(sl::Engine& engine) const {
  // The HUD's ammunition counter: the number the player sees.
  sl::Object* canvas = engine.find(names::Canvas);
  sl::Object* hud = canvas ? canvas->child(0) : nullptr;
  sl::Object* count = hud ? hud->findChild("Ammo/Count") : nullptr;
  const sl::ui::Text* text = count ? count->getComponent<sl::ui::Text>() : nullptr;
  if (!text || text->text.empty()) return -1;
  return std::atoi(text->text.c_str());
}
