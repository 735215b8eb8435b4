// The UI pass draws the UI's draw list over the scene: rectangles where the layout puts them,
// procedural sprites, partial fills, rotation, layer order, distance-field text and the
// sniper scope; and images that show what a camera drew into a named texture.
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace sl {
namespace {

// Builds small UI trees under a canvas, renders a frame to a bitmap and compares chosen pixels
// with the colour expected there; a pixel still showing the grey backdrop counts as undrawn. A
// test sets up its objects first and then calls frame(), because a change made afterwards shows
// only in the next frame's bitmap. Some tests probe single points worked out from a rect, others
// scan the whole frame and count. The last fixture adds a second camera whose picture reaches the
// screen through an image.
class UiRenderTest : public RenderFixture {
 protected:
  UiRenderTest() {
    // A grey backdrop so drawn and undrawn pixels differ.
    Camera* cam = addCamera({0, 0, 5}, {0, 0, 0});
    cam->clearFlags = Camera::ClearFlags::SolidColor;
    cam->backgroundColor = backdrop;
    canvasObject = engine.createObject("Canvas");
    auto* canvas = canvasObject->addComponent<ui::Canvas>();
    canvas->scaleWithScreenSize = false;  // one canvas unit is one pixel
  }

  // An image with its top-left corner at screen pixel (x, y).
  ui::Image* image(float x, float y, float w, float h, glm::vec4 color, std::string sprite = "",
                   Object* parent = nullptr) {
    Object* o = engine.createObject("Image", parent ? parent : canvasObject);
    auto* r = o->addComponent<ui::RectLayout>();
    // Layout y grows upwards while screen y grows downwards, hence the minus sign. With anchor and
    // pivot both at the top-left, image(40, 30, 100, 50, ...) gets position (40, -30) and covers
    // pixels 40 to 139 across and 30 to 79 down.
    r->setFixed({0, 1}, {w, h}, {x, -y});
    r->pivot = {0, 1};
    auto* img = o->addComponent<ui::Image>();
    img->color = color;
    img->sprite = std::move(sprite);
    return img;
  }

  // The tolerance of 0.08 is far below the 0.5 by which red differs from the backdrop in its first
  // three channels, so no pixel can pass as both.
  static bool drawnAt(const Bitmap& b, int x, int y, glm::vec4 color) { return near(b.colorAt(x, y), color, 0.08f); }

  glm::vec4 backdrop{0.5f, 0.5f, 0.5f, 1.0f};
  glm::vec4 red{1, 0, 0, 1};
  Object* canvasObject;
};

TEST_F(UiRenderTest, APlainImageCoversItsRectAndNothingElse) {
  image(40, 30, 100, 50, red);
  const Bitmap b = frame();
  // The probes stay a pixel or two away from the rect's edges, so the result does not hang on how
  // an edge pixel is covered.
  EXPECT_TRUE(drawnAt(b, 41, 31, red));
  EXPECT_TRUE(drawnAt(b, 138, 78, red));
  EXPECT_TRUE(drawnAt(b, 38, 31, backdrop));
  EXPECT_TRUE(drawnAt(b, 90, 82, backdrop));
}

struct FillCase {
  std::string name;
  ui::FillMethod method;
  float amount;
  glm::vec2 filledAt;  // fractions of the rect, from its top-left
  glm::vec2 emptyAt;
};
// GoogleTest finds this by argument lookup and prints the case's name in messages instead of the
// struct's raw bytes.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class UiFillTest : public UiRenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiFillTest, ShowsOnlyTheFilledPart) {
  const FillCase& c = GetParam();
  ui::Image* img = image(60, 20, 140, 140, red);
  img->fillMethod = c.method;
  img->setFillAmount(c.amount);
  const Bitmap b = frame();
  EXPECT_TRUE(drawnAt(b, 60 + static_cast<int>(c.filledAt.x * 140), 20 + static_cast<int>(c.filledAt.y * 140), red));
  EXPECT_TRUE(drawnAt(b, 60 + static_cast<int>(c.emptyAt.x * 140), 20 + static_cast<int>(c.emptyAt.y * 140), backdrop));
}

// Each pair of points straddles the fill's boundary. The horizontal fill of 0.4 ends at pixel 60 +
// 56 = 116, between the probes at 102 and 130. The vertical fill of 0.3 starts at 0.7 of the
// height from the top, between 0.6 and 0.8. A quarter turn clockwise from twelve covers the
// top-right quadrant, and three quarters leave just the top-left one empty.
INSTANTIATE_TEST_SUITE_P(
    Fills, UiFillTest,
    ::testing::Values(
        FillCase{"horizontalFromTheLeft", ui::FillMethod::Horizontal, 0.4f, {0.3f, 0.5f}, {0.5f, 0.5f}},
        FillCase{"verticalFromTheBottom", ui::FillMethod::Vertical, 0.3f, {0.5f, 0.8f}, {0.5f, 0.6f}},
        FillCase{"radialClockwiseFromTwelve", ui::FillMethod::Radial360, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},
        FillCase{"radialThreeQuarters", ui::FillMethod::Radial360, 0.75f, {0.25f, 0.75f}, {0.25f, 0.25f}}),
    [](const ::testing::TestParamInfo<FillCase>& i) { return i.param.name; });

TEST_F(UiRenderTest, SpritesAreShapedWithinTheirRect) {
  image(20, 20, 100, 100, red, "circle");
  image(180, 20, 100, 100, red, "ring");
  const Bitmap b = frame();
  EXPECT_TRUE(drawnAt(b, 70, 70, red)) << "the circle's middle";
  // The circle's centre is (70, 70) and its radius 50; this corner pixel lies 47 away on both
  // axes, about 66 in a straight line, so it is in the rect but outside the circle.
  EXPECT_TRUE(drawnAt(b, 23, 23, backdrop)) << "outside the circle, inside its rect";
  EXPECT_TRUE(drawnAt(b, 230, 70, backdrop)) << "the ring is hollow";
  EXPECT_TRUE(drawnAt(b, 230, 24, red)) << "on the ring";
}

TEST_F(UiRenderTest, AnUnknownSpriteIsAPlainRectangle) {
  image(20, 20, 80, 80, red, "no-such-sprite");
  EXPECT_TRUE(drawnAt(frame(), 21, 21, red));
}

TEST_F(UiRenderTest, RotationTurnsTheQuadAboutItsCentre) {
  ui::Image* bar = image(110, 80, 100, 20, red);  // wide and low, centred at (160, 90)
  auto* layout = bar->object().getComponent<ui::RectLayout>();
  // The position now names the bar's centre instead of its corner. (160, -90) is the centre it
  // already had, so the rect stays put and only the rotation moves pixels.
  layout->pivot = {0.5f, 0.5f};
  layout->anchoredPosition = {160, -90};
  bar->object().setLocalEulerAngles({0, 0, 90});
  const Bitmap b = frame();
  // Unrotated, the bar spans y 80 to 100 and would miss this pixel but cover the next one; turned,
  // it spans x 150 to 170 and y 40 to 140, so both answers swap.
  EXPECT_TRUE(drawnAt(b, 160, 50, red)) << "now tall";
  EXPECT_TRUE(drawnAt(b, 120, 90, backdrop));
}

TEST_F(UiRenderTest, LaterCanvasesAndHigherSortOrdersDrawOnTop) {
  Object* top = engine.createObject("Top");
  auto* topCanvas = top->addComponent<ui::Canvas>();
  topCanvas->scaleWithScreenSize = false;
  topCanvas->sortOrder = 5;
  // Blue is made before red on the same pixels, so painting images in the order they were made
  // would leave red on top.
  image(50, 50, 60, 60, {0, 0, 1, 1}, "", top);
  image(50, 50, 60, 60, red);  // in the first canvas, sort order 0
  EXPECT_TRUE(drawnAt(frame(), 80, 80, {0, 0, 1, 1}));
}

TEST_F(UiRenderTest, TextDrawsItsColourInsideItsRect) {
  Object* o = engine.createObject("Label", canvasObject);
  auto* r = o->addComponent<ui::RectLayout>();
  r->setFixed({0, 1}, {300, 60}, {10, -20});
  r->pivot = {0, 1};
  auto* text = o->addComponent<ui::Text>();
  text->text = "DEMO 42";
  text->fontSize = 48;
  text->bold = true;
  text->color = {1, 1, 0, 1};
  const Bitmap b = frame();
  int inside = 0, outside = 0;
  // Only pixels close to the full text colour are counted, so blended letter edges fall in neither
  // tally. The window is the label's rect: 300 by 60 from (10, 20).
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (drawnAt(b, x, y, text->color)) ++((x >= 10 && x < 310 && y >= 20 && y < 80) ? inside : outside);
  EXPECT_GT(inside, 300) << "the letters are filled";
  EXPECT_EQ(outside, 0);
  EXPECT_LT(inside, 300 * 60 / 2) << "letters, not a box";
}

TEST_F(UiRenderTest, TheScopeIsBlackOutsideItsLensWithThinCrossHairs) {
  image(0, 0, kWidth, kHeight, {0, 0, 0, 1}, "scope");
  const Bitmap b = frame();
  const glm::vec4 black(0, 0, 0, 1);
  EXPECT_TRUE(drawnAt(b, 3, 3, black)) << "the corner is outside the lens";
  EXPECT_TRUE(drawnAt(b, kWidth / 2 + 20, kHeight / 2 + 25, backdrop)) << "the lens is clear";
  // The hairs are thin: at this size they darken the pixels they cross without filling them.
  const auto darker = [&](int x, int y) { return b.colorAt(x, y).r < backdrop.r * 0.6f; };
  // With an even frame size the centre line runs between two pixels, so the hair may darken either
  // neighbour, and one of them is enough.
  EXPECT_TRUE(darker(kWidth / 2 + 30, kHeight / 2) || darker(kWidth / 2 + 30, kHeight / 2 - 1))
      << "the horizontal hair";
  EXPECT_TRUE(darker(kWidth / 2, kHeight / 2 - 30) || darker(kWidth / 2 - 1, kHeight / 2 - 30)) << "the vertical hair";
  EXPECT_FALSE(darker(kWidth / 2 + 30, kHeight / 2 + 6)) << "beside the hair";
}

TEST_F(UiRenderTest, EveryNamedSpriteDrawsSomethingInsideItsRect) {
  const char* names[] = {"rounded", "circle", "ring",       "star",        "crosshair", "scope",
                         "heart",   "bullet", "arrow-left", "arrow-right", "pause",     "gradient-v"};
  for (const char* name : names) {
    Object* o = engine.createObject(name);
    o->addComponent<ui::Canvas>()->scaleWithScreenSize = false;
    image(100, 40, 100, 100, red, name, o);
    const Bitmap b = frame();
    int drawn = 0, around = 0;
    // The rect covers pixels 100 to 199 by 40 to 139; the window adds one pixel all round for soft
    // edges. Any change from the backdrop counts, however faint.
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (!drawnAt(b, x, y, backdrop)) ++((x >= 99 && x <= 200 && y >= 39 && y <= 140) ? drawn : around);
    EXPECT_GT(drawn, 100) << name;
    // A name that fell back to the plain rectangle would fill all 10000 pixels and fail here.
    EXPECT_LT(drawn, 100 * 100) << name << " has a shape";
    EXPECT_EQ(around, 0) << name;
    // The canvas has to go before the next sprite is drawn, or its pixels would be counted again.
    engine.destroy(o);
  }
}

// The small shapes draw with one program, each quad its own outline: drawn side by side they
// take one draw, and each covers the same pixels as when drawn alone, unlike any other's.
TEST_F(UiRenderTest, TheSmallShapesShareOneDrawEachKeepingItsOutline) {
  const char* names[] = {"circle", "ring",       "star",        "crosshair", "heart",
                         "bullet", "arrow-left", "arrow-right", "pause"};
  // kCount must match the number of names, and the row needs a frame at least 2 + 9 * 34 = 308
  // pixels wide.
  constexpr int kCount = 9, kSize = 34;
  using Mask = std::vector<bool>;
  // Cell i starts at x = 2 + 34 * i and is 34 pixels square, one pixel larger on each side than
  // the 32-pixel image in it. The cells touch but do not overlap, so each mask holds one shape,
  // and all masks have equal length for differing().
  const auto maskAt = [&](const Bitmap& b, int i) {
    Mask m;
    for (int y = 40; y < 40 + kSize; ++y)
      for (int x = 2 + i * kSize; x < 2 + (i + 1) * kSize; ++x) m.push_back(!drawnAt(b, x, y, backdrop));
    return m;
  };
  const auto differing = [](const Mask& a, const Mask& b) {
    int n = 0;
    for (size_t k = 0; k < a.size(); ++k) n += a[k] != b[k];
    return n;
  };
  std::vector<Object*> shapes;
  for (int i = 0; i < kCount; ++i) {
    shapes.push_back(engine.createObject(names[i], canvasObject));
    image(static_cast<float>(3 + i * kSize), 41, kSize - 2, kSize - 2, red, names[i], shapes.back());
  }
  const Bitmap together = frame();
  const int drawsTogether = renderer->stats().drawCalls;
  std::vector<Mask> masks;
  for (int i = 0; i < kCount; ++i) masks.push_back(maskAt(together, i));
  for (int i = 0; i < kCount; ++i)
    for (int j = i + 1; j < kCount; ++j) EXPECT_GT(differing(masks[i], masks[j]), 5) << names[i] << " and " << names[j];

  // All shapes are hidden first, and the loop hides each one again after its frame, so exactly one
  // is visible at a time.
  for (int i = 0; i < kCount; ++i) shapes[i]->setActive(false);
  for (int i = 0; i < kCount; ++i) {
    shapes[i]->setActive(true);
    const Bitmap alone = frame();
    EXPECT_EQ(differing(maskAt(alone, i), masks[i]), 0) << names[i];
    // One shape costs as many draws as all nine did. If every quad took its own draw, this count
    // would be eight lower.
    EXPECT_EQ(renderer->stats().drawCalls, drawsTogether) << names[i];
    shapes[i]->setActive(false);
  }
}

// A camera that draws into a named texture, and images that show it.
class TextureImageTest : public UiRenderTest {
 protected:
  static constexpr int kStudio = 12;
  TextureImageTest() {
    // A box far off the main camera's view, seen by a camera of its own filling its picture's
    // middle, on a clear background.
    box = addBox({100, 0, 0}, glm::vec3(1.0f), boxMaterial);
    box->setLayer(kStudio);
    studio = addCamera({100, 0, 3}, {100, 0, 0});
    studio->clearFlags = Camera::ClearFlags::SolidColor;
    // Zero alpha is what lets the UI behind show wherever the box does not cover the picture.
    studio->backgroundColor = glm::vec4(0.0f);
    studio->cullingMask = layers::bit(kStudio);
    studio->targetTexture = "studio/box";
    studio->targetSize = {64, 64};
  }
  ui::Image* picture(float x, float y, std::string texture = "studio/box") {
    ui::Image* img = image(x, y, 100, 100, glm::vec4(1.0f));
    img->texture = std::move(texture);
    return img;
  }
  // Initialised before the constructor body, which hands it to the box; keeping the pointer lets a
  // test recolour the box between frames.
  std::shared_ptr<Material> boxMaterial = Material::unlitColor({0, 0.9f, 0, 1});
  Object* box;
  Camera* studio;
};

TEST_F(TextureImageTest, AnImageShowsTheCamerasPictureAndItsClearBackgroundLetsTheUiBehindShow) {
  picture(40, 40);
  picture(180, 40, "studio/none");
  const Bitmap b = frame();
  EXPECT_TRUE(drawnAt(b, 90, 90, {0, 0.9f, 0, 1})) << "the box in the picture's middle";
  EXPECT_TRUE(drawnAt(b, 44, 44, backdrop)) << "the picture's clear corner";
  EXPECT_TRUE(drawnAt(b, 230, 90, backdrop)) << "a texture nobody drew shows nothing";
  EXPECT_NE(renderer->texture("studio/box"), 0u);
  // The studio camera is added after the main one and draws to a texture, and must not be taken
  // for the screen's camera.
  EXPECT_NE(Camera::main(engine), studio);
}

TEST_F(TextureImageTest, APictureDrawnOnceKeepsItsFirstContentAcrossFrames) {
  picture(40, 40);
  studio->renderOnce = true;
  // The bitmap is not needed; this frame is the one in which the studio camera draws its single
  // picture, while the box is still green.
  frame();
  boxMaterial->baseColor = {0.9f, 0, 0, 1};
  EXPECT_TRUE(drawnAt(frame(), 90, 90, {0, 0.9f, 0, 1}));
  studio->renderOnce = false;
  EXPECT_TRUE(drawnAt(frame(), 90, 90, {0.9f, 0, 0, 1}));
}

}  // namespace
}  // namespace sl
