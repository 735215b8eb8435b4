// Readable names for the cases of parameterised tests, so ctest lists and reports them by what
// they try ("Cases/BadCommandLineTest.IsRefusedWithAMessage/frames_ten") instead of by the
// bytes of their parameter. GoogleTest accepts letters, digits and underscores in a case name.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace casenames {

// `text` with every run of other characters turned into one underscore, and none at the ends.
inline std::string identifier(std::string_view text) {
  std::string out;
  bool gap = false;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      if (gap && !out.empty()) out += '_';
      out += c;
      gap = false;
    } else {
      gap = true;
    }
  }
  return out;
}

// A number as a name: 0.09 is "0_09", -0.5 is "minus0_5", 4 is "4".
inline std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v < 0 ? -v : v);
  return (v < 0 ? "minus" : "") + identifier(text);
}

// The words joined by underscores, each made an identifier.
inline std::string joined(const std::vector<std::string>& words, std::string_view ifEmpty = "none") {
  std::string out;
  for (const std::string& w : words) {
    const std::string part = identifier(w);
    if (part.empty()) continue;
    if (!out.empty()) out += '_';
    out += part;
  }
  return out.empty() ? std::string(ifEmpty) : out;
}

// A name generator for cases that carry a `name`.
struct ByName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return identifier(info.param.name);
  }
};

// A name generator for cases that are one number: the number after a word ("presses2").
struct Numbered {
  const char* word;
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return word + number(static_cast<double>(info.param));
  }
};

}  // namespace casenames
