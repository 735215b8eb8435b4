// The main menu and the rewarded videos: the sound setting, the quit panel, the equipped
// weapons' names, and the payout of each rewarded kind.
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "MetaFixture.h"
#include "engine/audio/AudioSystem.h"
#include "game/meta/RotationMenu.h"
#include "game/services/AdsIntegration.h"

namespace {

using MenuTest = MetaFixture;

TEST_F(MenuTest, AStoredSoundOfOneStartsTheMenuMutedAndTheToggleUnmutes) {
  // The stored value is inverted against the flag: 1 means muted and 0 means sound on, so the
  // toggle below must leave isSound true and the key at 0. The button colour follows the same
  // order, soundImages[1] for muted and soundImages[0] for on.
  store().setInt(prefkeys::SOUND, 1);
  open(scene::MainMenu);
  EXPECT_FALSE(MainMenu::isSound);
  EXPECT_TRUE(sl::AudioSystem::of(e()).paused());
  auto* menu = e().findComponent<MainMenu>();
  EXPECT_EQ(menu->soundButton->object().getComponent<sl::ui::Image>()->color, menu->soundImages[1].color);
  tapControl("Sound");
  EXPECT_TRUE(MainMenu::isSound);
  EXPECT_EQ(stored(prefkeys::SOUND), 0);
  EXPECT_FALSE(sl::AudioSystem::of(e()).paused());
  EXPECT_EQ(menu->soundButton->object().getComponent<sl::ui::Image>()->color, menu->soundImages[0].color);
}

TEST_F(MenuTest, TheStoredSoundGovernsTheStartUpScreen) {
  store().setInt(prefkeys::SOUND, 1);
  // No main menu is opened first, so the mute has to come from the stored key as this screen
  // starts.
  open(scene::StartUp);
  EXPECT_TRUE(sl::AudioSystem::of(e()).paused());
}

TEST_F(MenuTest, TheStoredSoundGovernsALevelOpenedDirectly) {
  store().setInt(prefkeys::SOUND, 1);
  playLevel({.level = 1});
  EXPECT_TRUE(sl::AudioSystem::of(e()).paused());
}

TEST_F(MenuTest, BackOpensAndClosesTheQuitPanelAndOnlyTheOpeningCallsTheAds) {
  // With no ad to show, nothing lies over the quit panel, yet the calls are still counted.
  ads().fill = sl::AdNetworks::Fill::None;
  open(scene::MainMenu);
  auto* menu = e().findComponent<MainMenu>();
  // The counter belongs to the class, not to this menu, so the checks compare with the value read
  // here and not with zero.
  const int before = AdsIntegration::calls.pausePanelAds;
  menu->Buttons("back");
  EXPECT_TRUE(menu->QuitPanel->activeSelf());
  EXPECT_EQ(AdsIntegration::calls.pausePanelAds, before + 1);
  menu->Buttons("back");
  EXPECT_FALSE(menu->QuitPanel->activeSelf());
  EXPECT_EQ(AdsIntegration::calls.pausePanelAds, before + 1);
  menu->Buttons("quitYes");
  EXPECT_TRUE(e().quitRequested());
}

// The quit panel covers the whole menu: a tap on the leaderboard or settings control under it
// opens neither.
TEST_F(MenuTest, TheQuitPanelCoversTheLeaderboardAndSettingsControls) {
  // No ad may come up here: one drawn over the menu could swallow the taps itself, and the test
  // would pass without the quit panel blocking anything.
  ads().fill = sl::AdNetworks::Fill::None;
  open(scene::MainMenu);
  auto* menu = e().findComponent<MainMenu>();
  menu->Buttons("back");
  e().step();
  ASSERT_TRUE(menu->QuitPanel->activeSelf());
  for (const char* name : {"Leaderboard", "Settings"}) {
    SCOPED_TRACE(name);
    tapControl(name);
    // Ten frames give a scene change or a panel that opens late the time to show up before the
    // checks.
    e().runFrames(10);
    EXPECT_EQ(e().activeSceneIndex(), scene::MainMenu);
    EXPECT_FALSE(shown("SettingsPanel"));
    EXPECT_TRUE(menu->QuitPanel->activeSelf());
  }
}

// The settings panel puts the native ad aside while it shows (its placeholder would cover the
// panel's first row), and brings it back as it was when it closes.
TEST_F(MenuTest, TheSettingsPanelPutsTheNativeAdAsideWhileItShows) {
  open(scene::MainMenu);
  e().runSeconds(2);
  ASSERT_TRUE(ads().native().shown);
  // This is a copy taken while the ad shows, so hiding and restoring the live record cannot change
  // what the last two checks compare against.
  const sl::AdNetworks::Native before = ads().native();
  tapControl("Settings");
  e().step();
  ASSERT_TRUE(shown("SettingsPanel"));
  EXPECT_FALSE(ads().native().shown);
  tapControl("Done");
  e().step();
  EXPECT_FALSE(shown("SettingsPanel"));
  EXPECT_TRUE(ads().native().shown);
  EXPECT_EQ(ads().native().name, before.name);
  EXPECT_EQ(ads().native().position, before.position);
}

TEST_F(MenuTest, RateUsOpensTheFixedAddressThroughThePlatform) {
  std::string opened;
  // The handler receives the address in place of the platform, so the test can read what would
  // have been opened.
  e().openUrlHandler = [&](const std::string& url) { opened = url; };
  open(scene::MainMenu);
  e().findComponent<MainMenu>()->Buttons("rateUs");
  EXPECT_EQ(opened, e().findComponent<MainMenu>()->RateUsUrl);
}

TEST_F(MenuTest, EquippedWeaponNamesAndTheLotteryBadge) {
  struct Case {
    int rifle, sniper;
    const char* rifleName;
    const char* sniperName;
    int reward;
    bool badge;
  };
  // A name is the stored index plus one: 5 gives weapon 6 and 4 gives weapon 5. Out of range
  // indices still give a name: 9 shows the same one as 5, and -2 shows weapon 1. The badge is on
  // when no cooldown is left (0) and off with 37 seconds to go.
  for (const Case c : {Case{5, 4, "weapon 6", "weapon 5", 0, true}, Case{9, -2, "weapon 6", "weapon 1", 37, false}}) {
    store().setInt(prefkeys::rifle, c.rifle);
    store().setInt(prefkeys::sniper, c.sniper);
    store().setInt(prefkeys::reward, c.reward);
    // The running countdown is a static beside the stored one, and a value from the previous round
    // would outlive the reload, so both are set to the same number before the menu opens.
    spinReward::RewardTime = static_cast<float>(c.reward);
    open(scene::MainMenu);
    auto* menu = e().findComponent<MainMenu>();
    EXPECT_EQ(menu->weaponsText[0]->text, c.rifleName) << c.rifle;
    EXPECT_EQ(menu->weaponsText[1]->text, c.sniperName) << c.sniper;
    EXPECT_EQ(menu->lotteryNotification->activeSelf(), c.badge) << c.reward;
  }
}

TEST_F(MenuTest, PlayShowsTheLoadingPanelAndLoadsTheLevelSelectSixSecondsLater) {
  open(scene::MainMenu);
  e().findComponent<MainMenu>()->Buttons("play");
  EXPECT_TRUE(shown("Loading Panel"));
  // At 60 frames a second this is 354 frames, still short of six seconds. The 12 frames that
  // follow bring the total to 366, or 6.1 seconds.
  seconds(5.9f);
  EXPECT_EQ(e().activeSceneIndex(), scene::MainMenu);
  seconds(0.2f);
  EXPECT_EQ(e().activeSceneIndex(), scene::LevelSelect);
}

TEST_F(MenuTest, EachFinishedRewardedKindPaysOnceAndReloadsTheScreen) {
  struct Case {
    MainMenu::RewardKind kind;
    std::string_view key;
    int gain;
  };
  for (const Case c :
       {Case{MainMenu::RewardKind::Energy, prefkeys::energy, 5}, Case{MainMenu::RewardKind::Gold, prefkeys::gold, 1},
        Case{MainMenu::RewardKind::Cash, prefkeys::cash, 200}}) {
    store().setInt(prefkeys::energy, 10);
    open(scene::MainMenu);
    const int before = stored(c.key);
    // Read after open(), so the load that open() made is not counted and the payout's reload is
    // exactly one more.
    const uint64_t loads = e().sceneLoadCount();
    MainMenu::requestReward(c.kind);
    EXPECT_TRUE(ads().fullScreen().shown && ads().fullScreen().rewarded);
    // The two waits straddle the end of the video: this one stops half a second before it, and the
    // next second ends half a second after it.
    seconds(sl::AdNetworks::kVideoLength - 0.5f);
    EXPECT_EQ(stored(c.key), before) << "nothing before the video ends";
    seconds(1);
    EXPECT_EQ(stored(c.key), before + c.gain) << c.key;
    EXPECT_EQ(e().sceneLoadCount(), loads + 1) << "the screen reloads";
    EXPECT_EQ(e().activeSceneIndex(), scene::MainMenu);
    // A pending kind that was not cleared by the payout could pay again, so the balance is checked
    // once more after a long wait.
    seconds(10);
    EXPECT_EQ(stored(c.key), before + c.gain) << "paid once";
    EXPECT_FALSE(MainMenu::isCash || MainMenu::isGold || MainMenu::isEnergy);
  }
}

TEST_F(MenuTest, ASkippedOrUnavailableVideoPaysNothingAndKeepsThePendingKind) {
  open(scene::MainMenu);
  const int cash = stored(prefkeys::cash);
  ads().fill = sl::AdNetworks::Fill::None;
  MainMenu::requestReward(MainMenu::RewardKind::Cash);
  EXPECT_FALSE(ads().fullScreen().shown) << "not ready: nothing shows";
  seconds(6);
  EXPECT_TRUE(MainMenu::isCash);
  ads().fill = sl::AdNetworks::Fill::Ready;
  // This request comes while the cash kind is still pending from the video that never showed. One
  // kind is pending at a time, so gold replaces cash.
  MainMenu::requestReward(MainMenu::RewardKind::Gold);
  const int gold = stored(prefkeys::gold);
  e().step();
  tapControl("Skip Ad");
  seconds(6);
  EXPECT_TRUE(MainMenu::isGold) << "skipped: the kind stays pending";
  EXPECT_FALSE(MainMenu::isCash) << "the next rewarded button overwrote it";
  EXPECT_EQ(stored(prefkeys::gold), gold);
  EXPECT_EQ(stored(prefkeys::cash), cash);
}

TEST_F(MenuTest, AnInterstitialCanBeClosedByTouchOnlyAfterTwoSeconds) {
  open(scene::MainMenu);
  AdsIntegration::ShowQuillInterstitial();
  e().step();
  EXPECT_TRUE(shown("Ad Card"));
  EXPECT_FALSE(shown("Close Ad"));
  // These 126 frames and the one stepped above take the ad just past two seconds. Before that
  // shown() is false, whether the close control is inactive or does not exist.
  seconds(2.1f);
  EXPECT_TRUE(shown("Close Ad"));
  tapControl("Close Ad");
  e().step();
  EXPECT_FALSE(shown("Ad Card"));
}

}  // namespace

namespace {

using CursorTest = MetaFixture;

TEST_F(CursorTest, ThePointerIsLockedDuringPlayAndFreeOnThePausePanel) {
  GamePlayScript& gc = playLevel({.level = 1});
  e().step();
  EXPECT_TRUE(in().cursorLocked());
  gc.LevelPause();
  e().step();
  EXPECT_FALSE(in().cursorLocked());
  // The pause panel's ad is closed first, as a player closes it before resuming.
  seconds(3);
  // Pausing may bring up either kind of ad, and the two are dismissed through different calls.
  if (ads().fullScreen().video)
    ads().skipVideo();
  else
    ads().closeInterstitial();
  ASSERT_FALSE(ads().fullScreen().shown);
  gc.LevelResume();
  e().step();
  EXPECT_TRUE(in().cursorLocked());
}

}  // namespace

namespace {

using RotationMenuTest = MetaFixture;

TEST_F(RotationMenuTest, ADragOfAHundredPixelsToTheRightTurnsTheShowcaseByMinusHalfARadian) {
  // The object carries nothing but the RotationMenu, so any turn measured below comes from the
  // drag.
  sl::Object* showcase = e().createObject("Showcase");
  showcase->addComponent<RotationMenu>();
  in().pressTouch(1, {300, 300});
  // The press gets a frame of its own and the first forward is read after it, so the measured turn
  // holds the 100 pixel move alone.
  e().step();
  const glm::vec3 before = showcase->forward();
  in().moveTouch(1, {400, 300});
  e().step();
  const glm::vec3 after = showcase->forward();
  // Signed turn about +y from the forward before to the forward after.
  const float turn = std::atan2(glm::cross(before, after).y, glm::dot(before, after));
  // The expected turn is -0.005 radians a pixel, so 100 pixels give -0.5, about -28.6 degrees. The
  // sign matters: a drag to the right has to turn the object the negative way about +y.
  EXPECT_NEAR(turn, -0.5f, 1e-4f);
  EXPECT_NEAR(after.y, before.y, 1e-5f) << "about the vertical only";
}

}  // namespace
