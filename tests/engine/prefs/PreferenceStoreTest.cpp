// Reads, writes, key types and the round trip of values and odd keys through the file.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <limits>
#include <optional>

#include "PrefsTesting.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace sl::prefs {
namespace {

// Checks the store's public interface by writing values, closing the store and comparing what a
// second store opened on the same directory reads back. This table feeds the round-trip test,
// pairing extreme numbers with keys that hold spaces, line breaks, a NUL or text shaped like the
// file's own records. The remaining tests cover defaults, type changes, deletion, writing on
// destruction, the store without a directory and the choice of default directory. Tests that
// reopen a directory first let the earlier store go out of scope.
const Entries& oddValues() {
  static const Entries entries = {
      {"cash", Value::ofInt(500)},
      {"negative", Value::ofInt(-1)},
      {"min", Value::ofInt(std::numeric_limits<int32_t>::min())},
      {"max", Value::ofInt(std::numeric_limits<int32_t>::max())},
      {"tenth", Value::ofFloat(0.1f)},
      {"third", Value::ofFloat(1.0f / 3.0f)},
      {"negativeZero", Value::ofFloat(-0.0f)},
      {"denormal", Value::ofFloat(std::numeric_limits<float>::denorm_min())},
      {"huge", Value::ofFloat(-FLT_MAX)},
      {"infinite", Value::ofFloat(std::numeric_limits<float>::infinity())},
      {"", Value::ofInt(1)},
      {"with space", Value::ofInt(2)},
      {"a=b", Value::ofInt(3)},
      {"line\nbreak\n", Value::ofFloat(4.5f)},
      {"end 1 0123456789abcdef", Value::ofInt(5)},
      {"i 3:abc 7", Value::ofInt(6)},
      {std::string("nul\0inside", 10), Value::ofInt(7)},
      {"s\xc3\xa9nsitivit\xc3\xa9", Value::ofFloat(0.5f)},
      {std::string(300, 'k'), Value::ofInt(8)},
  };
  return entries;
}

TEST(PreferenceStore, ValuesAndOddKeysRoundTripExactly) {
  TempDir dir;
  {
    auto store = PreferenceStore::open(dir.path());
    apply(store, oddValues());
    EXPECT_EQ(snapshot(store), oddValues());
    ASSERT_TRUE(store.flush());
  }
  // Capturing starts only after the first store is gone, so the empty log below speaks for the
  // reopening alone, at every level and not just warnings.
  log::Capture log;
  auto reopened = PreferenceStore::open(dir.path());
  EXPECT_EQ(snapshot(reopened), oddValues());
  EXPECT_TRUE(log.lines().empty());
}

TEST(PreferenceStore, ReadsOfMissingKeysAndOfTheOtherTypeGiveTheDefault) {
  PreferenceStore store;
  store.setInt("i", 5);
  store.setFloat("f", 2.5f);
  struct Case {
    const char* key;
    // An empty optional selects the getInt overload without a default. For the float key "f" that
    // read gives 0, while passing 7 gives 7, never a converted 2.5.
    std::optional<int> intDefault;  // nothing: the read without a default
    int expectedInt;
    float floatDefault;
    float expectedFloat;
    bool present;
  };
  const Case cases[] = {
      {"i", std::nullopt, 5, 0.5f, 0.5f, true},        {"i", 9, 5, 0.0f, 0.0f, true},
      {"f", std::nullopt, 0, 0.5f, 2.5f, true},        {"f", 7, 7, 0.0f, 2.5f, true},
      {"missing", std::nullopt, 0, 0.5f, 0.5f, false}, {"missing", 15, 15, 0.0f, 0.0f, false},
      {"I", std::nullopt, 0, 0.0f, 0.0f, false},  // keys are case-sensitive
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.intDefault ? store.getInt(c.key, *c.intDefault) : store.getInt(c.key), c.expectedInt);
    EXPECT_EQ(store.getFloat(c.key, c.floatDefault), c.expectedFloat);
    EXPECT_EQ(store.hasKey(c.key), c.present);
  }
  EXPECT_EQ(store.getFloat("missing"), 0.0f);
}

TEST(PreferenceStore, AWriteOfTheOtherTypeReplacesTheKeyAndPersists) {
  TempDir dir;
  {
    auto store = PreferenceStore::open(dir.path());
    store.setInt("k", 1);
    // The type changes in both directions, k from int to float and j from float to int. Comparing
    // the whole snapshot then also shows that no extra key is left.
    store.setFloat("k", 2.0f);
    store.setFloat("j", 3.0f);
    store.setInt("j", 4);
    ASSERT_TRUE(store.flush());
  }
  auto store = PreferenceStore::open(dir.path());
  EXPECT_EQ(snapshot(store), (Entries{{"j", Value::ofInt(4)}, {"k", Value::ofFloat(2.0f)}}));
}

TEST(PreferenceStore, DeleteAllPersistsTheEmptyStore) {
  TempDir dir;
  {
    auto store = PreferenceStore::open(dir.path());
    store.setInt("cash", 500);
    ASSERT_TRUE(store.flush());
    // The first flush has already put cash on disk, so deleting must itself count as a change.
    // Otherwise the second flush would have nothing to write and the reopened store would still
    // find the key.
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("cash"));
    ASSERT_TRUE(store.flush());
  }
  EXPECT_TRUE(PreferenceStore::open(dir.path()).keys().empty());
}

TEST(PreferenceStore, PendingChangesAreWrittenWhenTheStoreGoesAway) {
  TempDir dir;
  {
    auto store = PreferenceStore::open(dir.path());
    store.setInt("energy", 12);
    // Nothing flushes explicitly here. Locals are destroyed in reverse order, so moved goes first
    // and its destructor has to save the 12.
    auto moved = std::move(store);  // the moved-from store must not write or own anything
  }
  EXPECT_EQ(PreferenceStore::open(dir.path()).getInt("energy"), 12);
}

TEST(PreferenceStore, MemoryOnlyStoreNeverTouchesTheDisk) {
  PreferenceStore store;
  store.setInt("cash", 1);
  store.tick(100.0);
  EXPECT_FALSE(store.dirty());
  // With no directory there is nowhere to write, yet flush still reports success.
  EXPECT_TRUE(store.flush());
  EXPECT_TRUE(store.directory().empty());
  EXPECT_EQ(store.getInt("cash"), 1);
}

TEST(PreferenceStore, DefaultDirectoryFollowsXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/home/p", "/data/xdg/sightline"},
      {nullptr, "/home/p", "/home/p/.local/share/sightline"},
      {"", "/home/p", "/home/p/.local/share/sightline"},
      {"relative/dir", "/home/p", "/home/p/.local/share/sightline"},  // XDG ignores relative paths
  };
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  // The values are copied because setenv and unsetenv may invalidate the pointers from getenv.
  // After the loop those pointers serve only to tell a variable that was unset from one that was
  // set.
  const std::string xdgBefore = savedXdg ? savedXdg : "", homeBefore = savedHome ? savedHome : "";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // A null entry removes the variable, whereas "" leaves it set but empty. Both must fall back
    // to the home directory.
    if (c.xdg)
      ::setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", c.home, 1);
    // A failed EXPECT does not leave the test, so the environment is still restored below for
    // later tests in this process.
    EXPECT_EQ(PreferenceStore::defaultDirectory(), std::filesystem::path(c.expected));
  }
  if (savedXdg)
    ::setenv("XDG_DATA_HOME", xdgBefore.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  if (savedHome)
    ::setenv("HOME", homeBefore.c_str(), 1);
  else
    ::unsetenv("HOME");
}

}  // namespace
}  // namespace sl::prefs
