// What the player's shots do: damage divisors by model and difficulty, head and body hits by
// weapon, the last soldier handed to the bullet camera, the target marking of the crosshair and
// health display, bullet holes, loose blocks and civilians.
#include <memory>

#include "CaseNames.h"
#include "PlayerFixture.h"
#include "content/enemies/Civilian.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Decal.h"
#include "engine/ui/Image.h"

namespace {

using ShotResolutionTest = PlayerFixture;

// ---- divisors: worked out when the component is made, from the stored models and the level's
// difficulty; a component on a bare object is enough.

struct DivisorCase {
  int rifleModel;
  int sniperModel;
  float difficulty;
  // Expected divisors are the difficulty divided by a number belonging to the model. Rifle model 4
  // at difficulty 1.2 gives 0.4, so its number is 3; sniper model 3 at 2.0 gives 2.0 / 3.5. A new
  // row needs both values worked out this way.
  float rifle;
  float sniper;
};

// Built on GameFixture, not PlayerFixture, because these tests need no running level, just the
// store, the difficulty and one component.
class DivisorTest : public GameFixture, public ::testing::WithParamInterface<DivisorCase> {};

TEST_P(DivisorTest, ComeFromTheStoredModelsAndTheDifficulty) {
  const DivisorCase c = GetParam();
  // Both models and the difficulty have to be in place before addComponent, since the component
  // takes them in as it is made.
  store().setInt(prefkeys::rifle, c.rifleModel);
  store().setInt(prefkeys::sniper, c.sniperModel);
  Level_Selection::currentDifficulty = c.difficulty;
  auto* shooting = e().createObject("Player")->addComponent<HandleShooting>();
  // The tolerance is there because quotients such as 2.0 / 2.25 have no exact float value.
  EXPECT_NEAR(shooting->rifleDivisor(), c.rifle, 1e-5f);
  EXPECT_NEAR(shooting->sniperDivisor(), c.sniper, 1e-5f);
}

// Indices 7, 9 and -1 lie outside the models and share a fallback: the rifle rows give 1.5 / 15 =
// 0.1 and 3.0 / 15 = 0.2, the sniper rows 1.5 / 5 = 0.3 and 3.0 / 5 = 0.6.
INSTANTIATE_TEST_SUITE_P(Models, DivisorTest,
                         ::testing::Values(DivisorCase{0, 0, 1.0f, 1.0f, 1.0f},   //
                                           DivisorCase{1, 1, 1.5f, 1.0f, 1.0f},   //
                                           DivisorCase{2, 2, 1.75f, 1.0f, 1.0f},  //
                                           DivisorCase{3, 3, 2.0f, 2.0f / 2.25f, 2.0f / 3.5f},
                                           DivisorCase{4, 4, 1.2f, 0.4f, 0.4f},   //
                                           DivisorCase{5, 5, 2.0f, 0.5f, 0.5f},   //
                                           DivisorCase{6, 6, 1.8f, 0.3f, 0.36f},  //
                                           DivisorCase{7, 9, 1.5f, 0.1f, 0.3f},   // no such models
                                           DivisorCase{-1, -1, 3.0f, 0.2f, 0.6f}),
                         [](const ::testing::TestParamInfo<DivisorCase>& p) {
                           // GoogleTest accepts letters, digits and underscores in a case name, so
                           // the minus signs and decimal points of these values go through
                           // casenames::number.
                           return "rifle" + casenames::number(p.param.rifleModel) + "_sniper" +
                                  casenames::number(p.param.sniperModel) + "_difficulty" +
                                  casenames::number(p.param.difficulty);
                         });

// A plain TEST_F on the parameterized fixture: it has no parameter, so GetParam() must not be
// called here. Nothing is stored for either weapon, which differs from storing an index out of
// range.
TEST_F(DivisorTest, AbsentModelsCountAsTheFirst) {
  // With 1.4 the first model gives 1.4 / 1 = 1.4, while the second would give 1.4 / 1.5, about
  // 0.93, so a wrong fallback shows.
  Level_Selection::currentDifficulty = 1.4f;
  auto* shooting = e().createObject("Player")->addComponent<HandleShooting>();
  EXPECT_FLOAT_EQ(shooting->rifleDivisor(), 1.4f);
  EXPECT_FLOAT_EQ(shooting->sniperDivisor(), 1.4f);
}

// ---- hits on soldiers

constexpr glm::vec3 kSoldierSpot{1.5f, 0.0f, -12.0f};

struct HeadCase {
  bool sniper;
  // Stored as the model of both weapons; the sniper flag decides which one is fired.
  int model;
  float difficulty;
};

class HeadShotTest : public PlayerFixture, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(HeadShotTest, SniperKillsAtAnyDivisorRifleDoesBodyDamage) {
  const HeadCase c = GetParam();
  startLevel({.enemies = 5, .difficulty = c.difficulty, .rifleModel = c.model, .sniperModel = c.model});
  sl::Object* soldier = placeSoldier(kSoldierSpot);
  auto* enemy = soldier->getComponent<EnemyBehavior>();
  // The level starts with the rifle in hand, so a sniper case switches first and lets the change
  // play out before aiming.
  if (c.sniper) {
    tap("Switch");
    e().runSeconds(1.2);
  }
  aim();
  lookAt(headOf(soldier));
  // Checked before firing, so that a bad aim stops the test here and is not mistaken for wrong
  // damage.
  ASSERT_NE(lookedAt(), nullptr);
  ASSERT_EQ(lookedAt()->tag(), "EnemyHead") << lookedAt()->name();

  tap("Fire");
  e().runSeconds(0.1);
  EXPECT_EQ(GamePlayScript::starHeadShot, 1);
  if (c.sniper) {
    EXPECT_EQ(enemy->Health, 0.0f);
    EXPECT_EQ(GamePlayScript::EnemiesRemainig, 4);
    EXPECT_FALSE(soldier->child(0)->activeSelf()) << "the health display goes";
    EXPECT_FALSE(soldier->getComponent<sl::CapsuleCollider>()->enabled());
    e().runSeconds(0.3);
    EXPECT_TRUE(soldier->getComponent<sl::Animator>()->isInState("Death"));
    // The object is destroyed during the wait below, so a Ref is kept, which turns empty, where
    // the raw pointer would dangle.
    sl::Ref<sl::Object> gone = soldier;
    e().runSeconds(5.5);
    EXPECT_FALSE(gone) << "removed 5.5 s after the kill";
  } else {
    const float d = shooting->rifleDivisor();
    EXPECT_EQ(shooting->curBullets[0], 29) << "one shot";
    // Damage is 5 to 15 over the divisor. Model 0 at difficulty 1.0 has divisor 1 and leaves 85 to
    // 95 health; model 6 at 2.0 has 2.0 / 6 and leaves 55 to 85.
    EXPECT_GE(enemy->Health, 100 - 15 / d);
    EXPECT_LE(enemy->Health, 100 - 5 / d);
    EXPECT_EQ(GamePlayScript::EnemiesRemainig, 5);
  }
}

// The sniper rows span a weak and a strong shot, divisors 2.0 and 0.25, since a larger divisor
// means less damage.
INSTANTIATE_TEST_SUITE_P(Weapons, HeadShotTest,
                         ::testing::Values(HeadCase{true, 0, 2.0f}, HeadCase{true, 5, 1.0f}, HeadCase{false, 0, 1.0f},
                                           HeadCase{false, 6, 2.0f}),
                         [](const ::testing::TestParamInfo<HeadCase>& p) {
                           return std::string(p.param.sniper ? "sniper" : "rifle") + std::to_string(p.param.model) +
                                  "_difficulty" + casenames::number(p.param.difficulty);
                         });

// The bullet camera's stand-in: counts the shots handed to it.
struct BulletCameraProbe {
  // Static because start() is called without a probe instance to write to.
  static inline int calls = 0;
  static inline std::string tag;
  static void start(HandleShooting&, const sl::RaycastHit& hit) {
    ++calls;
    tag = hit.collider->object().tag();
  }
  // Resets the count but not the tag, so the tag has meaning once calls is above zero.
  BulletCameraProbe() {
    calls = 0;
    HandleShooting::startBulletCamera = &BulletCameraProbe::start;
  }
  // Unhooks at the end of the test body, so later tests do not report to this probe.
  ~BulletCameraProbe() { HandleShooting::startBulletCamera = nullptr; }
};

class LastSoldierTest : public PlayerFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LastSoldierTest, ShotAtTheLastSoldierGoesToTheBulletCamera) {
  const int remaining = GetParam();
  BulletCameraProbe probe;
  startLevel({.enemies = remaining});
  sl::Object* soldier = placeSoldier(kSoldierSpot);
  auto* enemy = soldier->getComponent<EnemyBehavior>();
  aim();
  lookAt(chestOf(soldier));
  ASSERT_EQ(lookedAt(), soldier);
  tap("Fire");
  e().runSeconds(0.1);
  if (remaining > 1) {
    EXPECT_LT(enemy->Health, 100.0f) << "normal damage";
    EXPECT_EQ(BulletCameraProbe::calls, 0);
  } else {
    // The probe records the hit and deals no damage, so full health shows that the shot itself
    // dealt none.
    EXPECT_EQ(enemy->Health, 100.0f) << "the bullet camera deals the damage, not the shot";
    EXPECT_EQ(BulletCameraProbe::calls, 1);
    EXPECT_EQ(BulletCameraProbe::tag, "EnemyBody");
  }
  EXPECT_EQ(GamePlayScript::EnemiesRemainig, remaining);
}

INSTANTIATE_TEST_SUITE_P(Remaining, LastSoldierTest, ::testing::Values(2, 1), casenames::Numbered{"remaining"});

// ---- marking and scenery

sl::Object* box(sl::Engine& e, const char* name, std::string_view tag, glm::vec3 at, glm::vec3 size) {
  sl::Object* o = e.createObject(name);
  o->setTag(tag);
  o->setPosition(at);
  o->addComponent<sl::BoxCollider>(size);
  return o;
}

TEST_F(ShotResolutionTest, AimingPastASoldierOntoSceneryHidesItsHealthAndWhitensTheCrosshair) {
  startLevel();
  sl::Object* soldier = placeSoldier(kSoldierSpot);
  // The crate's centre lands at (4.5, 1, -12), level with the soldier in depth but three units
  // aside, so the line to it misses him.
  sl::Object* crate = box(e(), "Crate", tags::Obstacle, kSoldierSpot + glm::vec3(3, 1, 0), {1, 2, 1});
  sl::Object* panel = soldier->getComponent<EnemyBehavior>()->healthCanvas.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf());
  aim();

  lookAt(chestOf(soldier));
  e().runFrames(3);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(shooting->markedHealthDisplay(), panel);
  EXPECT_GT(crosshairColor().r, 0.9f);
  EXPECT_LT(crosshairColor().g, 0.5f) << "red over the enemy";

  lookAt(crate->position());
  ASSERT_EQ(lookedAt(), crate);
  e().runFrames(3);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(shooting->markedHealthDisplay(), panel) << "still remembered";
  EXPECT_EQ(crosshairColor(), glm::vec4(1, 1, 1, 1));
}

struct HoleCase {
  const char* name;
  // Both cases use the same tag, place and size, leaving the object's name as the sole difference
  // that can change the outcome.
  bool grows;
};

class BulletHoleTest : public PlayerFixture, public ::testing::WithParamInterface<HoleCase> {};

TEST_P(BulletHoleTest, ABulletHoleTextureGrowsAndOtherSceneryTakesAHole) {
  const HoleCase c = GetParam();
  startLevel({.enemies = 0});
  sl::Object* target = box(e(), c.name, tags::Obstacle, {1.0f, 1.7f, -9.0f}, {1.0f, 1.0f, 0.1f});
  aim();
  lookAt(target->position());
  ASSERT_EQ(lookedAt(), target);
  // Taken before firing, so decals already in the level do not count as bullet holes.
  const size_t decals = e().findComponents<sl::Decal>().size();
  for (int shot = 0; shot < 3; ++shot) {
    tap("Fire");
    e().runSeconds(0.3);
  }
  // Three taps from a magazine of 30 must leave 27; otherwise the growth and hole counts below
  // would rest on the wrong number of shots.
  ASSERT_EQ(shooting->curBullets[0], 27);
  const size_t added = e().findComponents<sl::Decal>().size() - decals;
  if (c.grows) {
    // Three hits add 0.0015 in all, about 0.0005 each.
    EXPECT_NEAR(target->localScale().x, 1.0015f, 1e-6f);
    EXPECT_NEAR(target->localScale().z, 1.0015f, 1e-6f);
    EXPECT_EQ(added, 0u);
  } else {
    EXPECT_EQ(target->localScale(), glm::vec3(1));
    EXPECT_EQ(added, 3u);
  }
}

INSTANTIATE_TEST_SUITE_P(Names, BulletHoleTest,
                         ::testing::Values(HoleCase{"BulletHoleTexture", true}, HoleCase{"Wall", false}),
                         casenames::ByName());

TEST_F(ShotResolutionTest, ALooseBlockHitByAShotMoves) {
  startLevel({.enemies = 0});
  sl::Object* block = box(e(), "Block", tags::Block, {1.0f, 1.7f, -9.0f}, {0.5f, 0.5f, 0.5f});
  auto* body = block->addComponent<sl::PhysicsBody>();
  body->setMass(5);
  // Held in the air until a shot frees it.
  body->setConstraints(sl::BodyConstraints::FreezeAll);
  e().runFrames(5);
  const glm::vec3 start = block->position();
  aim();
  lookAt(start);
  ASSERT_EQ(lookedAt(), block);
  e().runSeconds(0.5);
  // Exact equality is intended: a frozen body must not drift at all while the player aims.
  EXPECT_EQ(block->position(), start) << "still held";
  tap("Fire");
  e().runSeconds(0.5);
  EXPECT_EQ(body->constraints(), sl::BodyConstraints::None);
  // Measured as a length, so movement in any direction counts.
  EXPECT_GT(glm::length(block->position() - start), 0.3f);
}

TEST_F(ShotResolutionTest, AShotCivilianDies) {
  startLevel({.enemies = 0});
  sl::Object* civilian = e().instantiate(content::civilianTemplate(), {-1.5f, 0, -11}, sl::eulerToQuat({0, 180, 0}));
  e().step();
  aim();
  lookAt(civilian->position() + glm::vec3(0, 1.2f, 0));
  ASSERT_EQ(lookedAt(), civilian);
  tap("Fire");
  e().runSeconds(0.3);
  // The collider goes off as it does for a killed soldier, but the civilian's animation state is
  // "Die", not "Death".
  EXPECT_FALSE(civilian->getComponent<sl::CapsuleCollider>()->enabled());
  EXPECT_TRUE(civilian->getComponent<sl::Animator>()->isInState("Die"));
}

}  // namespace
