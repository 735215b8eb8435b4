// Texts packed into the store's 32-bit values: they round-trip, a shorter text leaves no parts
// of a longer one behind, and a text with a part missing reads as the default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/StoredText.h"

namespace {

TEST(StoredTextTest, TextsRoundTripAndShrinkCleanly) {
  sl::PreferenceStore store;
  const std::vector<std::string> texts = {"", "a", "abcd", "abcde", "Sam the Sniper 16", std::string("\0\xff~", 3)};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    sl::prefs::setText(store, "name", text);
    EXPECT_EQ(sl::prefs::getText(store, "name", "none"), text);
  }
  sl::prefs::setText(store, "name", "ab");
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"name", "name.0"}));
  sl::prefs::deleteText(store, "name");
  EXPECT_TRUE(store.keys().empty());
  EXPECT_EQ(sl::prefs::getText(store, "name", "none"), "none");
}

TEST(StoredTextTest, ADamagedTextReadsAsTheDefault) {
  sl::PreferenceStore store;
  sl::prefs::setText(store, "token", "0123456789");
  store.deleteKey("token.1");
  EXPECT_EQ(sl::prefs::getText(store, "token", "?"), "?");
  store.setInt("token", -4);
  EXPECT_EQ(sl::prefs::getText(store, "token", "?"), "?");
  store.setFloat("other", 1.5f);
  EXPECT_EQ(sl::prefs::getText(store, "other", "?"), "?");
}

}  // namespace
