#pragma once
// The vocabulary of the ads SDK simulator: formats, sizes, positions, requests, rewards, paid
// values, the per-format behaviour the settings choose, and the snapshot the window draws.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {
class ServiceSettings;
}

namespace vt::ads {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
inline constexpr int kFormatCount = 5;
// The settings name of a format: "banner", "interstitial", "rewarded", "rewarded_interstitial",
// "app_open".
std::string_view formatName(AdFormat format);

struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize banner() { return {320, 50}; }
  static AdSize mediumRectangle() { return {300, 250}; }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
std::string_view positionName(AdPosition position);

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight };
enum class TagForChildDirectedTreatment { Unspecified, True, False };

struct RequestConfiguration {
  TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
};

struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;
};

struct Reward {
  std::string type = "coins";
  double amount = 1;
  std::string toString() const;
};

struct AdValue {
  std::string currencyCode = "USD";
  int64_t value = 0;  // micros of the currency
};

// What an ad object reports. Each format raises the events it has; all run on the SDK's thread.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string&)> failedToLoad;
  std::function<void()> opened;                          // opening, or presented
  std::function<void()> closed;                          // closed, or dismissed
  std::function<void(const std::string&)> failedToShow;  // failed to show, or to present
  std::function<void(const Reward&)> earnedReward;
  std::function<void(const AdValue&)> paid;
  std::function<void()> impression;
};

// How one format behaves, from the settings "ads.<format>.*" (see docs/services.md).
struct FormatBehaviour {
  double fill = 1;          // chance that a load gets an ad, 0..1
  std::string loadError;    // when set, every load fails with this message
  std::string showError;    // when set, shows fail with it
  int showFailures = -1;    // how many shows fail with showError; -1: every one
  bool rewardEarned = true; // rewarded formats: watching to the end earns the reward
  double seconds = 3;       // time on screen; for rewarded formats the countdown to the reward
  int64_t paidMicros = 1000;
};

struct SimulatorOptions {
  double latency = 0.5;      // real seconds from an operation to its event
  double initLatency = 0.2;  // from initialize to its completion
  bool autoClose = true;     // full-screen ads close by themselves after their seconds
  uint64_t seed = 1;         // for the fill chance
  std::array<FormatBehaviour, kFormatCount> formats{};

  FormatBehaviour& of(AdFormat f) { return formats[static_cast<int>(f)]; }
  const FormatBehaviour& of(AdFormat f) const { return formats[static_cast<int>(f)]; }
  static SimulatorOptions fromSettings(const ServiceSettings& settings);
};

// What is on screen, for the window to draw and for tests.
struct BannerSnapshot {
  uint64_t id = 0;
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::Top;
  bool loaded = false;
  bool visible = false;  // asked to be shown; drawn once loaded
};

struct FullScreenSnapshot {
  uint64_t id = 0;
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  double elapsed = 0;     // seconds on screen
  double duration = 0;    // its seconds; 0 when it stays until closed
  bool rewarded = false;  // shows a countdown and a progress bar
  bool rewardEarned = false;
  double remaining() const { return duration > elapsed ? duration - elapsed : 0; }
};

struct AdsSnapshot {
  bool initialized = false;
  std::vector<BannerSnapshot> banners;
  std::optional<FullScreenSnapshot> fullScreen;
};

}  // namespace vt::ads
