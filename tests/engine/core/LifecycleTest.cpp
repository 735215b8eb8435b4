// The lifecycle order, activation rules and safe references, driven through the headless loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace sl {
namespace {

// Turns the engine's callbacks into a list of strings that a test can compare with the order it
// expects. Recorder components write to the list this pointer names, and the fixture points it at
// its own list for the length of one test. Tests outside the fixture leave it null, so their
// recorders stay silent. The remaining tests check references, searches by tag, name and type, and
// transforms, by stepping an Engine made in each test and looking at what it then returns.
std::vector<std::string>* g_trace = nullptr;

// Records every callback it receives, prefixed with its label.
class Recorder : public Component {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}
  void awake() override { rec("awake"); }
  void onEnable() override { rec("enable"); }
  void start() override { rec("start"); }
  void fixedUpdate() override { rec("fixed"); }
  void update() override { rec("update"); }
  void lateUpdate() override { rec("late"); }
  void onDisable() override { rec("disable"); }
  void onDestroy() override { rec("destroy"); }

 private:
  void rec(const char* what) {
    if (g_trace) g_trace->push_back(label_ + ":" + what);
  }
  std::string label_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace = &trace; }
  void TearDown() override { g_trace = nullptr; }
  // Hands over the recorded calls and leaves the list empty, so each comparison covers only what
  // happened since the previous take().
  std::vector<std::string> take() { return std::exchange(trace, {}); }
  std::vector<std::string> trace;
};

TEST_F(LifecycleTest, OrderThroughCreateFrameDisableAndDestroy) {
  Engine e;
  // Makes the fixed step as long as one frame, so that a single step() gives one fixedUpdate and
  // the expected lists are exact.
  e.time().setFixedDeltaTime(1.0f / 60.0f);
  Object* o = e.createObject("o");
  o->addComponent<Recorder>("a");
  EXPECT_EQ(take(), (std::vector<std::string>{"a:awake", "a:enable"}));

  e.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"a:start", "a:fixed", "a:update", "a:late"}));

  o->setActive(false);
  e.step();
  o->setActive(true);
  // Destruction waits for the end of the frame, so the next step still runs fixed, update and late
  // before disable and destroy. Enabling again has brought no second start.
  e.destroy(o);
  e.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"a:disable", "a:enable", "a:fixed", "a:update", "a:late", "a:disable",
                                              "a:destroy"}));
}

TEST_F(LifecycleTest, ConstructionAwakesOnlyOnceAllObjectsExist) {
  Engine e;
  {
    // Holds back awake and enable until it goes out of scope, which is why the expected calls are
    // checked after the closing brace. They then come object by object in creation order, a's
    // enable before b's awake.
    Engine::Construction c(e);
    Object* a = e.createObject("a");
    a->addComponent<Recorder>("a");
    EXPECT_TRUE(take().empty());
    Object* b = e.createObject("b", a);
    b->addComponent<Recorder>("b");
  }
  EXPECT_EQ(take(), (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}));
}

TEST_F(LifecycleTest, InactiveObjectRunsNoHooksUntilActivatedAndParentActivationReachesChildren) {
  Engine e;
  Object* parent = nullptr;
  {
    Engine::Construction c(e);
    parent = e.createObject("parent");
    parent->setActive(false);
    Object* child = e.createObject("child", parent);
    child->addComponent<Recorder>("c");
    Object* off = e.createObject("off", parent);
    // Switched off by its own flag as well as by its parent, so activating the parent must not
    // wake it. No "off:" entry may appear in the last list.
    off->setActive(false);
    off->addComponent<Recorder>("off");
  }
  e.runFrames(3);
  EXPECT_TRUE(take().empty());

  parent->setActive(true);
  e.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"c:awake", "c:enable", "c:start", "c:fixed", "c:update", "c:late"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsHooksButStaysAwake) {
  Engine e;
  Object* o = e.createObject("o");
  auto* r = o->addComponent<Recorder>("r");
  e.step();
  // Throws away the first frame's calls so that the comparison below sees only the disabling and
  // enabling.
  take();
  r->setEnabled(false);
  e.step();
  r->setEnabled(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"r:disable", "r:enable"}));
}

TEST(ReferenceTest, ReadsEmptyAfterDestroyAndSlotReuseDoesNotRevive) {
  Engine e;
  Object* o = e.createObject("soldier");
  auto* r = o->addComponent<Recorder>("r");
  Ref<Object> objRef = o;
  Ref<Recorder> compRef = r;
  // The child is never destroyed directly, so this reference turns empty only if destroying a
  // parent takes its children along.
  Ref<Object> childRef = e.createObject("head", o);

  e.destroy(o);
  EXPECT_TRUE(objRef) << "destroy takes effect at the end of the frame";
  e.step();
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(objRef.get(), nullptr);

  // New objects reuse the freed slots with a new generation.
  for (int i = 0; i < 8; ++i) e.createObject("filler");
  // Two objects were freed and eight made since, so a reference that compared slots alone would
  // now point at a filler.
  EXPECT_FALSE(objRef);
  EXPECT_FALSE(childRef);
}

TEST(ReferenceTest, DelayedDestroyCountsGameTime) {
  Engine e;
  Ref<Object> o = e.createObject("bullet hole");
  e.destroy(o.get(), 1.0f);
  // With time stopped, five seconds of running must not use up any of the one second delay. After
  // that 0.9 s leaves it short and a further 0.2 s brings it to 1.1 s, past the limit.
  e.time().setTimeScale(0);
  e.runSeconds(5);
  EXPECT_TRUE(o);
  e.time().setTimeScale(1);
  e.runSeconds(0.9);
  EXPECT_TRUE(o);
  e.runSeconds(0.2);
  EXPECT_FALSE(o);
}

TEST(FindTest, TagsCountOnlyActiveObjectsAndFollowChanges) {
  Engine e;
  Object* a = e.createObject("a");
  a->setTag("EnemyBody");
  Object* holder = e.createObject("holder");
  Object* b = e.createObject("b", holder);
  b->setTag("EnemyBody");
  EXPECT_EQ(e.countWithTag("EnemyBody"), 2);
  // b keeps its own active flag and drops out of the count only because its parent is inactive. It
  // is counted again, tag unchanged, once the parent is switched back on.
  holder->setActive(false);
  EXPECT_EQ(e.countWithTag("EnemyBody"), 1);
  EXPECT_EQ(e.findWithTag("EnemyBody"), a);
  a->setTag("Dead");
  EXPECT_EQ(e.countWithTag("EnemyBody"), 0);
  EXPECT_EQ(e.findWithTag("EnemyBody"), nullptr);
  holder->setActive(true);
  e.destroy(b);
  EXPECT_EQ(e.countWithTag("EnemyBody"), 1) << "still there until the end of the frame";
  e.step();
  EXPECT_EQ(e.countWithTag("EnemyBody"), 0);
  EXPECT_EQ(e.countWithTag("NeverUsed"), 0);
}

// Empty component types that exist to be searched for. The type lookup test also uses Marker as
// the class its object does not have.
class Marker : public Component {};
class OtherMarker : public Component {};

TEST(FindTest, NamesChildrenAndComponentsUpAndDown) {
  Engine e;
  Object* root = e.createObject("root");
  Object* mid = e.createObject("mid", root);
  Object* leaf = e.createObject("leaf", mid);
  Object* hidden = e.createObject("hidden", root);
  hidden->setActive(false);
  auto* m = leaf->addComponent<Marker>();
  auto* hm = hidden->addComponent<Marker>();
  root->addComponent<OtherMarker>();

  EXPECT_EQ(root->child(0), mid);
  EXPECT_EQ(root->child(1), hidden);
  EXPECT_EQ(root->child(2), nullptr);
  EXPECT_EQ(root->child(-1), nullptr);
  // A path goes down one level for each part, so "leaf" alone fails because it is not a direct
  // child of root. findDescendant searches all depths instead.
  EXPECT_EQ(root->findChild("mid/leaf"), leaf);
  EXPECT_EQ(root->findChild("leaf"), nullptr);
  EXPECT_EQ(root->findDescendant("leaf"), leaf);
  EXPECT_EQ(e.find("leaf"), leaf);
  EXPECT_EQ(e.find("hidden"), nullptr) << "finding by name sees active objects only";

  EXPECT_EQ(root->getComponentInChildren<Marker>(), m);
  EXPECT_EQ(root->getComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root->getComponentsInChildren<Marker>(true).size(), 2u);
  EXPECT_EQ(leaf->getComponentInParent<OtherMarker>(), root->getComponent<OtherMarker>());
  EXPECT_EQ(e.findComponents<Marker>(true).size(), 2u);
  (void)hm;
}

// Finding a component by type answers as dynamic_cast does, for a class, its bases, an interface
// beside Component and an unrelated class, however often and in whatever order it is asked.
class Shape : public Component {};
class Round : public Shape {};
class Square : public Shape {};
// Not a Component, so a Bell holds it as a separate part with an address of its own.
class Heard {
 public:
  virtual ~Heard() = default;
};
class Bell : public Round, public Heard {};

TEST(ComponentLookupTest, ByTypeAnswersForClassesBasesAndInterfaces) {
  Engine e;
  Object* o = e.createObject("o");
  auto* square = o->addComponent<Square>();
  auto* bell = o->addComponent<Bell>();
  // Repeats the same questions so that an answer remembered from an earlier round has to agree
  // with the first one.
  for (int round = 0; round < 3; ++round) {
    // Both components are Shapes, and the one added first is returned.
    EXPECT_EQ(o->getComponent<Shape>(), square);
    EXPECT_EQ(o->getComponent<Round>(), bell);
    EXPECT_EQ(o->getComponent<const Round>(), bell);
    // The result must point at the Heard part of the bell. Reusing the component's own address for
    // it would give a wrong pointer.
    EXPECT_EQ(o->getComponent<Heard>(), static_cast<Heard*>(bell));
    EXPECT_EQ(o->getComponent<Marker>(), nullptr);
    EXPECT_EQ(o->getComponents<Shape>(), (std::vector<Shape*>{square, bell}));
    EXPECT_EQ(o->getComponents<Component>().size(), 2u);
    EXPECT_EQ(square->as<Round>(), nullptr);
    EXPECT_EQ(bell->as<Shape>(), static_cast<Shape*>(bell));
  }
}

TEST(TransformTest, ParentsComposeAndReparentingKeepsWorldPose) {
  Engine e;
  Object* parent = e.createObject("parent");
  parent->setPosition({10, 0, 0});
  parent->setEulerAngles({0, 90, 0});
  Object* child = e.createObject("child", parent);
  // Yaw 90 turns the offset (0, 0, -2) into (-2, 0, 0), and adding the parent's (10, 0, 0) gives
  // (8, 0, 0).
  child->setLocalPosition({0, 0, -2});  // two metres ahead of the parent
  const glm::vec3 p = child->position();
  EXPECT_NEAR(p.x, 8, 1e-4);  // yaw 90 turns forward (-Z) to -X
  EXPECT_NEAR(p.z, 0, 1e-4);

  child->setParent(nullptr);
  EXPECT_NEAR(child->position().x, 8, 1e-4);
  EXPECT_NEAR(child->eulerAngles().y, 90, 1e-3);

  Object* target = e.createObject("target");
  target->setPosition({8, 0, 5});
  child->lookAt(target->position());
  const glm::vec3 f = child->forward();
  EXPECT_NEAR(f.z, 1, 1e-4);

  // All three angles stay well below 90 degrees, away from the poles where different Euler triples
  // describe the same rotation and could not be read back uniquely.
  const glm::vec3 euler{20, -35, 10};
  Object* r = e.createObject("r");
  r->setLocalEulerAngles(euler);
  const glm::vec3 back = r->localEulerAngles();
  EXPECT_NEAR(back.x, euler.x, 1e-3);
  EXPECT_NEAR(back.y, euler.y, 1e-3);
  EXPECT_NEAR(back.z, euler.z, 1e-3);
}

}  // namespace
}  // namespace sl
