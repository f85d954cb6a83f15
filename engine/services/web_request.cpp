// Implements the service workers' web requests: plain file reads here, http(s) through the web
// client (web_client.h: cpp-httplib and OpenSSL in a module loaded on the first request). In a
// browser, requests go through its fetch instead (web_request_fetch.h), which brings HTTPS and
// the browser's certificate checks.
#include "engine/services/web_request.h"

#ifdef __EMSCRIPTEN__
#include "engine/services/web_request_fetch.h"
#else
#include <cstring>
#include <mutex>

#include "engine/core/program_module.h"
#include "engine/services/web_client.h"
#endif

#include "engine/core/regular_file.h"

#include <atomic>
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

#ifndef __EMSCRIPTEN__
std::atomic<const WebClient*> handedOver{nullptr};

// The module, loaded by the first request that needs it; what went wrong is kept for every later one.
const WebClient* loadModule(std::string& error) {
  static std::once_flag once;
  static const WebClient* loaded = nullptr;
  static std::string why;
  std::call_once(once, [] {
    const std::string path = moduleDir() + "/" + kWebClientFile;
    const ProgramModule module = ProgramModule::load(path, why);
    const auto* client = module.loaded() ? static_cast<const WebClient*>(module.find(kWebClientSymbol, why)) : nullptr;
    if (client && (!client->version || std::strcmp(client->version, VT_VERSION) != 0 || !client->get || !client->post)) {
      why = path + " is not from version " VT_VERSION " of the game";
      client = nullptr;
    }
    loaded = client;
  });
  if (!loaded) error = "the game's network module could not be loaded (" + why + ")";
  return loaded;
}
#endif

}  // namespace

#ifndef __EMSCRIPTEN__
void useWebClient(const WebClient* client) { handedOver.store(client); }

const WebClient* webClient(std::string& error) {
  if (const WebClient* client = handedOver.load()) return client;
  return loadModule(error);
}
#endif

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
  const WebClient* client = webClient(out.error);
  return client ? client->get(a.origin, a.path, limits) : out;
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
  const WebClient* client = webClient(out.error);
  return client ? client->post(a.origin, a.path, body, limits) : out;
#endif
}

}  // namespace vt
