// The look: drag input, smoothing, yaw and pitch limits, crosshair wiggle, following.
#include "game/player/FreeCameraLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/player/Crosshair.h"

sl::Ref<FreeCameraLook> FreeCameraLook::instance;

namespace {
// Moves v toward 0 by at most `by`.
float towardZero(float v, float by) {
  if (v > 0) return std::max(0.0f, v - by);
  return std::min(0.0f, v + by);
}
}  // namespace

float FreeCameraLook::smoothDamp(float value, float input, float& velocity, float smoothTime, float dt) {
  const float T = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / T;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float c = value - input;
  const float t = (velocity + omega * c) * dt;
  velocity = (velocity - omega * t) * e;
  float result = input + (c + t) * e;
  // No overshoot: stop at the input when the step would carry past it.
  if ((input - value > 0.0f) == (result > input)) {
    result = input;
    velocity = 0.0f;
  }
  return result;
}

void FreeCameraLook::awake() {
  instance = this;
  Pivot::awake();
}

void FreeCameraLook::start() {
  Pivot::start();
  if (lockCursor) sl::Input::of(engine()).setCursorLocked(true);
  crosshairManager = CrosshairManager::GetInstance();
}

glm::vec2 FreeCameraLook::rawLookInput() const {
  const sl::Input& in = sl::Input::of(engine());
  const float screenHeight = std::max(1.0f, in.screenSize().y);
  // Pixels to units of drag.
  const float unitsPerPixel = kDragUnitsPerScreen / screenHeight;
  const float vertical = invertLook ? -1.0f : 1.0f;
  if (in.touchCount() > 0) {
    // The first touch that began away from the on-screen controls steers the view, so a finger
    // holding fire or aim neither freezes the look nor jerks it.
    for (const sl::Touch& t : in.touches())
      if (!t.startedOverUi) return {t.deltaPosition.x * unitsPerPixel, -t.deltaPosition.y * unitsPerPixel * vertical};
    return {0.0f, 0.0f};
  }
  // Pointer motion only steers while the cursor is locked; a free desktop cursor is on its way
  // to a control. The axes report pixels × mouseAxisScale.
  if (!in.cursorLocked()) return {offsetX, offsetY};
  const float axisUnits = unitsPerPixel / sl::Input::mouseAxisScale;
  return {in.getAxis("Mouse X") * axisUnits * sensitvity + offsetX,
          in.getAxis("Mouse Y") * axisUnits * vertical * sensitvity + offsetY};
}

bool FreeCameraLook::scoped() const {
  if (!crosshairManager) return false;
  const CrosshairManager& m = *crosshairManager;
  return m.index == 1 && m.crosshairs.size() > 1 && m.activeCrosshair.get() == m.crosshairs[1].get();
}

float FreeCameraLook::degreesPerUnit() const {
  float zoom = 1.0f;
  if (cam)
    if (const auto* camera = cam->getComponent<sl::Camera>())
      zoom = std::clamp(camera->fieldOfView / kReferenceFov, 0.0f, 1.0f);
  return turnSpeed * (scoped() ? scopeSensitivity : sensitvity) * zoom;
}

void FreeCameraLook::update() {
  const float dt = engine().time().deltaTime();
  offsetX = towardZero(offsetX, dt);
  offsetY = towardZero(offsetY, dt);
  if (sensitvity != loggedSensitivity_) {
    // Logged on change rather than every frame, so the log stays readable.
    sl::log::info("look sensitivity ", sensitvity);
    loggedSensitivity_ = sensitvity;
  }

  const glm::vec2 raw = rawLookInput();
  if (turnsmoothing > 0) {
    smoothX = smoothDamp(smoothX, raw.x, smoothXvelocity, turnsmoothing, dt);
    smoothY = smoothDamp(smoothY, raw.y, smoothYvelocity, turnsmoothing, dt);
  } else {
    smoothX = raw.x;
    smoothY = raw.y;
  }

  // 0 sensitivity freezes the look, in the scope too.
  const float perUnit = sensitvity > 0.0f ? degreesPerUnit() : 0.0f;
  lookAngle = std::clamp(lookAngle + smoothX * perUnit, -limitXMin, limitXMax);
  // Positive look angles turn right; our yaw turns left for positive angles.
  object().setRotation(sl::eulerToQuat({0.0f, -lookAngle, 0.0f}));

  tiltAngle = std::clamp(tiltAngle - smoothY * perUnit, -tiltMin, tiltMax);
  // Positive tilt looks down.
  if (pivot) pivot->setLocalRotation(sl::eulerToQuat({-tiltAngle, 0.0f, 0.0f}));

  const float w = crosshairOffsetWiggle;
  if (raw.x > w || raw.y < -w || raw.x < -w || raw.y > w) WiggleCrosshairAndCamera(0);
}

void FreeCameraLook::WiggleCrosshairAndCamera(float kickback) {
  if (crosshairManager)
    if (Crosshair* active = crosshairManager->activeCrosshair.get(); active && active->allowSpread)
      active->WiggleCrosshair();
  offsetY = kickback;
}

void FreeCameraLook::Follow(float deltaTime) {
  if (!target) return;
  const glm::vec3 p = object().position();
  const float k = std::clamp(deltaTime * moveSpeed, 0.0f, 1.0f);
  object().setPosition(p + (target->position() - p) * k);
}
