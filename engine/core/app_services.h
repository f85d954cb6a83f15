#pragma once
// What the game asks of the device: open a web address (handed to the desktop's opener as an
// argument, never through a shell), quit, the installed version and package identifier, network
// reachability (real, or forced by a setting or a flag), and focus lost and regained.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

enum class Reachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };
enum class ForcedNetwork { Auto, Online, Offline };

class AppServices {
 public:
  // Headless runs record addresses instead of starting a browser.
  void setLaunchBrowser(bool on) { launchBrowser_ = on; }
  // Opens http(s) and store addresses; anything else is refused with a log line.
  bool openUrl(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return opened_; }

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  const std::string& version() const { return version_; }
  const std::string& packageId() const { return packageId_; }
  void setIdentity(std::string version, std::string packageId) {
    version_ = std::move(version);
    packageId_ = std::move(packageId);
  }

  void forceNetwork(ForcedNetwork f) { forced_ = f; }
  ForcedNetwork forcedNetwork() const { return forced_; }
  Reachability reachability() const;
  bool online() const { return reachability() != Reachability::NotReachable; }

  bool keepScreenOn() const { return keepScreenOn_; }
  void setKeepScreenOn(bool on) { keepScreenOn_ = on; }

  bool focused() const { return focused_; }

 private:
  friend class Engine;
  bool launchBrowser_ = false;
  bool quitRequested_ = false;
  bool focused_ = true;
  bool keepScreenOn_ = false;
  std::string version_ = "1.0.0";
  std::string packageId_ = "com.vantrova.stuntdriving";
  ForcedNetwork forced_ = ForcedNetwork::Auto;
  std::vector<std::string> opened_;
};

}  // namespace vt
