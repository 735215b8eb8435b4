// Submitting runs: a run is taken only when its replay, played back by the game, finishes the
// level exactly as claimed; anything else is refused and leaves the board as it was.
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CaseNames.h"

namespace boardtest {
namespace {

// Submits replays and checks what becomes of them: accepted and ranked, refused on the claimed
// numbers or the file, or refused after playback by the game. The genuine replay is the bot's run
// of level 1 from BoardEnvironment, and the altered ones are made from it. Most refusals are
// judged by status, error word and boardSize(), which counts the players on a board and not their
// runs. Tests that need other settings change config before the first service() call, because the
// service is built from a copy.
constexpr long kLevelValue = 1000;  // a star's weight in a level's value

TEST_F(BoardTest, AVerifiedRunIsAcceptedScoredAndRanked) {
  const Player p = signIn("Ace");
  const Answer a = submit(p, json::array({theRun()}));
  ASSERT_EQ(a.status, 200) << a.body.dump();
  // Three stars with 20 seconds left, for example, score 3 * 1000 + 20 = 3020.
  const long expected = env.run.stars * kLevelValue + env.run.secondsLeft;
  EXPECT_EQ(a.body["accepted"], 1);
  EXPECT_EQ(a.body["score"], expected);
  EXPECT_EQ(a.body["rank"], 1);

  const Answer rank = service().get("/v1/boards/career/rank/" + p.id);
  ASSERT_EQ(rank.status, 200);
  EXPECT_EQ(rank.body["rank"], 1);
  EXPECT_EQ(rank.body["score"], expected);
  EXPECT_EQ(rank.body["name"], "Ace");
  const Answer top = service().get("/v1/boards/career/top?n=5");
  ASSERT_EQ(top.status, 200);
  ASSERT_EQ(top.body["entries"].size(), 1u);
  EXPECT_EQ(top.body["entries"][0]["player"], p.id);
  EXPECT_EQ(top.body["entries"][0]["score"], expected);
}

TEST_F(BoardTest, ReSendingAnAcceptedRunDoesNotCountItTwice) {
  const Player p = signIn();
  const Answer first = submit(p, json::array({theRun()}));
  ASSERT_EQ(first.status, 200);
  // The run now arrives twice in one submission, after having been accepted once, so repeats
  // within a request and across requests are both covered.
  const Answer again = submit(p, json::array({theRun(), theRun()}));
  ASSERT_EQ(again.status, 200);
  EXPECT_EQ(again.body["score"], first.body["score"]);
  EXPECT_EQ(boardSize(), 1);
}

struct WrongClaim {
  std::string name;
  // Added to the true values of the recorded run; 0 leaves that part of the claim right.
  int levelChange, starsChange, secondsChange;
};

class WrongClaimTest : public BoardTest, public ::testing::WithParamInterface<WrongClaim> {};

TEST_P(WrongClaimTest, IsRefusedAndNothingIsStored) {
  const WrongClaim& c = GetParam();
  // If the bot already earned three stars, one more would make four and be refused as impossible
  // instead. The claim then drops to two, which is just as wrong but still has to be found out by
  // playback.
  const int stars = env.run.stars + c.starsChange > 3 ? env.run.stars - 1 : env.run.stars + c.starsChange;
  const Player p = signIn();
  const Answer a = submit(
      p,
      json::array({runOf(env.run.bytes, env.run.level + c.levelChange, stars, env.run.secondsLeft + c.secondsChange)}));
  EXPECT_EQ(a.status, 422) << a.body.dump();
  EXPECT_EQ(a.error(), "not-reproduced");
  EXPECT_EQ(boardSize(), 0);
}

// The row with a second less claims a worse result than was played and is refused all the same:
// the claim has to match exactly, not merely be covered by the replay.
INSTANTIATE_TEST_SUITE_P(Cases, WrongClaimTest,
                         ::testing::Values(WrongClaim{"more stars than played", 0, 1, 0},
                                           WrongClaim{"a second more on the clock", 0, 0, 1},
                                           WrongClaim{"a second less on the clock", 0, 0, -1},
                                           WrongClaim{"another level", 1, 0, 0}),
                         casenames::ByName());

TEST_F(BoardTest, OneBadRunRefusesTheWholeSubmission) {
  const Player p = signIn();
  // The good run comes first, so the empty board shows that it was not stored before the second
  // one failed.
  const Answer a = submit(p, json::array({theRun(), runOf(env.run.bytes, 2, 3, 10)}));
  EXPECT_EQ(a.status, 422);
  EXPECT_EQ(boardSize(), 0);
}

struct Tampering {
  std::string name;
  std::string error;
  // Edits the parsed replay in place; rewritten() then turns it back into a file.
  void (*change)(app::ReplayData&);
};

class TamperedReplayTest : public BoardTest, public ::testing::WithParamInterface<Tampering> {};

TEST_P(TamperedReplayTest, IsRefusedAndNothingIsStored) {
  // Written anew with correct checksums, so the refusal has to come from what the replay says and
  // not from a damaged file.
  const std::string bytes = rewritten(env.run.bytes, GetParam().change, env.dir);
  const Player p = signIn();
  const Answer a = submit(p, json::array({runOf(bytes, env.run.level, env.run.stars, env.run.secondsLeft)}));
  EXPECT_EQ(a.status, 422) << a.body.dump();
  EXPECT_EQ(a.error(), GetParam().error) << a.body.dump();
  EXPECT_EQ(boardSize(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TamperedReplayTest,
                         ::testing::Values(Tampering{"another seed", "not-reproduced",
                                                     [](app::ReplayData& d) { d.header.seed += 1; }},
                                           Tampering{"input dropped", "not-reproduced",
                                                     [](app::ReplayData& d) {
                                                       // The frames themselves stay, so the replay keeps
                                                       // its length and only the player's input is gone.
                                                       for (app::ReplayFrame& f : d.frames) f.events.clear();
                                                     }},
                                           Tampering{"fewer soldiers", "not-reproduced",
                                                     [](app::ReplayData& d) {
                                                       // The option and its value are two separate entries,
                                                       // like words on a command line.
                                                       d.header.arguments.push_back("--enemies");
                                                       d.header.arguments.push_back("1");
                                                     }},
                                           Tampering{"another game version", "replay-version",
                                                     [](app::ReplayData& d) { d.header.gameVersion = "99.0.0"; }}),
                         casenames::ByName());

TEST_F(BoardTest, AReplayWithAFlippedByteIsRefused) {
  std::string bytes = env.run.bytes;
  // XOR with 0x10 flips one bit, so the byte is sure to change: 0x41 becomes 0x51. The middle of
  // the file lies well past the format version near its start, and here no checksum is put right
  // afterwards.
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
  const Player p = signIn();
  const Answer a = submit(p, json::array({runOf(bytes, env.run.level, env.run.stars, env.run.secondsLeft)}));
  EXPECT_EQ(a.status, 422);
  EXPECT_EQ(a.error(), "not-reproduced");
  EXPECT_EQ(boardSize(), 0);
}

struct ForeignReplay {
  std::string name;
  // Receives the genuine replay's bytes and returns the file to submit.
  std::string (*make)(const std::string& real);
};

class ForeignReplayTest : public BoardTest, public ::testing::WithParamInterface<ForeignReplay> {};

TEST_P(ForeignReplayTest, IsRefusedAsAnotherVersion) {
  const Player p = signIn();
  const Answer a = submit(
      p, json::array({runOf(GetParam().make(env.run.bytes), env.run.level, env.run.stars, env.run.secondsLeft)}));
  EXPECT_EQ(a.status, 422) << a.body.dump();
  EXPECT_EQ(a.error(), "replay-version");
  EXPECT_EQ(boardSize(), 0);
}

std::string withVersion(const std::string& real, uint32_t version) {
  std::string s = real;
  // The format version is the four bytes from offset 8, lowest byte first: 258 would be written as
  // 02 01 00 00. The input must be at least 12 bytes long.
  for (int i = 0; i < 4; ++i) s[8 + i] = static_cast<char>(version >> (8 * i));
  return s;
}

// The text put before the real replay pushes its contents away from the start, where the reader
// expects them. Even an empty file is answered with the same error word as a newer format.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignReplayTest,
    ::testing::Values(ForeignReplay{"newer format",
                                    [](const std::string& r) { return withVersion(r, app::kReplayFormatVersion + 1); }},
                      ForeignReplay{"format 0", [](const std::string& r) { return withVersion(r, 0); }},
                      ForeignReplay{"another program's file",
                                    [](const std::string& r) { return "PNG not a replay " + r; }},
                      ForeignReplay{"empty", [](const std::string&) { return std::string(); }}),
    casenames::ByName());

struct ImpossibleRun {
  std::string name;
  int level, stars;
  long secondsLeft;
};

class ImpossibleRunTest : public BoardTest, public ::testing::WithParamInterface<ImpossibleRun> {};

TEST_P(ImpossibleRunTest, IsRefusedBeforeAnyPlayback) {
  const ImpossibleRun& c = GetParam();
  const Player p = signIn();
  // The replay is genuine and only the claimed numbers are out of range. The error word tells this
  // refusal from not-reproduced, the answer to a claim that is possible but untrue.
  const Answer a = submit(p, json::array({runOf(env.run.bytes, c.level, c.stars, c.secondsLeft)}));
  EXPECT_EQ(a.status, 422) << a.body.dump();
  EXPECT_EQ(a.error(), "impossible");
  EXPECT_EQ(boardSize(), 0);
}

// The rows step just outside the ranges: 0 and 4 stars, levels 0 and 21, and -1 and 61 seconds on
// level 1.
INSTANTIATE_TEST_SUITE_P(Cases, ImpossibleRunTest,
                         ::testing::Values(ImpossibleRun{"four stars", 1, 4, 20}, ImpossibleRun{"no stars", 1, 0, 20},
                                           ImpossibleRun{"level 21", 21, 3, 20}, ImpossibleRun{"level 0", 0, 3, 20},
                                           ImpossibleRun{"negative seconds", 1, 3, -1},
                                           ImpossibleRun{"more seconds than the level has", 1, 3, 61}),
                         casenames::ByName());

TEST_F(BoardTest, APlaybackPastItsWallClockLimitIsKilledAndTheClientToldToComeBack) {
  // Far too short to play a level through, and set before signIn() starts the service.
  config.verifier.limits.wallSeconds = 0.05;
  const Player p = signIn();
  const Answer a = submit(p, json::array({theRun()}));
  // Running out of time says nothing about the run, so the answer is a 503 to try again and not a
  // 422 refusal.
  EXPECT_EQ(a.status, 503) << a.body.dump();
  EXPECT_EQ(a.error(), "busy");
  EXPECT_EQ(boardSize(), 0);
  // Nothing was cached for it: with time enough the same run is taken.
  config.verifier.limits.wallSeconds = 30;
  // A new instance is needed because the first one keeps its copy of the short limit. Both use the
  // same Redis, so the player's token is good here too.
  RunningService patient(config);
  EXPECT_EQ(
      patient.post("/v1/boards/career/runs", json{{"player", p.id}, {"runs", json::array({theRun()})}}, p.token).status,
      200);
}

TEST_F(BoardTest, AReplayLongerThanAnyRunIsRefusedUnplayed) {
  // Only the end mark moves, to frame 4294967296; at 60 frames a second that is more than two
  // years of play.
  const std::string endless = rewritten(
      env.run.bytes, [](app::ReplayData& d) { d.endFrame = uint64_t{1} << 32; }, env.dir);
  config.verifier.gameExe = "/nonexistent/sightline";  // it is never started
  const Player p = signIn();
  const Answer a = submit(p, json::array({runOf(endless, env.run.level, env.run.stars, env.run.secondsLeft)}));
  EXPECT_EQ(a.status, 422) << a.body.dump();
  EXPECT_EQ(a.error(), "not-reproduced");
}

TEST_F(BoardTest, AReplayPlayedOnceIsNotPlayedAgain) {
  const Player p = signIn();
  ASSERT_EQ(submit(p, json::array({theRun()})).status, 200);
  // Another instance whose game program cannot run still accepts the same replay: from the cache.
  board::BoardConfig broken = config;
  broken.verifier.gameExe = "/nonexistent/sightline";
  RunningService other(broken);
  // A second player, since the same one sending the run again would leave the board at one entry;
  // the count of 2 below shows that this submission was stored.
  const Answer signin = other.post("/v1/signin", json{{"name", "Second"}});
  ASSERT_EQ(signin.status, 200);
  const Answer a =
      other.post("/v1/boards/career/runs", json{{"player", signin.body["player"]}, {"runs", json::array({theRun()})}},
                 signin.body["token"].get<std::string>());
  EXPECT_EQ(a.status, 200) << a.body.dump();
  EXPECT_EQ(boardSize(), 2);
}

TEST_F(BoardTest, BoardsAreKeptApart) {
  const Player p = signIn();
  ASSERT_EQ(submit(p, json::array({theRun()}), "weekly-1").status, 200);
  EXPECT_EQ(boardSize("weekly-1"), 1);
  EXPECT_EQ(boardSize("career"), 0);
  // The player exists and has a score, but on the other board, so career has no rank to give.
  EXPECT_EQ(service().get("/v1/boards/career/rank/" + p.id).status, 404);
  // The dot makes this an invalid board name, refused although the run and the token are good.
  EXPECT_EQ(submit(p, json::array({theRun()}), "bad.board").status, 400);
}

TEST_F(BoardTest, WithRedisDownTheServiceAnswers503AndRecoversWhenItIsBack) {
  // A Redis of its own, because stopping the shared one would break the tests that run after this.
  board::LocalRedis own;
  ASSERT_TRUE(own.start());
  config.redisPort = own.port();
  const Player p = signIn();
  own.stop(true);
  Answer a = submit(p, json::array({theRun()}));
  EXPECT_EQ(a.status, 503);
  EXPECT_EQ(a.error(), "unavailable");
  // The service still holds the port it was given at the start, so Redis has to come back on that
  // same port for the rest to work.
  ASSERT_TRUE(own.start());
  // The store began empty again: the player has to sign in anew.
  EXPECT_EQ(submit(p, json::array({theRun()})).status, 401);
  // Asked of the same service instance, which has found Redis again without being restarted.
  EXPECT_EQ(service().get("/v1/health").body["redis"], true);
}

}  // namespace
}  // namespace boardtest
