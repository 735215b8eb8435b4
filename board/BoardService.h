// The leaderboard service's HTTP routes. It keeps no state of its own: players, boards, rate
// counters and the verification cache all live in Redis, so any number of instances (each with
// its own replay workers) can serve one Redis.
//
// Keys (each family under one hash tag, so the layout fits Redis Cluster):
//   sl:{player:ID}                  hash: name, token (SHA-256 of the secret token), created
//   sl:{board:B}:scores             sorted set: player id -> career score on board B
//   sl:{board:B}:best:ID            hash: level -> best stars*1000 + secondsLeft of player ID
//   sl:{replay:SHA256}:GAMEVERSION  string: that replay's playback by that game version (JSON),
//                                   with an expiry
//   sl:{rate:KIND:WHO}              counter of requests in the current rate window, expiring with it
#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "board/Redis.h"
#include "board/Verifier.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace board {

inline constexpr size_t kMaxBodyBytes = size_t{8} << 20;
inline constexpr size_t kMaxReplayBytes = size_t{4} << 20;
inline constexpr size_t kMaxRunsPerSubmission = 20;
inline constexpr int kLevelCount = 20;

struct BoardConfig {
  std::string redisHost = "127.0.0.1";
  int redisPort = 6379;
  VerifierConfig verifier;
  // Requests allowed per rate window: sign-ins and writes per client address, writes per player,
  // reads (top lists and ranks) per client address.
  long addressLimit = 120;
  long playerLimit = 30;
  long readLimit = 600;
  long rateWindowMs = 60'000;
  long replayCacheSeconds = 7L * 24 * 3600;
  // Take the client address from the last X-Forwarded-For entry (behind a trusted load balancer).
  bool trustForwardedFor = false;
  bool quiet = false;  // no request log
};

class BoardService {
 public:
  explicit BoardService(BoardConfig config);
  ~BoardService();
  BoardService(const BoardService&) = delete;
  BoardService& operator=(const BoardService&) = delete;

  // Adds the routes, limits and the request log to server.
  void install(httplib::Server& server);

  Redis& redis() { return redis_; }

 private:
  void signIn(const httplib::Request& req, httplib::Response& res);
  void rename(const httplib::Request& req, httplib::Response& res);
  void submit(const httplib::Request& req, httplib::Response& res);
  void top(const httplib::Request& req, httplib::Response& res);
  void rank(const httplib::Request& req, httplib::Response& res);

  // A player's write: the address's and the player's rate, the JSON body, the bearer token. The
  // request is answered (429, 400, 401) and nullopt returned when one of them fails.
  struct Write {
    nlohmann::json body;
    std::string player;
  };
  std::optional<Write> playersWrite(const httplib::Request& req, httplib::Response& res);
  // The board of a read, checked, and the address's read rate; nullopt once answered.
  std::optional<std::string> boardToRead(const httplib::Request& req, httplib::Response& res);
  std::string address(const httplib::Request& req) const;
  // Counts one request of kind by who; false when it is over limit in this window.
  bool allow(const std::string& kind, const std::string& who, long limit);
  // The player's stored token hash matches the request's bearer token.
  bool authorised(const httplib::Request& req, const std::string& player);
  Playback playback(const std::string& replay, const std::string& hash);

  BoardConfig config_;
  Redis redis_;
  Verifier verifier_;
};

// The route handlers' checks, for tests: a board id and a player name as the service takes them.
bool validBoardId(const std::string& id);
bool validName(const std::string& name);

}  // namespace board
