// One stored preference value (a 32-bit int or a 32-bit float, kept as its bits) and the key map.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/BitCast.h"

namespace sl::prefs {

struct Value {
  enum class Type : uint8_t { Int, Float };

  Type type = Type::Int;
  // The int's two's complement or the float's IEEE 754 bits, so every value round-trips exactly.
  uint32_t bits = 0;

  static Value ofInt(int32_t v) { return {Type::Int, sl::bitsAs<uint32_t>(v)}; }
  static Value ofFloat(float v) { return {Type::Float, sl::bitsAs<uint32_t>(v)}; }
  int32_t asInt() const { return sl::bitsAs<int32_t>(bits); }
  float asFloat() const { return sl::bitsAs<float>(bits); }

  bool operator==(const Value&) const = default;
};

static_assert(sizeof(float) == 4 && sizeof(int) == 4, "preferences store 32-bit ints and floats");

// Sorted, so the file is written in a stable order; std::less<> lets lookups take a string_view.
using Entries = std::map<std::string, Value, std::less<>>;

}  // namespace sl::prefs
