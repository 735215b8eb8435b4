// The HUD as the player's settings lay it out, and the controls a person reaches for: the
// left-handed layout mirrors every thumb control at every HUD size, the kill banner stays clear
// of every control, the zoom steps with - and +, follows the scope and fills toward the zoom,
// the scope covers the screen outside the lens the camera draws in, the aim control lights while
// aiming, pause stays in reach in the scope, Escape backs out and Enter plays, and a locked level
// says what opens it.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../player/PlayerFixture.h"
#include "content/player/HudParts.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/meta/GameSettings.h"
#include "game/player/Crosshair.h"
#include "game/player/CrosshairManager.h"

namespace {

// Starts real levels and menu scenes, then checks them in two ways: by comparing the screen
// rectangles of laid-out controls, and by driving them with taps, touches and keys. HudLayoutTest
// saves the settings under test, plays a level and wakes the HUD root of its mode, after which
// thumbControls gives the tests a map of button names to boxes. A Box is a snapshot, so a test
// that changes settings, screen size or visibility has to run the layout again before it measures.
constexpr float kWidth = 1280;

struct Box {
  float x0, y0, x1, y1;
  glm::vec2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
  // The comparisons are strict, so boxes that only share an edge do not overlap: x 0 to 10 against
  // 10 to 20 fails on 10 < 10.
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Turns origin and size into edges: x 100 with w 50 becomes x0 100, x1 150. The object must carry
// a RectLayout, since the result of getComponent is dereferenced unchecked.
Box boxOf(const sl::Object& o) {
  const sl::ui::Rect r = o.getComponent<sl::ui::RectLayout>()->screenRect();
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}

struct HudCase {
  int mode;  // 1 on foot, 2 in the vehicle
  int hudSize;
};

// HudCase{1, 75} becomes OnFoot75. Test names have to be unique within the suite and free of
// spaces, and any mode other than 1 is labelled Vehicle.
std::string caseName(const ::testing::TestParamInfo<HudCase>& info) {
  return std::string(info.param.mode == 1 ? "OnFoot" : "Vehicle") + std::to_string(info.param.hudSize);
}

class HudLayoutTest : public PlayerFixture, public ::testing::WithParamInterface<HudCase> {
 protected:
  // Loads the saved settings first and changes just two of them, so the others keep their values,
  // and saves before playLevel so that the level starts with them. Calling it again within one
  // test starts a fresh level, which leaves pointers taken from the earlier HUD unfit for use.
  void startWith(const HudCase& c, bool leftHanded) {
    GameSettings s = GameSettings::load();
    s.hudSize = c.hudSize;
    s.leftHanded = leftHanded;
    s.save();
    content::LevelRequest request;
    request.level = 1;
    request.mode = c.mode;
    request.enemies = 0;
    playLevel(request);
    e().runFrames(3);
    // A vehicle level shows its HUD once the intro camera is done.
    hudRoot(c.mode)->setActive(true);
    e().runFrames(2);
    // Callers read boxes straight after this returns, so the layout is brought up to date here.
    sl::ui::UiSystem::of(e()).layoutNow();
  }
  // Mode 1 reads HUD[0] and mode 2 reads HUD[1]. Mode 0 would wrap to a huge index in the cast.
  // The pointer is borrowed from the script's own handle.
  sl::Object* hudRoot(int mode) { return GamePlayScript::Instance()->HUD[static_cast<size_t>(mode - 1)].get(); }
  // The thumb controls: every button of the mode's HUD but pause and the zoom's steps, which
  // stay where they are.
  std::map<std::string, Box> thumbControls(int mode) {
    std::map<std::string, Box> out;
    for (sl::ui::Button* b : hudRoot(mode)->getComponentsInChildren<sl::ui::Button>(true)) {
      const std::string name(b->object().name());
      // rfind with position 0 can match only at the very start, which makes it a prefix test:
      // "Zoom In" and "Zoom Out" are both left out.
      if (name == "Pause" || name.rfind("Zoom", 0) == 0) continue;
      // Keyed by object name, so the buttons of one HUD need distinct names; a second one with the
      // same name would replace the first.
      out[name] = boxOf(b->object());
    }
    return out;
  }
};

// Measures the right-handed layout, saves the left-handed setting while the same level is running,
// and measures again. The HUD therefore has to pick up the change without a restart.
TEST_P(HudLayoutTest, TheLeftHandedLayoutMirrorsEveryThumbControl) {
  const HudCase c = GetParam();
  startWith(c, false);
  const std::map<std::string, Box> right = thumbControls(c.mode);
  // Guards the loop below, which would pass without checking anything if no buttons were found.
  ASSERT_GE(right.size(), c.mode == 1 ? 6u : 2u);
  GameSettings s = GameSettings::load();
  s.leftHanded = true;
  s.save();
  // Frames for the running HUD to react to the saved setting before it is measured.
  e().runFrames(2);
  sl::ui::UiSystem::of(e()).layoutNow();
  const std::map<std::string, Box> left = thumbControls(c.mode);
  // The cover arrows change places, so the left arrow stays on the left.
  const std::map<std::string, std::string> mirrorOf = {{"Move Left", "Move Right"}, {"Move Right", "Move Left"}};
  for (const auto& [name, box] : left) {
    const auto partner = mirrorOf.find(name);
    // at() throws when the name is absent, so a control that shows up only in the left-handed map
    // fails the test instead of being skipped.
    const Box& was = right.at(partner == mirrorOf.end() ? name : partner->second);
    // Mirroring about the middle of the screen takes a centre at x 200 to 1280 - 200 = 1080, while
    // height and width stay the same.
    EXPECT_NEAR(box.centre().x, kWidth - was.centre().x, 0.5f) << name;
    EXPECT_NEAR(box.centre().y, was.centre().y, 0.5f) << name;
    EXPECT_NEAR(box.x1 - box.x0, was.x1 - was.x0, 0.5f) << name;
  }
  if (c.mode == 1) {
    EXPECT_LT(left.at("Move Left").centre().x, left.at("Move Right").centre().x);
    EXPECT_GT(left.at("Aim").centre().x, kWidth / 2) << "aim under the right thumb";
    EXPECT_LT(left.at("Fire").centre().x, kWidth / 2) << "fire under the left thumb";
  }
}

TEST_P(HudLayoutTest, TheKillBannerAtItsPopClearsEveryControlOnEitherHand) {
  const HudCase c = GetParam();
  for (const bool leftHanded : {false, true}) {
    startWith(c, leftHanded);
    sl::Object* banner = hudRoot(c.mode)->findDescendant(c.mode == 1 ? "Kill Banner" : "Vehicle Kill Banner");
    ASSERT_NE(banner, nullptr);
    Box b = boxOf(*banner);
    const glm::vec2 mid = b.centre();
    // Grows the resting box about its centre to its size at the peak of the pop. With a pop of
    // 1.2, a banner 200 wide would get a half-width of 200 * 0.6 = 120.
    const glm::vec2 half = glm::vec2(b.x1 - b.x0, b.y1 - b.y0) * (content::hud::kKillBannerPop / 2);
    b = {mid.x - half.x, mid.y - half.y, mid.x + half.x, mid.y + half.y};
    // Goes through Selectable rather than thumbControls, so no control is filtered out by its name
    // here.
    for (sl::ui::Selectable* s : hudRoot(c.mode)->getComponentsInChildren<sl::ui::Selectable>(true)) {
      const Box control = boxOf(s->object());
      EXPECT_FALSE(b.overlaps(control)) << s->object().name() << " at " << c.hudSize << "%"
                                        << (leftHanded ? " left-handed" : "");
      // The same pass checks that each control lies wholly on the 1280 x 720 screen, which the
      // largest HUD sizes put at risk.
      EXPECT_GE(control.x0, 0.0f) << s->object().name();
      EXPECT_LE(control.x1, kWidth) << s->object().name();
      EXPECT_GE(control.y0, 0.0f) << s->object().name();
      EXPECT_LE(control.y1, 720.0f) << s->object().name();
    }
    // The result is dereferenced below without a check, so both modes' HUDs need a descendant of
    // this name.
    sl::Object* clock = hudRoot(c.mode)->findDescendant("ClockBack");
    EXPECT_FALSE(b.overlaps(boxOf(*clock)));
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudLayoutTest,
                         ::testing::Values(HudCase{1, 75}, HudCase{1, 100}, HudCase{1, 125}, HudCase{1, 150},
                                           HudCase{2, 75}, HudCase{2, 100}, HudCase{2, 150}),
                         caseName);

// The sniper zoom's - and + lie clear of every thumb control on either hand: a thumb reaching
// for + must not press reload, which drops the scope.
using HudZoomLayoutTest = HudLayoutTest;

// A plain TEST_F on a parameterised fixture: GetParam() has no value here and must not be called.
// The sizes and hands are looped over instead and handed to startWith.
TEST_F(HudZoomLayoutTest, TheZoomStepsClearEveryThumbControl) {
  for (const int size : {75, 100, 125, 150}) {
    for (const bool leftHanded : {false, true}) {
      startWith(HudCase{1, size}, leftHanded);
      sl::Object* zoom = hudRoot(1)->findDescendant("Zoom");
      ASSERT_NE(zoom, nullptr);
      // Nobody aims in this test, so the zoom is shown by hand, and the layout is run again before
      // its steps are measured.
      zoom->setActive(true);
      sl::ui::UiSystem::of(e()).layoutNow();
      for (const char* step : {"Zoom Out", "Zoom In"}) {
        const Box b = boxOf(*zoom->findDescendant(step));
        for (const auto& [name, control] : thumbControls(1))
          EXPECT_FALSE(b.overlaps(control))
              << step << " and " << name << " at " << size << "%" << (leftHanded ? " left-handed" : "");
      }
    }
  }
}

using FootControlsTest = PlayerFixture;

TEST_F(FootControlsTest, TheZoomStepsWithItsButtonsFollowsTheScopeAndFillsTowardTheZoom) {
  startLevel({.enemies = 0});
  tap("Switch");
  // Time for the weapon switch to finish before aiming; the scope tests below start the same way.
  e().runSeconds(1.2);
  aim();
  sl::ui::Slider* zoom = input->slider.get();
  ASSERT_TRUE(zoom->object().activeSelf()) << "shown with the scope";
  const float start = zoom->value();
  // Runs the layout before each reading, so the width belongs to the slider's present value.
  auto fillWidth = [&] {
    sl::ui::UiSystem::of(e()).layoutNow();
    const Box f = boxOf(*zoom->object().findDescendant("Fill"));
    return f.x1 - f.x0;
  };
  const float wideFill = fillWidth();
  tap("Zoom In");
  // The slider's value is a field of view, so zooming in lowers it, by 4 for each tap.
  EXPECT_FLOAT_EQ(zoom->value(), start - 4) << "+ narrows the field of view";
  // The fill is measured a frame after the tap, once the slider has had a chance to update it.
  e().step();
  EXPECT_GT(fillWidth(), wideFill) << "the fill grows as the view zooms in";
  const Box track = boxOf(zoom->object());
  const Box fill = boxOf(*zoom->object().findDescendant("Fill"));
  EXPECT_NEAR(fill.x0, track.x0 + 4, 1.0f) << "from the wide end, the - side";
  tap("Zoom Out");
  tap("Zoom Out");
  // From start - 4, two taps of + 4 end at start + 4.
  EXPECT_FLOAT_EQ(zoom->value(), start + 4);
  // Ten taps from start + 4 would reach start - 36 if nothing stopped them; the value has to rest
  // exactly on the minimum instead.
  for (int i = 0; i < 10; ++i) tap("Zoom In");
  EXPECT_FLOAT_EQ(zoom->value(), content::footrig::kSniperFovMin) << "held at the end of the range";

  // The cover move takes the scope away: the slider goes with it.
  tap("Move Right");
  e().runSeconds(0.5);
  EXPECT_FALSE(CrosshairManager::GetInstance()->crosshairs[1]->object().activeSelf());
  EXPECT_FALSE(zoom->object().activeSelf());
}

// While scoped, the main camera draws only within the lens's square: the lens and its masks
// cover the rest of the screen, whatever its shape.
TEST_F(FootControlsTest, TheScopeCoversTheScreenOutsideTheLensTheCameraDrawsIn) {
  startLevel({.enemies = 0});
  tap("Switch");
  e().runSeconds(1.2);
  aim();
  sl::Object& scope = CrosshairManager::GetInstance()->crosshairs[1]->object();
  ASSERT_TRUE(scope.activeSelf());
  sl::Object* lens = scope.findDescendant("Lens");
  ASSERT_NE(lens, nullptr);
  const sl::Camera* cam = sl::Camera::main(e());
  ASSERT_NE(cam, nullptr);
  // Ties the camera to the very rectangle measured below. If it were shown through another one,
  // covering the screen around the lens would prove nothing about what the camera draws.
  EXPECT_EQ(cam->shownThrough.get(), lens->getComponent<sl::ui::RectLayout>());
  // Shapes from 4:3 (1024 x 768) to 20:9 (2400 x 1080), since masks that fit one shape may leave
  // gaps on another.
  for (const glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1024, 768), glm::vec2(800, 600), glm::vec2(2400, 1080),
                                 glm::vec2(2732, 2048)}) {
    sl::Input::of(e()).setScreenSize(screen.x, screen.y);
    sl::ui::UiSystem::of(e()).layoutNow();
    std::vector<Box> cover{boxOf(*lens)};
    for (const char* mask : {"Mask Left", "Mask Right", "Mask Top", "Mask Bottom"})
      cover.push_back(boxOf(*lens->findDescendant(mask)));
    // Samples 17 x 17 = 289 points. Both 0 and 16 are included, so the corners and edges of the
    // screen are tested too.
    for (int i = 0; i <= 16; ++i)
      for (int j = 0; j <= 16; ++j) {
        const glm::vec2 p(screen.x * static_cast<float>(i) / 16.0f, screen.y * static_cast<float>(j) / 16.0f);
        const bool covered = std::any_of(cover.begin(), cover.end(), [&](const Box& b) {
          // Inclusive, unlike Box::overlaps: a point on the seam between lens and mask, or on the
          // screen's border, counts as covered.
          return p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 && p.y <= b.y1;
        });
        EXPECT_TRUE(covered) << "(" << p.x << ", " << p.y << ") on " << screen.x << " x " << screen.y;
      }
  }
}

TEST_F(FootControlsTest, TheAimControlLightsWhileAiming) {
  startLevel({.enemies = 0});
  sl::Object* lit = control("Aim On");
  ASSERT_NE(lit, nullptr);
  EXPECT_FALSE(lit->activeSelf());
  aim();
  EXPECT_TRUE(lit->activeSelf());
  // The same control that started aiming ends it, so a second tap has to put the light out.
  tap("Aim");
  e().runSeconds(0.3);
  EXPECT_FALSE(lit->activeSelf());
}

TEST_F(FootControlsTest, PauseStaysInReachAndDrawsOverTheScope) {
  startLevel({.enemies = 0});
  tap("Switch");
  e().runSeconds(1.2);
  aim();
  ASSERT_TRUE(CrosshairManager::GetInstance()->crosshairs[1]->object().activeSelf());
  sl::ui::UiSystem::of(e()).layoutNow();
  // Asks what a touch at the centre of the button would reach while the scope is up. A scope layer
  // that took the touch would be returned in its place.
  sl::Object* hit = sl::ui::UiSystem::of(e()).hitTest(centreOf("Pause"));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "Pause");
  // Drawn in child order: the bar with the clock and pause comes after the scope's layer.
  sl::Object* root = GamePlayScript::Instance()->HUD[0].get();
  EXPECT_EQ(root->child(root->childCount() - 1)->name(), "Top Bar");
  EXPECT_NE(root->child(0)->findDescendant("Sniper Scope"), nullptr);
  tap("Pause");
  EXPECT_TRUE(GamePlayScript::Instance()->LevelPausePanel->activeSelf());
}

TEST_F(FootControlsTest, EscapePausesResumesAndClosesTheSettings) {
  startLevel({.enemies = 0});
  GamePlayScript& gc = *GamePlayScript::Instance();
  // One complete key press: down for a frame, then up for a frame, so that the next call counts as
  // a new press.
  auto key = [&](sl::Key k) {
    in().pressKey(k);
    e().step();
    in().releaseKey(k);
    e().step();
  };
  key(sl::Key::Escape);
  ASSERT_TRUE(gc.LevelPausePanel->activeSelf());
  // The game is frozen: a tap over frames, not physics steps.
  press("Settings");
  e().step();
  release("Settings");
  e().step();
  sl::Object* settings = e().find("SettingsPanel");
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->activeSelf());
  EXPECT_FALSE(gc.LevelPausePanel->activeSelf());
  key(sl::Key::Escape);
  EXPECT_FALSE(settings->activeSelf()) << "Escape closes the settings";
  EXPECT_TRUE(gc.LevelPausePanel->activeSelf()) << "back on the pause panel";
  key(sl::Key::Escape);
  EXPECT_FALSE(gc.LevelPausePanel->activeSelf()) << "and Escape resumes";
  // Closing the panel is not enough: a time scale left at 0 would keep the game frozen.
  EXPECT_GT(e().time().timeScale(), 0.0f);
}

using MenuKeysTest = GameFixture;

TEST_F(MenuKeysTest, EnterPlaysTheNewestLevelAndEscapeGoesBack) {
  // Progress of 2 makes level 3 the newest one open. It is stored before the scene loads, so the
  // screen is built from it.
  store().setInt(prefkeys::levels, 2);
  e().loadSceneNow(scene::LevelSelect);
  e().runFrames(2);
  in().pressKey(sl::Key::Enter);
  e().step();
  in().releaseKey(sl::Key::Enter);
  // Frames for the scene change to go through before the active scene is read.
  e().runFrames(3);
  EXPECT_EQ(Level_Selection::currentLevel, 3) << "the newest unlocked level";
  EXPECT_EQ(e().activeSceneIndex(), scene::Briefing);
  in().pressKey(sl::Key::Escape);
  e().step();
  in().releaseKey(sl::Key::Escape);
  e().runFrames(3);
  EXPECT_EQ(e().activeSceneIndex(), scene::LevelSelect) << "Escape is the briefing's back";
  in().pressKey(sl::Key::Escape);
  e().step();
  in().releaseKey(sl::Key::Escape);
  e().runFrames(3);
  EXPECT_EQ(e().activeSceneIndex(), scene::MainMenu);
}

TEST_F(MenuKeysTest, ALockedLevelShowsItsNumberAndSaysWhatOpensIt) {
  e().loadSceneNow(scene::LevelSelect);
  e().runFrames(2);
  sl::Object* tile = e().find(names::Canvas)->findDescendant("Level 4");
  ASSERT_NE(tile, nullptr);
  // Found by position, so the order of a tile's children matters: a child inserted before the lock
  // breaks this test.
  sl::Object* lock = tile->child(4);
  ASSERT_TRUE(lock->activeSelf());
  EXPECT_EQ(lock->findDescendant("Number")->getComponent<sl::ui::Text>()->text, "4");
  sl::ui::UiSystem::of(e()).layoutNow();
  const Box b = boxOf(*tile);
  sl::Object* hit = sl::ui::UiSystem::of(e()).hitTest(b.centre());
  ASSERT_NE(hit, nullptr);
  // The lock itself has to receive the touch, not the tile beneath it, or the tap would go to the
  // level's own button.
  EXPECT_EQ(hit, lock) << hit->name();
  in().pressTouch(1, b.centre());
  e().step();
  in().releaseTouch(1, b.centre());
  e().step();
  sl::Object* notice = e().find(names::Canvas)->findDescendant("LockedNotice");
  ASSERT_TRUE(notice->activeSelf());
  EXPECT_EQ(notice->getComponentInChildren<sl::ui::Text>()->text, "Complete mission 3 to unlock mission 4.");
  // The tap explains the lock and goes no further: the briefing must not open.
  EXPECT_EQ(e().activeSceneIndex(), scene::LevelSelect);
}

}  // namespace
