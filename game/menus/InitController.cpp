/*
 * Runs the launch scene as two timed routines started together. One swaps the logo for the loading
 * object after 3 seconds; the other wakes the services, gives the remote fetch and an interstitial
 * time to arrive, then loads StartScene. Their waits overlap, and the per-level counters are
 * cleared in the same start call without waiting for either.
 */
#include "game/menus/InitController.h"

#include <charconv>

#include "engine/scene/engine.h"
#include "engine/core/log.h"
#include "game/services/Constants.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GoogleAdsManager.h"
#include "game/state/StaticDataHandler.h"

namespace {
constexpr int kDefaultSplashDelay = 8;
constexpr int kLongestSplashDelay = 60;
}  // namespace

void InitController::bind(vt::Bindings<InitController>& b) {
  b.routine("HandleLogo", &InitController::HandleLogo)
      .routine("LoadLaunchScene", &InitController::LoadLaunchScene)
      .method("LevelPrefsClear", &InitController::LevelPrefsClear)
      .field("logo", &InitController::logo)
      .field("loading", &InitController::loading)
      .field("firebaseAds", &InitController::firebaseAds)
      .field("isInto", &InitController::isInto);
}

void InitController::start() {
  startRoutine(HandleLogo(), "HandleLogo");
  startRoutine(LoadLaunchScene(), "LoadLaunchScene");
  LevelPrefsClear();
}

vt::Routine InitController::HandleLogo() {
  co_await vt::waitSeconds(3);
  logo.setActive(false);
  loading.setActive(true);
}

// The whole text must be consumed by the parse, so "12" gives 12, while "12s", " 12", "-1" and
// "61" fall back to 8.
int InitController::SplashDelay(const std::string& text) {
  if (text.empty()) return kDefaultSplashDelay;
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 0 || n > kLongestSplashDelay) {
    // A remote value that is not a sane whole number must not hold the launch up.
    vt::logLine("splashinterstitialdelay '" + text + "' is not a whole number of seconds from 0 to " +
                std::to_string(kLongestSplashDelay) + "; waiting " +
                std::to_string(kDefaultSplashDelay));
    return kDefaultSplashDelay;
  }
  return n;
}

vt::Routine InitController::LoadLaunchScene() {
  co_await vt::waitSeconds(1);
  // The remote-configuration manager sits on the object woken here, so its fetch has the next 8
  // seconds to end before the instance is read.
  firebaseAds.setActive(true);
  co_await vt::waitSeconds(8);
  FirebaseManager* remote = FirebaseManager::instance;
  // If isInto is already set, this branch is taken too: 1 + 8 + 3 = 12 seconds in all.
  if (!remote || !remote->isFetchCompleted.load() || isInto) {
    co_await vt::waitSeconds(3);
  } else {
    isInto = true;
    GoogleAdsManager* ads = GoogleAdsManager::Instance;
    if (ads && ads->IsInterstitialReady()) {
      vt::logLine("AD LOADED");
      co_await vt::waitSeconds(1);
    } else {
      // An empty value gives 1 + 8 + 8 = 17 seconds in all; the largest accepted one, 60, gives
      // 69.
      int n = SplashDelay(remote->GetFirebaseValue(Constants::splashinterstitialdelay));
      vt::logLine("LOADING MORE " + std::to_string(n) + " SEC");
      co_await vt::waitSeconds(n);
    }
  }
  startRoutine(StaticDataHandler::LoadYourAsyncScene("StartScene"), "LoadYourAsyncScene");
}

void InitController::LevelPrefsClear() {
  vt::PreferenceStore& prefs = engine().prefs();
  // Resets 2 x 5 x 15 = 150 levels with two keys each. Mode 1, theme 2, level 3 gives
  // "Mode_1Theme_2Level_3Save_2" and "Mode_1Theme_2Level_3Failed".
  for (int m = 1; m <= 2; ++m)
    for (int t = 1; t <= 5; ++t)
      for (int l = 1; l <= 15; ++l) {
        // The save-point number is the theme number: for theme 1 that is save point 1.
        const std::string level = "Mode_" + std::to_string(m) + "Theme_" + std::to_string(t) + "Level_" + std::to_string(l);
        prefs.setInt(level + "Save_" + std::to_string(t), 0);
        prefs.setInt(level + "Failed", 0);
      }
}
