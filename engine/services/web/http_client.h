#pragma once
// The http(s) client over cpp-httplib, with OpenSSL for HTTPS (the server's certificate checked
// against the system's trust store). It stands on nothing of the engine but the request types, so
// it can be a module of its own (vantrova-web.so, see engine/services/web_client.h) as well as be
// linked into a program.
#include "engine/services/web_client.h"

namespace vt {

const WebClient& httpWebClient();

}  // namespace vt
