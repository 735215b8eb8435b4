// Encoding and strict decoding of the preference file.
#include "engine/prefs/FileFormat.h"

#include <charconv>
#include <limits>

namespace sl::prefs {
namespace {

// Turns a set of entries into one text buffer and back again, without touching any file. encode()
// appends the header and one line per entry, then hashes everything so far and closes with the
// trailer. decode() goes the other way round: it finds and checks the trailer first, compares the
// hash, and only then walks the entries with a Reader. Both sides must agree byte for byte on what
// the hash covers.
constexpr std::string_view kTrailer = "end ";

// A cursor over the bytes being decoded; every read checks bounds and fails instead of overrunning.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool atEnd() const { return pos_ == bytes_.size(); }

  // On a mismatch the cursor stays put, so a caller can try another literal at the same place.
  // Near the end substr() yields a shorter view, which simply compares unequal.
  bool literal(std::string_view text) {
    if (bytes_.substr(pos_, text.size()) != text) return false;
    pos_ += text.size();
    return true;
  }

  // A decimal number without sign, leading '+' or superfluous leading zeros.
  bool unsignedNumber(uint64_t& out) {
    const char* first = bytes_.data() + pos_;
    const char* last = bytes_.data() + bytes_.size();
    if (first == last || *first < '0' || *first > '9') return false;
    auto [end, ec] = std::from_chars(first, last, out);
    // from_chars reports a value beyond 64 bits through ec. The second test refuses "007" but
    // accepts "0".
    if (ec != std::errc() || (*first == '0' && end - first > 1)) return false;
    pos_ += static_cast<size_t>(end - first);
    return true;
  }

  bool int32(int32_t& out) {
    const bool negative = literal("-");
    uint64_t magnitude = 0;
    if (!unsignedNumber(magnitude)) return false;
    // A negative magnitude may reach 2147483648, a positive one only 2147483647. "-0" is refused
    // too, so zero has a single spelling.
    const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    if (magnitude > limit || (negative && magnitude == 0)) return false;
    // Negating in 64 bits keeps -2147483648 from overflowing.
    out = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
    return true;
  }

  // Exactly `digits` lowercase hex digits.
  bool hex(int digits, uint64_t& out) {
    if (bytes_.size() - pos_ < static_cast<size_t>(digits)) return false;
    out = 0;
    for (int i = 0; i < digits; ++i) {
      const char c = bytes_[pos_ + static_cast<size_t>(i)];
      int nibble = 0;
      if (c >= '0' && c <= '9')
        nibble = c - '0';
      else if (c >= 'a' && c <= 'f')
        nibble = c - 'a' + 10;
      else
        return false;
      // The first digit ends up most significant: "3f" gives 3, then 3 * 16 + 15 = 63.
      out = out << 4 | static_cast<uint64_t>(nibble);
    }
    pos_ += static_cast<size_t>(digits);
    return true;
  }

  bool bytes(uint64_t count, std::string& out) {
    // Comparing with the bytes left, rather than adding count to pos_, keeps a huge length from
    // wrapping round.
    if (count > bytes_.size() - pos_) return false;
    out.assign(bytes_.substr(pos_, count));
    pos_ += count;
    return true;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

void appendHex(std::string& out, uint64_t value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  // Goes from the highest nibble down, so small values are zero-padded: 63 in 8 digits is
  // 0000003f.
  for (int i = digits - 1; i >= 0; --i) out += kDigits[(value >> (4 * i)) & 0xf];
}

std::optional<Entries> reject(std::string* error, const char* reason) {
  if (error) *error = reason;
  return std::nullopt;
}

}  // namespace

uint64_t FileFormat::checksum(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;
  // Bytes are taken as unsigned, so those above 127 are not sign-extended before the XOR.
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string FileFormat::encode(const Entries& entries) {
  std::string out(kHeader);
  for (const auto& [key, value] : entries) {
    out += value.type == Value::Type::Int ? "i " : "f ";
    out += std::to_string(key.size());
    out += ':';
    out += key;
    out += ' ';
    if (value.type == Value::Type::Int)
      out += std::to_string(value.asInt());
    else
      appendHex(out, value.bits, 8);
    out += '\n';
  }
  // Must be taken before the trailer is appended, since decode() hashes only the bytes ahead of
  // it.
  const uint64_t sum = checksum(out);
  out += kTrailer;
  out += std::to_string(entries.size());
  out += ' ';
  appendHex(out, sum, 16);
  out += '\n';
  return out;
}

std::optional<Entries> FileFormat::decode(std::string_view bytes, std::string* error) {
  if (bytes.empty()) return reject(error, "empty file");
  if (bytes.substr(0, kHeader.size()) != kHeader) return reject(error, "not a preference file");
  // The trailer is the last line; keys may hold newlines, the trailer never does.
  if (bytes.back() != '\n') return reject(error, "truncated");
  // Searching from size - 2 skips the final newline. With a header alone nothing is found, npos +
  // 1 wraps to 0, and the next check rejects it.
  const size_t trailerStart = bytes.rfind('\n', bytes.size() - 2) + 1;
  if (trailerStart < kHeader.size() || bytes.substr(trailerStart, kTrailer.size()) != kTrailer)
    return reject(error, "truncated");

  Reader trailer(bytes.substr(trailerStart));
  uint64_t count = 0, sum = 0;
  if (!trailer.literal(kTrailer) || !trailer.unsignedNumber(count) || !trailer.literal(" ") || !trailer.hex(16, sum) ||
      !trailer.literal("\n") || !trailer.atEnd())
    return reject(error, "damaged trailer");
  const std::string_view body = bytes.substr(0, trailerStart);
  if (checksum(body) != sum) return reject(error, "checksum mismatch");

  Entries entries;
  Reader in(body.substr(kHeader.size()));
  std::string key;
  while (!in.atEnd()) {
    const bool isInt = in.literal("i ");
    if (!isInt && !in.literal("f ")) return reject(error, "bad entry");
    uint64_t length = 0;
    if (!in.unsignedNumber(length) || !in.literal(":") || !in.bytes(length, key) || !in.literal(" "))
      return reject(error, "bad key");
    Value value;
    if (isInt) {
      int32_t v = 0;
      if (!in.int32(v)) return reject(error, "bad int value");
      value = Value::ofInt(v);
    } else {
      uint64_t v = 0;
      if (!in.hex(8, v)) return reject(error, "bad float value");
      value = {Value::Type::Float, static_cast<uint32_t>(v)};
    }
    if (!in.literal("\n")) return reject(error, "bad entry end");
    // The moved-from key is reusable because bytes() assigns it afresh for the next entry.
    if (!entries.emplace(std::move(key), value).second) return reject(error, "duplicate key");
  }
  if (entries.size() != count) return reject(error, "entry count mismatch");
  return entries;
}

}  // namespace sl::prefs
