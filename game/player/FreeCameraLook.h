// The look rig: yaws the rig root and pitches its pivot from the player's drag, scaled by the
// user's sensitivity, and follows the player.
// A drag is measured in screen-relative units, so the same fraction of the screen turns the
// view by the same angle on any resolution: one unit of drag is 1/160 of the screen's height
// (the short side of a landscape phone), and at the default sensitivity of 0.5 a quarter-screen
// drag turns 30 degrees. The turn also scales with the camera's field of view against the
// unzoomed 60 degrees, so a drag moves the view by the same distance on screen in the scope as
// out of it.
#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "game/player/CrosshairManager.h"
#include "game/player/Pivot.h"

class FreeCameraLook : public Pivot {
 public:
  float moveSpeed = 5;
  float turnSpeed = 1.5f;
  float turnsmoothing = 0.1f;
  float tiltMax = 75;
  float tiltMin = 45;
  bool lockCursor = false;
  float limitXMax = 60;
  float limitXMin = 60;
  float lookAngle = 0;
  float tiltAngle = 0;
  float smoothX = 0;
  float smoothY = 0;
  float smoothXvelocity = 0;
  float smoothYvelocity = 0;
  float crosshairOffsetWiggle = 0.2f;
  sl::Ref<CrosshairManager> crosshairManager;
  static sl::Ref<FreeCameraLook> instance;
  float sensitvity = 0;
  float offsetX = 0;
  float offsetY = 0;
  // The player's settings: the sensitivity while the sniper scope is up (in place of
  // `sensitvity`), and an inverted vertical look.
  float scopeSensitivity = 0.5f;
  bool invertLook = false;

  // Units of drag in one screen height, and the field of view at which a unit of drag turns by
  // `turnSpeed` degrees.
  static constexpr float kDragUnitsPerScreen = 160.0f;
  static constexpr float kReferenceFov = 60.0f;

  static FreeCameraLook* GetInstance() { return instance.get(); }
  void Follow(float deltaTime) override;
  void WiggleCrosshairAndCamera(float kickback);

  void awake() override;
  void start() override;
  void update() override;
  std::string_view typeName() const override { return "FreeCameraLook"; }

  // The critically damped spring the drag is smoothed with; exposed for tests.
  static float smoothDamp(float value, float input, float& velocity, float smoothTime, float dt);
  // Degrees turned per unit of drag now: turnSpeed × the sensitivity in use × the zoom factor.
  float degreesPerUnit() const;
  // Whether the sniper scope is the crosshair shown.
  bool scoped() const;

 private:
  glm::vec2 rawLookInput() const;
  float loggedSensitivity_ = -1;
};
