// The tag index: its lists follow activation, retagging and destruction, whatever the order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sl {
namespace {

// Checks the engine's tag lists against a walk of the scene done by hand. A helper gathers the
// active objects that carry a tag and compares them with the count, the full list and the single
// lookup, sorting both lists by address so that their order does not matter. The first test
// repeats this after each step of a long series of changes; the others cover tag ids and names,
// and what a scene load leaves in a list.
std::vector<Object*> sorted(std::vector<Object*> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The engine's answer against the active objects that carry the tag, counted the slow way.
void expectIndexMatchesScene(const Engine& e, std::string_view tag) {
  std::vector<Object*> active;
  for (const auto& r : e.roots()) {
    std::vector<Object*> stack{r.get()};
    while (!stack.empty()) {
      Object* o = stack.back();
      stack.pop_back();
      // Skips the whole branch, since the children are pushed further down: nothing below an
      // inactive object counts as active.
      if (!o->activeInHierarchy()) continue;
      if (o->tag() == tag) active.push_back(o);
      for (const auto& c : o->children()) stack.push_back(c.get());
    }
  }
  EXPECT_EQ(e.countWithTag(tag), static_cast<int>(active.size())) << tag;
  EXPECT_EQ(sorted(e.findAllWithTag(tag)), sorted(active)) << tag;
  // Which of several matches comes back is left open. It must be one of the active ones, and null
  // exactly when there are none.
  Object* first = e.findWithTag(tag);
  EXPECT_EQ(first == nullptr, active.empty()) << tag;
  if (first) {
    EXPECT_NE(std::find(active.begin(), active.end(), first), active.end()) << tag;
  }
}

TEST(TagIndexTest, ListsStayExactThroughRemovalsFromTheMiddle) {
  Engine e;
  std::vector<Object*> objects;
  Object* holder = e.createObject("holder");
  for (int i = 0; i < 12; ++i) {
    // Objects 0, 4 and 8 go under the holder. Even numbers get Player and odd ones EnemyBody, so
    // each list starts with six entries.
    Object* o = e.createObject(std::to_string(i), i % 4 == 0 ? holder : nullptr);
    o->setTag(i % 2 ? "EnemyBody" : "Player");
    objects.push_back(o);
  }
  const auto check = [&] {
    expectIndexMatchesScene(e, "EnemyBody");
    expectIndexMatchesScene(e, "Player");
  };
  check();
  // Each step takes an object off or puts it back somewhere in the middle of its list.
  const std::vector<std::function<void()>> steps = {
      [&] { objects[5]->setActive(false); },
      [&] { objects[3]->setTag("Player"); },
      [&] { holder->setActive(false); },
      [&] { objects[7]->setTag("Dead"); },
      [&] { objects[5]->setActive(true); },
      [&] {
        // Object 9 changes its tag while it is in neither list, so step 7 must bring it back under
        // Player and not under EnemyBody.
        objects[9]->setActive(false);
        objects[9]->setTag("Player");
      },
      [&] { holder->setActive(true); },
      [&] { objects[9]->setActive(true); },
      [&] { objects[1]->setTag("EnemyBody"); },  // the same tag again changes nothing
      [&] {
        // Object 4 leaves the holder first, so switching the holder off takes only 0 and 8 out of
        // the Player list.
        objects[4]->setParent(nullptr);
        holder->setActive(false);
      },
      [&] {
        e.destroy(objects[11]);
        e.destroy(objects[2]);
        e.step();
      },
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << i);
    steps[i]();
    check();
  }
  EXPECT_EQ(e.countWithTag("Dead"), 1);
  EXPECT_EQ(e.countWithTag("Untagged"), 0) << "untagged objects are not indexed";
}

TEST(TagIndexTest, TagIdsAreStableAndNamesRoundTrip) {
  Engine e;
  EXPECT_EQ(e.findTagId("Untagged"), 0);
  // findTagId only looks a name up and answers -1 for an unknown one, while tagId gives a new name
  // its id.
  EXPECT_EQ(e.findTagId("Grenade"), -1);
  const int grenade = e.tagId("Grenade");
  const int player = e.tagId("Player");
  EXPECT_NE(grenade, player);
  EXPECT_EQ(e.tagId("Grenade"), grenade);
  EXPECT_EQ(e.findTagId("Grenade"), grenade);
  EXPECT_EQ(e.tagName(player), "Player");
  Object* o = e.createObject("o");
  o->setTag("Player");
  EXPECT_EQ(o->tagId(), player);
  EXPECT_EQ(o->tag(), "Player");
  EXPECT_TRUE(o->compareTag("Player"));
}

TEST(TagIndexTest, ASceneLoadEmptiesTheListsButKeepsPersistentObjects) {
  Engine e;
  e.addScene("a", [](Engine& en) {
    for (int i = 0; i < 3; ++i) en.createObject("enemy")->setTag("EnemyBody");
  });
  e.loadSceneNow(0);
  Object* kept = e.createObject("kept");
  kept->setTag("EnemyBody");
  e.dontDestroyOnLoad(kept);
  EXPECT_EQ(e.countWithTag("EnemyBody"), 4);
  e.loadSceneNow(0);
  // Three new enemies plus the kept one. A count of 7 would mean that the old scene's entries
  // stayed in the list, and 3 that the persistent object fell out of it.
  EXPECT_EQ(e.countWithTag("EnemyBody"), 4);
  expectIndexMatchesScene(e, "EnemyBody");
  kept->setActive(false);
  EXPECT_EQ(e.countWithTag("EnemyBody"), 3);
}

}  // namespace
}  // namespace sl
