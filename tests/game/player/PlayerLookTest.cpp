// The look through touch drags: the turn per pixel, the limits, sensitivity 0, and a second
// finger dragging while the first holds the fire control.
#include "CaseNames.h"
#include "PlayerFixture.h"

namespace {

using PlayerLookTest = PlayerFixture;

// The rig root's yaw as the look counts it (positive turns right).
float rigLookAngle(const FreeCameraLook& look) {
  const glm::vec3 f = look.object().forward();
  return -glm::degrees(std::atan2(-f.x, -f.z));
}

struct DragCase {
  float sensitivity;
  glm::vec2 pixelsPerFrame;  // screen pixels, +y down
};

class DragTest : public PlayerFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, TurnsByTurnSpeedTimesSensitivityPerPixelUpToTheLimits) {
  const DragCase c = GetParam();
  startLevel();
  look->sensitvity = c.sensitivity;
  const float startYaw = look->lookAngle;
  const float startTilt = look->tiltAngle;

  glm::vec2 at{640, 360};
  in().pressTouch(1, at);
  e().step();
  // Long enough for the smoothing to settle on the drag's speed, short of the limits.
  float lastYaw = look->lookAngle, lastTilt = look->tiltAngle;
  float yawStep = 0, tiltStep = 0;
  for (int frame = 0; frame < 40; ++frame) {
    at += c.pixelsPerFrame;
    in().moveTouch(1, at);
    e().step();
    yawStep = look->lookAngle - lastYaw;
    tiltStep = look->tiltAngle - lastTilt;
    lastYaw = look->lookAngle;
    lastTilt = look->tiltAngle;
  }
  // Screen y grows downward; a drag upward (y falling) looks up, which lowers the tilt.
  const float perPixel = look->turnSpeed * c.sensitivity;
  EXPECT_NEAR(yawStep, c.pixelsPerFrame.x * perPixel, 1e-3f);
  EXPECT_NEAR(tiltStep, c.pixelsPerFrame.y * perPixel, 1e-3f);
  EXPECT_NEAR(rigLookAngle(*look), look->lookAngle, 1e-3f);

  // Keep dragging: the angles stop at their limits.
  for (int frame = 0; frame < 120; ++frame) {
    at += c.pixelsPerFrame * 8.0f;
    in().moveTouch(1, at);
    e().step();
  }
  in().releaseTouch(1, at);
  e().runFrames(30);
  if (c.sensitivity == 0) {
    EXPECT_EQ(look->lookAngle, startYaw);
    EXPECT_EQ(look->tiltAngle, startTilt);
    return;
  }
  const float yawLimit = c.pixelsPerFrame.x > 0   ? look->limitXMax
                         : c.pixelsPerFrame.x < 0 ? -look->limitXMin
                                                  : startYaw;
  const float tiltLimit = c.pixelsPerFrame.y > 0 ? look->tiltMax : c.pixelsPerFrame.y < 0 ? -look->tiltMin : startTilt;
  EXPECT_FLOAT_EQ(look->lookAngle, yawLimit);
  EXPECT_FLOAT_EQ(look->tiltAngle, tiltLimit);
  EXPECT_NEAR(rigLookAngle(*look), yawLimit, 1e-3f);
  // The pivot's pitch: a positive tilt looks down.
  const glm::vec3 f = look->pivot->forward();
  EXPECT_NEAR(glm::degrees(std::asin(f.y)), -tiltLimit, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragTest,
                         ::testing::Values(DragCase{0.5f, {1, 0}}, DragCase{1.2f, {-0.5f, 0.5f}},
                                           DragCase{0.5f, {0, -1}}, DragCase{0.0f, {6, -4}}),
                         [](const ::testing::TestParamInfo<DragCase>& p) {
                           return "sensitivity" + casenames::number(p.param.sensitivity) + "_by" +
                                  casenames::number(p.param.pixelsPerFrame.x) + "_" +
                                  casenames::number(p.param.pixelsPerFrame.y);
                         });

TEST_F(PlayerLookTest, AFingerHoldingFireDoesNotStopAnotherFingersDrag) {
  startLevel({.enemies = 0});
  aim();
  look->sensitvity = 0.5f;
  press("Fire", 1);
  e().runFrames(5);
  ASSERT_EQ(input->mouse1, 1.0f) << "the fire control is held";

  const float before = look->lookAngle;
  glm::vec2 at{640, 300};
  in().pressTouch(2, at);
  e().step();
  for (int frame = 0; frame < 40; ++frame) {
    at.x += 2;
    in().moveTouch(2, at);
    e().step();
  }
  in().releaseTouch(2, at);
  e().runFrames(40);
  // 80 pixels at 1.5 degrees per pixel and sensitivity 0.5, all of it once the smoothing settles.
  EXPECT_NEAR(look->lookAngle - before, 80 * 1.5f * 0.5f, 0.5f);
  EXPECT_EQ(input->mouse1, 1.0f) << "still firing";
  release("Fire", 1);
  e().step();
  EXPECT_EQ(input->mouse1, 0.0f);
}

}  // namespace
