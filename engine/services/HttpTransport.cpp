// The network transport, on cpp-httplib. The browser build has no sockets: it has no transport.
#include "engine/services/HttpTransport.h"

#ifndef __EMSCRIPTEN__
#include <httplib.h>

namespace sl {
namespace {

// How long an exchange may wait for the service before it counts as no answer.
constexpr time_t kConnectSeconds = 5;
constexpr time_t kReadSeconds = 20;

class HttplibTransport final : public HttpTransport {
 public:
  explicit HttplibTransport(const std::string& base) : client_(base) {
    client_.set_connection_timeout(kConnectSeconds, 0);
    client_.set_read_timeout(kReadSeconds, 0);
    client_.set_write_timeout(kReadSeconds, 0);
  }
  bool valid() const { return client_.is_valid(); }
  HttpResponse send(const HttpRequest& request) override {
    httplib::Headers headers;
    if (!request.bearer.empty()) headers.emplace("Authorization", "Bearer " + request.bearer);
    httplib::Result result = request.method == "POST"
                                 ? client_.Post(request.path.c_str(), headers, request.body, "application/json")
                                 : client_.Get(request.path.c_str(), headers);
    if (!result) return {};
    return {result->status, result->body};
  }

 private:
  httplib::Client client_;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(const std::string& baseAddress) {
  if (baseAddress.rfind("http://", 0) != 0) return nullptr;
  auto transport = std::make_unique<HttplibTransport>(baseAddress);
  if (!transport->valid()) return nullptr;
  return transport;
}

}  // namespace sl
#endif
