// The JSON reader.
#include "engine/services/Json.h"

#include <cmath>
#include <cstdlib>

namespace sl::json {
namespace {

// Turns JSON text into a tree of Values in one recursive pass, and escapes text for writing. parse
// hands its text to a Reader, whose methods share the cursor i_: each consumes what it recognises
// and returns false at the first error. That false travels up to document(), which then returns
// nullopt, so a half-built tree does not get out. The lookups on Value work on the finished tree
// and answer a missing or mistyped member with null, the default or nullopt.
constexpr int kMaxDepth = 32;
// 1048576 bytes: parse refuses longer input, and string() tests its decoded output against the
// same bound.
constexpr size_t kMaxText = size_t{1} << 20;

// Views the text without copying it, so the text must outlive the Reader. The cursor is not
// rewound, so one Reader serves one document() call.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  std::optional<Value> document() {
    Value v;
    if (!value(v, 0)) return std::nullopt;
    space();
    // Only white space may follow the value, so "1 2" fails here.
    if (i_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  void space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  bool literal(std::string_view word) {
    // substr shortens a request that runs past the end, so a cut-off word compares unequal. i_
    // must not exceed the size, or substr would throw.
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }
  bool value(Value& v, int depth) {
    // The outermost value has depth 0, so the deepest one accepted sits inside 32 containers. This
    // bounds the recursion and with it the stack used.
    if (depth > kMaxDepth) return false;
    space();
    if (i_ >= s_.size()) return false;
    const char c = s_[i_];
    if (c == '{') return object(v, depth);
    if (c == '[') return array(v, depth);
    if (c == '"') {
      v.type = Value::Type::String;
      return string(v.string);
    }
    if (c == 't' || c == 'f') {
      v.type = Value::Type::Bool;
      v.boolean = c == 't';
      return literal(c == 't' ? "true" : "false");
    }
    // A fresh Value already has type Null, so only the cursor has to move.
    if (c == 'n') return literal("null");
    // Any other character goes to number(), whose digit test refuses what is not a number.
    return number(v);
  }
  bool object(Value& v, int depth) {
    v.type = Value::Type::Object;
    ++i_;
    space();
    // The empty object is taken here because the loop demands a key each time round, which also
    // makes a trailing comma an error.
    if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
    while (true) {
      space();
      std::string key;
      if (i_ >= s_.size() || s_[i_] != '"' || !string(key)) return false;
      space();
      if (i_ >= s_.size() || s_[i_] != ':') return false;
      ++i_;
      Value member;
      if (!value(member, depth + 1)) return false;
      // The two lists grow together, so one index serves both. A repeated key is kept twice, and
      // find returns the first.
      v.names.push_back(std::move(key));
      v.members.push_back(std::move(member));
      space();
      if (i_ >= s_.size()) return false;
      if (s_[i_] == '}') return ++i_, true;
      if (s_[i_] != ',') return false;
      ++i_;
    }
  }
  bool array(Value& v, int depth) {
    v.type = Value::Type::Array;
    ++i_;
    space();
    if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
    while (true) {
      Value item;
      if (!value(item, depth + 1)) return false;
      v.array.push_back(std::move(item));
      space();
      if (i_ >= s_.size()) return false;
      if (s_[i_] == ']') return ++i_, true;
      if (s_[i_] != ',') return false;
      ++i_;
    }
  }
  // Splits the code point into six-bit groups behind a lead byte that tells the length: 0x20ac
  // becomes e2 82 ac.
  static void utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xc0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xe0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
      out += static_cast<char>(0xf0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (cp & 0x3f));
    }
  }
  bool hex4(uint32_t& out) {
    if (i_ + 4 > s_.size()) return false;
    out = 0;
    for (int k = 0; k < 4; ++k) {
      const char h = s_[i_++];
      out <<= 4;
      if (h >= '0' && h <= '9')
        out |= static_cast<uint32_t>(h - '0');
      else if (h >= 'a' && h <= 'f')
        out |= static_cast<uint32_t>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F')
        out |= static_cast<uint32_t>(h - 'A' + 10);
      else
        return false;
    }
    return true;
  }
  // Expects the cursor on the opening quote, which both callers have checked, and leaves it just
  // past the closing one.
  bool string(std::string& out) {
    ++i_;
    while (i_ < s_.size()) {
      const char c = s_[i_++];
      if (c == '"') return true;
      // The cast matters where char is signed: without it a UTF-8 byte such as 0xc3 would be
      // negative and be refused as a control character.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (out.size() > kMaxText) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) return false;
      const char e = s_[i_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          uint32_t cp = 0;
          if (!hex4(cp)) return false;
          if (cp >= 0xd800 && cp < 0xdc00) {
            uint32_t low = 0;
            if (!literal("\\u") || !hex4(low) || low < 0xdc00 || low >= 0xe000) return false;
            // Each half carries ten bits: d83d and de00 give 0x10000 + 0xf400 + 0x200 = 0x1f600.
            cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
          } else if (cp >= 0xdc00 && cp < 0xe000) {
            // A low half with no high half before it stands for no character.
            return false;
          }
          utf8(out, cp);
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }
  bool number(Value& v) {
    const size_t start = i_;
    if (i_ < s_.size() && s_[i_] == '-') ++i_;
    const size_t digits = i_;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
    // digits marks the first place after the sign, so "-" and "007" fail while "0" and "-0.5"
    // pass.
    if (i_ == digits || (s_[digits] == '0' && i_ - digits > 1)) return false;
    if (i_ < s_.size() && s_[i_] == '.') {
      const size_t frac = ++i_;
      while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
      if (i_ == frac) return false;
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      const size_t exp = i_;
      while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
      if (i_ == exp) return false;
    }
    // strtod needs a terminated string, which a view does not promise; the copy also ends exactly
    // where the checked number does.
    const std::string copy(s_.substr(start, i_ - start));
    v.type = Value::Type::Number;
    v.number = std::strtod(copy.c_str(), nullptr);
    // 1e999 is well formed but overflows to infinity, and is refused here.
    return std::isfinite(v.number);
  }

  std::string_view s_;
  size_t i_ = 0;
};

}  // namespace

// The result points into members, so it holds only while this Value lives and is not changed.
const Value* Value::find(std::string_view key) const {
  if (type != Type::Object) return nullptr;
  for (size_t i = 0; i < names.size() && i < members.size(); ++i)
    if (names[i] == key) return &members[i];
  return nullptr;
}

std::string Value::text(std::string_view key, std::string_view defaultText) const {
  const Value* v = find(key);
  return v && v->type == Type::String ? v->string : std::string(defaultText);
}

std::optional<int64_t> Value::integer(std::string_view key) const {
  const Value* v = find(key);
  // 3e2 passes as 300 and 3.5 does not. The bound lies just under 2 to the 53rd, up to which a
  // double holds whole numbers exactly, and it keeps the cast in range.
  if (!v || v->type != Type::Number || std::floor(v->number) != v->number || std::fabs(v->number) > 9.0e15)
    return std::nullopt;
  return static_cast<int64_t>(v->number);
}

std::optional<Value> parse(std::string_view text) {
  if (text.size() > kMaxText) return std::nullopt;
  return Reader(text).document();
}

std::string quote(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 0xf];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace sl::json
