// A small JSON reader and the quoting of JSON strings, for the few short messages the game
// exchanges with services. Reading is strict (RFC 8259 values, nesting and size limits) and
// never throws: what does not parse reads as nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sl::json {

struct Value {
  enum class Type { Null, Bool, Number, String, Array, Object };
  Type type = Type::Null;
  bool boolean = false;
  double number = 0;
  std::string string;
  std::vector<Value> array;
  // An object's members: names and values in the order they came.
  std::vector<std::string> names;
  std::vector<Value> members;

  // The member of an object, or null.
  const Value* find(std::string_view key) const;
  // A member's text, or the default when it is missing or not a string.
  std::string text(std::string_view key, std::string_view defaultText = {}) const;
  // A member's whole number, when it is one and fits.
  std::optional<int64_t> integer(std::string_view key) const;
};

std::optional<Value> parse(std::string_view text);
// The text as a JSON string, quotes included.
std::string quote(std::string_view text);

}  // namespace sl::json
