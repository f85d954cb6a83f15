// Implements the service workers' web requests over cpp-httplib (HTTP and, with OpenSSL, HTTPS)
// and plain file reads. Leaves out redirects, proxies and compression negotiation: the game's
// addresses point straight at what they serve. In a browser, requests go through its fetch
// instead (web_request_fetch.h), which brings HTTPS and the browser's certificate checks.
#include "engine/services/web_request.h"

#ifdef __EMSCRIPTEN__
#include "engine/services/web_request_fetch.h"
#else
#include <httplib.h>
#endif

#include "engine/core/json_input.h"
#include "engine/core/regular_file.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <optional>

namespace vt {

namespace {

struct SplitAddress {
  std::string origin;  // scheme://host[:port]
  std::string path;    // from the first '/', query included
};

bool split(const std::string& address, SplitAddress& out, std::string& error) {
  for (char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
      error = "the address contains spaces or control characters";
      return false;
    }
  size_t scheme = address.find("://");
  size_t slash = address.find('/', scheme + 3);
  out.origin = address.substr(0, slash);
  out.path = slash == std::string::npos ? "/" : address.substr(slash);
  if (out.origin.size() <= scheme + 3) {
    error = "the address has no host";
    return false;
  }
  return true;
}

#ifndef __EMSCRIPTEN__
std::unique_ptr<httplib::Client> makeClient(const SplitAddress& a, const WebLimits& limits) {
  auto client = std::make_unique<httplib::Client>(a.origin);
  auto timeout = std::chrono::milliseconds(static_cast<long>(std::max(0.1, limits.timeoutSeconds) * 1000));
  client->set_connection_timeout(timeout);
  client->set_read_timeout(timeout);
  client->set_write_timeout(timeout);
  client->set_follow_location(false);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
  client->enable_server_certificate_verification(true);
#endif
  return client;
}

// Ends a request at its deadline or when it is cancelled. The library's own timeouts count per
// read, so a server that sends a byte now and then would otherwise keep the request open forever.
class Deadline {
 public:
  Deadline(httplib::Client& client, const WebLimits& limits)
      : until_(std::chrono::steady_clock::now() +
               std::chrono::milliseconds(static_cast<long>(std::max(0.1, limits.timeoutSeconds) * 1000))),
        watcher_([this, &client, cancel = limits.cancel] {
          std::unique_lock lock(mutex_);
          while (!done_) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= until_ || (cancel && cancel->load())) {
              expired_ = true;
              client.stop();
              return;
            }
            wake_.wait_until(lock, std::min(until_, now + std::chrono::milliseconds(50)));
          }
        }) {}
  ~Deadline() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    watcher_.join();
  }
  bool expired() {
    std::lock_guard lock(mutex_);
    return expired_;
  }

 private:
  const std::chrono::steady_clock::time_point until_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false, expired_ = false;
  std::thread watcher_;  // last: started once everything it reads exists
};

void readRetryAfter(const httplib::Response& r, WebResponse& out) {
  if (!r.has_header("Retry-After")) return;
  const std::string v = r.get_header_value("Retry-After");
  char* end = nullptr;
  double s = std::strtod(v.c_str(), &end);
  if (end != v.c_str() && *end == '\0' && std::isfinite(s) && s >= 0) out.retryAfterSeconds = s;
}

WebResponse timedOut(const WebLimits& limits) {
  WebResponse out;
  out.error = limits.cancel && limits.cancel->load()
                  ? std::string("cancelled")
                  : "no complete answer within " + std::to_string(limits.timeoutSeconds) + " s";
  return out;
}
#endif

WebResponse readFile(std::string path, const WebLimits& limits) {
  WebResponse out;
  if (path.rfind("file://", 0) == 0) path = path.substr(7);
  // Only a regular file: a pipe or a device would keep the worker reading for ever.
  std::optional<std::string> text = readRegularFile(path, limits.maxBytes, out.error);
  if (!text) {
    out.error = "file " + path + " could not be read: " + out.error;
    return out;
  }
  out.body = std::move(*text);
  out.ok = true;
  return out;
}

}  // namespace

bool isWebAddress(std::string_view address) {
  return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

WebResponse fetchText(const std::string& address, const WebLimits& limits) {
  if (!isWebAddress(address)) return readFile(address, limits);
  WebResponse out;
  SplitAddress a;
  if (!split(address, a, out.error)) return out;
#ifdef __EMSCRIPTEN__
  return browserFetch("GET", address, {}, limits);
#else
  auto client = makeClient(a, limits);
  Deadline deadline(*client, limits);
  bool tooLarge = false;
  auto result = client->Get(
      a.path,
      [&](const httplib::Response& r) {
        out.status = r.status;
        readRetryAfter(r, out);
        return true;
      },
      [&](const char* data, size_t length) {
        if (out.body.size() + length > limits.maxBytes) {
          tooLarge = true;
          return false;
        }
        out.body.append(data, length);
        return true;
      });
  if (tooLarge) {
    out.body.clear();
    out.error = "the answer is larger than " + std::to_string(limits.maxBytes) + " bytes";
    return out;
  }
  if (deadline.expired()) return timedOut(limits);
  if (!result) {
    out.error = "request failed: " + httplib::to_string(result.error());
    return out;
  }
  out.status = result->status;
  if (out.status < 200 || out.status > 299) {
    out.error = "the server answered HTTP " + std::to_string(out.status);
    return out;
  }
  out.ok = true;
  return out;
#endif
}

WebResponse postJson(const std::string& address, const std::string& body, const WebLimits& limits) {
  WebResponse out;
  if (!isWebAddress(address)) {
    out.error = "not an http(s) address";
    return out;
  }
  SplitAddress a;
  if (!split(address, a, out.error)) return out;
#ifdef __EMSCRIPTEN__
  return browserFetch("POST", address, body, limits);
#else
  auto client = makeClient(a, limits);
  Deadline deadline(*client, limits);
  auto result = client->Post(a.path, body, "application/json");
  if (deadline.expired()) return timedOut(limits);
  if (!result) {
    out.error = "request failed: " + httplib::to_string(result.error());
    return out;
  }
  out.status = result->status;
  readRetryAfter(*result, out);
  if (out.status < 200 || out.status > 299) {
    out.error = "the server answered HTTP " + std::to_string(out.status);
    return out;
  }
  out.ok = true;
  return out;
#endif
}

}  // namespace vt
