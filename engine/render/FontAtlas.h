// The UI's fonts: DejaVu Sans regular and bold, read with stb_truetype. Measuring and laying
// out text needs no graphics context; the glyph images (signed distance fields, so text stays
// sharp at any size) are made the first time the renderer asks for the atlas.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/DrawList.h"

struct stbtt_fontinfo;

namespace sl {

class Engine;

class FontAtlas {
 public:
  enum class Face { Regular = 0, Bold = 1 };

  static constexpr float kBakeSize = 40.0f;  // pixel height the glyph images are made at
  static constexpr int kPadding = 6;         // pixels of distance field around each glyph

  struct PlacedGlyph {
    ui::Rect rect;  // in the text's space (y down)
    glm::vec2 uv0, uv1;
  };

  // The fonts in /usr/share/fonts/truetype/dejavu, loaded once for the whole run.
  static std::shared_ptr<const FontAtlas> shared();
  // Where atlases are kept between runs, so a start reads the distance fields instead of making
  // them (most of a start's time): a file named for the fonts and the atlas' settings, written
  // the first time. Empty (the default): every run makes its own.
  static void setCacheDirectory(const std::filesystem::path& dir);
  // Makes the engine's UI measure text with this font, so its layout matches what is drawn.
  static void installForUi(Engine& engine, const std::shared_ptr<const FontAtlas>& font = shared());
  FontAtlas(const std::string& regularPath, const std::string& boldPath);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // False when a font file could not be read; text then measures by estimate and draws nothing.
  bool valid() const { return valid_; }

  // Width of one line at a pixel height (the height of a line, as the draw list has it).
  float measure(std::string_view line, float size, Face face = Face::Regular) const;
  // Distance from the top of a line to its baseline, at a pixel height.
  float ascent(float size) const { return size * ascentFraction_; }
  // From one baseline to the next.
  float lineAdvance(float size) const { return size * lineAdvanceFraction_; }

  // Glyph quads for a text command laid out in its rect: lines split at '\n', each aligned,
  // the block centred vertically. The rect's space has y down. `snap` rounds pens to pixels.
  std::vector<PlacedGlyph> layout(const ui::TextCommand& text, bool snap) const;

  // The distance-field atlas: one byte per pixel, 0.5 at the glyph edges.
  const std::vector<uint8_t>& atlas() const;
  int atlasWidth() const { return atlasWidth_; }
  int atlasHeight() const { return atlasHeight_; }

  // Code points of a UTF-8 string; malformed bytes read as U+FFFD.
  static std::vector<uint32_t> decodeUtf8(std::string_view text);

 private:
  struct Glyph {
    int index = 0;         // glyph index in the font
    float advance = 0.0f;  // at kBakeSize
    // Filled when the atlas is made: image position in the atlas and offset from the pen.
    int x = 0, y = 0, w = 0, h = 0;
    float xoff = 0.0f, yoff = 0.0f;
  };
  struct FaceData {
    std::vector<unsigned char> file;
    std::unique_ptr<stbtt_fontinfo> info;
    float bakeScale = 0.0f;
    std::unordered_map<uint32_t, Glyph> glyphs;
  };

  const Glyph* glyph(const FaceData& f, uint32_t codepoint) const;
  float kerning(const FaceData& f, const Glyph* a, const Glyph* b) const;
  // Reads the atlas from the cache, else makes it (and caches it).
  void bake() const;
  void makeAtlas() const;
  // The cache file's name part for these fonts and settings.
  uint64_t cacheKey() const;
  bool readCache(const std::filesystem::path& file, uint64_t key) const;
  void writeCache(const std::filesystem::path& file, uint64_t key) const;

  // The glyphs' atlas places are filled in when the atlas is made.
  mutable FaceData faces_[2];
  bool valid_ = false;
  float ascentFraction_ = 0.76f;
  float lineAdvanceFraction_ = 1.16f;
  mutable std::once_flag baked_;
  mutable std::vector<uint8_t> atlas_;
  mutable int atlasWidth_ = 0;
  mutable int atlasHeight_ = 0;
};

}  // namespace sl
