// What the service refuses before it plays anything: bad names, wrong tokens, malformed and
// oversized bodies, floods. Each refusal is a clear 4xx and changes nothing.
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "CaseNames.h"

namespace boardtest {
namespace {

// Sends requests that the service has to turn down, next to a few it must take, and checks the
// status, often the short error word, and what Redis holds afterwards. Where stored data matters,
// the tests look past the service through a Redis connection of their own. The first call to
// service(), which signIn and submit also make, builds the service from config, so a test that
// changes config must do so before that call. Tables of cases feed the parameterised tests.
struct NameCase {
  std::string name;
  // Held as json and not as a string, so that a row can send a value of the wrong type, such as
  // the number 7.
  json value;
  bool good;
};

// BoardTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class NameRuleTest : public BoardTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameRuleTest, SignInAndRenameTakeTheSameNames) {
  const NameCase& c = GetParam();
  const Answer in = service().post("/v1/signin", json{{"name", c.value}});
  EXPECT_EQ(in.status, c.good ? 200 : 400) << in.body.dump();
  if (!c.good) {
    EXPECT_EQ(in.error(), "bad-name");
  }
  // A separate player with a name known to be good, so that a refused rename has an old value to
  // leave in place.
  const Player p = signIn("Before");
  const Answer renamed = service().post("/v1/rename", json{{"player", p.id}, {"name", c.value}}, p.token);
  EXPECT_EQ(renamed.status, c.good ? 200 : 400) << renamed.body.dump();
  const std::string stored =
      board::Redis("127.0.0.1", env.redis.port()).command({"HGET", "sl:{player:" + p.id + "}", "name"}).str;
  // The conversion to a string is reached for good rows only; on the row holding a number it would
  // throw.
  EXPECT_EQ(stored, c.good ? c.value.get<std::string>() : "Before");
}

// The lengths sit on both sides of the limits: 1 and 16 pass, 0 and 17 do not. The non-ASCII name
// is only five bytes long, so its length is not what refuses it.
INSTANTIATE_TEST_SUITE_P(Cases, NameRuleTest,
                         ::testing::Values(NameCase{"one letter", "A", true},
                                           NameCase{"sixteen characters", "abcdefghijklmnop", true},
                                           NameCase{"spaces and signs", "Ace #1 (top)!", true},
                                           NameCase{"empty", "", false},
                                           NameCase{"seventeen characters", "abcdefghijklmnopq", false},
                                           NameCase{"a tab", "a\tb", false}, NameCase{"a newline", "a\nb", false},
                                           NameCase{"not ASCII", "J\xc3\xb6rg", false}, NameCase{"a number", 7, false}),
                         casenames::ByName());

TEST_F(BoardTest, RenamingShowsOnTheBoard) {
  const Player p = signIn("Old");
  ASSERT_EQ(submit(p, json::array({theRun()})).status, 200);
  ASSERT_EQ(service().post("/v1/rename", json{{"player", p.id}, {"name", "New"}}, p.token).status, 200);
  // The run was submitted under the old name and nothing is sent again, so both reads must show
  // the player's current name.
  EXPECT_EQ(service().get("/v1/boards/career/top").body["entries"][0]["name"], "New");
  EXPECT_EQ(service().get("/v1/boards/career/rank/" + p.id).body["name"], "New");
}

struct TokenCase {
  std::string name;
  // A function and not a plain string, because the tokens exist only once the test has signed both
  // players in. The lambdas in the table capture nothing, which lets them convert to this pointer.
  std::string (*token)(const Player& self, const Player& other);
};

class WrongTokenTest : public BoardTest, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(WrongTokenTest, IsRefused401AndChangesNothing) {
  const Player p = signIn("Self");
  const Player other = signIn("Other");
  const std::string token = GetParam().token(p, other);
  // The run itself is genuine, so the token is the one thing wrong with the request.
  const Answer sent =
      service().post("/v1/boards/career/runs", json{{"player", p.id}, {"runs", json::array({theRun()})}}, token);
  EXPECT_EQ(sent.status, 401) << sent.body.dump();
  EXPECT_EQ(sent.error(), "unauthorised");
  EXPECT_EQ(service().post("/v1/rename", json{{"player", p.id}, {"name", "Hijacked"}}, token).status, 401);
  EXPECT_EQ(boardSize(), 0);
  EXPECT_EQ(board::Redis("127.0.0.1", env.redis.port()).command({"HGET", "sl:{player:" + p.id + "}", "name"}).str,
            "Self");
}

// The first row sends no Authorization header at all, since post() leaves it out for an empty
// token. The stored hash is 64 hex digits like a real token, so its form cannot give it away: what
// Redis holds must not work as a token.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrongTokenTest,
    ::testing::Values(TokenCase{"none", [](const Player&, const Player&) { return std::string(); }},
                      TokenCase{"another player's", [](const Player&, const Player& o) { return o.token; }},
                      TokenCase{"one digit off",
                                [](const Player& s, const Player&) {
                                  std::string changed = s.token;
                                  // Always a real change that keeps the length and the hex form:
                                  // '0' becomes '1' and any other digit becomes '0'.
                                  changed[5] = changed[5] == '0' ? '1' : '0';
                                  return changed;
                                }},
                      TokenCase{"the stored hash",
                                [](const Player& s, const Player&) { return board::sha256Hex(s.token); }},
                      TokenCase{"too short", [](const Player& s, const Player&) { return s.token.substr(0, 10); }}),
    casenames::ByName());

TEST_F(BoardTest, OnlyAHashOfTheTokenIsStored) {
  const Player p = signIn();
  EXPECT_TRUE(board::isHex(p.id, 32));
  EXPECT_TRUE(board::isHex(p.token, 64));
  const board::RedisReply stored =
      board::Redis("127.0.0.1", env.redis.port()).command({"HGETALL", "sl:{player:" + p.id + "}"});
  // HGETALL lists field names as well as values, so the token is looked for in both. An empty
  // reply would pass this loop unnoticed; the check below then fails.
  for (const board::RedisReply& field : stored.elements) EXPECT_NE(field.str, p.token);
  EXPECT_EQ(board::Redis("127.0.0.1", env.redis.port()).command({"HGET", "sl:{player:" + p.id + "}", "token"}).str,
            board::sha256Hex(p.token));
}

TEST_F(BoardTest, TheRequestLogNeverHoldsTheToken) {
  // Has to come before signIn(), which starts the service; the shared default configuration is
  // quiet.
  config.quiet = false;
  testing::internal::CaptureStderr();
  const Player p = signIn();
  submit(p, json::array({theRun()}));
  // The wrong token contains the whole right one, so a log line quoting a refused token would be
  // caught by the search below too.
  service().post("/v1/rename", json{{"player", p.id}, {"name", "x"}}, p.token + "0");
  const std::string log = testing::internal::GetCapturedStderr();
  // Shows that the log was captured at all; on empty text the two searches after it would pass for
  // nothing.
  EXPECT_NE(log.find("/v1/signin"), std::string::npos);
  EXPECT_EQ(log.find(p.token), std::string::npos);
  EXPECT_EQ(log.find(board::sha256Hex(p.token)), std::string::npos);
}

struct MalformedCase {
  std::string name;
  std::string body;  // with PLAYER for the player's id
};

class MalformedBodyTest : public BoardTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedBodyTest, IsRefused400) {
  const Player p = signIn();
  std::string body = GetParam().body;
  // The table is built before any player exists, so the id is put in here; 6 is the length of the
  // word PLAYER. With a real id and its own token, what is left to refuse is the shape of the
  // body.
  if (const size_t at = body.find("PLAYER"); at != std::string::npos) body.replace(at, 6, p.id);
  const Answer a = service().post("/v1/boards/career/runs", body, p.token);
  EXPECT_EQ(a.status, 400) << a.body.dump();
  EXPECT_EQ(boardSize(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedBodyTest,
    ::testing::Values(
        MalformedCase{"cut short", R"({"player":"PLAYER","runs":[)"}, MalformedCase{"not an object", R"(["PLAYER"])"},
        MalformedCase{"no runs", R"({"player":"PLAYER"})"},
        MalformedCase{"runs not a list", R"({"player":"PLAYER","runs":{}})"},
        MalformedCase{"no run", R"({"player":"PLAYER","runs":[]})"},
        MalformedCase{"a run not an object", R"({"player":"PLAYER","runs":[1]})"},
        MalformedCase{"stars as text",
                      R"({"player":"PLAYER","runs":[{"level":1,"stars":"3","secondsLeft":20,"replay":""}]})"},
        MalformedCase{"seconds not whole",
                      R"({"player":"PLAYER","runs":[{"level":1,"stars":3,"secondsLeft":20.5,"replay":""}]})"},
        MalformedCase{"replay not base64",
                      R"({"player":"PLAYER","runs":[{"level":1,"stars":3,"secondsLeft":20,"replay":"@@@@"}]})"},
        MalformedCase{"twenty-one runs", R"({"player":"PLAYER","runs":[)" +
                                             [] {
                                               // A comma goes before each run but the first, so the
                                               // text is well-formed JSON holding 21 runs.
                                               std::string runs;
                                               for (int i = 0; i < 21; ++i)
                                                 runs += std::string(i ? "," : "") +
                                                         R"({"level":1,"stars":3,"secondsLeft":20,"replay":""})";
                                               return runs;
                                             }() +
                                             "]}"}),
    casenames::ByName());

TEST_F(BoardTest, MalformedSignInIsRefused400) {
  // The explicit std::string picks the overload that sends the text as it stands; the json one
  // would quote it into a valid JSON string.
  EXPECT_EQ(service().post("/v1/signin", std::string("{\"name\":")).status, 400);
  // This one is valid JSON, but a bare string and not an object.
  EXPECT_EQ(service().post("/v1/signin", std::string("\"Ace\"")).status, 400);
}

TEST_F(BoardTest, AnOversizedBodyIsRefused413) {
  const Player p = signIn();
  // The padding alone is kMaxBodyBytes long, so the JSON around it is sure to take the body over
  // the limit.
  const std::string huge =
      R"({"player":")" + p.id + R"(","runs":[{"replay":")" + std::string(board::kMaxBodyBytes, 'A') + R"("}]})";
  const Answer a = service().post("/v1/boards/career/runs", huge, p.token);
  EXPECT_EQ(a.status, 413);
  EXPECT_EQ(a.error(), "too-big");
  EXPECT_EQ(boardSize(), 0);
}

TEST_F(BoardTest, AReplayOverFourMebibytesIsRefused413) {
  const Player p = signIn();
  // Over the limit by exactly the size of the recorded run, which SetUp has checked is not empty.
  const std::string big = env.run.bytes + std::string(board::kMaxReplayBytes, '\0');
  const Answer a = submit(p, json::array({runOf(big, env.run.level, env.run.stars, env.run.secondsLeft)}));
  EXPECT_EQ(a.status, 413);
  EXPECT_EQ(boardSize(), 0);
}

TEST_F(BoardTest, SubmissionsPastThePlayersLimitAreRefused429) {
  config.playerLimit = 2;
  const Player p = signIn();
  EXPECT_EQ(submit(p, json::array({theRun()})).status, 200);
  // The same run again, yet it uses up the second place: the limit counts submissions, not new
  // runs.
  EXPECT_EQ(submit(p, json::array({theRun()})).status, 200);
  const Answer third = submit(p, json::array({theRun()}));
  EXPECT_EQ(third.status, 429);
  EXPECT_EQ(third.error(), "rate-limited");
  // Another player is not held back.
  EXPECT_EQ(submit(signIn("Other"), json::array({theRun()})).status, 200);
}

TEST_F(BoardTest, TheAddressLimitHoldsAcrossInstances) {
  config.addressLimit = 3;
  // Has its own port and its own copy of config, but the same Redis. The requests alternate, so
  // the fourth is only the second this instance sees; a count kept inside each process would let
  // it through.
  RunningService other(config);
  EXPECT_EQ(service().post("/v1/signin", json{{"name", "a"}}).status, 200);
  EXPECT_EQ(other.post("/v1/signin", json{{"name", "b"}}).status, 200);
  EXPECT_EQ(service().post("/v1/signin", json{{"name", "c"}}).status, 200);
  const Answer fourth = other.post("/v1/signin", json{{"name", "d"}});
  EXPECT_EQ(fourth.status, 429);
  EXPECT_EQ(fourth.error(), "rate-limited");
}

TEST_F(BoardTest, ReadsPastTheAddressLimitAreRefused429) {
  config.readLimit = 2;
  EXPECT_EQ(service().get("/v1/boards/career/top").status, 200);
  // A well-formed id that nobody holds. The 404 counts as a read as well, which is why the next
  // one is refused.
  EXPECT_EQ(service().get("/v1/boards/career/rank/" + std::string(32, 'a')).status, 404);
  EXPECT_EQ(service().get("/v1/boards/career/top").status, 429);
}

TEST_F(BoardTest, TheRateWindowPasses) {
  config.addressLimit = 1;
  config.rateWindowMs = 1500;
  EXPECT_EQ(service().post("/v1/signin", json{{"name", "a"}}).status, 200);
  EXPECT_EQ(service().post("/v1/signin", json{{"name", "b"}}).status, 429);
  // Outlasts the 1500 ms window measured from the refused request too, so the result does not
  // depend on whether refusals count.
  std::this_thread::sleep_for(std::chrono::milliseconds(1600));
  EXPECT_EQ(service().post("/v1/signin", json{{"name", "c"}}).status, 200);
}

TEST_F(BoardTest, ReadsCheckTheirArguments) {
  // 0 and 101 lie just outside the accepted range for n.
  EXPECT_EQ(service().get("/v1/boards/career/top?n=0").status, 400);
  EXPECT_EQ(service().get("/v1/boards/career/top?n=101").status, 400);
  EXPECT_EQ(service().get("/v1/boards/career/top?n=ten").status, 400);
  EXPECT_EQ(service().get("/v1/boards/career/top").body["entries"].size(), 0u);
  // An id of the wrong form gets the same 404 as the well-formed unknown one below.
  EXPECT_EQ(service().get("/v1/boards/career/rank/nobody").status, 404);
  EXPECT_EQ(service().get("/v1/boards/career/rank/" + std::string(32, 'a')).status, 404);
  EXPECT_EQ(service().get("/v1/health").body["ok"], true);
}

}  // namespace
}  // namespace boardtest
