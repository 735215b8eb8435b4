// One HTTP exchange, as the leaderboard client needs it: a method, a path under the service's
// address, an optional bearer token and a JSON body; the answer's status and body. A status of
// 0 means no answer came (the service is unreachable, or the exchange broke off). Callers run
// it on a worker thread: an exchange may take as long as the network does.
#pragma once

#include <memory>
#include <string>

namespace sl {

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string path;            // "/v1/health"
  std::string bearer;          // the Authorization token; empty: none
  std::string body;            // JSON; empty for a GET
};

struct HttpResponse {
  int status = 0;  // 0: no answer
  std::string body;
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual HttpResponse send(const HttpRequest& request) = 0;
};

#ifndef __EMSCRIPTEN__
// The transport over the network (cpp-httplib), to a base address such as
// "http://127.0.0.1:8080". Null when the address is not an http address it can reach.
std::unique_ptr<HttpTransport> makeHttpTransport(const std::string& baseAddress);
#endif

}  // namespace sl
