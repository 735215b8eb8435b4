// Text measuring and layout with the DejaVu fonts, and UTF-8 decoding; none of it needs a
// graphics context.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "engine/core/Engine.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/UiSystem.h"

namespace sl {
namespace {

// Checks text measuring, glyph layout, UTF-8 decoding and the atlas cache against the real fonts.
// The fixture takes the shared atlas when it is constructed, and its set-up skips the test if that
// atlas is not valid, so font tests do not fail on a machine without the fonts. Layout tests build
// a command with a known rectangle, lay it out and compare the bounds of the placed glyphs with
// that rectangle. The decoding tests use a separate suite and run without fonts. The cache test
// builds its own atlases and changes a directory setting shared by the whole class, which it
// resets at the end.
class FontAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!font->valid()) GTEST_SKIP() << "the DejaVu fonts are not installed";
  }
  std::shared_ptr<const FontAtlas> font = FontAtlas::shared();
};

TEST_F(FontAtlasTest, WidthGrowsWithSizeAndTextAndBoldIsWider) {
  const float w24 = font->measure("SIGHTLINE", 24.0f);
  EXPECT_GT(w24, 24.0f * 3);
  // Width scales linearly with size, so doubling 24 to 48 doubles the width.
  EXPECT_NEAR(font->measure("SIGHTLINE", 48.0f), 2.0f * w24, 1e-3f);
  EXPECT_GT(font->measure("WWW", 24.0f), font->measure("iii", 24.0f));
  EXPECT_GT(font->measure("SIGHTLINE", 24.0f, FontAtlas::Face::Bold), w24);
  EXPECT_EQ(font->measure("", 24.0f), 0.0f);
  // Measuring stops at the line break, so the longer second line adds nothing.
  EXPECT_FLOAT_EQ(font->measure("ab\ncdefgh", 24.0f), font->measure("ab", 24.0f)) << "one line only";
}

TEST_F(FontAtlasTest, TheUiMeasuresWithTheFontOnceInstalled) {
  Engine engine;
  FontAtlas::installForUi(engine);
  EXPECT_FLOAT_EQ(ui::UiSystem::of(engine).textWidth("Ready", 30.0f), font->measure("Ready", 30.0f));
}

// The rectangle spans x from 100 to 500 and y from 50 to 170, so its centre is (300, 110); the
// alignment checks rest on these numbers.
ui::TextCommand command(std::string text, ui::TextAlign align) {
  ui::TextCommand t;
  t.rect = {100, 50, 400, 120};
  t.text = std::move(text);
  t.size = 32;
  t.align = align;
  return t;
}

// Grows a box from inverted extremes, so the first glyph sets all four edges. With no glyphs it
// returns a corner at 1e9 and sizes of -2e9, so callers need at least one drawn character.
ui::Rect boundsOf(const std::vector<FontAtlas::PlacedGlyph>& glyphs) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const auto& g : glyphs) {
    x0 = std::min(x0, g.rect.x), y0 = std::min(y0, g.rect.y);
    x1 = std::max(x1, g.rect.x + g.rect.w), y1 = std::max(y1, g.rect.y + g.rect.h);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

TEST_F(FontAtlasTest, LinesAreAlignedInTheirRectAndTheBlockIsCentredVertically) {
  const float width = font->measure("Mission", 32.0f);
  const ui::Rect left = boundsOf(font->layout(command("Mission", ui::TextAlign::Left), false));
  const ui::Rect centre = boundsOf(font->layout(command("Mission", ui::TextAlign::Center), false));
  const ui::Rect right = boundsOf(font->layout(command("Mission", ui::TextAlign::Right), false));
  // Glyph images carry a few pixels of distance field around the ink.
  const float pad = FontAtlas::kPadding * 32.0f / FontAtlas::kBakeSize + 2.0f;
  EXPECT_NEAR(left.x, 100.0f, pad);
  EXPECT_NEAR(centre.x + centre.w * 0.5f, 300.0f, pad);
  EXPECT_NEAR(right.x + right.w, 500.0f, pad);
  // Padding can widen the bounds on both sides, hence twice the allowance.
  EXPECT_NEAR(left.w, width, 2 * pad);
  EXPECT_NEAR(centre.y + centre.h * 0.5f, 110.0f, 8.0f);

  const auto two = font->layout(command("One\nTwo", ui::TextAlign::Left), false);
  // The line break places no glyph, so index 0 is the O and index 3 the T that starts the second
  // line.
  ASSERT_EQ(two.size(), 6u);
  EXPECT_NEAR(two[3].rect.y - two[0].rect.y, font->lineAdvance(32.0f), 4.0f) << "the second line lies one line lower";
  const ui::Rect block = boundsOf(two);
  EXPECT_NEAR(block.y + block.h * 0.5f, 110.0f, 8.0f);
}

TEST_F(FontAtlasTest, SpacesAdvanceButDrawNothingAndUnknownCharactersDrawAQuestionMark) {
  EXPECT_EQ(font->layout(command("a b", ui::TextAlign::Left), false).size(), 2u);
  EXPECT_EQ(font->layout(command("\xE4\xB8\xAD", ui::TextAlign::Left), false).size(), 1u);  // CJK: not in the atlas
  EXPECT_FLOAT_EQ(font->measure("\xE4\xB8\xAD", 20.0f), font->measure("?", 20.0f));
}

struct Utf8Case {
  std::string bytes;
  std::vector<uint32_t> codepoints;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, Decodes) { EXPECT_EQ(FontAtlas::decodeUtf8(GetParam().bytes), GetParam().codepoints); }

// A two-byte example: C3 A9 gives 3 × 64 + 0x29 = 0xE9. A sequence cut short yields one U+FFFD,
// and a byte that cannot continue a sequence is decoded afresh, so the bracket survives. Two
// literals are split because the 5 and the b are hex digits and would otherwise be read into the
// escape before them.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Test,
                         ::testing::Values(Utf8Case{"Go!", {'G', 'o', '!'}},
                                           Utf8Case{"caf\xC3\xA9", {'c', 'a', 'f', 0xE9}},
                                           Utf8Case{"\xE2\x82\xAC"
                                                    "5",
                                                    {0x20AC, '5'}},
                                           Utf8Case{"\xF0\x9F\x98\x80", {0x1F600}},
                                           Utf8Case{"a\xE2\x82", {'a', 0xFFFD}},  // cut short
                                           Utf8Case{"\xC3(", {0xFFFD, '('}},      // bad continuation
                                           Utf8Case{"\xFF"
                                                    "b",
                                                    {0xFFFD, 'b'}}),
                         [](const ::testing::TestParamInfo<Utf8Case>& p) {
                           // Names are built from code points because raw bytes and punctuation
                           // are not allowed in test names; the first case gives U0047, U006F and
                           // U0021.
                           std::vector<std::string> points;
                           for (const uint32_t c : p.param.codepoints) {
                             char text[16];
                             std::snprintf(text, sizeof text, "U%04X", static_cast<unsigned>(c));
                             points.emplace_back(text);
                           }
                           return casenames::joined(points);
                         });

// An atlas read from the cache is the one made from the fonts, placements and all; a damaged
// cache file is made again.
TEST_F(FontAtlasTest, ACachedAtlasIsTheOneMadeFromTheFonts) {
  const std::string dir = "/usr/share/fonts/truetype/dejavu/";
  const auto make = [&] { return std::make_unique<FontAtlas>(dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf"); };
  ui::TextCommand text;
  text.text = "Sightline 1280 \xe2\x98\x85 Ready!";
  text.size = 30.0f;
  text.rect = {10.0f, 20.0f, 600.0f, 80.0f};
  // Flattens each glyph's rectangle and texture coordinates into floats, so comparing two vectors
  // demands exact equality of both placement and atlas position.
  const auto layoutOf = [&](const FontAtlas& a) {
    std::vector<float> out;
    for (const FontAtlas::PlacedGlyph& g : a.layout(text, true))
      out.insert(out.end(), {g.rect.x, g.rect.y, g.rect.w, g.rect.h, g.uv0.x, g.uv0.y, g.uv1.x, g.uv1.y});
    return out;
  };
  // The reference is built before this test sets its cache directory, so the later atlases are
  // compared with one that did not come from it.
  const auto made = make();
  const std::filesystem::path cache =
      std::filesystem::temp_directory_path() / ("sightline-font-cache-" + std::to_string(::getpid()));
  std::filesystem::remove_all(cache);
  FontAtlas::setCacheDirectory(cache);
  const auto first = make();  // makes the atlas and writes the cache
  EXPECT_EQ(first->atlas(), made->atlas());
  // Exactly one file must exist, because the next line takes the first directory entry as the
  // cache file.
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator(cache), std::filesystem::directory_iterator()), 1);
  const std::filesystem::path file = std::filesystem::directory_iterator(cache)->path();

  const auto cached = make();  // reads it
  EXPECT_EQ(cached->atlas(), made->atlas());
  EXPECT_EQ(cached->atlasWidth(), made->atlasWidth());
  EXPECT_EQ(cached->atlasHeight(), made->atlasHeight());
  EXPECT_EQ(layoutOf(*cached), layoutOf(*made));

  // Cutting the file in half leaves a cache that exists but is incomplete.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  const auto remade = make();
  EXPECT_EQ(remade->atlas(), made->atlas());
  EXPECT_EQ(layoutOf(*remade), layoutOf(*made));
  EXPECT_GT(std::filesystem::file_size(file), made->atlas().size()) << "written whole again";

  // The setting is static and outlives this test, so it is reset before the directory is deleted.
  FontAtlas::setCacheDirectory({});
  std::filesystem::remove_all(cache);
}

}  // namespace
}  // namespace sl
