/*
 * Performs one blocking request through Emscripten's fetch and turns its outcome into a
 * WebResponse. Headers are read before the status is judged, so a refused request can still carry
 * its retry delay. The body is copied only after the status and size checks pass.
 */
#pragma once
// Web requests in a browser: the page may not open sockets, so they go through the browser's
// fetch. Synchronous, which the browser allows off the main thread only; the service workers that
// call these are threads. The same time and size limits as the native client apply.
#include <emscripten/fetch.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <memory>
#include <string>

#include "engine/services/web_request.h"

namespace vt {

inline void readFetchRetryAfter(emscripten_fetch_t* f, WebResponse& out) {
  size_t length = emscripten_fetch_get_response_headers_length(f);
  if (length == 0) return;
  // One character more than the reported length leaves room for the terminating zero.
  std::string text(length + 1, '\0');
  emscripten_fetch_get_response_headers(f, text.data(), text.size());
  char** headers = emscripten_fetch_unpack_response_headers(text.c_str());
  // The unpacked array alternates names and values and ends with a null, so the loop moves two
  // entries at a time and looks for a name at each stop.
  for (char** h = headers; h && h[0]; h += 2) {
    // Header names are compared without regard to case, as HTTP defines them.
    if (strcasecmp(h[0], "retry-after") != 0 || !h[1]) continue;
    char* end = nullptr;
    double s = std::strtod(h[1], &end);
    while (end && *end == ' ') ++end;
    if (end != h[1] && end && (*end == '\0' || *end == '\r') && std::isfinite(s) && s >= 0) out.retryAfterSeconds = s;
  }
  emscripten_fetch_free_unpacked_response_headers(headers);
}

inline WebResponse browserFetch(const char* method, const std::string& address, const std::string& body,
                                const WebLimits& limits) {
  WebResponse out;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  // Copying at most one character less than the array leaves its last byte as the zero set by the
  // init call.
  std::strncpy(attr.requestMethod, method, sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
  attr.timeoutMSecs = static_cast<unsigned long>(std::max(0.1, limits.timeoutSeconds) * 1000);
  const char* jsonHeaders[] = {"Content-Type", "application/json", nullptr};
  // A POST sends its headers even when the body is empty. attr keeps plain pointers to jsonHeaders
  // and body, both of which outlive the synchronous call below.
  if (!body.empty() || std::string_view(method) == "POST") {
    attr.requestHeaders = jsonHeaders;
    attr.requestData = body.data();
    attr.requestDataSize = body.size();
  }
  // The unique_ptr closes the fetch on each return path; its deleter does not run for a null
  // pointer.
  std::unique_ptr<emscripten_fetch_t, decltype(&emscripten_fetch_close)> f(emscripten_fetch(&attr, address.c_str()),
                                                                           &emscripten_fetch_close);
  if (!f) {
    out.error = "request failed: the browser refused it";
    return out;
  }
  out.status = f->status;
  readFetchRetryAfter(f.get(), out);
  if (out.status == 0) {
    out.error = "request failed: no answer (network, timeout or cross-origin refusal)";
    return out;
  }
  if (out.status < 200 || out.status > 299) {
    out.error = "the server answered HTTP " + std::to_string(out.status);
    return out;
  }
  if (static_cast<size_t>(f->numBytes) > limits.maxBytes) {
    out.error = "the answer is larger than " + std::to_string(limits.maxBytes) + " bytes";
    return out;
  }
  // Copied by length, so zero bytes in the answer do not cut it short.
  out.body.assign(f->data, static_cast<size_t>(f->numBytes));
  out.ok = true;
  return out;
}

}  // namespace vt
