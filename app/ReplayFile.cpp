// Writing and reading replay files.
#include "app/ReplayFile.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/BitCast.h"

namespace app {
namespace {

constexpr std::string_view kMagic = "SLREPLAY";

// These numbers are stored in the file, so changing one makes existing replays unreadable.
// parseReplay() also relies on their order: kHeader and kEnd bound the valid range, and whatever
// lies above kStore belongs to the run.
enum Kind : uint8_t { kHeader = 1, kStore = 2, kFrame = 3, kCheck = 4, kEnd = 5 };

// Builds the table for the reflected CRC-32: entry i is i after eight single-bit steps. For
// example, 128 shifts down to 1 in seven steps, and the eighth turns it into 0xEDB88320.
std::array<uint32_t, 256> makeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

// ---- writing

void putU8(std::string& out, uint8_t v) { out.push_back(static_cast<char>(v)); }
// Numbers go out low byte first whatever the machine's own order: 0x1234 becomes 34 12.
// Cursor::take() puts them together the same way.
void putU16(std::string& out, uint16_t v) {
  for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void putU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void putU64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void putI32(std::string& out, int32_t v) { putU32(out, sl::bitsAs<uint32_t>(v)); }
void putF32(std::string& out, float v) { putU32(out, sl::bitsAs<uint32_t>(v)); }
// Cuts at the same limit above which Cursor::string() refuses a string, so a long one is shortened
// instead of making its record unreadable. The limit must also fit the 16-bit length.
void putString(std::string& out, std::string_view s) {
  if (s.size() > kMaxStringBytes) s = s.substr(0, kMaxStringBytes);
  putU16(out, static_cast<uint16_t>(s.size()));
  out.append(s);
}

// ---- reading: a cursor over one record's payload that fails, and stays failed, on any overrun

class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool atEnd() const { return pos_ == bytes_.size(); }
  size_t left() const { return bytes_.size() - pos_; }
  void fail() { ok_ = false; }

  // Reads n bytes, at most 8, low byte first. Once a read has failed, this one and those after it
  // return 0 and do not move, so a caller may read several fields in a row and test ok() once at
  // the end.
  uint64_t take(int n) {
    if (!ok_ || left() < static_cast<size_t>(n)) {
      ok_ = false;
      return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    pos_ += static_cast<size_t>(n);
    return v;
  }
  uint8_t u8() { return static_cast<uint8_t>(take(1)); }
  uint16_t u16() { return static_cast<uint16_t>(take(2)); }
  uint32_t u32() { return static_cast<uint32_t>(take(4)); }
  uint64_t u64() { return take(8); }
  int32_t i32() { return sl::bitsAs<int32_t>(u32()); }
  float f32() {
    const float f = sl::bitsAs<float>(u32());
    // NaN and infinity fail the cursor, but the value is still returned: test ok() before using
    // it.
    if (!std::isfinite(f)) ok_ = false;
    return f;
  }
  std::string string() {
    const size_t n = u16();
    // The length is checked against what is left before the copy. If reading the length itself
    // failed, n is 0 and only ok_ tells that apart from an empty string.
    if (!ok_ || n > kMaxStringBytes || n > left()) {
      ok_ = false;
      return {};
    }
    std::string s(bytes_.substr(pos_, n));
    pos_ += n;
    return s;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// Reads the fields in the order writeHeader() puts them; the two must change together. Bytes left
// over fail the header as surely as missing ones, and the ranges are checked last, when all fields
// are in.
bool readHeader(Cursor& c, ReplayHeader& h) {
  h.gameVersion = c.string();
  h.seed = c.u64();
  const size_t argc = c.u16();
  if (argc > kMaxArguments) return false;
  // The loop also stops at the first failed string, so a wrong count does not fill the list with
  // empty arguments.
  for (size_t i = 0; i < argc && c.ok(); ++i) h.arguments.push_back(c.string());
  const uint8_t headless = c.u8();
  h.headless = headless != 0;
  h.width = c.u16();
  h.height = c.u16();
  h.frameTime = c.f32();
  return c.ok() && c.atEnd() && headless <= 1 && h.width >= 16 && h.width <= 8192 && h.height >= 16 &&
         h.height <= 8192 && h.frameTime > 0 && h.frameTime <= 1;
}

bool readStore(Cursor& c, sl::prefs::Entries& store) {
  const uint32_t count = c.u32();
  // Each entry takes at least 7 bytes: a count that cannot fit is a lie.
  if (!c.ok() || count > c.left() / 7) return false;
  for (uint32_t i = 0; i < count && c.ok(); ++i) {
    std::string key = c.string();
    const uint8_t type = c.u8();
    const uint32_t bits = c.u32();
    // The type byte is 0 for Int and 1 for Float, as writeStore() writes it. An empty key is
    // refused.
    if (!c.ok() || key.empty() || type > 1) return false;
    const auto t = type == 0 ? sl::prefs::Value::Type::Int : sl::prefs::Value::Type::Float;
    // The value is kept as its raw bits, so a float comes back exactly as it was saved; it is
    // decoded here only to refuse NaN and infinity.
    if (t == sl::prefs::Value::Type::Float && !std::isfinite(sl::bitsAs<float>(bits))) return false;
    if (!store.emplace(std::move(key), sl::prefs::Value{t, bits}).second) return false;  // a key twice
  }
  return c.ok() && c.atEnd();
}

// Checks one frame record by itself. That frames follow each other in ascending order is checked
// by parseReplay(), which knows the one before.
bool readFrame(Cursor& c, ReplayFrame& f) {
  f.frame = c.u64();
  f.timeStep = c.f32();
  const size_t focus = c.u8();
  // Each focus change takes one byte, so a count above the bytes left cannot be true.
  if (!c.ok() || focus > c.left()) return false;
  for (size_t i = 0; i < focus; ++i) {
    const uint8_t lost = c.u8();
    if (lost > 1) return false;
    f.focusChanges.push_back(lost != 0);
  }
  const size_t count = c.u16();
  constexpr size_t kEventBytes = 1 + 4 + 16;
  // The events must fill the rest of the payload exactly. At 21 bytes each, two events need 42
  // bytes: 43 leaves a remainder and 63 gives a count of three. This also bounds the reserve()
  // below by the real size of the record.
  if (!c.ok() || count != c.left() / kEventBytes || c.left() % kEventBytes != 0) return false;
  f.events.reserve(count);
  for (size_t i = 0; i < count && c.ok(); ++i) {
    sl::Input::Event ev{};
    const uint8_t type = c.u8();
    // Tested before the cast, so that no value outside the enum's known types gets into an event.
    if (type >= sl::Input::kEventTypeCount) return false;
    ev.type = static_cast<sl::Input::EventType>(type);
    ev.channel = c.i32();
    ev.position.x = c.f32();
    ev.position.y = c.f32();
    ev.delta.x = c.f32();
    ev.delta.y = c.f32();
    if (!c.ok() || !sl::Input::validEvent(ev)) return false;
    f.events.push_back(ev);
  }
  return c.ok() && c.atEnd() && f.frame >= 1 && f.frame <= kMaxReplayFrames && f.timeStep > 0 && f.timeStep <= 1;
}

std::string offsetText(size_t offset) { return "at byte " + std::to_string(offset); }

}  // namespace

// The inversion at both ends lets a sum be carried on: passing the crc of one piece in with the
// next gives the crc of both joined.
uint32_t crc32(std::string_view bytes, uint32_t crc) {
  static const std::array<uint32_t, 256> table = makeCrcTable();
  crc = ~crc;
  for (char ch : bytes) crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Without an end record, the run reaches as far as its records show. Quiet frames leave none, so a
// check can lie beyond the last frame record: frames up to 118 and a check at 120 give 120. back()
// is the highest because parseReplay() accepts only ascending frames.
uint64_t ReplayData::lastFrame() const {
  if (endFrame) return *endFrame;
  uint64_t last = 0;
  if (!frames.empty()) last = frames.back().frame;
  if (!checks.empty() && checks.back().frame > last) last = checks.back().frame;
  return last;
}

// After the magic and the version, the file is a row of records: kind (1 byte), length (4),
// payload, then a CRC (4). The result can hold an error, or data with a damage note, or data
// alone.
ReplayReadResult parseReplay(std::string_view bytes) {
  ReplayReadResult r;
  ReplayData& d = r.data;
  if (bytes.size() < kMagic.size() + 4 || bytes.substr(0, kMagic.size()) != kMagic) {
    r.error = "not a sightline replay";
    return r;
  }
  Cursor versionCursor(bytes.substr(kMagic.size(), 4));
  const uint32_t version = versionCursor.u32();
  if (version == 0 || version > kReplayFormatVersion) {
    r.error = "made by a newer version of sightline (replay format " + std::to_string(version) +
              "; this one reads up to " + std::to_string(kReplayFormatVersion) + ")";
    return r;
  }
  size_t pos = kMagic.size() + 4;
  int records = 0;
  uint64_t lastFrame = 0, lastCheck = 0;
  // Damage in the header or the starting store refuses the file. Damage in the run's records
  // ends what can be trusted there: the file reads up to the record before, and says where.
  const auto damaged = [&](const std::string& what) {
    if (records < 2) {
      r.error = "damaged replay: " + what;
      return false;
    }
    d.damage = what;
    // An end record already read no longer holds, so lastFrame() falls back to the frames and
    // checks that were accepted.
    d.endFrame.reset();
    return true;
  };
  // A file cut inside a record leaves the loop without a damage note. That is the normal state of
  // a run that was stopped or is still being recorded, and it reads up to its last whole record.
  while (pos < bytes.size()) {
    const size_t start = pos;
    const std::string_view rest = bytes.substr(pos);
    if (rest.size() < 5) break;  // cut short inside a record's head
    Cursor head(rest.substr(0, 5));
    const uint8_t kind = head.u8();
    const uint32_t length = head.u32();
    // The length is bounded before anything relies on it. It comes ahead of the checksum test,
    // which needs the length to find the checksum.
    if (kind < kHeader || kind > kEnd || length > kMaxRecordBytes) {
      if (damaged("a record that makes no sense " + offsetText(start))) break;
      return r;
    }
    if (rest.size() < size_t{5} + length + 4) break;  // cut short inside the record
    const std::string_view payload = rest.substr(5, length);
    Cursor tail(rest.substr(5 + length, 4));
    // The sum covers the kind and the length as well as the payload, so a changed byte in the
    // record's head is caught too.
    if (crc32(rest.substr(0, 5 + length)) != tail.u32()) {
      if (damaged("a record fails its checksum " + offsetText(start))) break;
      return r;
    }
    pos += 5 + length + 4;
    if (d.endFrame) {
      if (damaged("records after the end " + offsetText(start))) break;
      return r;
    }
    // The header comes first, the store second, then the run.
    const bool inOrder = records == 0 ? kind == kHeader : records == 1 ? kind == kStore : kind > kStore;
    if (!inOrder) {
      if (damaged("a record out of place " + offsetText(start))) break;
      return r;
    }
    ++records;
    Cursor c(payload);
    bool good = false;
    switch (kind) {
      case kHeader:
        good = readHeader(c, d.header);
        break;
      case kStore:
        good = readStore(c, d.store);
        break;
      case kFrame: {
        ReplayFrame f;
        // Frames must rise strictly, since ReplayPlayer walks them once, forwards, and would pass
        // over one that came late.
        good = readFrame(c, f) && f.frame > lastFrame;
        if (good) lastFrame = f.frame, d.frames.push_back(std::move(f));
        break;
      }
      case kCheck: {
        ReplayCheck k;
        k.frame = c.u64();
        k.checksum = c.u64();
        // Checks rise on their own count, apart from the frames: a check usually carries the same
        // number as a frame record just before it, if that frame has one.
        good = c.ok() && c.atEnd() && k.frame > lastCheck && k.frame <= kMaxReplayFrames;
        if (good) lastCheck = k.frame, d.checks.push_back(k);
        break;
      }
      case kEnd: {
        const uint64_t frames = c.u64();
        // The end may lie past the last record, because quiet frames write nothing, but not before
        // one.
        good = c.ok() && c.atEnd() && frames >= lastFrame && frames >= lastCheck && frames <= kMaxReplayFrames;
        if (good) d.endFrame = frames;
        break;
      }
      default:
        break;
    }
    if (!good) {
      if (damaged("a record that does not check out " + offsetText(start))) break;
      return r;
    }
  }
  if (records < 2) r.error = "damaged replay: it ends before its header and starting store";
  return r;
}

// Looks at the kind of file and its size before opening it, so a directory or a pipe is refused
// and the buffer below stays within kMaxReplayFileBytes.
ReplayReadResult readReplayFile(const std::string& path) {
  ReplayReadResult r;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    r.error = "cannot read " + path + ": no such file";
    return r;
  }
  if (!std::filesystem::is_regular_file(status)) {
    r.error = "cannot read " + path + ": not a regular file";
    return r;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxReplayFileBytes) {
    r.error = "cannot read " + path + (ec ? ": " + ec.message() : ": too large for a replay");
    return r;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  // Also fails when the file has become shorter since its size was taken.
  if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    r.error = "cannot read " + path;
    return r;
  }
  // Only an error makes the result fail. Damage later in the run stays in data.damage for the
  // caller to report.
  r = parseReplay(bytes);
  if (!r.ok()) r.error = path + ": " + r.error;
  return r;
}

// ---- the writer

ReplayWriter::~ReplayWriter() { close(); }

// Closes a file that is still open, then writes the magic and version at once, so a path that
// cannot be written shows here and not in the middle of the run.
bool ReplayWriter::open(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error_ = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  std::string start(kMagic);
  putU32(start, kReplayFormatVersion);
  if (std::fwrite(start.data(), 1, start.size(), file_) != start.size() || std::fflush(file_) != 0) {
    // The message is built before close(), which may change errno.
    error_ = "cannot write " + path + ": " + std::strerror(errno);
    close();
    return false;
  }
  return true;
}

// May be called repeatedly. With file_ null, writeRecord() does nothing, so late calls are
// harmless.
void ReplayWriter::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

// Puts the whole record together, writes it in one go and flushes it, so a reader of the growing
// file finds it complete after each call. A payload of 16 bytes makes a record of 25. After a
// failed write nothing more is added: what followed a torn record could not be found by its
// length.
void ReplayWriter::writeRecord(uint8_t kind, const std::string& payload) {
  if (!file_ || failed_) return;
  std::string record;
  record.reserve(payload.size() + 9);
  putU8(record, kind);
  putU32(record, static_cast<uint32_t>(payload.size()));
  record += payload;
  // The sum is taken before its own four bytes are appended, so it covers just the kind, length
  // and payload.
  putU32(record, crc32(record));
  if (std::fwrite(record.data(), 1, record.size(), file_) != record.size() || std::fflush(file_) != 0) {
    // A full disk: what is written so far still replays up to here.
    failed_ = true;
    std::fprintf(stderr, "sightline: the replay could not be written on: %s\n", std::strerror(errno));
  }
}

// Must be the first record, with writeStore() second and the run after that; parseReplay() takes
// another order as damage.
void ReplayWriter::writeHeader(const ReplayHeader& h) {
  std::string p;
  putString(p, h.gameVersion);
  putU64(p, h.seed);
  const size_t argc = std::min(h.arguments.size(), kMaxArguments);
  putU16(p, static_cast<uint16_t>(argc));
  for (size_t i = 0; i < argc; ++i) putString(p, h.arguments[i]);
  putU8(p, h.headless ? 1 : 0);
  putU16(p, static_cast<uint16_t>(h.width));
  putU16(p, static_cast<uint16_t>(h.height));
  putF32(p, h.frameTime);
  writeRecord(kHeader, p);
}

void ReplayWriter::writeStore(const sl::prefs::Entries& store) {
  std::string p;
  putU32(p, static_cast<uint32_t>(store.size()));
  for (const auto& [key, value] : store) {
    putString(p, key);
    putU8(p, value.type == sl::prefs::Value::Type::Int ? 0 : 1);
    putU32(p, value.bits);
  }
  writeRecord(kStore, p);
}

// The counts are capped at what their fields hold, 255 focus changes in a byte and 65535 events in
// two, so a count always agrees with the entries after it. readFrame() refuses a record where it
// does not.
void ReplayWriter::writeFrame(const ReplayFrame& f) {
  std::string p;
  putU64(p, f.frame);
  putF32(p, f.timeStep);
  const size_t focus = std::min<size_t>(f.focusChanges.size(), 255);
  putU8(p, static_cast<uint8_t>(focus));
  for (size_t i = 0; i < focus; ++i) putU8(p, f.focusChanges[i] ? 1 : 0);
  const size_t count = std::min<size_t>(f.events.size(), 0xFFFF);
  putU16(p, static_cast<uint16_t>(count));
  for (size_t i = 0; i < count; ++i) {
    const sl::Input::Event& ev = f.events[i];
    putU8(p, static_cast<uint8_t>(ev.type));
    putI32(p, ev.channel);
    putF32(p, ev.position.x);
    putF32(p, ev.position.y);
    putF32(p, ev.delta.x);
    putF32(p, ev.delta.y);
  }
  writeRecord(kFrame, p);
}

// Frames must rise from one check to the next, or the reader stops at this record.
void ReplayWriter::writeCheck(const ReplayCheck& k) {
  std::string p;
  putU64(p, k.frame);
  putU64(p, k.checksum);
  writeRecord(kCheck, p);
}

// Takes the number of the last frame run, which must not be below that of a frame or check already
// written.
void ReplayWriter::writeEnd(uint64_t frames) {
  std::string p;
  putU64(p, frames);
  writeRecord(kEnd, p);
}

}  // namespace app
