// The http(s) requests of web_request.h over cpp-httplib. Leaves out redirects, proxies and
// compression negotiation: the game's addresses point straight at what they serve.
#include "engine/services/web/http_client.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace vt {

namespace {

std::unique_ptr<httplib::Client> makeClient(const std::string& origin, const WebLimits& limits) {
  auto client = std::make_unique<httplib::Client>(origin);
  // The floor of 0.1 s means that a zero or negative limit gives 100 ms; 2.5 gives 2500 ms.
  auto timeout = std::chrono::milliseconds(static_cast<long>(std::max(0.1, limits.timeoutSeconds) * 1000));
  client->set_connection_timeout(timeout);
  client->set_read_timeout(timeout);
  client->set_write_timeout(timeout);
  // A redirect therefore comes back as its own 3xx status, which get and post report as an error.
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
  // The watcher thread uses the client until it is joined, so a Deadline must be declared after
  // its client and so destroyed before it.
  Deadline(httplib::Client& client, const WebLimits& limits)
      : until_(std::chrono::steady_clock::now() +
               std::chrono::milliseconds(static_cast<long>(std::max(0.1, limits.timeoutSeconds) * 1000))),
        watcher_([this, &client, cancel = limits.cancel] {
          std::unique_lock lock(mutex_);
          while (!done_) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= until_ || (cancel && cancel->load())) {
              // Set before the stop and under the lock, so once the stopped request returns,
              // expired() already tells why.
              expired_ = true;
              client.stop();
              return;
            }
            // Nothing signals the condition when the cancel flag changes, so the watcher wakes at
            // least every 50 ms to look at it. A nearer deadline shortens the wait.
            wake_.wait_until(lock, std::min(until_, now + std::chrono::milliseconds(50)));
          }
        }) {}
  ~Deadline() {
    {
      std::lock_guard lock(mutex_);
      // Changed under the lock, so the watcher cannot miss the wake-up between testing the flag
      // and starting to wait. A finished request then need not sit out the rest of the 50 ms.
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
  // Accepts a count of seconds only, such as "120". The date form of the header leaves the field
  // unset, and the remote configuration then uses its default throttle time.
  if (end != v.c_str() && *end == '\0' && std::isfinite(s) && s >= 0) out.retryAfterSeconds = s;
}

// Starts from a fresh response, so a partial body or a status already received does not reach the
// caller.
WebResponse timedOut(const WebLimits& limits) {
  WebResponse out;
  out.error = limits.cancel && limits.cancel->load()
                  ? std::string("cancelled")
                  : "no complete answer within " + std::to_string(limits.timeoutSeconds) + " s";
  return out;
}
WebResponse get(const std::string& origin, const std::string& path, const WebLimits& limits) {
  WebResponse out;
  auto client = makeClient(origin, limits);
  Deadline deadline(*client, limits);
  bool tooLarge = false;
  auto result = client->Get(
      path,
      [&](const httplib::Response& r) {
        // Taken as soon as the headers arrive, before any of the body.
        out.status = r.status;
        readRetryAfter(r, out);
        return true;
      },
      [&](const char* data, size_t length) {
        // Tested before the piece is added, so the body never exceeds the limit: with a limit of
        // 1000 and 900 bytes held, 100 more are taken and 101 end the request.
        if (out.body.size() + length > limits.maxBytes) {
          tooLarge = true;
          return false;
        }
        out.body.append(data, length);
        return true;
      });
  // Comes first because refusing a piece makes the library report a failed request, and that
  // general message would hide the real cause.
  if (tooLarge) {
    out.body.clear();
    out.error = "the answer is larger than " + std::to_string(limits.maxBytes) + " bytes";
    return out;
  }
  // Comes before the result, since stopping the client also shows up as a failed request. An
  // answer completed just as time ran out counts as late too.
  if (deadline.expired()) return timedOut(limits);
  if (!result) {
    out.error = "request failed: " + httplib::to_string(result.error());
    return out;
  }
  out.status = result->status;
  // The status and Retry-After stay in the response although `ok` is false; fetchNow needs both to
  // recognise throttling.
  if (out.status < 200 || out.status > 299) {
    out.error = "the server answered HTTP " + std::to_string(out.status);
    return out;
  }
  out.ok = true;
  return out;
}

WebResponse post(const std::string& origin, const std::string& path, const std::string& body,
                 const WebLimits& limits) {
  WebResponse out;
  auto client = makeClient(origin, limits);
  Deadline deadline(*client, limits);
  // The answer's text is not copied out: a caller of post learns the status, Retry-After and any
  // error.
  auto result = client->Post(path, body, "application/json");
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
}

}  // namespace

const WebClient& httpWebClient() {
  // Built on the first call and shared by later ones; the language makes this initialisation safe
  // when several threads arrive at once.
  static const WebClient client{VT_VERSION, &get, &post};
  return client;
}

}  // namespace vt

// What the module exports (engine/services/web_client.h); a program that links the client in
// has it too, unused.
extern "C" __attribute__((visibility("default"))) const vt::WebClient vantrova_web_client{VT_VERSION, &vt::get,
                                                                                          &vt::post};
