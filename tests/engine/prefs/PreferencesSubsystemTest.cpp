// The store as the running engine uses it: written shortly after a change, on scene loads and
// on quitting, and read back by the next run.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"

namespace sl {
namespace {

TEST(PreferencesTest, EngineWritesAfterAChangeOnSceneLoadAndOnQuit) {
  prefs::TempDir dir;
  {
    Engine e;
    e.addScene("a", [](Engine&) {});
    Preferences::of(e).open(dir.path());
    Preferences::store(e).setInt("cash", 700);
    EXPECT_TRUE(Preferences::store(e).dirty());
    e.runSeconds(1.0);
    EXPECT_FALSE(Preferences::store(e).dirty()) << "written shortly after the change";

    Preferences::store(e).setInt("gold", 12);
    e.loadScene(0);
    e.step();
    EXPECT_FALSE(Preferences::store(e).dirty()) << "a scene load writes";

    Preferences::store(e).setFloat("sensitvity", 0.25f);
    e.shutdown();
    EXPECT_FALSE(Preferences::store(e).dirty()) << "quitting writes";
  }
  Engine next;
  Preferences::of(next).open(dir.path());
  EXPECT_EQ(Preferences::store(next).getInt("cash"), 700);
  EXPECT_EQ(Preferences::store(next).getInt("gold"), 12);
  EXPECT_EQ(Preferences::store(next).getFloat("sensitvity", 0.5f), 0.25f);
}

}  // namespace
}  // namespace sl
