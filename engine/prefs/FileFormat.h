// The preference file's text format: encodes the key map and decodes it, rejecting any damaged file.
//
//   sightline-prefs 1\n
//   i 4:cash 500\n                  int entry: key as <byte length>:<bytes>, decimal value
//   f 10:sensitvity 3f000000\n      float entry: the value's IEEE 754 bits in 8 lowercase hex digits
//   end 2 89ab01cd23ef4567\n        entry count and the FNV-1a 64 hash of every byte before "end"
//
// Keys are length-prefixed, so spaces, '=', newlines or NUL bytes in a key need no escaping. A file
// that is truncated anywhere, or has any single byte changed, fails to decode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/Value.h"

namespace sl::prefs {

class FileFormat {
 public:
  static constexpr std::string_view kHeader = "sightline-prefs 1\n";

  static std::string encode(const Entries& entries);
  // The entries, or nothing with a short reason in `error` when the bytes are not a whole, intact file.
  static std::optional<Entries> decode(std::string_view bytes, std::string* error = nullptr);

  static uint64_t checksum(std::string_view bytes);
};

}  // namespace sl::prefs
