// What the casual bot may know and how fast it may act: a person's limits, each a named constant.
// The bot of --autoplay=casual plays to win with the same touches as the winning bot, but sees
// only what is on screen with a clear line from the camera, reacts to a soldier no sooner than
// kReactionSeconds after he appears, turns the view no faster than a thumb (kLookSpeedScreens
// screen widths a second) with the overshoot and settling of a flick, misses by a few pixels of
// hand noise, and notices a grenade only by its warning: the beep within kBeepEarshot metres or
// the ring on screen, kReactionSeconds before it moves.
//
// The bot drives the view toward the gaze this class computes; the gaze is what obeys the limits.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace sl {
class Camera;
class Engine;
}  // namespace sl

class HumanLimits {
 public:
  // Seconds from a soldier (or a grenade's warning) showing to the first reaction to it.
  static constexpr float kReactionSeconds = 0.35f;
  // Seconds between a kill and turning to the next soldier: a look to see him fall.
  static constexpr float kRetargetSeconds = 0.25f;
  // The thumb's top look speed, in screen widths per second of view turn.
  static constexpr float kLookSpeedScreens = 1.0f;
  // The flick as a spring: natural frequency (radians a second) and damping ratio; under 1 it
  // overshoots the target and settles back onto it.
  static constexpr float kLookFrequency = 7.0f;
  static constexpr float kLookDamping = 0.55f;
  // The hand's aim error: a standard deviation in screen pixels, drawn anew every
  // kNoiseSeconds (the spring smooths it into a drift).
  static constexpr float kAimNoisePixels = 5.0f;
  static constexpr float kNoiseSeconds = 0.3f;
  // A soldier who ducks out of sight is watched where he went for this long.
  static constexpr float kMemorySeconds = 3.0f;
  // With no one in sight it looks back where one was seen last, for this long after a fight.
  static constexpr float kRecallSeconds = 6.0f;
  // Then the view sweeps this far either side of where it looked at the start
  // (wider by half as much each turn), at this speed (degrees, degrees a second).
  static constexpr float kScanHalfAngle = 45.0f;
  static constexpr float kScanSpeed = 25.0f;
  // How far a grenade's beep is heard, metres.
  static constexpr float kBeepEarshot = 10.0f;

  // The ray the player's shots cast: the object a ray from a point along a direction strikes.
  using Struck =
      std::function<const sl::Object*(sl::Engine& engine, const glm::vec3& from, const glm::vec3& direction)>;

  explicit HumanLimits(Struck struck) : struck_(std::move(struck)) {}

  // A new scene: forget everything seen.
  void reset();
  // Once a frame in a level, before the questions below: looks at the screen.
  void look(sl::Engine& engine, const sl::Camera& cam, glm::vec2 screen);

  // Where the view should point this frame (a world point for the bot to drag onto): onto the
  // chosen enemy, where he was last seen, or sweeping for one; null before the first look.
  std::optional<glm::vec3> gaze(sl::Engine& engine, const sl::Camera& cam, glm::vec2 screen);
  // Whether it has reacted to an enemy it is fighting (only then does it fire).
  bool engaged() const { return engaged_; }
  // The enemy it has chosen to fight, if any.
  const sl::Object* fighting() const { return target_.get(); }
  // Whether nothing has been in sight for `seconds`.
  bool blindFor(float seconds) const { return now_ - lastAnySeen_ >= seconds; }
  // The side (-1 left, +1 right) to shift along the cover toward when blind: toward the last
  // enemy seen, else alternating.
  int shiftSide();
  // The live grenades it has noticed, kReactionSeconds after noticing each.
  std::vector<glm::vec3> noticedGrenades() const;

  // On screen, in front of the camera, with a clear line from the camera to `point` on `target`.
  bool visible(sl::Engine& engine, const sl::Camera& cam, glm::vec2 screen, const sl::Object& target,
               const glm::vec3& point) const;

 private:
  struct Seen {
    sl::Ref<sl::Object> target;
    double firstSeen = 0;  // when it came into sight this time
    double lastSeen = -1e9;
    glm::vec3 lastPoint{0.0f};
    bool inSight = false;
    float distance = 0;     // from the camera, metres
    bool shooting = false;  // risen with the laser sight showing, or a machine firing
  };
  struct Warning {
    sl::Ref<sl::Object> grenade;
    double noticed = 0;
  };
  Seen* record(sl::Object& target);
  Seen* choose();
  glm::vec2 anglesOf(const glm::vec3& direction) const;
  static glm::vec3 directionOf(glm::vec2 angles);

  Struck struck_;
  std::vector<Seen> seen_;
  std::vector<Warning> warnings_;
  sl::Ref<sl::Object> target_;
  double now_ = 0;
  double lastAnySeen_ = 0;
  double reactAt_ = 0;  // no turn toward the chosen enemy before this
  bool engaged_ = false;
  bool started_ = false;
  glm::vec2 gaze_{0.0f};      // yaw, pitch, radians
  glm::vec2 velocity_{0.0f};  // radians a second
  glm::vec2 noise_{0.0f};     // pixels
  glm::vec2 lastView_{0.0f};  // the view's angles at the last gaze
  double nextNoise_ = 0;
  glm::vec2 start_{0.0f};   // the view at the level's start
  double scanStarted_ = 0;  // when it last fought someone
  glm::vec2 scanAim_{0.0f};
  float scanSide_ = 1.0f;
  float scanHalf_ = kScanHalfAngle;
  int lastSide_ = 1;
  float lastSeenSide_ = 0;  // screen-x sign of the last enemy seen, relative to the start view
};
