#include "engine/core/app_services.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "engine/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace vt {

namespace {
bool allowedAddress(std::string_view url) {
  for (std::string_view scheme : {"https://", "http://", "market://"})
    if (url.substr(0, scheme.size()) == scheme && url.size() > scheme.size()) {
      // Control characters never belong in an address handed to another program.
      for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
      return true;
    }
  return false;
}
#ifdef __EMSCRIPTEN__
// A page opens the address in a new tab, keeping the game in its own. The store's app addresses
// become the store's web pages, which a phone hands to the store app. The browser refuses a new
// tab that no recent touch, click or key asked for; the player then sees nothing happen, and the
// log says why.
bool openInNewTab(std::string_view url) {
  std::string address(url);
  for (auto [app, web] : {std::pair{"market://details?", "https://play.google.com/store/apps/details?"},
                          std::pair{"market://search?", "https://play.google.com/store/search?"}})
    if (address.starts_with(app)) address = web + address.substr(std::string_view(app).size());
  const bool opened = MAIN_THREAD_EM_ASM_INT({
    const tab = window.open(UTF8ToString($0), '_blank');
    if (!tab) return 0;
    tab.opener = null;
    return 1;
  }, address.c_str()) != 0;
  if (!opened) logLine("the browser did not open a new tab for " + address);
  return opened;
}
#endif
}  // namespace

bool AppServices::openUrl(std::string_view url) {
  if (!allowedAddress(url)) {
    logLine("refused to open address: " + std::string(url));
    return false;
  }
  opened_.emplace_back(url);
  logLine("open url: " + std::string(url));
  if (!launchBrowser_) return true;
#ifdef __EMSCRIPTEN__
  return openInNewTab(url);
#else
  // The address is one argument of the opener; no shell ever sees it.
  std::string arg(url);
  char prog[] = "xdg-open";
  char* argv[] = {prog, arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    logLine("no program to open web addresses (xdg-open)");
    return false;
  }
  // Reaped on a thread of its own, so the frame never waits and no click leaves a zombie: the
  // opener usually exits at once after handing over, but may live as long as the browser it
  // started. The thread touches nothing else, so it is left behind at exit.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
#endif
}

Reachability AppServices::reachability() const {
  if (forced_ == ForcedNetwork::Online) return Reachability::ReachableViaLocalArea;
  if (forced_ == ForcedNetwork::Offline) return Reachability::NotReachable;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return Reachability::NotReachable;
  bool up = false;
  for (ifaddrs* a = list; a; a = a->ifa_next)
    if (a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
        !(a->ifa_flags & IFF_LOOPBACK))
      up = true;
  freeifaddrs(list);
  return up ? Reachability::ReachableViaLocalArea : Reachability::NotReachable;
}

}  // namespace vt
