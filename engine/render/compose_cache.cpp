/*
 * Chooses a cache folder from the user's environment and hands it to libX11 through another
 * environment variable.
 */
#include "engine/render/compose_cache.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace vt {

void useComposeCache(const std::string& folder) {
  // An empty folder, as defaultCacheDir may return, leaves the environment untouched.
  if (folder.empty() || std::getenv("XCOMPOSECACHE") || geteuid() == 0) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    logLine("window: no compose cache in " + folder + " (" + ec.message() + ")");
    return;
  }
  setenv("XCOMPOSECACHE", folder.c_str(), 0);
}

std::string defaultCacheDir() {
  // A variable that is set but empty counts as unset.
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return std::string(x) + "/vantrova";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.cache/vantrova";
  return "";
}

}  // namespace vt
