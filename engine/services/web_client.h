#pragma once
// Who makes the http(s) requests of web_request.h. The client (engine/services/web, over
// cpp-httplib and OpenSSL) is a module of its own, vantrova-web.so, loaded from the program's
// module folder (engine/core/program_module.h) on the first request: a run that requests nothing,
// as a headless level does, never loads or starts OpenSSL and its seven libraries. A program that
// links the client in (the service tests) hands it over instead.
#include <string>

#include "engine/services/web_request.h"

namespace vt {

struct WebClient {
  const char* version;  // VT_VERSION of the build it comes from
  // `origin` is scheme://host[:port], `path` from the first '/' with the query.
  WebResponse (*get)(const std::string& origin, const std::string& path, const WebLimits& limits);
  WebResponse (*post)(const std::string& origin, const std::string& path, const std::string& body,
                      const WebLimits& limits);
};
inline constexpr const char* kWebClientSymbol = "vantrova_web_client";
inline constexpr const char* kWebClientFile = "vantrova-web.so";

// Every later request goes to `client` (null: the module again). Call it before any request.
void useWebClient(const WebClient* client);

// The client requests go to: the one handed over, else the module, loaded once; null with
// `error` saying why the module is not there.
const WebClient* webClient(std::string& error);

}  // namespace vt
