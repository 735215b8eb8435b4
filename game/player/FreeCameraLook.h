// The look rig: yaws the rig root and pitches its pivot from the player's drag, scaled by the
// user's sensitivity, and follows the player.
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

  static FreeCameraLook* GetInstance() { return instance.get(); }
  void Follow(float deltaTime) override;
  void WiggleCrosshairAndCamera(float kickback);

  void awake() override;
  void start() override;
  void update() override;
  std::string_view typeName() const override { return "FreeCameraLook"; }

  // The critically damped spring the drag is smoothed with; exposed for tests.
  static float smoothDamp(float value, float input, float& velocity, float smoothTime, float dt);

 private:
  glm::vec2 rawLookInput() const;
  float loggedSensitivity_ = -1;
};
