// Camera projections work without a graphics context: points ahead land at the screen centre,
// rays through a screen point go where that point looks, and the two agree everywhere on the
// screen, for full-screen and inset viewports.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "CaseNames.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"

namespace sl {
namespace {

// Checks the camera's mappings between world and screen against fixed points and against each
// other. The fixture gives the engine's input a 1280 × 720 screen, then adds a camera away from
// the origin and turned 30° about the vertical, so a mapping that ignored the camera's pose would
// miss the expected points. Each test reads or changes that one camera, and the parameterised
// round trip reuses the same setup with different viewports. The object and component pointers
// come from the engine member, which lives as long as the fixture.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    Input::of(engine).setScreenSize(1280, 720);
    cameraObject = engine.createObject("Camera");
    cameraObject->setPosition({2, 1.5f, 4});
    cameraObject->setEulerAngles({0, 30, 0});
    camera = cameraObject->addComponent<Camera>();
  }
  Engine engine;
  Object* cameraObject;
  Camera* camera;
};

TEST_F(CameraTest, APointAheadLandsAtTheScreenCentreAtItsDistance) {
  const glm::vec3 ahead = cameraObject->position() + cameraObject->forward() * 7.0f;
  const glm::vec3 s = camera->worldToScreenPoint(ahead);
  EXPECT_NEAR(s.x, 640.0f, 1e-3f);
  EXPECT_NEAR(s.y, 360.0f, 1e-3f);
  EXPECT_NEAR(s.z, 7.0f, 1e-4f);
  // Depth is signed: a point one unit behind the camera gives a negative z, which is how a caller
  // can tell it from one ahead.
  EXPECT_LT(camera->worldToScreenPoint(cameraObject->position() - cameraObject->forward()).z, 0.0f) << "behind";
}

TEST_F(CameraTest, TheCentreRayGoesAlongForwardFromTheNearPlane) {
  const Ray r = camera->screenPointToRay({640, 360});
  EXPECT_NEAR(glm::dot(r.direction, cameraObject->forward()), 1.0f, 1e-5f);
  // The distance to the ray's origin equals the near clip here because this ray runs along
  // forward; towards a corner the near plane lies farther from the camera.
  EXPECT_NEAR(glm::length(r.origin - cameraObject->position()), camera->nearClip, 1e-4f);
}

TEST_F(CameraTest, ScreenOrientationMatchesTouches) {
  // Up on the screen (smaller y) is up in the world; right is the camera's right.
  const glm::vec3 up =
      camera->worldToScreenPoint(cameraObject->position() + cameraObject->forward() * 5.0f + glm::vec3(0, 1, 0));
  EXPECT_LT(up.y, 360.0f);
  const glm::vec3 right =
      camera->worldToScreenPoint(cameraObject->position() + cameraObject->forward() * 5.0f + cameraObject->right());
  EXPECT_GT(right.x, 640.0f);
  // The top edge's ray leans up by half the vertical field of view.
  const Ray top = camera->screenPointToRay({640, 0});
  // The camera has no pitch, so the arcsine of the unit direction's y is the ray's angle above the
  // horizon.
  EXPECT_NEAR(glm::degrees(std::asin(top.direction.y)), camera->fieldOfView * 0.5f, 1e-2f);
}

struct ViewportCase {
  ui::Rect viewport;
  glm::vec2 point;
};

class CameraRoundTripTest : public CameraTest, public ::testing::WithParamInterface<ViewportCase> {};

TEST_P(CameraRoundTripTest, ARayThroughAPointProjectsBackOntoIt) {
  // The viewport must be set before the ray is made, since both mappings depend on it.
  camera->viewport = GetParam().viewport;
  const glm::vec2 p = GetParam().point;
  const Ray r = camera->screenPointToRay(p);
  for (float d : {1.0f, 10.0f, 300.0f}) {
    const glm::vec3 back = camera->worldToScreenPoint(r.point(d));
    // The tolerance grows with distance to allow for float rounding: 0.01 pixels at 1 and 10, then
    // 0.01 × 300 / 30 = 0.1 at 300.
    EXPECT_NEAR(back.x, p.x, 1e-2f * std::max(1.0f, d / 30.0f));
    EXPECT_NEAR(back.y, p.y, 1e-2f * std::max(1.0f, d / 30.0f));
  }
  // The third component is a depth, so projecting the world point again must return 12 as well as
  // the same pixel.
  const glm::vec3 world = camera->screenToWorldPoint({p.x, p.y, 12.0f});
  const glm::vec3 again = camera->worldToScreenPoint(world);
  EXPECT_NEAR(again.z, 12.0f, 1e-3f);
  EXPECT_NEAR(again.x, p.x, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Points, CameraRoundTripTest,
                         ::testing::Values(ViewportCase{{0, 0, 1, 1}, {0, 0}}, ViewportCase{{0, 0, 1, 1}, {1280, 720}},
                                           ViewportCase{{0, 0, 1, 1}, {100, 650}},
                                           ViewportCase{{0.5f, 0.0f, 0.5f, 0.5f}, {900, 200}},
                                           ViewportCase{{0.25f, 0.25f, 0.5f, 0.5f}, {640, 360}}),
                         [](const ::testing::TestParamInfo<ViewportCase>& p) {
                           const ViewportCase& c = p.param;
                           // GoogleTest needs unique names of letters, digits and underscores. The
                           // first three cases share a viewport, so the point has to be part of
                           // the name.
                           return "viewport_" +
                                  casenames::joined({casenames::number(c.viewport.x), casenames::number(c.viewport.y),
                                                     casenames::number(c.viewport.w),
                                                     casenames::number(c.viewport.h)}) +
                                  "_at_" + casenames::number(c.point.x) + "_" + casenames::number(c.point.y);
                         });

TEST_F(CameraTest, AnInsetViewportCentresOnItsOwnMiddle) {
  camera->viewport = {0.5f, 0.0f, 0.5f, 0.5f};  // the top-right quarter
  const glm::vec3 s = camera->worldToScreenPoint(cameraObject->position() + cameraObject->forward() * 3.0f);
  // The viewport covers x from 640 to 1280 and y from 0 to 360, counted from the top, so its
  // middle is (960, 180).
  EXPECT_NEAR(s.x, 960.0f, 1e-3f);
  EXPECT_NEAR(s.y, 180.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheDeepest) {
  Object* other = engine.createObject("Other");
  auto* deeper = other->addComponent<Camera>();
  deeper->depth = 5;
  // Neither camera is tagged yet, so depth 5 decides; the tag set next outranks it.
  EXPECT_EQ(Camera::main(engine), deeper);
  cameraObject->setTag("MainCamera");
  EXPECT_EQ(Camera::main(engine), camera);
  cameraObject->setActive(false);
  EXPECT_EQ(Camera::main(engine), deeper) << "an inactive camera is not the main one";
  EXPECT_EQ(RenderWorld::of(engine).cameras().size(), 1u);
}

}  // namespace
}  // namespace sl
