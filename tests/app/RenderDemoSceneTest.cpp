// The demo scene drawn headless: sky above, ground below, every soldier and prop where the
// camera puts it, and the title and badge texts in their rects.
#include <gtest/gtest.h>

#include <string>

#include "content/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"

namespace {

// The fixture loads the scene into an engine without a window, runs two frames and, in SetUp,
// takes the one picture that the tests sample. World points become pixels through the main camera,
// while texts are found by their layout rects. The engine must stay declared before the host,
// which is constructed from it. Where graphics cannot be had, the tests are skipped rather than
// failed.
class RenderDemoSceneTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 360;

  RenderDemoSceneTest() : host(engine, {kWidth, kHeight, 4}) {
    content::registerBuildList(engine);
    engine.loadSceneNow(engine.sceneIndex("RenderDemo"));
    engine.runFrames(2);
  }
  void SetUp() override {
    if (!host.ensureGraphics()) GTEST_SKIP() << "no OpenGL ES: " << host.graphicsError();
    picture = host.screenshot();
    ASSERT_EQ(picture.width(), kWidth);
  }

  glm::vec2 onScreen(const glm::vec3& world) {
    const glm::vec3 s = sl::Camera::main(engine)->worldToScreenPoint(world);
    // Depth is checked apart from x and y, which could fall inside the picture even for a point
    // behind the camera.
    EXPECT_GT(s.z, 0.0f);
    EXPECT_TRUE(s.x >= 0 && s.x < kWidth && s.y >= 0 && s.y < kHeight) << s.x << "," << s.y;
    return {s.x, s.y};
  }

  // Pixels of roughly `color` inside a screen rect.
  int countColour(const sl::ui::Rect& r, glm::vec4 color) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
        const glm::vec4 d = glm::abs(picture.colorAt(x, y) - color);
        // Each colour channel may be off by almost 0.08, about 20 steps out of 255; alpha is not
        // compared.
        if (d.r < 0.08f && d.g < 0.08f && d.b < 0.08f) ++n;
      }
    return n;
  }

  sl::Engine engine;
  sl::HeadlessHost host;
  sl::Bitmap picture;
};

TEST_F(RenderDemoSceneTest, TheSkyIsAboveTheGroundBelowInDistinctColours) {
  // Rows count down from the top, so 6 lies in the sky and 330 of 360 on the ground.
  const glm::vec4 sky = picture.colorAt(kWidth / 2, 6);
  const glm::vec4 ground = picture.colorAt(kWidth / 2, kHeight - 30);
  EXPECT_GT(sky.b, sky.r + 0.15f) << "a blue sky";
  EXPECT_LT(std::abs(ground.r - ground.b), 0.12f) << "grey concrete";
  EXPECT_GT(glm::length(glm::vec3(sky - ground)), 0.25f);
}

TEST_F(RenderDemoSceneTest, EverySoldierAndPropIsDrawnWhereTheCameraSeesIt) {
  struct Thing {
    const char* name;
    glm::vec3 offset;  // from the object's position to a point on it
  };
  const Thing things[] = {
      {"SoldierStanding", {0, 1.3f, 0}}, {"SoldierAiming", {0, 1.3f, 0}}, {"SoldierCrouching", {0, 0.95f, 0}},
      {"SoldierDead", {0, 0.12f, 0}},    {"Wall", {0, 0, 0.2f}},          {"Crate", {0, 0, 0}},
      {"Sandbags", {0, 0.3f, 0}}};
  for (const Thing& t : things) {
    sl::Object* o = engine.find(t.name);
    ASSERT_NE(o, nullptr) << t.name;
    const glm::vec2 p = onScreen(o->position() + t.offset);
    // Drawn: the picture there changes when the object is hidden.
    const glm::vec4 with = picture.colorAt(static_cast<int>(p.x), static_cast<int>(p.y));
    o->setActive(false);
    const glm::vec4 without = host.screenshot().colorAt(static_cast<int>(p.x), static_cast<int>(p.y));
    // Shown again before the next object is tried, because the reference picture was taken with
    // all of them visible.
    o->setActive(true);
    EXPECT_GT(glm::length(glm::vec3(with - without)), 0.05f) << t.name;
  }
}

TEST_F(RenderDemoSceneTest, TheTitleAndTheDemoLabelAreWrittenInTheirRects) {
  for (const char* name : {"Title", "DemoLabel"}) {
    sl::Object* o = engine.find(name);
    ASSERT_NE(o, nullptr) << name;
    const sl::ui::Rect r = o->getComponent<sl::ui::RectLayout>()->screenRect();
    const int white = countColour(r, {1, 1, 1, 1});
    EXPECT_GT(white, 60) << name << " has white letters";
    // For a rect of 200 by 40 the two bounds admit 61 to 3999 white pixels.
    EXPECT_LT(white, static_cast<int>(r.w * r.h * 0.5f)) << name << " is letters, not a filled box";
  }
}

}  // namespace
