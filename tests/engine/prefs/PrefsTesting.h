// Helpers shared by the preference tests: reading a store's whole state, writing a state through
// the public API, and raw file access.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace sl::prefs {

inline void PrintTo(const Value& v, std::ostream* out) {
  if (v.type == Value::Type::Int)
    *out << "int " << v.asInt();
  else
    *out << "float " << v.asFloat() << " (bits " << std::hex << v.bits << std::dec << ")";
}

// Every key with its type and exact bits, read only through the store's public reads.
inline Entries snapshot(const PreferenceStore& store) {
  Entries result;
  for (const auto& key : store.keys()) {
    // A read of an int key ignores the default; a float key reads as whichever default is passed.
    const bool isInt = store.getInt(key, 1) == store.getInt(key, 2);
    result[key] = isInt ? Value::ofInt(store.getInt(key)) : Value::ofFloat(store.getFloat(key));
  }
  return result;
}

inline void apply(PreferenceStore& store, const Entries& entries) {
  for (const auto& [key, value] : entries) {
    if (value.type == Value::Type::Int)
      store.setInt(key, value.asInt());
    else
      store.setFloat(key, value.asFloat());
  }
}

inline std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace sl::prefs
