// One stored preference value (a 32-bit int or a 32-bit float, kept as its bits) and the key map.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace sl::prefs {

// The bits of one 32-bit value as another type (std::bit_cast, which the web toolchain's standard
// library lacks).
template <class To, class From>
To bitsAs(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

struct Value {
  enum class Type : uint8_t { Int, Float };

  Type type = Type::Int;
  // The int's two's complement or the float's IEEE 754 bits, so every value round-trips exactly.
  uint32_t bits = 0;

  static Value ofInt(int32_t v) { return {Type::Int, bitsAs<uint32_t>(v)}; }
  static Value ofFloat(float v) { return {Type::Float, bitsAs<uint32_t>(v)}; }
  int32_t asInt() const { return bitsAs<int32_t>(bits); }
  float asFloat() const { return bitsAs<float>(bits); }

  bool operator==(const Value&) const = default;
};

static_assert(sizeof(float) == 4 && sizeof(int) == 4, "preferences store 32-bit ints and floats");

// Sorted, so the file is written in a stable order; std::less<> lets lookups take a string_view.
using Entries = std::map<std::string, Value, std::less<>>;

}  // namespace sl::prefs
