// The leaderboard's routes: sign-in, rename, run submission with replay verification, top list,
// a player's rank and health.
#include "board/BoardService.h"

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "app/Replay.h"
#include "board/Crypto.h"
#include "content/levels/LevelTable.h"
#include "game/meta/CareerScore.h"

namespace board {
namespace {

using nlohmann::json;

// Ids and tokens travel as hex, two digits a byte: a player id is 32 characters and a token 64,
// the lengths authorised() checks.
constexpr size_t kPlayerIdBytes = 16;
constexpr size_t kTokenBytes = 32;
constexpr size_t kMaxNameChars = 16;
constexpr size_t kMaxBoardIdChars = 32;
constexpr int kMaxTop = 100;

// Counts a request in its window; the first count starts the window by setting its expiry, so a
// window runs from the first request, not from a clock boundary.
constexpr const char* kRateScript = R"(
local n = redis.call('INCR', KEYS[1])
if n == 1 then redis.call('PEXPIRE', KEYS[1], ARGV[1]) end
return n)";

// Keeps each level's best for the player and sets the board score to their sum, atomically: the
// keys share the board's hash tag. ARGV: player, then level and value pairs. Returns the score and
// the 1-based rank.
constexpr const char* kSubmitScript = R"(
for i = 2, #ARGV, 2 do
  local current = tonumber(redis.call('HGET', KEYS[1], ARGV[i]) or '-1')
  if tonumber(ARGV[i + 1]) > current then redis.call('HSET', KEYS[1], ARGV[i], ARGV[i + 1]) end
end
local total = 0
for _, v in ipairs(redis.call('HVALS', KEYS[1])) do total = total + tonumber(v) end
redis.call('ZADD', KEYS[2], total, ARGV[1])
return {total, redis.call('ZREVRANK', KEYS[2], ARGV[1]) + 1})";

// In a Redis Cluster only the text inside the braces picks the slot. The scores and best keys of
// one board carry the same braces, so a single script may touch both; a player's record lives
// under its own tag.
std::string playerKey(const std::string& id) { return "sl:{player:" + id + "}"; }
std::string scoresKey(const std::string& board) { return "sl:{board:" + board + "}:scores"; }
std::string bestKey(const std::string& board, const std::string& id) { return "sl:{board:" + board + "}:best:" + id; }
// A playback holds for the game version that played it.
std::string replayKey(const std::string& hash) { return "sl:{replay:" + hash + "}:" + app::kGameVersion; }

void reply(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

void fail(httplib::Response& res, int status, const std::string& word, const std::string& message) {
  reply(res, status, json{{"error", word}, {"message", message}});
}

// A Redis answer the service cannot use (an error reply, such as one while it loads its data)
// is treated like Redis being down: the client is told to come back.
RedisReply usable(RedisReply r) {
  // Thrown as RedisDown so that the guard in install() turns it into a 503; the text is cut to 80
  // characters to keep the log line short.
  if (r.error()) throw RedisDown("Redis answered: " + r.str.substr(0, 80));
  return r;
}

std::optional<json> readBody(const httplib::Request& req, httplib::Response& res) {
  // With exceptions turned off, a syntax error comes back as a discarded value and is answered
  // with a 400 here instead of ending as a 500 in the guard.
  json body = json::parse(req.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) {
    fail(res, 400, "malformed", "the body is not a JSON object");
    return std::nullopt;
  }
  return body;
}

// A string member, or nullopt when missing or of another type.
std::optional<std::string> stringField(const json& j, const char* name) {
  const auto it = j.find(name);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<long> intField(const json& j, const char* name) {
  const auto it = j.find(name);
  // A number written with a fraction, even 3.0, is not an integer to the parser and is refused.
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  const auto v = it->get<long long>();
  // The bounds fit a 32-bit int, so the casts to int in submit() lose nothing.
  if (v < -1'000'000'000LL || v > 1'000'000'000LL) return std::nullopt;
  return static_cast<long>(v);
}

std::string bearerToken(const httplib::Request& req) {
  const std::string header = req.get_header_value("Authorization");
  constexpr std::string_view kBearer = "Bearer ";
  // An empty result stands for no token: a missing header, another scheme, or "Bearer " with
  // nothing after it. The scheme is compared with its case, so "bearer x" gives nothing either.
  if (header.size() <= kBearer.size() || header.compare(0, kBearer.size(), kBearer) != 0) return "";
  return header.substr(kBearer.size());
}

long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The server answers requests on several threads; holding this for a whole line keeps log lines
// from mixing.
std::mutex g_logMutex;

// Whether the request names a board by a valid id; answers 400 when not.
bool knownBoard(const std::string& id, httplib::Response& res);

}  // namespace

bool validBoardId(const std::string& id) {
  if (id.empty() || id.size() > kMaxBoardIdChars) return false;
  // Braces and colons are refused along with the rest, so an id cannot change the hash tag or the
  // layout of the Redis keys it is put into. The cast is needed because isalnum() is undefined for
  // negative chars.
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

bool validName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameChars) return false;
  // Bytes from 0x80 up fail whichever way char is signed: as negative values they are below 0x20,
  // as positive ones above 0x7e. With ASCII alone, the size in bytes is also the number of
  // characters.
  for (char c : name)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

namespace {
// Checks the form of the id and nothing else. A well-formed id that nobody has submitted to
// passes, and its top list is simply empty.
bool knownBoard(const std::string& id, httplib::Response& res) {
  if (validBoardId(id)) return true;
  fail(res, 400, "bad-board", "a board id is 1 to 32 of A-Z, a-z, 0-9, _ and -");
  return false;
}
}  // namespace

// The parameter has been moved from once config_ is built, so the other two members read config_,
// which therefore has to be declared before them in the class.
BoardService::BoardService(BoardConfig config)
    : config_(std::move(config)), redis_(config_.redisHost, config_.redisPort), verifier_(config_.verifier) {}

BoardService::~BoardService() = default;

void BoardService::install(httplib::Server& server) {
  server.set_payload_max_length(kMaxBodyBytes);
  // Every handler runs inside this: Redis out of reach is a 503 the client retries.
  auto guarded = [this](void (BoardService::*handler)(const httplib::Request&, httplib::Response&)) {
    // The handlers keep a plain pointer to this service, so it must outlive the server's use of
    // them.
    return [this, handler](const httplib::Request& req, httplib::Response& res) {
      try {
        (this->*handler)(req, res);
      } catch (const RedisDown& e) {
        // Quiet silences the outage lines and the request log, but not the unexpected failures
        // below, which are logged in either case.
        if (!config_.quiet) {
          std::lock_guard lock(g_logMutex);
          std::cerr << "sightline-board: " << e.what() << '\n';
        }
        res.set_header("Retry-After", "1");
        fail(res, 503, "unavailable", "the leaderboard's store cannot be reached; try again");
      } catch (const std::exception& e) {
        fail(res, 500, "internal", "the service failed on this request");
        std::lock_guard lock(g_logMutex);
        std::cerr << "sightline-board: " << req.method << ' ' << req.path << " failed: " << e.what() << '\n';
      }
    };
  };
  server.Post("/v1/signin", guarded(&BoardService::signIn));
  server.Post("/v1/rename", guarded(&BoardService::rename));
  server.Post(R"(/v1/boards/([^/]+)/runs)", guarded(&BoardService::submit));
  server.Get(R"(/v1/boards/([^/]+)/top)", guarded(&BoardService::top));
  server.Get(R"(/v1/boards/([^/]+)/rank/([^/]+))", guarded(&BoardService::rank));
  // Health stays outside the guard: with Redis down it still answers 200 and reports redis as
  // false, so a caller can tell a running service from a working store.
  server.Get("/v1/health", [this](const httplib::Request&, httplib::Response& res) {
    bool up = false;
    try {
      up = redis_.command({"PING"}).str == "PONG";
    } catch (const RedisDown&) {
    }
    reply(res, 200, json{{"ok", true}, {"redis", up}});
  });
  // Errors the library answers itself (no route, a body over the limit) get the same JSON shape.
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // The library calls this for error statuses set by the handlers too; a body already there is a
    // handler's own answer and must be kept.
    if (!res.body.empty()) return;
    if (res.status == 413)
      fail(res, 413, "too-big", "the body is over " + std::to_string(kMaxBodyBytes >> 20) + " MiB");
    else if (res.status == 404)
      fail(res, 404, "not-found", "no such resource");
    else
      fail(res, res.status, "bad-request", "the request was refused");
  });
  // One line a request: never a header or a body, so no token or secret reaches the log.
  if (!config_.quiet)
    server.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
      std::lock_guard lock(g_logMutex);
      std::cerr << "sightline-board: " << address(req) << ' ' << req.method << ' ' << req.path << ' ' << res.status
                << '\n';
    });
}

std::string BoardService::address(const httplib::Request& req) const {
  if (config_.trustForwardedFor && req.has_header("X-Forwarded-For")) {
    std::string chain = req.get_header_value("X-Forwarded-For");
    // Each proxy appends the peer it saw, so the last entry is the one added nearest to this
    // service: "a, b" gives "b". Earlier entries can be whatever the client sent.
    const size_t comma = chain.rfind(',');
    std::string last = comma == std::string::npos ? chain : chain.substr(comma + 1);
    while (!last.empty() && last.front() == ' ') last.erase(last.begin());
    // The address becomes part of a Redis key, so an empty or overlong entry falls back to the
    // connection's own address.
    if (!last.empty() && last.size() <= 64) return last;
  }
  return req.remote_addr;
}

// Counts the call and then compares, so refused calls count as well. With a limit of 3, calls 1 to
// 3 in a window pass and the fourth fails. Refused calls do not lengthen the window, as only the
// first count sets the expiry.
bool BoardService::allow(const std::string& kind, const std::string& who, long limit) {
  const std::string key = "sl:{rate:" + kind + ":" + who + "}";
  const RedisReply n = usable(redis_.script(kRateScript, {key}, {std::to_string(config_.rateWindowMs)}));
  return n.integer <= limit;
}

bool BoardService::authorised(const httplib::Request& req, const std::string& player) {
  const std::string token = bearerToken(req);
  // The shape is checked first, so malformed ids and tokens cost no Redis lookup and never end up
  // in a key.
  if (!isHex(token, kTokenBytes * 2) || !isHex(player, kPlayerIdBytes * 2)) return false;
  // The record holds the token's SHA-256, not the token, so the presented token is hashed before
  // comparing. An unknown player has no such field and is refused.
  const RedisReply stored = usable(redis_.command({"HGET", playerKey(player), "token"}));
  return !stored.nil() && sameSecret(stored.str, sha256Hex(token));
}

void BoardService::signIn(const httplib::Request& req, httplib::Response& res) {
  // Counted before the body is parsed, so malformed requests use up the allowance too.
  if (!allow("addr", address(req), config_.addressLimit)) {
    fail(res, 429, "rate-limited", "too many requests from this address; wait a minute");
    return;
  }
  const auto body = readBody(req, res);
  if (!body) return;
  const auto name = stringField(*body, "name");
  if (!name || !validName(*name)) {
    fail(res, 400, "bad-name", "a name is 1 to 16 printable ASCII characters");
    return;
  }
  // Each sign-in makes a new player; names are not checked for being taken, and the id alone tells
  // players apart.
  const std::string player = randomHex(kPlayerIdBytes);
  const std::string token = randomHex(kTokenBytes);
  usable(redis_.command({"HSET", playerKey(player), "name", *name, "token", sha256Hex(token), "created",
                         std::to_string(nowMs() / 1000)}));
  // The one time the token is sent out: the store keeps its hash, so it cannot be given again.
  reply(res, 200, json{{"player", player}, {"token", token}});
}

// The gate for rename() and submit(). On nullopt the refusal is already written to res, and the
// caller just returns.
std::optional<BoardService::Write> BoardService::playersWrite(const httplib::Request& req, httplib::Response& res) {
  if (!allow("addr", address(req), config_.addressLimit)) {
    fail(res, 429, "rate-limited", "too many requests from this address; wait a minute");
    return std::nullopt;
  }
  auto body = readBody(req, res);
  if (!body) return std::nullopt;
  const auto player = stringField(*body, "player");
  if (!player || !authorised(req, *player)) {
    fail(res, 401, "unauthorised", "the token does not belong to this player");
    return std::nullopt;
  }
  // Counted only after the token has matched, so requests without it cannot use up a player's
  // allowance.
  if (!allow("player", *player, config_.playerLimit)) {
    fail(res, 429, "rate-limited", "too many requests for this player; wait a minute");
    return std::nullopt;
  }
  // The player is a copy made by stringField(), so moving the body away leaves it intact.
  return Write{std::move(*body), *player};
}

// The gate for top() and rank(). As in playersWrite(), nullopt means that res already holds the
// refusal.
std::optional<std::string> BoardService::boardToRead(const httplib::Request& req, httplib::Response& res) {
  std::string board = req.matches[1];
  if (!knownBoard(board, res)) return std::nullopt;
  if (!allow("read", address(req), config_.readLimit)) {
    fail(res, 429, "rate-limited", "too many reads from this address; wait a minute");
    return std::nullopt;
  }
  return board;
}

void BoardService::rename(const httplib::Request& req, httplib::Response& res) {
  const auto write = playersWrite(req, res);
  if (!write) return;
  const auto name = stringField(write->body, "name");
  if (!name || !validName(*name)) {
    fail(res, 400, "bad-name", "a name is 1 to 16 printable ASCII characters");
    return;
  }
  // Names live in the player's record alone, and top() and rank() look them up there, so one write
  // changes the name on every board.
  usable(redis_.command({"HSET", playerKey(write->player), "name", *name}));
  reply(res, 200, json{{"name", *name}});
}

// Looks for a stored result first and plays the replay only when there is none to use. The key is
// made of the hash and the game version, so the same bytes are played again after a version
// change.
Playback BoardService::playback(const std::string& replay, const std::string& hash) {
  const RedisReply cached = usable(redis_.command({"GET", replayKey(hash)}));
  if (cached.type == RedisReply::Type::String) {
    Playback p = Playback::fromJson(cached.str);
    if (p.lasting()) return p;
  }
  Playback p = verifier_.verify(replay, hash);
  // Results that are not lasting are returned but not stored, so the next submission of the same
  // replay tries again.
  if (p.lasting())
    usable(redis_.command({"SET", replayKey(hash), p.toJson(), "EX", std::to_string(config_.replayCacheSeconds)}));
  return p;
}

// Works in three passes: check and decode each run, play each distinct replay, then compare the
// claims with what was played. The board is written once, after all of them hold, so one bad run
// refuses the whole submission.
void BoardService::submit(const httplib::Request& req, httplib::Response& res) {
  const std::string board = req.matches[1];
  if (!knownBoard(board, res)) return;
  const auto write = playersWrite(req, res);
  if (!write) return;
  const std::string& player = write->player;
  const auto runs = write->body.find("runs");
  if (runs == write->body.end() || !runs->is_array() || runs->empty() || runs->size() > kMaxRunsPerSubmission) {
    fail(res, 400, "malformed", "runs is an array of 1 to 20 runs");
    return;
  }
  struct Run {
    long level, stars, secondsLeft;
    std::string hash;
  };
  std::vector<Run> claimed;
  std::map<std::string, std::string> replays;  // hash -> bytes, each distinct replay once
  for (const json& run : *runs) {
    if (!run.is_object()) {
      fail(res, 400, "malformed", "each run is a JSON object");
      return;
    }
    const auto level = intField(run, "level"), stars = intField(run, "stars"), left = intField(run, "secondsLeft");
    const auto replay = stringField(run, "replay");
    if (!level || !stars || !left || !replay) {
      fail(res, 400, "malformed", "each run has level, stars and secondsLeft (integers) and replay (base64)");
      return;
    }
    // The level is tested first, and the short circuit keeps the table lookup in range: level 1
    // reads entry 0, level kLevelCount the last one. Seconds left may equal the level's full time
    // but not exceed it.
    if (*level < 1 || *level > kLevelCount || *stars < 1 || *stars > 3 || *left < 0 ||
        *left > static_cast<long>(content::kLevels[static_cast<size_t>(*level - 1)].time)) {
      fail(res, 422, "impossible",
           "level " + std::to_string(*level) + " with " + std::to_string(*stars) + " stars and " +
               std::to_string(*left) + " s cannot be played");
      return;
    }
    // Base64 turns each started group of 3 bytes into 4 characters, so 4 bytes take (4 + 2) / 3 *
    // 4 = 8. Overlong text is refused before any decoding.
    if (replay->size() > (kMaxReplayBytes + 2) / 3 * 4) {
      fail(res, 413, "too-big", "a replay is at most 4 MiB");
      return;
    }
    auto bytes = decodeBase64(*replay, kMaxReplayBytes);
    if (!bytes) {
      fail(res, 400, "malformed", "a replay is standard base64");
      return;
    }
    const std::string hash = sha256Hex(*bytes);
    // The hash is taken before the bytes are moved. When two runs share a replay, the map keeps
    // the first copy and it is played once.
    replays.emplace(hash, std::move(*bytes));
    claimed.push_back({*level, *stars, *left, hash});
  }
  std::map<std::string, Playback> played;
  for (const auto& [hash, bytes] : replays) {
    Playback p = playback(bytes, hash);
    // Only Played goes on past the switch; any other kind answers the request and ends it.
    switch (p.kind) {
      case Playback::Kind::Played:
        break;
      case Playback::Kind::Version:
        fail(res, 422, "replay-version", p.reason);
        return;
      case Playback::Kind::Refused:
      case Playback::Kind::Overrun:
        fail(res, 422, "not-reproduced", p.reason);
        return;
      // Replays of this submission already played with a lasting result are in the cache, so a
      // retry does not play them again.
      case Playback::Kind::Busy:
        res.set_header("Retry-After", "2");
        fail(res, 503, "busy", "the service is busy (" + p.reason + "); try again");
        return;
      case Playback::Kind::Failed:
        fail(res, 500, "internal", "the replay could not be played back");
        {
          // The reason goes to the log, while the client gets a general message.
          std::lock_guard lock(g_logMutex);
          std::cerr << "sightline-board: playback failed: " << p.reason << '\n';
        }
        return;
    }
    played.emplace(hash, std::move(p));
  }
  // Laid out as kSubmitScript reads it: the player first, then a level and its points for each
  // run.
  std::vector<std::string> args{player};
  for (const Run& r : claimed) {
    // Every claimed hash was played above, so at() finds it. Several runs may rest on one replay,
    // each compared on its own.
    if (!reproduces(played.at(r.hash), static_cast<int>(r.level), static_cast<int>(r.stars), r.secondsLeft)) {
      fail(res, 422, "not-reproduced",
           "the replay does not finish level " + std::to_string(r.level) + " with " + std::to_string(r.stars) +
               " stars and " + std::to_string(r.secondsLeft) + " s");
      return;
    }
    args.push_back(std::to_string(r.level));
    args.push_back(std::to_string(
        CareerScore::points({static_cast<int>(r.level), static_cast<int>(r.stars), static_cast<int>(r.secondsLeft)})));
  }
  // The key order matters: the script takes the player's bests as KEYS[1] and the board's scores
  // as KEYS[2]. Since it keeps the higher value per level, sending the same runs again leaves the
  // score as it was.
  const RedisReply result = usable(redis_.script(kSubmitScript, {bestKey(board, player), scoresKey(board)}, args));
  // Thrown to the guard in install(), which answers 500.
  if (result.type != RedisReply::Type::Array || result.elements.size() != 2)
    throw std::runtime_error("unexpected answer from the submit script");
  // Accepted counts the runs that were verified, including those that did not beat an earlier
  // best.
  reply(
      res, 200,
      json{{"accepted", claimed.size()}, {"score", result.elements[0].integer}, {"rank", result.elements[1].integer}});
}

void BoardService::top(const httplib::Request& req, httplib::Response& res) {
  const auto chosen = boardToRead(req, res);
  if (!chosen) return;
  const std::string& board = *chosen;
  long n = 10;
  if (req.has_param("n")) {
    const std::string text = req.get_param_value("n");
    char* end = nullptr;
    n = std::strtol(text.c_str(), &end, 10);
    // The end pointer refuses trailing text such as "5x", and a number too large for long is
    // clamped by strtol and then fails the range test.
    if (text.empty() || *end != '\0' || n < 1 || n > kMaxTop) {
      fail(res, 400, "malformed", "n is a whole number from 1 to 100");
      return;
    }
  }
  // Both ends of the range are inclusive, so n = 10 asks for 0 to 9. The answer is flat, member
  // then score, which is why the loops below step by two.
  const RedisReply range =
      usable(redis_.command({"ZREVRANGE", scoresKey(board), "0", std::to_string(n - 1), "WITHSCORES"}));
  std::vector<std::vector<std::string>> names;
  for (size_t i = 0; i + 1 < range.elements.size(); i += 2)
    names.push_back({"HGET", playerKey(range.elements[i].str), "name"});
  // The names are fetched together in one pipeline instead of one round trip per entry; an empty
  // board sends nothing.
  const std::vector<RedisReply> found = names.empty() ? std::vector<RedisReply>{} : redis_.pipeline(names);
  json entries = json::array();
  for (size_t i = 0; i + 1 < range.elements.size(); i += 2) {
    const RedisReply name = usable(found[i / 2]);
    // Entry pairs start at 0, 2, 4, so i / 2 is the place in found and i / 2 + 1 the rank: i = 4
    // is rank 3.
    entries.push_back({{"rank", i / 2 + 1},
                       {"name", name.nil() ? "" : name.str},
                       {"score", std::stoll(range.elements[i + 1].str)},
                       {"player", range.elements[i].str}});
  }
  reply(res, 200, json{{"entries", entries}});
}

void BoardService::rank(const httplib::Request& req, httplib::Response& res) {
  const auto chosen = boardToRead(req, res);
  if (!chosen) return;
  const std::string& board = *chosen;
  const std::string player = req.matches[2];
  // An id of the wrong shape gets the same 404 as an unknown player, without asking Redis.
  if (!isHex(player, kPlayerIdBytes * 2)) {
    fail(res, 404, "not-found", "no such player on this board");
    return;
  }
  const std::vector<RedisReply> r = redis_.pipeline({{"ZREVRANK", scoresKey(board), player},
                                                     {"ZSCORE", scoresKey(board), player},
                                                     {"HGET", playerKey(player), "name"}});
  // A player who exists but has no score on this board is nil here, and so is anyone on a board
  // without scores.
  if (usable(r[0]).nil() || usable(r[1]).nil()) {
    fail(res, 404, "not-found", "no such player on this board");
    return;
  }
  const RedisReply name = usable(r[2]);
  // ZREVRANK counts from 0 at the highest score, so the leader's 0 is sent as 1, matching the
  // ranks in top().
  reply(res, 200,
        json{{"rank", r[0].integer + 1}, {"score", std::stoll(r[1].str)}, {"name", name.nil() ? "" : name.str}});
}

}  // namespace board
