// Short texts kept in the preference store, which holds only 32-bit values: a text under `key`
// is its length at `key` and its bytes, four to a value, at `key`.0, `key`.1, ... A text that
// does not check out (a length out of range, a missing part) reads as the default.
#pragma once

#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace sl::prefs {

inline constexpr size_t kMaxStoredText = 1024;

void setText(PreferenceStore& store, std::string_view key, std::string_view text);
std::string getText(const PreferenceStore& store, std::string_view key, std::string_view defaultText = {});
// Removes the text and its parts.
void deleteText(PreferenceStore& store, std::string_view key);

}  // namespace sl::prefs
