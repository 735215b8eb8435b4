// Font loading, measuring, layout and the distance-field atlas, with stb_truetype.
#include "engine/render/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"

namespace sl {
namespace {

// Turns two font files into measured, placed and drawable text. The constructor loads both faces
// and records each glyph's advance, which is all that measuring needs. Image sizes and atlas
// places stay zero until atlas() runs bake() once, which restores them from a cache file or
// renders and packs them. layout() forces that step first, then converts bake-size metrics to the
// requested size. The glyph maps are shared, mutable state: bake() writes them from const methods,
// with the once flag keeping callers apart.
const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// The code points the atlas holds: printable ASCII, Latin-1 and a few symbols the UI uses.
std::vector<uint32_t> atlasCodepoints() {
  std::vector<uint32_t> cps;
  for (uint32_t c = 32; c < 127; ++c) cps.push_back(c);
  for (uint32_t c = 160; c < 256; ++c) cps.push_back(c);
  // U+FFFD has to be in the list because decodeUtf8() emits it for malformed bytes.
  for (uint32_t c : {0x2022u, 0x2026u, 0x2013u, 0x2014u, 0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x2605u, 0x2606u, 0x2665u,
                     0x2713u, 0x2715u, 0x25B6u, 0x20ACu, 0xFFFDu})
    cps.push_back(c);
  return cps;
}

// Where atlases are cached; empty for nowhere.
std::filesystem::path& cacheDirectory() {
  static std::filesystem::path dir;
  return dir;
}
// Guards the path returned by cacheDirectory(); setCacheDirectory() and bake() both hold it while
// touching that path.
std::mutex& cacheDirectoryMutex() {
  static std::mutex m;
  return m;
}

// Raised whenever the cache file's layout or the way glyphs are made changes.
constexpr uint32_t kCacheFormat = 1;
constexpr char kCacheMagic[4] = {'S', 'L', 'F', 'A'};

// FNV-1a taken eight bytes at a step (the font files are hashed whole on every start), then the
// bytes left over one at a time.
uint64_t fnv1a(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    // Copying through memcpy avoids an unaligned read. The word takes the machine's byte order, so
    // the hash does too. A 19-byte input takes two words, then three single bytes.
    uint64_t word = 0;
    std::memcpy(&word, p + i, sizeof word);
    h = (h ^ word) * 1099511628211ull;
  }
  for (; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Appends the value's raw bytes in native order, so T must be trivially copyable; take() is the
// exact reverse.
template <class T>
void put(std::string& out, const T& v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
template <class T>
bool take(std::string_view& in, T& v) {
  // Too little input leaves both the view and v untouched, so a chain of calls can stop at the
  // first failure.
  if (in.size() < sizeof v) return false;
  std::memcpy(&v, in.data(), sizeof v);
  in.remove_prefix(sizeof v);
  return true;
}

// A whole file in one read: the fonts are over a megabyte, which a character at a time takes
// milliseconds to copy.
template <class Bytes>
bool readFile(const std::filesystem::path& path, Bytes& out) {
  // Opening at the end makes tellg() report the file's size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  // An empty file counts as a failure, as does a size that could not be told (-1).
  if (size <= 0) return false;
  out.resize(static_cast<size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)));
}

}  // namespace

std::shared_ptr<const FontAtlas> FontAtlas::shared() {
  // Initialised once even if several threads arrive together. A failed load is kept as well: later
  // callers get the same invalid atlas, with no second try.
  static const auto atlas = std::make_shared<const FontAtlas>(std::string(kFontDir) + "DejaVuSans.ttf",
                                                              std::string(kFontDir) + "DejaVuSans-Bold.ttf");
  return atlas;
}

// Affects only atlases not yet baked, since bake() reads the directory a single time per atlas.
void FontAtlas::setCacheDirectory(const std::filesystem::path& dir) {
  const std::lock_guard<std::mutex> lock(cacheDirectoryMutex());
  cacheDirectory() = dir;
}

void FontAtlas::installForUi(Engine& engine, const std::shared_ptr<const FontAtlas>& font) {
  if (!font || !font->valid()) return;
  // The callback owns a share of the font, so the font lives at least as long as the callback
  // does.
  ui::UiSystem::of(engine).measureText = [font](std::string_view line, float size) {
    return font->measure(line, size);
  };
}

FontAtlas::FontAtlas(const std::string& regularPath, const std::string& boldPath) {
  const std::string paths[2] = {regularPath, boldPath};
  valid_ = true;
  for (int i = 0; i < 2; ++i) {
    FaceData& f = faces_[i];
    f.info = std::make_unique<stbtt_fontinfo>();
    // stbtt_fontinfo keeps pointing into f.file, so those bytes must not be moved or freed while
    // the face is in use. One unreadable face makes the whole atlas invalid, even if the other
    // loaded.
    if (!readFile(paths[i], f.file) ||
        !stbtt_InitFont(f.info.get(), f.file.data(), stbtt_GetFontOffsetForIndex(f.file.data(), 0))) {
      log::warning("font: cannot read ", paths[i], "; text will not be drawn");
      valid_ = false;
      return;
    }
    // Maps ascent minus descent to kBakeSize pixels: a face spanning 2000 font units gets 40 /
    // 2000 = 0.02, so an advance of 1000 units becomes 20 pixels.
    f.bakeScale = stbtt_ScaleForPixelHeight(f.info.get(), kBakeSize);
    for (uint32_t cp : atlasCodepoints()) {
      const int index = stbtt_FindGlyphIndex(f.info.get(), static_cast<int>(cp));
      // Index 0 means the font lacks the character. Leaving it out lets glyph() fall back to '?',
      // while U+FFFD is kept even then, as the font's missing-glyph shape.
      if (index == 0 && cp != 0xFFFDu) continue;
      int advance = 0, lsb = 0;
      stbtt_GetGlyphHMetrics(f.info.get(), index, &advance, &lsb);
      Glyph g;
      g.index = index;
      g.advance = static_cast<float>(advance) * f.bakeScale;
      f.glyphs.emplace(cp, g);
    }
  }
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(faces_[0].info.get(), &asc, &desc, &gap);
  // Descent is negative in font units, so the subtraction adds up the full height. With 1600, -400
  // and a gap of 200, the ascent fraction is 0.8 and the line advance 1.1. The regular face's
  // values serve both faces; a zero span keeps the header's defaults.
  const float span = static_cast<float>(asc - desc);
  if (span > 0) {
    ascentFraction_ = static_cast<float>(asc) / span;
    lineAdvanceFraction_ = static_cast<float>(asc - desc + gap) / span;
  }
}

FontAtlas::~FontAtlas() = default;

// Unknown characters become '?'; the result is null only when the face lacks that too, so callers
// must check.
const FontAtlas::Glyph* FontAtlas::glyph(const FaceData& f, uint32_t cp) const {
  auto it = f.glyphs.find(cp);
  if (it != f.glyphs.end()) return &it->second;
  it = f.glyphs.find(static_cast<uint32_t>('?'));
  return it != f.glyphs.end() ? &it->second : nullptr;
}

// Gives pixels at kBakeSize, like Glyph::advance. A null neighbour, as at the start of a line,
// means no adjustment.
float FontAtlas::kerning(const FaceData& f, const Glyph* a, const Glyph* b) const {
  if (!a || !b) return 0.0f;
  return static_cast<float>(stbtt_GetGlyphKernAdvance(f.info.get(), a->index, b->index)) * f.bakeScale;
}

float FontAtlas::measure(std::string_view line, float size, Face face) const {
  if (!valid_) {
    // The estimate is 0.55 of the size per code point: ten characters at size 20 measure 110.
    return 0.55f * size * static_cast<float>(decodeUtf8(line).size());
  }
  const FaceData& f = faces_[static_cast<int>(face)];
  float width = 0.0f;
  const Glyph* prev = nullptr;
  for (uint32_t cp : decodeUtf8(line)) {
    if (cp == '\n') break;
    const Glyph* g = glyph(f, cp);
    if (!g) continue;
    width += kerning(f, prev, g) + g->advance;
    prev = g;
  }
  // Advances were summed at 40 pixels high, so a sum of 80 gives 40 at size 20.
  return width * size / kBakeSize;
}

std::vector<FontAtlas::PlacedGlyph> FontAtlas::layout(const ui::TextCommand& t, bool snap) const {
  std::vector<PlacedGlyph> out;
  if (!valid_ || t.size <= 0.0f) return out;
  atlas();  // glyph placements are known once the atlas exists
  const FaceData& f = faces_[t.bold ? 1 : 0];
  const Face face = t.bold ? Face::Bold : Face::Regular;
  const float k = t.size / kBakeSize;

  std::vector<std::string_view> lines;
  std::string_view rest = t.text;
  // Always yields at least one line, so lines.size() - 1 below cannot wrap. Empty text gives one
  // empty line, and a trailing newline adds an empty last one.
  for (;;) {
    const size_t nl = rest.find('\n');
    lines.push_back(rest.substr(0, nl));
    if (nl == std::string_view::npos) break;
    rest.remove_prefix(nl + 1);
  }
  const float advance = lineAdvance(t.size);
  // One advance between neighbouring baselines plus one line height: three lines of size 20 with
  // an advance of 22 take 64, so in a rect 100 high the block starts 18 down. A block taller than
  // the rect sticks out equally above and below.
  const float blockHeight = advance * static_cast<float>(lines.size() - 1) + t.size;
  const float top = t.rect.y + (t.rect.h - blockHeight) * 0.5f;
  const float aw = 1.0f / static_cast<float>(atlasWidth_), ah = 1.0f / static_cast<float>(atlasHeight_);

  for (size_t li = 0; li < lines.size(); ++li) {
    const float width = measure(lines[li], t.size, face);
    float pen = t.rect.x;
    if (t.align == ui::TextAlign::Center) pen += (t.rect.w - width) * 0.5f;
    if (t.align == ui::TextAlign::Right) pen += t.rect.w - width;
    float baseline = top + ascent(t.size) + advance * static_cast<float>(li);
    // Only the line's start and baseline are rounded; glyphs along the line keep their fractional
    // advances.
    if (snap) pen = std::round(pen), baseline = std::round(baseline);
    const Glyph* prev = nullptr;
    for (uint32_t cp : decodeUtf8(lines[li])) {
      const Glyph* g = glyph(f, cp);
      if (!g) continue;
      pen += kerning(f, prev, g) * k;
      // Glyphs without an image, such as the space, produce no quad but still move the pen below.
      if (g->w > 0 && g->h > 0) {
        PlacedGlyph p;
        // The offsets lead from the pen on the baseline to the image's top-left corner, and the
        // image includes the distance-field padding, so quads are larger than the visible shape.
        p.rect = {pen + g->xoff * k, baseline + g->yoff * k, static_cast<float>(g->w) * k,
                  static_cast<float>(g->h) * k};
        p.uv0 = {static_cast<float>(g->x) * aw, static_cast<float>(g->y) * ah};
        p.uv1 = {static_cast<float>(g->x + g->w) * aw, static_cast<float>(g->y + g->h) * ah};
        out.push_back(p);
      }
      pen += g->advance * k;
      prev = g;
    }
  }
  return out;
}

const std::vector<uint8_t>& FontAtlas::atlas() const {
  // Concurrent first callers wait here until the bake is done, and later calls return at once. The
  // atlas' width and height are zero before this has run.
  std::call_once(baked_, [this] { bake(); });
  return atlas_;
}

uint64_t FontAtlas::cacheKey() const {
  uint64_t h = 14695981039346656037ull;
  h = fnv1a(h, &kCacheFormat, sizeof kCacheFormat);
  const float bakeSize = kBakeSize;
  const int padding = kPadding;
  h = fnv1a(h, &bakeSize, sizeof bakeSize);
  h = fnv1a(h, &padding, sizeof padding);
  for (const FaceData& f : faces_) {
    h = fnv1a(h, f.file.data(), f.file.size());
    // The cache file stores neither code points nor a glyph count, so a changed list has to change
    // the key.
    for (const uint32_t cp : atlasCodepoints()) h = fnv1a(h, &cp, sizeof cp);
  }
  return h;
}

// The glyphs of both faces in code point order, so a cache file lists them the same way always.
namespace {
// Cache records carry no code point: position in this order is the only thing tying a record to
// its glyph, for reading and writing alike.
template <class Faces, class Fn>
void eachGlyphInOrder(Faces& faces, Fn&& fn) {
  for (auto& f : faces) {
    std::vector<uint32_t> cps;
    for (const auto& entry : f.glyphs) cps.push_back(entry.first);
    std::sort(cps.begin(), cps.end());
    for (const uint32_t cp : cps) fn(cp, f.glyphs.at(cp));
  }
}
}  // namespace

bool FontAtlas::readCache(const std::filesystem::path& file, uint64_t key) const {
  std::string data;
  if (!readFile(file, data)) return false;
  std::string_view rest = data;
  char magic[4] = {};
  uint32_t format = 0;
  uint64_t stored = 0;
  int32_t width = 0, height = 0;
  // The short-circuit chain consumes the header fields in the order writeCache() put them, so the
  // two must change together.
  if (!take(rest, magic) || std::memcmp(magic, kCacheMagic, 4) != 0 || !take(rest, format) || format != kCacheFormat ||
      !take(rest, stored) || stored != key || !take(rest, width) || !take(rest, height) || width <= 0 || height <= 0 ||
      width > 4096 || height > 4096)
    return false;
  // Records are gathered aside and applied only after the whole file has passed, so a rejected
  // file leaves the glyphs as they were for makeAtlas().
  std::vector<Glyph> placed;
  bool ok = true;
  eachGlyphInOrder(faces_, [&](uint32_t, const Glyph& g) {
    Glyph p = g;
    int32_t box[4];
    ok = ok && take(rest, box) && take(rest, p.xoff) && take(rest, p.yoff);
    p.x = box[0], p.y = box[1], p.w = box[2], p.h = box[3];
    placed.push_back(p);
  });
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height);
  // What remains must be exactly one byte per pixel; a 1024 by 512 atlas needs 524288 bytes, and a
  // shorter or longer file is refused.
  if (!ok || rest.size() != bytes) return false;
  size_t i = 0;
  // Each placed entry began as a copy of its glyph, so index and advance survive the assignment.
  eachGlyphInOrder(faces_, [&](uint32_t, Glyph& g) { g = placed[i++]; });
  atlasWidth_ = width;
  atlasHeight_ = height;
  atlas_.assign(rest.begin(), rest.end());
  return true;
}

void FontAtlas::writeCache(const std::filesystem::path& file, uint64_t key) const {
  std::string out;
  out.append(kCacheMagic, 4);
  put(out, kCacheFormat);
  put(out, key);
  put(out, static_cast<int32_t>(atlasWidth_));
  put(out, static_cast<int32_t>(atlasHeight_));
  eachGlyphInOrder(faces_, [&](uint32_t, const Glyph& g) {
    const int32_t box[4] = {g.x, g.y, g.w, g.h};
    put(out, box);
    put(out, g.xoff);
    put(out, g.yoff);
  });
  out.append(reinterpret_cast<const char*>(atlas_.data()), atlas_.size());
  // Written aside and renamed into place, so a reader never sees half a file.
  std::error_code ec;
  // Caching is best effort: a failure here or below is not reported, and the atlas in memory is
  // used regardless.
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::filesystem::path temp = file.string() + ".tmp";
  {
    // The inner scope closes the stream, flushing it, before the rename.
    std::ofstream o(temp, std::ios::binary | std::ios::trunc);
    if (!o.write(out.data(), static_cast<std::streamsize>(out.size()))) return;
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) std::filesystem::remove(temp, ec);
}

void FontAtlas::bake() const {
  if (!valid_) return;
  std::filesystem::path cacheFile;
  uint64_t key = 0;
  {
    const std::lock_guard<std::mutex> lock(cacheDirectoryMutex());
    if (!cacheDirectory().empty()) {
      // Hashing both font files is only worth doing when there is a directory to look in. The name
      // takes 31 characters plus the terminator, which fits the buffer.
      key = cacheKey();
      char name[40];
      std::snprintf(name, sizeof name, "font-atlas-%016llx.bin", static_cast<unsigned long long>(key));
      cacheFile = cacheDirectory() / name;
    }
  }
  if (!cacheFile.empty() && readCache(cacheFile, key)) return;
  makeAtlas();
  if (!cacheFile.empty()) writeCache(cacheFile, key);
}

void FontAtlas::makeAtlas() const {
  // Distance fields of every glyph, then shelf-packed into one square-ish atlas.
  struct Image {
    Glyph* glyph;
    unsigned char* pixels;
  };
  struct Job {
    const FaceData* face;
    Glyph* glyph;
    unsigned char* pixels = nullptr;
  };
  // The list is complete before any thread starts, and its pointers into the glyph maps hold
  // because nothing is inserted meanwhile.
  std::vector<Job> jobs;
  for (FaceData& f : faces_)
    for (auto& [cp, g] : f.glyphs) jobs.push_back({&f, &g});
  // The distance fields are most of a start's time and independent of each other: they are made
  // on a few threads, each taking the next glyph; the packing after stays in this order.
  const float distScale = 128.0f / static_cast<float>(kPadding);
  std::atomic<size_t> next{0};
  const auto work = [&] {
    // The atomic increment hands each index to a single thread, so jobs are written without a
    // lock.
    for (size_t i = next++; i < jobs.size(); i = next++) {
      Job& j = jobs[i];
      int w = 0, h = 0, xo = 0, yo = 0;
      j.pixels = stbtt_GetGlyphSDF(j.face->info.get(), j.face->bakeScale, j.glyph->index, kPadding, 128, distScale, &w,
                                   &h, &xo, &yo);
      // A glyph with no outline returns null; zero sizes make layout() skip it.
      j.glyph->w = j.pixels ? w : 0, j.glyph->h = j.pixels ? h : 0;
      j.glyph->xoff = static_cast<float>(xo), j.glyph->yoff = static_cast<float>(yo);
    }
  };
#ifdef __EMSCRIPTEN__
  // The web build runs without threads.
  const unsigned helpers = 0;
#else
  // hardware_concurrency() may return 0, and the max keeps the subtraction from wrapping. Four
  // cores give three helpers beside the calling thread; sixteen give the cap of seven.
  const unsigned helpers = std::min(7u, std::max(1u, std::thread::hardware_concurrency()) - 1u);
#endif
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  std::vector<Image> images;
  for (const Job& j : jobs)
    if (j.pixels) images.push_back({j.glyph, j.pixels});
  // Tallest first, so neighbours on a shelf have similar heights and little space is lost above or
  // below them.
  std::sort(images.begin(), images.end(), [](const Image& a, const Image& b) { return a.glyph->h > b.glyph->h; });
  atlasWidth_ = 1024;
  int x = 1, y = 1, shelf = 0;
  for (Image& im : images) {
    // Opens a new shelf when the image and its one-pixel gap would pass the right edge: at x =
    // 1000 a width of 30 reaches 1031, over 1024. The gaps keep neighbouring images from touching.
    if (x + im.glyph->w + 1 > atlasWidth_) x = 1, y += shelf + 1, shelf = 0;
    im.glyph->x = x, im.glyph->y = y;
    x += im.glyph->w + 1;
    shelf = std::max(shelf, im.glyph->h);
  }
  // Doubles up to the first power of two that holds the last shelf: y = 201 with a shelf of 50
  // needs 252 rows and gets 256.
  atlasHeight_ = 1;
  while (atlasHeight_ < y + shelf + 1) atlasHeight_ *= 2;
  // Zero reads as far outside a glyph, so gaps and unused space draw as empty.
  atlas_.assign(static_cast<size_t>(atlasWidth_) * static_cast<size_t>(atlasHeight_), 0);
  for (Image& im : images) {
    const Glyph& g = *im.glyph;
    for (int row = 0; row < g.h; ++row)
      std::copy_n(im.pixels + static_cast<std::ptrdiff_t>(row) * g.w, g.w,
                  atlas_.begin() + (static_cast<std::ptrdiff_t>(g.y + row) * atlasWidth_ + g.x));
    stbtt_FreeSDF(im.pixels, nullptr);
  }
}

std::vector<uint32_t> FontAtlas::decodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  // Each code point uses at least one byte, so this never has to grow.
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80)
      cp = c;
    else if ((c & 0xE0) == 0xC0)
      cp = c & 0x1Fu, extra = 1;
    else if ((c & 0xF0) == 0xE0)
      cp = c & 0x0Fu, extra = 2;
    else if ((c & 0xF8) == 0xF0)
      cp = c & 0x07u, extra = 3;
    else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // A sequence cut off by the end of the string gives one U+FFFD for all its remaining bytes.
    if (i + static_cast<size_t>(extra) >= s.size()) {
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro sign.
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Steps past the lead byte alone, so a good character after it survives: C3 41 reads as
      // U+FFFD, then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace sl
