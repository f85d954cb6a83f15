#pragma once
// Blocking web requests for the service workers: fetch a text from an http(s) address or a local
// file, and post a JSON body. Every request has a time limit and a size limit, because what comes
// back is outside input. HTTPS verifies the server's certificate against the system's trust store.
// Never call these on the main thread: they wait for the network.
#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

struct WebLimits {
  double timeoutSeconds = 10;  // for the whole request, however slowly the server answers
  size_t maxBytes = 1 << 20;
  const std::atomic<bool>* cancel = nullptr;  // when set and it turns true, the request ends soon
};

struct WebResponse {
  bool ok = false;   // a 2xx answer (or a readable file) within the limits
  int status = 0;    // the HTTP status; 0 when nothing was received
  std::string body;
  std::string error; // why it failed, for a log line
  std::optional<double> retryAfterSeconds;  // a Retry-After header of whole seconds
};

// True for "http://" and "https://" addresses; anything else is taken as a file path.
bool isWebAddress(std::string_view address);

WebResponse fetchText(const std::string& address, const WebLimits& limits = {});
WebResponse postJson(const std::string& address, const std::string& body, const WebLimits& limits = {});

}  // namespace vt
