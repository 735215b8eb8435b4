// Texts packed into the preference store's 32-bit values.
#include "engine/prefs/StoredText.h"

#include <cstdint>

namespace sl::prefs {
namespace {

// Packs a text's bytes into 32-bit values and rebuilds them on reading. The length under the plain
// key tells a reader how many numbered parts to expect and where the last one ends. Writing and
// deleting both read the old text first, because its length is what tells them which parts exist.
std::string partKey(std::string_view key, size_t index) {
  std::string k(key);
  k += '.';
  k += std::to_string(index);
  return k;
}

// Rounds up: 5 bytes need (5 + 3) / 4 = 2 parts, and an empty text needs none.
size_t partCount(size_t length) { return (length + 3) / 4; }

}  // namespace

void setText(PreferenceStore& store, std::string_view key, std::string_view text) {
  if (text.size() > kMaxStoredText) text = text.substr(0, kMaxStoredText);
  const std::string old = getText(store, key);
  // A shorter text leaves surplus parts: going from 9 bytes to 4 deletes parts 1 and 2.
  for (size_t i = partCount(text.size()); i < partCount(old.size()); ++i) store.deleteKey(partKey(key, i));
  for (size_t i = 0; i < partCount(text.size()); ++i) {
    uint32_t bits = 0;
    for (size_t b = 0; b < 4 && i * 4 + b < text.size(); ++b)
      bits |= static_cast<uint32_t>(static_cast<unsigned char>(text[i * 4 + b])) << (8 * b);
    store.setInt(partKey(key, i), static_cast<int32_t>(bits));
  }
  store.setInt(key, static_cast<int>(text.size()));
}

std::string getText(const PreferenceStore& store, std::string_view key, std::string_view defaultText) {
  if (!store.hasKey(key)) return std::string(defaultText);
  const int length = store.getInt(key, -1);
  if (length < 0 || static_cast<size_t>(length) > kMaxStoredText) return std::string(defaultText);
  std::string text;
  text.reserve(static_cast<size_t>(length));
  for (size_t i = 0; i < partCount(static_cast<size_t>(length)); ++i) {
    const std::string k = partKey(key, i);
    if (!store.hasKey(k)) return std::string(defaultText);
    const auto bits = static_cast<uint32_t>(store.getInt(k));
    // The length stops the last part early, so its zero padding never reaches the text.
    for (size_t b = 0; b < 4 && text.size() < static_cast<size_t>(length); ++b)
      text += static_cast<char>((bits >> (8 * b)) & 0xffu);
  }
  return text;
}

void deleteText(PreferenceStore& store, std::string_view key) {
  const std::string old = getText(store, key);
  for (size_t i = 0; i < partCount(old.size()); ++i) store.deleteKey(partKey(key, i));
  store.deleteKey(key);
}

}  // namespace sl::prefs
