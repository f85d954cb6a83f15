/*
 * Turns a link name into a settings key, so "privacy_page" is read from "addresses.privacy_page",
 * and opens the result. A missing settings service and a missing entry both end as an empty
 * address.
 */
#include "game/menus/StoreLinks.h"

#include "engine/scene/engine.h"
#include "engine/services/settings.h"

namespace StoreLinks {

std::string address(vt::Engine& engine, const char* name) {
  const vt::ServiceSettings* settings = engine.service<vt::ServiceSettings>();
  return settings ? settings->getString(std::string("addresses.") + name) : std::string();
}

void open(vt::Engine& engine, const char* name) {
  std::string url = address(engine, name);
  if (url.empty()) {
    vt::logLine(std::string("no address set for ") + name);
    return;
  }
  engine.app().openUrl(url);
}

}  // namespace StoreLinks
