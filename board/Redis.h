// A small Redis client over hiredis: a pool of connections shared by the service's threads. A
// connection that fails is dropped and the call throws RedisDown; the next call connects again,
// so the service rides out a Redis restart with 503 answers in between.
#pragma once

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

struct redisContext;

namespace board {

struct RedisReply {
  enum class Type { Nil, Integer, String, Status, Array, Error };
  Type type = Type::Nil;
  long long integer = 0;
  std::string str;  // String, Status and Error
  std::vector<RedisReply> elements;
  bool nil() const { return type == Type::Nil; }
  bool error() const { return type == Type::Error; }
};

// Redis cannot be reached, or the connection broke during the call.
class RedisDown : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Redis {
 public:
  Redis(std::string host, int port, double timeoutSeconds = 2.0);
  ~Redis();
  Redis(const Redis&) = delete;
  Redis& operator=(const Redis&) = delete;

  // One command; an error reply is returned (type Error), a broken connection throws RedisDown.
  RedisReply command(const std::vector<std::string>& args);
  // Several commands in one round trip, replies in order.
  std::vector<RedisReply> pipeline(const std::vector<std::vector<std::string>>& commands);
  // A Lua script run atomically on keys that share one hash tag.
  RedisReply script(const std::string& source, const std::vector<std::string>& keys,
                    const std::vector<std::string>& args);

  const std::string& host() const { return host_; }
  int port() const { return port_; }

 private:
  redisContext* acquire();
  void release(redisContext* context);

  std::string host_;
  int port_;
  double timeout_;
  std::mutex mutex_;
  std::vector<redisContext*> idle_;
};

}  // namespace board
