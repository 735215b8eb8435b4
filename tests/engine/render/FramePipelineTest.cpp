// A window's frames read back one behind while the next is drawn: each frame given out once, in
// order, in its own colours and size, also when frames go untaken or the size changes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/render/EglContext.h"
#include "engine/render/FramePipeline.h"
#include "engine/render/GlHeaders.h"

namespace sl {
namespace {

// Frame `n`'s colour: red counts the frames.
std::array<uint8_t, 4> colourOf(int n) { return {static_cast<uint8_t>(10 + 20 * n), 40, 200, 255}; }

class FramePipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!context.valid()) GTEST_SKIP() << "no OpenGL ES context: " << context.error();
  }

  // Draws frame `n` at `width` × `height`: cleared to its colour, one pixel in the corner left
  // white, so a picture given out upside down or from the wrong frame shows.
  void drawFrame(FramePipeline& p, int n, int width, int height) {
    ASSERT_TRUE(p.bind(width, height));
    glViewport(0, 0, width, height);
    const auto c = colourOf(n);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    p.submit();
  }

  struct Taken {
    bool any = false;
    int frame = -1;  // whose colour it has, or -1
    int width = 0, height = 0;
    bool cornerWhite = false;
  };
  static Taken take(FramePipeline& p) {
    Taken t;
    t.any = p.take([&](const uint8_t* rgba, int w, int h) {
      t.width = w;
      t.height = h;
      t.cornerWhite = rgba[0] == 255 && rgba[1] == 255 && rgba[2] == 255;
      const uint8_t* mid =
          rgba + (static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) * 4;
      for (int n = 0; n < 12; ++n)
        if (mid[0] == colourOf(n)[0] && mid[1] == 40 && mid[2] == 200) t.frame = n;
    });
    return t;
  }

  EglContext context;
};

TEST_F(FramePipelineTest, EachFrameIsGivenOutOnceInOrderOneBehind) {
  FramePipeline p(context);
  ASSERT_TRUE(p.pipelined()) << "a second context for the reader";
  drawFrame(p, 0, 64, 32);
  EXPECT_FALSE(take(p).any) << "the first frame is still being drawn";
  for (int n = 1; n < 6; ++n) {
    drawFrame(p, n, 64, 32);
    const Taken t = take(p);
    ASSERT_TRUE(t.any) << "after frame " << n;
    EXPECT_EQ(t.frame, n - 1);
    EXPECT_EQ(t.width, 64);
    EXPECT_EQ(t.height, 32);
    EXPECT_TRUE(t.cornerWhite) << "the bottom row comes first, as GL reads it";
    EXPECT_FALSE(take(p).any) << "given out once";
  }
}

TEST_F(FramePipelineTest, UntakenFramesAreLetGoAndANewSizeStartsAfresh) {
  FramePipeline p(context);
  // Frames no one takes do not hold the drawing up; the newest that is ready is given out.
  for (int n = 0; n < 5; ++n) drawFrame(p, n, 64, 32);
  Taken t = take(p);
  ASSERT_TRUE(t.any);
  EXPECT_GE(t.frame, 2);
  EXPECT_LE(t.frame, 3);
  // At a new size, frames of the old one still in flight are dropped, never shown stretched.
  drawFrame(p, 6, 16, 8);
  EXPECT_FALSE(take(p).any);
  drawFrame(p, 7, 16, 8);
  t = take(p);
  ASSERT_TRUE(t.any);
  EXPECT_EQ(t.frame, 6);
  EXPECT_EQ(t.width, 16);
  EXPECT_EQ(t.height, 8);
}

}  // namespace
}  // namespace sl
