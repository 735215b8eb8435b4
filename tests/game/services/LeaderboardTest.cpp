// The leaderboard through the game-services stand-in: sign-in and its log line, the stored
// score submitted by the board screen's control, the player's name and its editor, and the
// main menu's way to the board.
#include <string>
#include <vector>

#include "../meta/MetaFixture.h"
#include "engine/core/Log.h"
#include "engine/services/GameServices.h"
#include "game/meta/CareerScore.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/PlayerName.h"

namespace {

class LeaderboardTest : public MetaFixture {
 protected:
  void TearDown() override {
    sl::log::setSink({});
    MetaFixture::TearDown();
  }
  sl::GameServices& services() { return sl::GameServices::of(e()); }
  void openBoard() {
    open(scene::Board);
    e().step();  // the stand-in answers the sign-in a frame later
  }
  std::string shownText(std::string_view name) {
    sl::Object* o = control(name);
    auto* t = o ? o->getComponent<sl::ui::Text>() : nullptr;
    return t ? t->text : "";
  }
};

TEST_F(LeaderboardTest, SignInWhenFirstActiveLogsTheEventAndKeepsTheGamesObject) {
  std::vector<std::string> lines;
  sl::log::setSink([&](sl::log::Level, std::string_view line) { lines.emplace_back(line); });
  e().loadSceneNow(scene::Board);
  auto* manager = e().findComponent<LeaderboardManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->signedIn());
  // Asked for when first active, answered at the end of that frame, not inside the call.
  e().step();
  EXPECT_TRUE(manager->signedIn());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "SignInSucceeded----***-------Player"), lines.end());
}

TEST_F(LeaderboardTest, TheStoredScoreIsZeroOnlyBeforeAnyCompletion) {
  openBoard();
  EXPECT_FALSE(store().hasKey(prefkeys::ScoreToPost));
  tapControl("Submit");
  EXPECT_EQ(services().submissions(), 1);
  EXPECT_EQ(services().lastSubmitted(), 0);
  EXPECT_EQ(services().localScore(LeaderboardManager::leaderboard, "Player"), 0);

  // One completion later the stored score is the career score, and the board keeps the best.
  CareerScore::record(store(), {4, 2, 17});
  openBoard();
  tapControl("Submit");
  EXPECT_EQ(services().lastSubmitted(), 2017);
  EXPECT_EQ(services().localScore(LeaderboardManager::leaderboard, "Player"), 2017);
  EXPECT_EQ(shownText("Standing"), "RANK 1    SCORE 2017");
}

TEST_F(LeaderboardTest, ANegativeStoredScoreIsSubmittedAsItStands) {
  store().setInt(prefkeys::ScoreToPost, -42);
  openBoard();
  LeaderboardManager::OnAddScoreToLeaderBorad();
  EXPECT_EQ(services().lastSubmitted(), -42);
}

TEST_F(LeaderboardTest, NamesAreOneToSixteenPrintableCharacters) {
  struct Case {
    std::string name;
    bool valid;
  };
  const Case cases[] = {
      {"", false},
      {"A", true},
      {"Sam the Sniper", true},
      {"0123456789abcdef", true},    // 16
      {"0123456789abcdefg", false},  // 17
      {" ", true},
      {"~!@#$%^&*()_+{}|", true},
      {"tab\there", false},
      {"new\nline", false},
      {"caf\xc3\xa9", false},  // not ASCII
      {std::string("nul\0x", 5), false},
      {"del\x7f", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlayerName::valid(c.name), c.valid);
  }
  EXPECT_EQ(PlayerName::stored(), "Player");
  EXPECT_FALSE(PlayerName::store("0123456789abcdefg"));
  EXPECT_EQ(PlayerName::stored(), "Player");
}

TEST_F(LeaderboardTest, TheNameIsTypedOnAKeyboardOrPickedOnScreen) {
  openBoard();
  tapControl("Edit Name");
  ASSERT_TRUE(shown("Name Editor"));
  // Typed: the stored name is the draft; backspace twice, then "Jo-7", Shift for the capital.
  for (int i = 0; i < 6; ++i) {
    in().pressKey(sl::Key::Backspace);
    e().step();
    in().releaseKey(sl::Key::Backspace);
    e().step();
  }
  const auto typeKey = [&](sl::Key k, bool shift) {
    if (shift) in().pressKey(sl::Key::Shift);
    in().pressKey(k);
    e().step();
    in().releaseKey(k);
    if (shift) in().releaseKey(sl::Key::Shift);
    e().step();
  };
  typeKey(sl::Key::J, true);
  typeKey(sl::Key::O, false);
  typeKey(sl::Key::Minus, false);
  typeKey(sl::Key::Num7, false);
  // On screen: a space and a picked Z, lower case.
  tapControl("Key SPC");
  tapControl("Key Case");
  tapControl("Key Z");
  EXPECT_EQ(shownText("Field"), "Jo-7 z_");
  typeKey(sl::Key::Enter, false);
  EXPECT_FALSE(shown("Name Editor"));
  EXPECT_EQ(PlayerName::stored(), "Jo-7 z");
  EXPECT_EQ(shownText("Player"), "Jo-7 z");
  EXPECT_EQ(services().playerName(), "Jo-7 z");

  // The draft stops at 16 characters, and an emptied name is not taken.
  tapControl("Edit Name");
  for (int i = 0; i < 20; ++i) tapControl("Key A");
  EXPECT_EQ(shownText("Field"), "Jo-7 zaaaaaaaaaa_");
  for (int i = 0; i < 16; ++i) tapControl("Key DEL");
  tapControl("Name OK");
  EXPECT_TRUE(shown("Name Editor"));
  tapControl("Name Cancel");
  EXPECT_EQ(PlayerName::stored(), "Jo-7 z");
}

TEST_F(LeaderboardTest, TheMainMenuOpensTheBoardAndEscapeGoesBack) {
  open(scene::MainMenu);
  e().step();
  tapControl("Leaderboard");
  for (int i = 0; i < 10 && e().activeSceneIndex() != scene::Board; ++i) e().step();
  EXPECT_EQ(e().activeSceneIndex(), scene::Board);
  e().step();
  EXPECT_EQ(shownText("Source"), "OFFLINE - THIS DEVICE'S BOARD (GAME SERVICES STAND-IN)");
  in().pressKey(sl::Key::Escape);
  e().step();
  in().releaseKey(sl::Key::Escape);
  for (int i = 0; i < 10 && e().activeSceneIndex() != scene::MainMenu; ++i) e().step();
  EXPECT_EQ(e().activeSceneIndex(), scene::MainMenu);
}

}  // namespace
