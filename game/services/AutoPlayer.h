// The autoplay bot: plays the game through the same touch input a person uses. Each frame,
// before Input applies the frame's events, it reads the scene (menus, the HUD, the soldiers, the
// main camera) and feeds finger presses, moves and releases to Input; it never calls a game
// component. It walks the menus to the wanted levels, plays on-foot levels to win (turn the view
// onto the nearest soldier's head, aim, fire short bursts, reload) or to lose (fire once into the
// air to alert the soldiers, then stand aimed in the open) or casually (to win within a
// person's limits, HumanLimits), and after a level moves on to the next one of its range. Given
// several rounds, it plays the range again from its first level once a round ends (after the
// range's last level, or after a level it did not win). When the application loses focus its
// fingers are cancelled with every other touch; it forgets them and starts clean on resuming.
// Given a weapon to buy, after its first level it goes to the store by the main menu, buys and
// equips that weapon (or equips it when owned), and goes back to its levels. Vehicle levels cannot be
// played yet: it logs them and stays idle.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "game/meta/WeaponCatalogue.h"
#include "game/services/HumanLimits.h"

namespace sl {
class Camera;
class Object;
}  // namespace sl

class AnimationHandler;
class GamePlayScript;

class AutoPlayer : public sl::Subsystem {
 public:
  enum class Goal { Win, Lose, Casual };

  // `firstLevel`..`lastLevel`: the levels to play in order; the first is also the one the bot
  // picks from the menus when the run starts there. `rounds`: how many times over.
  AutoPlayer(Goal goal, int firstLevel, int lastLevel, int rounds = 1);

  // Adds the bot to the engine (once); the engine owns it.
  static AutoPlayer& install(sl::Engine& engine, Goal goal, int firstLevel, int lastLevel, int rounds = 1);

  // Just before Input (-100), so the touches fed here apply in the same frame.
  int order() const override { return -110; }
  void beginFrame(sl::Engine& engine) override;
  void sceneLoaded(sl::Engine& engine) override;
  void applicationPaused(sl::Engine& engine, bool paused) override;

  // After the first level: buy (or equip, when owned) this weapon in the store.
  void shopFor(catalogue::Category category, int index);

  // How many levels it has seen end, and whether it has nothing more to do.
  int levelsEnded() const { return levelsEnded_; }
  bool finished() const { return finished_; }
  // Whether it stopped because the level it was to play is locked.
  bool stoppedAtALockedLevel() const { return locked_; }
  // The casual bot's limits, or null for the others.
  const HumanLimits* humanLimits() const { return limits_ ? &*limits_ : nullptr; }

  // The finger ids the bot uses (finger 0 is the mouse).
  static constexpr int kLookFinger = 1;
  static constexpr int kFireFinger = 2;
  static constexpr int kTapFinger = 3;

 private:
  void playMenus(sl::Engine& engine);
  // The store errand: true while it has the menus' attention.
  bool shop(sl::Engine& engine);
  // ---- the free-to-play screens
  // Closes a full-screen ad by touch once it can be closed (a rewarded video is watched to its
  // end); true while one is on screen.
  bool closeAds(sl::Engine& engine);
  // At the briefing's energy panel: a rewarded energy video when one comes, else energy for
  // gold, else it says so and ends the run. True while it is dealing with the panel.
  bool getEnergy(sl::Engine& engine);
  void playLevel(sl::Engine& engine);
  void afterLevel(sl::Engine& engine);
  void playToWin(sl::Engine& engine, glm::vec2 screen);
  void playToLose(sl::Engine& engine, glm::vec2 screen);
  bool dodgeGrenade(sl::Engine& engine);
  bool seekView(sl::Engine& engine);
  // Drags the view toward `point`; returns how far off the screen's centre it still is, in pixels.
  glm::vec2 aimToward(sl::Engine& engine, glm::vec2 screen, sl::Camera& cam, const glm::vec3& point);
  void releaseFire(sl::Engine& engine);
  // Where the grenades that have not gone off yet lie.
  static std::vector<glm::vec3> liveGrenades(sl::Engine& engine);
  // The level's hide point `index`, or null outside the row.
  static const sl::Object* hidePoint(const AnimationHandler& cover, int index);
  void playVehicle(sl::Engine& engine, glm::vec2 screen, GamePlayScript& gc);

  // Drags the look finger by `delta` pixels, starting or restarting the drag on empty screen.
  void drag(sl::Engine& engine, glm::vec2 screen, glm::vec2 delta);
  void endDrag(sl::Engine& engine);
  // Taps the centre of the active control of that name (press now, release next frame).
  bool tap(sl::Engine& engine, std::string_view name, const sl::Object* under = nullptr);
  // The active control of that name (under `under` when given), or null.
  sl::Object* control(sl::Engine& engine, std::string_view name, const sl::Object* under = nullptr) const;
  static glm::vec2 centreOf(const sl::Object& o);
  void releaseTap(sl::Engine& engine);
  void releaseAll(sl::Engine& engine);

  // The world point to aim at: the first aim point of the enemy its kind's rank puts first
  // (EnemyKinds), or null.
  std::optional<glm::vec3> target(sl::Engine& engine);
  bool aiming(sl::Engine& engine) const;
  // The object a ray from `from` strikes first, as the player's shots see the world.
  const sl::Object* struck(sl::Engine& engine, const glm::vec3& from, const glm::vec3& direction) const;
  bool enemyUnderCrosshair(sl::Engine& engine) const;
  int magazine(sl::Engine& engine) const;

  Goal goal_;
  // The casual bot's limits (sight, reaction, look speed, hand noise); empty for the others.
  std::optional<HumanLimits> limits_;
  int firstLevel_;
  int lastLevel_;
  int nextLevel_;   // the level the menus should pick next
  int roundsLeft_;  // rounds of the range still to play, this one included

  long sceneFrames_ = 0;      // frames since the scene loaded
  long actionFrame_ = -1000;  // sceneFrames_ of the last menu or HUD tap
  bool tapDown_ = false;
  glm::vec2 tapAt_{0.0f};
  bool lookDown_ = false;
  glm::vec2 lookAt_{0.0f};
  glm::vec2 lookStart_{0.0f};
  long lookFrames_ = 0;  // frames spent looking up before the warning shot
  glm::vec2 fireAt_{0.0f};
  bool fireDown_ = false;
  sl::Ref<sl::Object> target_;  // the enemy being fought, of a kind the bot keeps
  long targetSeenFrame_ = 0;    // sceneFrames_ when it was last in sight
  long lastInSightFrame_ = 0;   // sceneFrames_ when a soldier was last in sight
  long waitedFrames_ = 0;       // frames aimed at a target hidden behind cover
  long fireFrames_ = 0;         // frames the fire finger has been held, or since released
  long endedFrame_ = -1;        // sceneFrames_ when the level was seen to end
  bool firedWarning_ = false;
  bool finished_ = false;
  bool locked_ = false;
  long videoAskedFrame_ = -1;  // sceneFrames_ when an energy video was asked for, or -1
  int levelsEnded_ = 0;
  struct Errand {
    catalogue::Category category = catalogue::Category::Rifle;
    int index = 0;
    bool done = false;
  };
  std::optional<Errand> errand_;
};
