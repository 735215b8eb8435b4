// What tells the player how the fight goes: the damage wedge points at whoever hit the player
// as the view turns, the grenade arrow shows only for a live grenade off the screen, each hit
// and each kill is confirmed by one sound, the level's ambient bed suits its place and sky and
// sits under the shots, and the outcome is marked by one sting.
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "content/audio/FeedbackSounds.h"
#include "content/audio/LevelSounds.h"
#include "content/audio/SoundBank.h"
#include "content/effects/RimLight.h"
#include "content/effects/ThreatMarkers.h"
#include "content/enemies/EnemyDrone.h"
#include "content/enemies/EnemyVehicle.h"
#include "content/enemies/Grenade.h"
#include "content/levels/LevelTable.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/PlayerFixture.h"
#include "game/player/PlayerMovement.h"

namespace {

// The bearing a marker shows: its place round the centre, clockwise from the top.
float shownBearing(sl::Object* marker) {
  // Passing x before y makes atan2 measure from straight up and turn clockwise: (0, r) gives 0,
  // (r, 0) gives 90, (0, -r) gives 180 and (-r, 0) gives -90. This holds only while
  // anchoredPosition is an offset from the centre of the circle.
  const glm::vec2 p = marker->getComponent<sl::ui::RectLayout>()->anchoredPosition;
  return glm::degrees(std::atan2(p.x, p.y));
}
// The smaller angle between two bearings in degrees, from 0 to 180, so that a comparison works
// across the wrap: 180 against -179 differs by 359, which comes back as 1.
float apart(float a, float b) {
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

// Shared helpers for the tests below. They look the camera, the markers and the movement component
// up afresh on each call, so a point from aroundView depends on where the camera stands and faces
// at that moment.
struct FeedbackFixture : PlayerFixture {
  sl::Camera* camera() { return sl::Camera::main(e()); }
  // A point `ahead` m in front of the camera (on the level), `right` m to its right, `up` m up.
  glm::vec3 aroundView(float ahead, float right, float up) {
    const sl::Object& c = camera()->object();
    // The forward direction is flattened and made unit length again, so a camera tilted up or down
    // still gives distances in true metres along the ground. The view must not point straight up
    // or down, as nothing would be left to normalise.
    glm::vec3 f = c.forward();
    f.y = 0;
    f = glm::normalize(f);
    // Forward cross up gives the right-hand side: for a view along (0, 0, -1) it is (1, 0, 0).
    // Both inputs are unit length and perpendicular, so the result needs no normalising.
    const glm::vec3 r = glm::cross(f, glm::vec3(0, 1, 0));
    // Height counts from the camera and not from the ground, so up = 0 is eye level.
    return c.position() + f * ahead + r * right + glm::vec3(0, up, 0);
  }
  std::vector<sl::Object*> shownWedges() {
    std::vector<sl::Object*> shown;
    // A wedge counts only if its control exists and is active with all its parents. A control that
    // is not found is passed over, the same as a hidden one.
    for (int i = 0; i < content::DamageIndicator::kWedges; ++i)
      if (sl::Object* w = control("Damage Wedge " + std::to_string(i)); w && w->activeInHierarchy()) shown.push_back(w);
    return shown;
  }
  sl::Object* grenadeArrow() { return control("Grenade Arrow"); }
  PlayerMovement* movement() { return player->getComponent<PlayerMovement>(); }
};
using FeedbackTest = FeedbackFixture;

// Where the shooter stands, in metres as aroundView takes them, and the bearing the wedge must
// show, in degrees clockwise from straight ahead. The bearing is atan2(right, ahead): 20 and 20
// give 45, -8 and -8 give -135. Height must not change it, which is why "ahead and high" still
// expects 0.
struct ShooterCase {
  const char* where;
  float ahead, right, up;
  float bearing;
};

class DamageWedgeTest : public FeedbackFixture, public ::testing::WithParamInterface<ShooterCase> {};

TEST_P(DamageWedgeTest, PointsTowardTheShooterAndFades) {
  const ShooterCase c = GetParam();
  startLevel({.enemies = 0});
  ASSERT_NE(camera(), nullptr);
  EXPECT_TRUE(shownWedges().empty()) << "no hit, no wedge";

  movement()->reportHit(aroundView(c.ahead, c.right, c.up));
  e().step();
  const std::vector<sl::Object*> shown = shownWedges();
  // This has to stop the test on failure, because the lines below read shown[0].
  ASSERT_EQ(shown.size(), 1u) << c.where;
  EXPECT_LT(apart(shownBearing(shown[0]), c.bearing), 2.0f) << c.where << ": " << shownBearing(shown[0]);
  EXPECT_NEAR(glm::length(shown[0]->getComponent<sl::ui::RectLayout>()->anchoredPosition),
              content::DamageIndicator::kRadius, 0.01f);

  // A second hit from the same shooter keeps one wedge.
  movement()->reportHit(aroundView(c.ahead, c.right, c.up));
  e().step();
  EXPECT_EQ(shownWedges().size(), 1u);

  // The wait begins after the second hit, so it outlasts the show time whichever of the two hits
  // it is counted from.
  e().runSeconds(content::DamageIndicator::kShowSeconds + 0.1);
  EXPECT_TRUE(shownWedges().empty()) << "faded";
}

// The descriptions contain spaces, which a test name may not, so they go through identifier first.
INSTANTIATE_TEST_SUITE_P(
    Shooters, DamageWedgeTest,
    ::testing::Values(ShooterCase{"ahead", 30, 0, 0, 0}, ShooterCase{"ahead and high", 20, 0, 12, 0},
                      ShooterCase{"right", 0, 15, 0, 90}, ShooterCase{"left", 0, -15, 1, -90},
                      ShooterCase{"behind", -10, 0, 0, 180}, ShooterCase{"ahead right", 20, 20, 0, 45},
                      ShooterCase{"behind left", -8, -8, 0, -135}),
    [](const ::testing::TestParamInfo<ShooterCase>& p) { return casenames::identifier(p.param.where); });

TEST_F(FeedbackTest, TheWedgeKeepsPointingAtTheShooterAsTheViewTurnsAndTwoShootersGetTwo) {
  startLevel({.enemies = 0});
  aim();
  // Both places are worked out before the view turns. They are fixed points in the world from here
  // on, at bearings 0 and 45 from the starting view.
  const glm::vec3 ahead = aroundView(30, 0, 0);
  const glm::vec3 right = aroundView(20, 20, 0);
  movement()->reportHit(ahead);
  e().step();
  movement()->reportHit(right);
  e().step();
  ASSERT_EQ(shownWedges().size(), 2u);

  // Turn to face the right-hand shooter: he is now ahead, the first one on the left.
  lookAt(right + glm::vec3(0, 1, 0));
  e().runSeconds(0.5);
  lookAt(right + glm::vec3(0, 1, 0));
  std::vector<float> bearings;
  for (sl::Object* w : shownWedges()) bearings.push_back(shownBearing(w));
  ASSERT_EQ(bearings.size(), 2u);
  // Nothing is assumed about which wedge serves which shooter, so the bearings are sorted before
  // they are compared. After a turn of 45 degrees to the right the first shooter is at 0 - 45 =
  // -45 and the second at 45 - 45 = 0. Both are far from the wrap at 180, so plain numeric order
  // is enough.
  std::sort(bearings.begin(), bearings.end());
  // Checks the camera itself first, so that a view that failed to turn is not mistaken for a wedge
  // that points the wrong way.
  ASSERT_LT(apart(content::screenBearing(camera()->object().position(), camera()->object().forward(), right), 0), 3.0f)
      << "the view turned";
  EXPECT_LT(apart(bearings[0], -45), 6.0f) << bearings[0];
  EXPECT_LT(apart(bearings[1], 0), 6.0f) << bearings[1];
}

TEST_F(FeedbackTest, AGrenadeBlastIsReportedFromTheGrenade) {
  startLevel({.enemies = 0});
  // On the ground a step behind and to the right of the player, inside the blast.
  const glm::vec3 at = player->position() + glm::vec3(1.2f, 0.1f, 1.2f);
  e().instantiate(content::grenadeTemplate(), at, glm::quat(1, 0, 0, 0));
  const int before = movement()->hitsTaken;
  e().runSeconds(content::kGrenadeFuse + 0.6);
  ASSERT_GT(movement()->hitsTaken, before) << "the fragments struck";
  // The grenade starts about 1.7 m from the player's position (1.2 m along x and along z, 0.1 m
  // up). A limit of 1.5 m leaves room for it to shift before it goes off, yet a hit reported from
  // the player's own position would fail.
  EXPECT_LT(glm::length(movement()->lastHitFrom - at), 1.5f);
}

// A grenade's place relative to the view and whether the arrow should show. The bearing is read
// only when arrow is true, so the 0 in the "in view" case is a filler.
struct GrenadeCase {
  const char* where;
  float ahead, right;
  bool arrow;
  float bearing;
};

class GrenadeArrowTest : public FeedbackFixture, public ::testing::WithParamInterface<GrenadeCase> {};

TEST_P(GrenadeArrowTest, ShowsOnlyForALiveGrenadeOffTheScreen) {
  const GrenadeCase c = GetParam();
  startLevel({.enemies = 0});
  ASSERT_NE(grenadeArrow(), nullptr);
  e().step();
  EXPECT_FALSE(grenadeArrow()->activeInHierarchy()) << "no grenade";
  glm::vec3 at = aroundView(c.ahead, c.right, 0);
  // aroundView answers at eye level, so the height is replaced to put the grenade just above the
  // ground.
  at.y = 0.1f;
  sl::Object* grenade = e().instantiate(content::grenadeTemplate(), at, glm::quat(1, 0, 0, 0));
  // Long enough for the arrow to react, but it must stay shorter than the fuse, or there would be
  // no live grenade to point at.
  e().runSeconds(0.2);
  EXPECT_EQ(grenadeArrow()->activeInHierarchy(), c.arrow) << c.where;
  if (c.arrow) {
    // The tolerance is wide because the listed bearings are rounded: "far right" is 3 m ahead and
    // 25 m to the right, which is really about 83 degrees and not 90.
    EXPECT_LT(apart(shownBearing(grenadeArrow()), c.bearing), 25.0f) << shownBearing(grenadeArrow());
  }
  // Gone off: the grenade itself hides, and so does the arrow.
  e().runSeconds(content::kGrenadeFuse);
  // The grenade is still read through its pointer after the blast, so the instance has to outlive
  // its fuse with only its first child hidden.
  ASSERT_FALSE(grenade->child(0)->activeInHierarchy());
  EXPECT_FALSE(grenadeArrow()->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Places, GrenadeArrowTest,
    ::testing::Values(GrenadeCase{"in view", 14, 0, false, 0}, GrenadeCase{"behind", -6, 0, true, 180},
                      GrenadeCase{"far right", 3, 25, true, 90}, GrenadeCase{"behind left", -5, -5, true, -135}),
    [](const ::testing::TestParamInfo<GrenadeCase>& p) { return casenames::identifier(p.param.where); });

// ---- sounds

TEST_F(FeedbackTest, EachHitAndEachKillIsConfirmedOnce) {
  startLevel({.enemies = 5});
  sl::Object* soldier = placeSoldier({0.5f, 0.0f, -14.0f});
  auto* enemy = soldier->getComponent<EnemyBehavior>();
  aim();
  lookAt(chestOf(soldier));
  // The sights must already be on the soldier; otherwise the shots below would say nothing about
  // the confirming sounds.
  ASSERT_EQ(lookedAt(), soldier);
  auto& audio = sl::AudioSystem::of(e());
  // Sounds played while the level started and the aim settled are dropped, so the counts below
  // belong to this burst alone.
  audio.clearHistory();

  int hits = 0;
  float health = enemy->Health;
  press("Fire");
  // A hit is counted as a frame in which health fell, so two hits landing within one frame would
  // count as one. The killing shot is counted too, which means it must play both sounds: four
  // drops in health call for four hit-confirm and one kill-confirm. The limit of 600 frames ends
  // the loop if the soldier never dies.
  for (int frame = 0; frame < 600 && enemy->Health > 0; ++frame) {
    e().step();
    if (enemy->Health < health) ++hits;
    health = enemy->Health;
  }
  release("Fire");
  ASSERT_LE(enemy->Health, 0.0f) << "killed";
  // With a single hit, one sound per hit could not be told from one sound per fight.
  ASSERT_GT(hits, 1);
  e().runSeconds(0.3);
  EXPECT_EQ(audio.playCount("hit-confirm"), hits);
  EXPECT_EQ(audio.playCount("kill-confirm"), 1);
}

struct OutcomeCase {
  bool win;
  const char* sting;
  const char* other;
};

class OutcomeStingTest : public FeedbackFixture, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeStingTest, TheOutcomePlaysItsStingOnce) {
  const OutcomeCase c = GetParam();
  startLevel({.enemies = 0});
  auto& audio = sl::AudioSystem::of(e());
  // The history is not cleared here, so this also shows that starting the level plays no sting by
  // itself.
  EXPECT_EQ(audio.playCount(c.sting), 0);
  GamePlayScript* gc = GamePlayScript::Instance();
  if (c.win)
    gc->LevelComplete();
  else
    gc->Levelfail();
  e().runSeconds(1.0);
  EXPECT_EQ(audio.playCount(c.sting), 1);
  EXPECT_EQ(audio.playCount(c.other), 0);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, OutcomeStingTest,
                         ::testing::Values(OutcomeCase{true, "sting-complete", "sting-fail"},
                                           OutcomeCase{false, "sting-fail", "sting-complete"}));

TEST(LevelSoundsTest, EveryLevelHasABedThatSuitsItsPlaceAndSky) {
  struct Case {
    int level;
    int sky;
    const char* bed;
  };
  // Sky 3 gives the night bed for both levels tried with it, while under the other skies the place
  // decides: sky 2 gives fire on level 3 but wind on level 12.
  for (const Case& c : {Case{1, 1, "ambient-city"}, Case{2, 1, "ambient-city"}, Case{3, 2, "ambient-fire"},
                        Case{6, 1, "ambient-wind"}, Case{1, 3, "ambient-night"}, Case{5, 3, "ambient-night"},
                        Case{12, 2, "ambient-wind"}, Case{16, 1, "ambient-fire"}})
    EXPECT_EQ(content::ambientBedFor(content::kLevels[static_cast<size_t>(c.level - 1)].place, c.sky), c.bed)
        << "level " << c.level << " sky " << c.sky;
}

TEST(LevelSoundsTest, TheBedsLoopWithoutASeamAndSitUnderTheShots) {
  const auto rifle = content::SoundBank::get("rifle");
  ASSERT_NE(rifle, nullptr);
  // Root mean square over n samples starting at from. The sum stops at the end of the clip but is
  // still divided by n, so a range running past the end reads quieter than it is.
  auto rms = [](const sl::AudioClip& c, size_t from, size_t n) {
    double s = 0;
    for (size_t i = from; i < from + n && i < c.sampleCount(); ++i) s += c.sample(i) * c.sample(i);
    return std::sqrt(s / static_cast<double>(n));
  };
  // The shot's first tenth of a second.
  const double shot = rms(*rifle, 0, 4410);
  for (const char* name : {"ambient-wind", "ambient-fire", "ambient-city", "ambient-night"}) {
    const auto bed = content::feedbackSound(name);
    ASSERT_NE(bed, nullptr) << name;
    EXPECT_GT(bed->length(), 8.0f) << name;
    EXPECT_EQ(bed->sampleRate(), content::SoundBank::kSampleRate);
    // Across the seam the signal moves no more than it does between neighbours inside the loop.
    double step = 0;
    // The largest jump between neighbouring samples becomes the limit for the jump from the last
    // sample back to the first, so each bed is judged by its own roughness and not by a fixed
    // figure.
    for (size_t i = 1; i < bed->sampleCount(); ++i)
      step = std::max(step, double(std::abs(bed->sample(i) - bed->sample(i - 1))));
    EXPECT_LE(std::abs(bed->sample(0) - bed->sample(bed->sampleCount() - 1)), step) << name;
    const double level = rms(*bed, 0, bed->sampleCount());
    EXPECT_GT(level, 0.01) << name << " is heard";
    EXPECT_LT(level, shot * 0.35) << name << " stays under the shots";
  }
  for (const char* name : {"hit-confirm", "kill-confirm", "sting-complete", "sting-fail"}) {
    const auto clip = content::feedbackSound(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length(), 0.05f);
    EXPECT_LT(clip->length(), 5.0f);
  }
  // The two results are compared as pointers, so the second call must hand back the same clip and
  // not an equal copy.
  EXPECT_EQ(content::feedbackSound("hit-confirm"), content::feedbackSound("hit-confirm")) << "made once";
}

// Where no one hears them, the beds are silence of their own length and name.
TEST(LevelSoundsTest, WithSilentSoundTheBedsAreSilenceOfTheirLength) {
  sl::Engine engine;
  const sl::AudioSystem& audio = sl::AudioSystem::of(engine);
  ASSERT_EQ(audio.backendName(), "silent");
  for (const char* name : {"ambient-wind", "ambient-fire", "ambient-city", "ambient-night"}) {
    const auto heard = content::feedbackSound(name);
    const auto quiet = content::feedbackSoundForPlayback(audio, name);
    ASSERT_NE(quiet, nullptr) << name;
    // The silent clip must be a separate object, since the audible one is shared by everyone who
    // asks for it. Name, sample count and rate still match, so playCount finds it by the same name
    // and a loop lasts as long.
    EXPECT_NE(quiet, heard) << name;
    EXPECT_EQ(quiet->name(), heard->name());
    EXPECT_EQ(quiet->sampleCount(), heard->sampleCount()) << name;
    EXPECT_EQ(quiet->sampleRate(), heard->sampleRate());
    EXPECT_EQ(quiet->sample(quiet->sampleCount() / 2), 0.0f);
  }
  // Only the beds are replaced by silence; a short sound comes back as the very same clip.
  EXPECT_EQ(content::feedbackSoundForPlayback(audio, "hit-confirm"), content::feedbackSound("hit-confirm"));
}

TEST_F(FeedbackTest, TheLevelPlaysItsBedOnALoop) {
  startLevel({.enemies = 0});
  sl::Object* sounds = e().find("Level Sounds");
  ASSERT_NE(sounds, nullptr);
  auto* bed = sounds->getComponent<sl::AudioSource>();
  ASSERT_NE(bed, nullptr);
  EXPECT_TRUE(bed->loop);
  EXPECT_EQ(bed->clip->name(), "ambient-city");
  // A looping bed counts as one play however often it comes round, so a second count would mean it
  // was started twice.
  EXPECT_EQ(sl::AudioSystem::of(e()).playCount("ambient-city"), 1);
}

// ---- the enemies' outline: soldiers, drones and enemy vehicles alike

TEST(RimLightTest, NightGivesTheStrongestOutline) {
  // Skies 1, 2 and 3 are day, sunset and night. Strength is the length of the colour vector, and
  // day and sunset are not ranked against each other.
  const float day = glm::length(content::enemyRimFor(1));
  const float sunset = glm::length(content::enemyRimFor(2));
  const float night = glm::length(content::enemyRimFor(3));
  EXPECT_GT(day, 0.0f);
  EXPECT_GT(night, day);
  EXPECT_GT(night, sunset);
}

// An enemy's name for the test and a function that spawns it, so that one test body serves
// templates that are built in different ways.
struct OutlineCase {
  const char* enemy;
  std::function<sl::Object*(sl::Engine&, glm::vec3)> make;
};

class EnemyOutlineTest : public FeedbackFixture, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(EnemyOutlineTest, AtNightIsOutlinedButNotItsShadowNorAnythingSeeThrough) {
  content::LevelRequest request;
  request.level = 1;
  request.mode = 1;
  request.enemies = 0;
  request.sky = 3;
  playLevel(request);
  sl::Object* enemy = GetParam().make(e(), {0, 0, -20});
  ASSERT_NE(enemy, nullptr);
  e().step();
  int lit = 0;
  for (sl::MeshRenderer* r : enemy->getComponentsInChildren<sl::MeshRenderer>(true)) {
    // The material's blend mode alone decides what is expected: opaque parts carry the night rim
    // exactly, and blended ones must have none.
    if (r->material->blend == sl::Material::Blend::Opaque) {
      EXPECT_EQ(r->rimLight, content::enemyRimFor(3)) << r->object().name();
      ++lit;
    } else {
      EXPECT_EQ(r->rimLight, glm::vec3(0)) << r->object().name();
    }
  }
  // Without this the test would pass on an enemy with no opaque parts at all.
  EXPECT_GT(lit, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Enemies, EnemyOutlineTest,
    ::testing::Values(OutlineCase{"soldier",
                                  [](sl::Engine& e, glm::vec3 at) {
                                    return e.instantiate(content::soldierTemplate(), at, glm::quat(1, 0, 0, 0));
                                  }},
                      OutlineCase{"drone",
                                  [](sl::Engine& e, glm::vec3 at) {
                                    // The drone's template takes a position as well, so the same
                                    // raised point goes to both calls: (0, 0, -20) becomes (0, 6,
                                    // -20).
                                    return e.instantiate(content::enemyDroneTemplate(at + glm::vec3(0, 6, 0)),
                                                         at + glm::vec3(0, 6, 0), glm::quat(1, 0, 0, 0));
                                  }},
                      OutlineCase{"enemy vehicle",
                                  [](sl::Engine& e, glm::vec3 at) {
                                    return e.instantiate(content::enemyVehicleTemplate(), at, glm::quat(1, 0, 0, 0));
                                  }}),
    [](const ::testing::TestParamInfo<OutlineCase>& p) { return casenames::identifier(p.param.enemy); });

}  // namespace

namespace {

// ---- the player's own body in the aim view

struct AimCase {
  float yaw, pitch;  // degrees from the level's forward, + right and up
};

class BodyFramingTest : public FeedbackFixture, public ::testing::WithParamInterface<AimCase> {};

TEST_P(BodyFramingTest, ThePlayersBodyLeavesTheCentreOfTheAimViewClear) {
  const AimCase c = GetParam();
  startLevel({.enemies = 0});
  aim();
  // Read after aim(), so the target is laid out from where the eye is while aiming.
  const glm::vec3 eye = input->camTrans->position();
  const float yaw = glm::radians(c.yaw), pitch = glm::radians(c.pitch);
  // Turns the two angles into a point 30 m from the eye, with -z as forward. Yaw 35 and pitch 0
  // give an offset of about (17.2, 0, -24.6); pitch 12 and yaw 0 give about (0, 6.2, -29.3).
  lookAt(eye + 30.0f * glm::vec3(std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)));
  e().runSeconds(0.3);
  const glm::vec2 screen{1280, 720};
  const glm::vec2 centre = screen * 0.5f;
  constexpr float kClear = 60.0f;  // pixels each way round the aim point
  sl::Camera* cam = camera();
  ASSERT_NE(cam, nullptr);
  int seen = 0;
  for (sl::MeshRenderer* r : player->getComponentsInChildren<sl::MeshRenderer>()) {
    if (!r->mesh || !r->object().activeInHierarchy()) continue;
    const sl::Mesh::Bounds b = r->mesh->bounds();
    // The limits start inside out, so the first corner that counts sets both of them.
    glm::vec2 lo(1e9f), hi(-1e9f);
    bool inFront = false;
    for (int k = 0; k < 8; ++k) {
      // The three bits of k choose min or max on each axis, which visits all eight corners: k = 5
      // takes max x, min y and max z.
      const glm::vec3 corner((k & 1) ? b.max.x : b.min.x, (k & 2) ? b.max.y : b.min.y, (k & 4) ? b.max.z : b.min.z);
      const glm::vec3 p = cam->worldToScreenPoint(glm::vec3(r->object().localToWorld() * glm::vec4(corner, 1)), screen);
      // A corner level with or behind the camera has no meaningful place on the screen and would
      // spoil the rectangle.
      if (p.z <= 0) continue;
      inFront = true;
      lo = glm::min(lo, glm::vec2(p));
      hi = glm::max(hi, glm::vec2(p));
    }
    if (!inFront) continue;
    ++seen;
    // Two rectangles overlap only if they overlap on both axes. The clear square runs from 580 to
    // 700 across and 300 to 420 down, so a part spanning 700 to 900 across just passes. The
    // rectangle comes from the bounding box, which can be larger than the visible shape, so the
    // check leans to the strict side.
    const bool covers =
        lo.x < centre.x + kClear && hi.x > centre.x - kClear && lo.y < centre.y + kClear && hi.y > centre.y - kClear;
    EXPECT_FALSE(covers) << r->object().name() << " spans " << lo.x << "," << lo.y << " to " << hi.x << "," << hi.y;
  }
  // Guards against an empty pass: if the body were hidden or wholly behind the camera, no part
  // would be tested above.
  EXPECT_GT(seen, 10) << "the body is in view, beside the aim point";
}

INSTANTIATE_TEST_SUITE_P(Aims, BodyFramingTest,
                         ::testing::Values(AimCase{0, 0}, AimCase{-35, 0}, AimCase{35, 0}, AimCase{0, 12},
                                           AimCase{0, -10}, AimCase{25, -8}));

}  // namespace
