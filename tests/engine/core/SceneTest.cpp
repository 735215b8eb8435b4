// Scene loading, persistent objects and template clones.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace sl {
namespace {

// Exercises scene switches and template clones with small components that note what they saw when
// they woke. The awake counter and the singleton reference are globals that outlast an Engine, so
// a test that depends on their starting value resets it first. Scenes are registered by buildList
// and loaded by index or name.
int g_awakes = 0;
class Counted : public Component {
 public:
  void awake() override {
    ++g_awakes;
    // Components see every other object of their scene at creation.
    sawPeer = engine().find("peer") != nullptr;
  }
  // In the Start scene "first" is created before "peer", so this becomes true only when awake
  // waits for the whole scene to be built.
  bool sawPeer = false;
};

// A persistent single instance: later copies remove themselves at creation.
class Singleton : public Component {
 public:
  static Ref<Singleton> instance;
  void awake() override {
    if (instance && instance.get() != this) {
      // Returns without touching the stored reference, so the first copy stays the instance. If
      // that one has been destroyed, its reference reads empty and a new copy takes over.
      engine().destroy(&object());
      return;
    }
    instance = this;
    engine().dontDestroyOnLoad(&object());
  }
};
Ref<Singleton> Singleton::instance;

// The order of registration sets the indices the tests use: Start is 0 and Menu is 1.
void buildList(Engine& e) {
  e.addScene("Start", [](Engine& en) {
    en.createObject("music")->addComponent<Singleton>();
    en.createObject("first")->addComponent<Counted>();
    en.createObject("peer");
  });
  e.addScene("Menu", [](Engine& en) { en.createObject("menu"); });
}

TEST(SceneTest, LoadsByIndexAndNameAtTheEndOfTheFrame) {
  Engine e;
  buildList(e);
  g_awakes = 0;
  e.loadSceneNow(0);
  EXPECT_EQ(e.activeSceneIndex(), 0);
  EXPECT_EQ(g_awakes, 1);
  EXPECT_TRUE(e.find("first")->getComponent<Counted>()->sawPeer);

  EXPECT_TRUE(e.loadScene("Menu"));
  EXPECT_NE(e.find("first"), nullptr) << "the old scene lives until the end of the frame";
  e.step();
  EXPECT_EQ(e.activeSceneIndex(), 1);
  EXPECT_EQ(e.find("first"), nullptr);
  EXPECT_NE(e.find("menu"), nullptr);

  EXPECT_TRUE(e.loadSceneAsync(0));
  e.step();
  EXPECT_EQ(e.activeSceneIndex(), 1) << "an asynchronous load takes a frame more";
  e.step();
  EXPECT_EQ(e.activeSceneIndex(), 0);

  EXPECT_FALSE(e.loadScene(9));
  EXPECT_FALSE(e.loadScene("Nowhere"));
}

TEST(SceneTest, PersistentSingletonSurvivesAndIsNotDuplicated) {
  Engine e;
  buildList(e);
  Singleton::instance.reset();
  e.loadSceneNow(0);
  Ref<Object> music = e.find("music");
  for (int i = 0; i < 3; ++i) {
    // Loads Menu, Start, Menu, so the Start scene is built a second time and makes one surplus
    // copy of the music object.
    e.loadScene(i % 2 == 0 ? 1 : 0);
    e.step();
    // The first step carries out the load, and this one gives a destroy requested during awake a
    // whole frame to take effect.
    e.step();
  }
  EXPECT_TRUE(music);
  EXPECT_EQ(Singleton::instance.get()->object().name(), "music");
  EXPECT_EQ(e.findComponents<Singleton>().size(), 1u);
}

TEST(TemplateTest, ClonesAtPoseAndWakesAfterTheWholeTreeExists) {
  Engine e;
  g_awakes = 0;
  Template soldier{"Soldier", [](Engine& en) {
                     Object* root = en.createObject("Soldier");
                     root->setTag("EnemyBody");
                     root->addComponent<Counted>();
                     en.createObject("Head", root)->setLocalPosition({0, 1.7f, 0});
                     return root;
                   }};
  const glm::quat yaw = eulerToQuat({0, 90, 0});
  Object* a = e.instantiate(soldier, {5, 0, 2}, yaw);
  Object* b = e.instantiate(soldier, {-5, 0, 2});
  EXPECT_EQ(g_awakes, 2);
  EXPECT_EQ(e.countWithTag("EnemyBody"), 2);
  // The head sits 1.7 above a root at height 0, and yaw does not change height.
  EXPECT_NEAR(a->child(0)->position().y, 1.7f, 1e-5);
  EXPECT_NEAR(a->eulerAngles().y, 90, 1e-3);
  EXPECT_NEAR(b->position().x, -5, 1e-5);
}

}  // namespace
}  // namespace sl
