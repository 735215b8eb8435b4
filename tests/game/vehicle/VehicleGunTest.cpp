// The vehicle's rotary gun: its cadence and magazine under a held fire button, the damage its
// hits deal by difficulty, kills of drones and enemy vehicles, and a level played by touch.
#include <algorithm>
#include <cmath>
#include <vector>

#include "VehicleFixture.h"
#include "content/player/ShotEffects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/enemies/DroneSys.h"
#include "game/enemies/VehicleAI.h"

namespace {

using VehicleGunTest = VehicleFixture;

TEST_F(VehicleGunTest, HeldFireShootsEveryHalfSecondThirtyTimesThenPausesTwoSeconds) {
  startVehicleLevel();
  aimAt(cameraObject()->position() + glm::vec3(0, 40, -60));  // into the sky
  ASSERT_EQ(lookedAt(), nullptr);
  e().runFrames(60);  // the gun has been ready for a while
  press("Vehicle Fire");
  std::vector<uint64_t> shotSteps;
  int last = gun->BulletAmmo;
  const uint64_t begin = steps();
  while (steps() < begin + 2200) {
    runSteps(1);
    if (gun->BulletAmmo != last) shotSteps.push_back(steps() - begin);
    last = gun->BulletAmmo;
  }
  release("Vehicle Fire");
  e().step();
  ASSERT_GE(shotSteps.size(), 62u);
  EXPECT_LE(shotSteps[0], 2u) << "a ready gun fires on the press";
  for (size_t i = 1; i < shotSteps.size(); ++i) {
    const uint64_t gap = shotSteps[i] - shotSteps[i - 1];
    SCOPED_TRACE(i);
    if (i % 30 == 0)
      EXPECT_NEAR(static_cast<double>(gap) * 0.02, 2.0, 0.03) << "the reload pause after a magazine";
    else
      EXPECT_EQ(gap, 25u) << "0.5 s between shots";
  }
  EXPECT_TRUE(EnemyBehavior::IsPlayerFiring) << "the gun keeps the soldiers alerted";

  // Released, the barrels coast down and the view zooms back out.
  auto* barrels = gun->getComponent<csBarrelFunction>();
  EXPECT_FALSE(csBarrelFunction::isMiniGunShooting);
  e().runSeconds(3.0);
  EXPECT_EQ(barrels->BarrelRotateSpeed, 0.0f);
  EXPECT_NEAR(cameraObject()->getComponent<sl::Camera>()->fieldOfView, barrels->FOVNormal, 0.2f);
}

TEST_F(VehicleGunTest, HitsTakeTheGunsRangeDividedByTheDifficulty) {
  struct Case {
    bool head;
    float difficulty, min, max;
  };
  for (const Case c : {Case{false, 1, 10, 15}, Case{false, 2, 5, 7.5f}, Case{true, 1, 50, 80}, Case{true, 2, 25, 40}}) {
    SCOPED_TRACE(c.head ? "head" : "body");
    SCOPED_TRACE(c.difficulty);
    startVehicleLevel(1, c.difficulty);
    sl::Object* soldier = placeSoldier(ahead(16, 0));
    auto* enemy = soldier->getComponent<EnemyBehavior>();
    enemy->Health = 1000;  // survives the samples
    GamePlayScript::starHeadShot = 0;
    const int remaining = GamePlayScript::EnemiesRemainig;
    std::vector<float> hits;
    press("Vehicle Fire");
    float last = enemy->Health;
    for (int step = 0; step < 150 && hits.size() < 4; ++step) {
      aimAt(c.head ? headOf(soldier) : hipsOf(soldier));
      if (enemy->Health != last) hits.push_back(last - enemy->Health);
      last = enemy->Health;
    }
    release("Vehicle Fire");
    ASSERT_GE(hits.size(), 2u);
    for (float h : hits) {
      EXPECT_GE(h, c.min - 1e-3f);
      EXPECT_LE(h, c.max + 1e-3f);
    }
    EXPECT_EQ(GamePlayScript::starHeadShot, c.head ? 1 : 0);
    EXPECT_EQ(GamePlayScript::EnemiesRemainig, remaining);
    TearDown();
    SetUp();
  }
}

TEST_F(VehicleGunTest, KillingASoldierCountsItAndClearsTheBody) {
  startVehicleLevel(1);
  sl::Object* soldier = placeSoldier(ahead(16, 0));
  soldier->getComponent<EnemyBehavior>()->Health = 20;
  const int remaining = GamePlayScript::EnemiesRemainig;
  sl::Ref<sl::Object> body = soldier;
  press("Vehicle Fire");
  for (int i = 0; i < 40 && body->getComponent<EnemyBehavior>()->Health > 0; ++i) aimAt(chestOf(soldier));
  release("Vehicle Fire");
  ASSERT_LE(body->getComponent<EnemyBehavior>()->Health, 0.0f);
  EXPECT_EQ(GamePlayScript::EnemiesRemainig, remaining - 1);
  EXPECT_FALSE(body->child(0)->activeSelf());
  // Further hits on the body count nothing more.
  press("Vehicle Fire");
  e().runSeconds(2.0);
  release("Vehicle Fire");
  EXPECT_EQ(GamePlayScript::EnemiesRemainig, remaining - 1);
  e().runSeconds(4.0);
  EXPECT_FALSE(body) << "removed 5.5 s after the kill";
}

// A drone or an enemy vehicle as the gun sees one: a tagged box with the component.
template <class T>
sl::Object* standIn(sl::Engine& e, std::string_view tag, glm::vec3 at) {
  sl::Object* o = e.createObject("StandIn");
  o->setTag(tag);
  o->setPosition(at);
  o->addComponent<sl::BoxCollider>(glm::vec3(1.5f));
  auto* c = o->addComponent<T>();
  c->Health = 20;
  c->Explosive = content::impactSparksTemplate();
  return o;
}

TEST_F(VehicleGunTest, DroneAndVehicleKillsLeaveTheSoldierCountAlone) {
  for (const bool drone : {true, false}) {
    SCOPED_TRACE(drone ? "drone" : "vehicle");
    startVehicleLevel(2);
    const glm::vec3 at = ahead(20, 3.0f);
    sl::Object* target =
        drone ? standIn<DroneSys>(e(), tags::Drone, at) : standIn<VehicleAI>(e(), tags::EnemyVehicle, at);
    sl::Ref<sl::Object> ref = target;
    aimAt(at);
    e().runFrames(2);
    EXPECT_TRUE(reticleRed()) << "marked";
    const int remaining = GamePlayScript::EnemiesRemainig;
    press("Vehicle Fire");
    for (int i = 0; i < 60 * 8 && ref; ++i) e().step();
    release("Vehicle Fire");
    EXPECT_FALSE(ref) << "destroyed";
    EXPECT_EQ(GamePlayScript::EnemiesRemainig, remaining);
    EXPECT_FALSE(GamePlayScript::Instance()->ended());
    e().runFrames(3);
    EXPECT_FALSE(reticleRed());
    TearDown();
    SetUp();
  }
}

// Drags the view with one finger, the way a thumb does, until the screen centre is on `point`:
// the look turns 0.75 degrees per pixel at the default sensitivity.
void dragToward(sl::Engine& e, sl::Object* camera, glm::vec3 point) {
  const glm::vec3 d = point - camera->position();
  const glm::vec3 fwd = camera->forward();
  const float yawError = glm::degrees(std::atan2(-d.x, -d.z)) - glm::degrees(std::atan2(-fwd.x, -fwd.z));
  const float pitchError =
      glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z))) - glm::degrees(std::atan2(fwd.y, std::hypot(fwd.x, fwd.z)));
  // Right turns the view right (the yaw falls); up looks up.
  glm::vec2 pixels{-yawError / 0.75f, -pitchError / 0.75f};
  glm::vec2 at{400, 300};
  sl::Input& in = sl::Input::of(e);
  in.pressTouch(5, at);
  e.step();
  const int frames = std::max(1, static_cast<int>(std::ceil(glm::length(pixels) / 12.0f)));
  for (int i = 0; i < frames; ++i) {
    at += pixels / static_cast<float>(frames);
    in.moveTouch(5, at);
    e.step();
  }
  in.releaseTouch(5, at);
  e.runFrames(12);
}

TEST_F(VehicleGunTest, LevelPlayedByTouchEndsInVictory) {
  GamePlayScript& gc = startVehicleLevel(2);
  bool firing = false;
  for (int round = 0; round < 800 && !gc.ended(); ++round) {
    // The nearest soldier still standing.
    sl::Object* target = nullptr;
    for (sl::Object* s : e().findAllWithTag(tags::EnemyBody)) {
      auto* enemy = s->getComponent<EnemyBehavior>();
      if (!enemy || enemy->Health <= 0) continue;
      if (!target || glm::distance(s->position(), cameraObject()->position()) <
                         glm::distance(target->position(), cameraObject()->position()))
        target = s;
    }
    if (!target) {
      e().runFrames(10);
      continue;
    }
    // The head: two rounds kill where the body takes seven or more.
    dragToward(e(), cameraObject(), target->findDescendant("Head Hitbox")->position());
    // Hold fire (another finger) once on the target: a soldier in cover shows itself to shoot.
    if (!firing) {
      press("Vehicle Fire", 1);
      firing = true;
    }
  }
  if (firing) release("Vehicle Fire", 1);
  EXPECT_TRUE(gc.completed());
  EXPECT_LT(GamePlayScript::EnemiesRemainig, 1);
  EXPECT_EQ(e().countWithTag(tags::EnemyBody), 0);
}

}  // namespace
