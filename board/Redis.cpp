// The connection pool and reply conversion.
#include "board/Redis.h"

#include <hiredis/hiredis.h>

#include <cmath>

namespace board {
namespace {

// Sends commands over pooled hiredis connections and copies the replies into values the caller
// owns. command and script both end in pipeline, which takes a connection, queues the commands,
// reads one reply for each and parks the connection again. The mutex covers only the idle list: a
// connection in use belongs to one call, and network traffic runs unlocked. kMaxIdle caps the
// parked connections, not those in use.
constexpr size_t kMaxIdle = 64;

// Splits off the fraction as microseconds: 2.5 gives tv_sec 2 and tv_usec 500000.
timeval toTimeval(double seconds) {
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(seconds);
  tv.tv_usec = static_cast<suseconds_t>((seconds - std::floor(seconds)) * 1e6);
  return tv;
}

// Deep-copies the reply, nested arrays included, so the raw one can be freed straight after. Null,
// nil and types without a case here stay Nil.
RedisReply convert(const redisReply* r) {
  RedisReply out;
  if (!r) return out;
  switch (r->type) {
    case REDIS_REPLY_INTEGER:
      out.type = RedisReply::Type::Integer;
      out.integer = r->integer;
      break;
    case REDIS_REPLY_STRING:
      out.type = RedisReply::Type::String;
      out.str.assign(r->str, r->len);
      break;
    case REDIS_REPLY_STATUS:
      out.type = RedisReply::Type::Status;
      out.str.assign(r->str, r->len);
      break;
    case REDIS_REPLY_ERROR:
      out.type = RedisReply::Type::Error;
      out.str.assign(r->str, r->len);
      break;
    case REDIS_REPLY_ARRAY:
      out.type = RedisReply::Type::Array;
      out.elements.reserve(r->elements);
      for (size_t i = 0; i < r->elements; ++i) out.elements.push_back(convert(r->element[i]));
      break;
    default:
      break;
  }
  return out;
}

// Passing lengths beside the pointers lets an argument hold spaces or zero bytes. This only fills
// the connection's output buffer.
void append(redisContext* c, const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  std::vector<size_t> lengths;
  argv.reserve(args.size());
  lengths.reserve(args.size());
  for (const std::string& a : args) {
    argv.push_back(a.data());
    lengths.push_back(a.size());
  }
  redisAppendCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lengths.data());
}

}  // namespace

Redis::Redis(std::string host, int port, double timeoutSeconds)
    : host_(std::move(host)), port_(port), timeout_(timeoutSeconds) {}

Redis::~Redis() {
  for (redisContext* c : idle_) redisFree(c);
}

redisContext* Redis::acquire() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      redisContext* c = idle_.back();
      idle_.pop_back();
      return c;
    }
  }
  redisContext* c = redisConnectWithTimeout(host_.c_str(), port_, toTimeval(timeout_));
  if (!c || c->err) {
    // errstr lives in the context, so it is copied before redisFree.
    const std::string why = c ? c->errstr : "out of memory";
    if (c) redisFree(c);
    throw RedisDown("cannot reach Redis at " + host_ + ":" + std::to_string(port_) + ": " + why);
  }
  redisSetTimeout(c, toTimeval(timeout_));
  return c;
}

void Redis::release(redisContext* c) {
  std::lock_guard lock(mutex_);
  if (idle_.size() < kMaxIdle)
    idle_.push_back(c);
  else
    redisFree(c);
}

std::vector<RedisReply> Redis::pipeline(const std::vector<std::vector<std::string>>& commands) {
  redisContext* c = acquire();
  for (const auto& args : commands) append(c, args);
  std::vector<RedisReply> replies;
  replies.reserve(commands.size());
  for (size_t i = 0; i < commands.size(); ++i) {
    void* raw = nullptr;
    // The first call also sends the queued commands. After a failure the connection is freed, not
    // parked, because its unread replies would be taken for the next caller's. Commands already
    // sent may have run even though the call throws.
    if (redisGetReply(c, &raw) != REDIS_OK || !raw) {
      const std::string why = c->errstr;
      redisFree(c);
      throw RedisDown("Redis connection lost: " + why);
    }
    replies.push_back(convert(static_cast<redisReply*>(raw)));
    freeReplyObject(raw);
  }
  release(c);
  return replies;
}

RedisReply Redis::command(const std::vector<std::string>& args) { return pipeline({args}).front(); }

RedisReply Redis::script(const std::string& source, const std::vector<std::string>& keys,
                         const std::vector<std::string>& args) {
  // Two keys and one argument give EVAL source 2 k1 k2 a1; the count tells Redis where KEYS ends
  // and ARGV begins.
  std::vector<std::string> command{"EVAL", source, std::to_string(keys.size())};
  command.insert(command.end(), keys.begin(), keys.end());
  command.insert(command.end(), args.begin(), args.end());
  return this->command(command);
}

}  // namespace board
