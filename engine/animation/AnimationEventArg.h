// The optional argument an animation event passes to its operation: nothing, a string, a float or
// an integer.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace sl {

class AnimationEventArg {
 public:
  AnimationEventArg() = default;
  AnimationEventArg(std::string_view s) : value_(std::string(s)) {}
  AnimationEventArg(const char* s) : value_(std::string(s)) {}
  AnimationEventArg(std::string s) : value_(std::move(s)) {}
  AnimationEventArg(float f) : value_(f) {}
  AnimationEventArg(double f) : value_(static_cast<float>(f)) {}
  AnimationEventArg(int i) : value_(i) {}

  bool empty() const { return std::holds_alternative<std::monostate>(value_); }
  bool isString() const { return std::holds_alternative<std::string>(value_); }
  bool isFloat() const { return std::holds_alternative<float>(value_); }
  bool isInt() const { return std::holds_alternative<int>(value_); }

  // The value as that type: empty, 0 or the number converted when it holds another type.
  std::string_view stringValue() const {
    const auto* s = std::get_if<std::string>(&value_);
    return s ? std::string_view(*s) : std::string_view();
  }
  float floatValue() const {
    if (const auto* f = std::get_if<float>(&value_)) return *f;
    if (const auto* i = std::get_if<int>(&value_)) return static_cast<float>(*i);
    return 0.0f;
  }
  int intValue() const {
    if (const auto* i = std::get_if<int>(&value_)) return *i;
    if (const auto* f = std::get_if<float>(&value_)) return static_cast<int>(*f);
    return 0;
  }

 private:
  std::variant<std::monostate, std::string, float, int> value_;
};

}  // namespace sl
