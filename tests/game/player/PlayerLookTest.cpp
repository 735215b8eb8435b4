// The look through touch drags: the turn per screen fraction on any resolution, the zoom's
// share of it, the limits, sensitivity 0, inverted look, and a second finger dragging while the
// first holds the fire control.
#include "CaseNames.h"
#include "PlayerFixture.h"
#include "engine/render/Camera.h"
#include "game/meta/PrefKeys.h"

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
  // Screen y grows downward; a drag upward (y falling) looks up, which lowers the tilt. One unit
  // of drag is 1/160 of the 720-pixel screen, and the unzoomed view turns turnSpeed per unit.
  const float perPixel = 160.0f / 720.0f * look->turnSpeed * c.sensitivity;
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
                         ::testing::Values(DragCase{0.5f, {4, 0}}, DragCase{1.2f, {-2, 2}}, DragCase{0.5f, {0, -4}},
                                           DragCase{0.0f, {24, -16}}),
                         [](const ::testing::TestParamInfo<DragCase>& p) {
                           return "sensitivity" + casenames::number(p.param.sensitivity) + "_by" +
                                  casenames::number(p.param.pixelsPerFrame.x) + "_" +
                                  casenames::number(p.param.pixelsPerFrame.y);
                         });

// Drags a screen fraction of the screen's height over 30 frames on empty screen, lets the
// smoothing settle, and returns the yaw and tilt turned.
glm::vec2 dragFraction(PlayerFixture& f, FreeCameraLook& look, glm::vec2 fraction) {
  sl::Engine& e = sl::Engine::current();
  const glm::vec2 screen = sl::Input::of(e).screenSize();
  const glm::vec2 before{look.lookAngle, look.tiltAngle};
  glm::vec2 at{screen.x * 0.5f, screen.y * 0.35f};
  sl::Input::of(e).pressTouch(5, at);
  e.step();
  const glm::vec2 perFrame = fraction * screen.y / 30.0f;
  for (int frame = 0; frame < 30; ++frame) {
    at += perFrame;
    sl::Input::of(e).moveTouch(5, at);
    e.step();
  }
  sl::Input::of(e).releaseTouch(5, at);
  e.runFrames(40);
  (void)f;
  return glm::vec2{look.lookAngle, look.tiltAngle} - before;
}

struct ScreenCase {
  glm::vec2 size;      // pixels
  glm::vec2 fraction;  // of the screen's height, +y down
  glm::vec2 degrees;   // yaw and tilt turned at the default sensitivity
};

class ScreenFractionTest : public PlayerFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenFractionTest, TheSameFractionOfTheScreenTurnsTheSameAngleOnAnyResolution) {
  const ScreenCase c = GetParam();
  in().setScreenSize(c.size.x, c.size.y);
  startLevel({.enemies = 0});
  ASSERT_FLOAT_EQ(look->sensitvity, prefkeys::sensitvityDefault);
  const glm::vec2 turned = dragFraction(*this, *look, c.fraction);
  EXPECT_NEAR(turned.x, c.degrees.x, 0.3f);
  EXPECT_NEAR(turned.y, c.degrees.y, 0.3f);
}

// A quarter of the screen turns 30 degrees, on a desktop window and on a 20:9 phone alike.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenFractionTest,
                         ::testing::Values(ScreenCase{{1280, 720}, {0.25f, 0}, {30, 0}},
                                           ScreenCase{{2400, 1080}, {0.25f, 0}, {30, 0}},
                                           ScreenCase{{1280, 720}, {-0.125f, 0.125f}, {-15, 15}},
                                           ScreenCase{{2400, 1080}, {-0.125f, 0.125f}, {-15, 15}},
                                           ScreenCase{{2400, 1080}, {0, -0.25f}, {0, -30}}),
                         [](const ::testing::TestParamInfo<ScreenCase>& p) {
                           return casenames::number(p.param.size.x) + "x" + casenames::number(p.param.size.y) + "_by_" +
                                  casenames::number(p.param.fraction.x) + "_" + casenames::number(p.param.fraction.y);
                         });

class ScopeZoomTest : public PlayerFixture, public ::testing::WithParamInterface<float> {};

TEST_P(ScopeZoomTest, InTheScopeTheTurnScalesWithTheFieldOfView) {
  const float fov = GetParam();
  startLevel({.enemies = 0});
  tap("Switch");
  e().runSeconds(1.2);
  ASSERT_EQ(HandleShooting::selectedGun, "sniper");
  aim();
  input->slider->setValue(fov);
  e().runSeconds(1.0);
  const float cameraFov = look->cam->getComponent<sl::Camera>()->fieldOfView;
  ASSERT_NEAR(cameraFov, fov, 0.05f);
  ASSERT_TRUE(look->scoped());
  const glm::vec2 turned = dragFraction(*this, *look, {0.25f, 0});
  // 30 degrees unzoomed: the same drag moves the scope's view by the same share of the screen.
  EXPECT_NEAR(turned.x, 30.0f * fov / 60.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Zooms, ScopeZoomTest,
                         ::testing::Values(content::footrig::kSniperFovMin, content::footrig::kSniperFovStart,
                                           content::footrig::kSniperFovMax),
                         [](const ::testing::TestParamInfo<float>& p) { return "fov" + casenames::number(p.param); });

TEST_F(PlayerLookTest, TheScopeUsesItsOwnSensitivityAndInvertLookFlipsTheVertical) {
  startLevel({.enemies = 0});
  tap("Switch");
  e().runSeconds(1.2);
  aim();
  input->slider->setValue(30);
  e().runSeconds(1.0);
  look->scopeSensitivity = 1.0f;
  EXPECT_NEAR(dragFraction(*this, *look, {0.25f, 0}).x, 30.0f, 0.2f) << "twice the default at half the view";
  look->invertLook = true;
  EXPECT_NEAR(dragFraction(*this, *look, {0, 0.125f}).y, -15.0f, 0.2f) << "a drag down looks up";
}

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
  // 80 pixels of a 720-pixel screen at 1.5 degrees per 1/160 of it and sensitivity 0.5, scaled
  // by the aimed view's field of view (40 degrees, 45 while firing), once the smoothing settles.
  const float fov = look->cam->getComponent<sl::Camera>()->fieldOfView;
  EXPECT_NEAR(look->lookAngle - before, 80 * 160.0f / 720.0f * 1.5f * 0.5f * fov / 60.0f, 0.5f);
  EXPECT_EQ(input->mouse1, 1.0f) << "still firing";
  release("Fire", 1);
  e().step();
  EXPECT_EQ(input->mouse1, 0.0f);
}

// In a window the pointer is locked during play and lies nowhere on the screen: the right mouse
// button toggles aiming, the left one holds fire, and the mouse goes on turning the view while
// it fires (no stale touch freezes the look).
TEST_F(PlayerLookTest, WithThePointerLockedTheMouseButtonsAimAndFireWhileTheMouseLooks) {
  startLevel({.enemies = 0});
  ASSERT_TRUE(in().cursorLocked());
  const glm::vec2 pointer{1100, 100};
  in().pressMouse(sl::MouseButton::Right);
  e().step();
  in().releaseMouse(sl::MouseButton::Right);
  e().runSeconds(0.6);
  EXPECT_EQ(input->mouse2, 1.0f) << "the right button aims";

  in().pressMouse(sl::MouseButton::Left);
  e().runFrames(5);
  EXPECT_EQ(input->mouse1, 1.0f) << "the left button holds fire";
  EXPECT_EQ(in().touchCount(), 0) << "a locked pointer touches nothing on the screen";
  const float before = look->lookAngle;
  for (int frame = 0; frame < 30; ++frame) {
    in().moveMouse(pointer, {4, 0});
    e().step();
  }
  e().runFrames(30);
  EXPECT_GT(look->lookAngle - before, 1.0f) << "the mouse still looks while firing";
  in().releaseMouse(sl::MouseButton::Left);
  e().step();
  EXPECT_EQ(input->mouse1, 0.0f);

  in().pressMouse(sl::MouseButton::Right);
  e().step();
  in().releaseMouse(sl::MouseButton::Right);
  e().runSeconds(0.6);
  EXPECT_EQ(input->mouse2, 0.0f) << "a second right click drops the aim";
}

}  // namespace
