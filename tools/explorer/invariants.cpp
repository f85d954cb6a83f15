/*
 * Judges a running game from outside by comparing its live state with what was remembered earlier.
 * The per-frame check times how long a bad state lasts, so it must run once for every frame. The
 * per-step check reads the log written since the step began and holds it against the balance and
 * the cars owned at that moment. A step therefore has to be opened before it acts and checked
 * after it ends. Each check returns the first broken rule as text, or nothing.
 */
#include "tools/explorer/invariants.h"

#include <charconv>
#include <string_view>

#include "engine/audio/audio_system.h"
#include "engine/scene/engine.h"
#include "engine/services/ads_simulator.h"
#include "engine/ui/ui_system.h"
#include "game/level/GameManager.h"
#include "game/menus/GarageKeys.h"
#include "game/services/AdsManager.h"
#include "game/state/Coins.h"

namespace explorer {

namespace {

constexpr double kFrame = 1.0 / 60;
// At 60 frames a second this is a look every half second, so the remembered paths can be up to 29
// frames old.
constexpr int kReachEvery = 30;  // frames between the (costly) looks for something to press

// Scenes that lead on by themselves: leaving them is not a press's doing.
bool leadsOnByItself(const std::string& scene) {
  return scene == "Launch" || scene == "Loading" || scene == "DailyReward";
}

// One logged change of the balance, "coins -600 (purchase of car 3): 400".
struct CoinChange {
  int64_t delta = 0;
  int car = 0;  // the car bought, if any
};

// True only if the whole text is one number that fits: "12a" stops early and is refused, as is an
// empty text.
bool wholeNumber(std::string_view text, int64_t& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Gives nothing for a malformed line or an unknown reason. In the example above, the amount is
// "-600", the reason "purchase of car 3" and the balance "400".
std::optional<CoinChange> coinChange(std::string_view line) {
  constexpr std::string_view kStart = "coins ";
  const size_t open = line.find(" ("), close = line.rfind("): ");
  if (line.substr(0, kStart.size()) != kStart || open == std::string_view::npos || close == std::string_view::npos ||
      close < open)
    return std::nullopt;
  CoinChange c;
  std::string_view amount = line.substr(kStart.size(), open - kStart.size());
  // The sign is required and cut off before parsing, because from_chars does not accept a leading
  // plus.
  if (amount.empty() || (amount[0] != '+' && amount[0] != '-')) return std::nullopt;
  const bool negative = amount[0] == '-';
  int64_t balance = 0;
  // The balance is parsed only to prove the line's shape; its value is not used.
  if (!wholeNumber(amount.substr(1), c.delta) || !wholeNumber(line.substr(close + 3), balance)) return std::nullopt;
  if (negative) c.delta = -c.delta;
  const std::string_view reason = line.substr(open + 2, close - open - 2);
  constexpr std::string_view kCar = "purchase of car ";
  if (reason.substr(0, kCar.size()) == kCar) {
    int64_t car = 0;
    if (!wholeNumber(reason.substr(kCar.size()), car)) return std::nullopt;
    c.car = static_cast<int>(car);
    return c;
  }
  for (std::string_view known : {"pickup", "level reward", "video reward", "revive", "daily reward"})
    if (reason == known) return c;
  return std::nullopt;
}

}  // namespace

// The scene already active is the starting point, so it does not count as a load.
InvariantWatch::InvariantWatch(vt::Engine& e, vt::UiSystem& ui, Limits limits)
    : e_(e), ui_(ui), limits_(std::move(limits)) {
  sceneHandle_ = e_.scenes().activeHandle();
  sceneName_ = e_.scenes().activeScene();
  stepStarted();
}

bool InvariantWatch::fullScreenAd() const {
  const auto* sdk = e_.service<vt::ads::AdsSimulator>();
  return sdk && sdk->snapshot().fullScreen.has_value();
}

bool InvariantWatch::overlayUp() const {
  const AdsManager* ads = AdsManager::adsManager;
  return ads && ((ads->loadingPanel && ads->loadingPanel->activeSelf()) ||
                 (ads->intLoadingPage && ads->intLoadingPage->activeSelf()));
}

std::set<int> InvariantWatch::ownedCars() const {
  std::set<int> owned;
  for (int n = 2; n <= 15; ++n)
    if (GarageKeys::owned(e_.prefs(), n)) owned.insert(n);
  return owned;
}

void InvariantWatch::stepStarted() {
  logMark_ = e_.log().written();
  balanceAtStep_ = game::coins(e_.prefs());
  ownedAtStep_ = ownedCars();
}

std::optional<std::string> InvariantWatch::afterFrame() {
  ++frames_;
  // Time is counted in frames, not read from a clock, so the limits do not depend on how fast the
  // run goes.
  const double now = static_cast<double>(frames_) * kFrame;
  const bool ad = fullScreenAd();

  if (e_.scenes().activeHandle() != sceneHandle_) {
    const std::string left = sceneName_;
    sceneHandle_ = e_.scenes().activeHandle();
    sceneName_ = e_.scenes().activeScene();
    lastInteractable_ = now;  // a new scene has its own seconds to show something
    // Only loads that leave an ordinary scene count. Going from a menu to Loading makes 1, and
    // Loading to a level adds nothing; another load before the next input makes 2 and breaks the
    // rule.
    if (!leadsOnByItself(left) && ++loadsSinceInput_ > 1)
      return "one press loaded a second scene: " + left + " -> " + sceneName_;
  }

  // An ad restarts the wait on every frame and leaves the last list of paths as it was.
  if (ad || frames_ % kReachEvery == 0) {
    std::vector<vt::SceneObject*> controls = ad ? std::vector<vt::SceneObject*>{} : ui_.reachableControls();
    if (!ad) {
      reachable_.clear();
      for (vt::SceneObject* c : controls) reachable_.push_back(c->path());
    }
    if (ad || !controls.empty()) lastInteractable_ = now;
    const double limit = sceneName_ == "Launch" ? limits_.launchSeconds : limits_.reachableSeconds;
    if (now - lastInteractable_ > limit)
      return "nothing to press for " + std::to_string(static_cast<int>(now - lastInteractable_)) + " s in " + sceneName_ +
             " with no ad showing";
  }

  if (overlayUp() && !ad) {
    // -1 means no overlay is being timed; a frame without one, or with an ad, starts the count
    // over.
    if (overlaySince_ < 0) overlaySince_ = now;
    if (now - overlaySince_ > limits_.overlaySeconds)
      return "the loading overlay has been up for " + std::to_string(static_cast<int>(now - overlaySince_)) +
             " s with no ad showing";
  } else {
    overlaySince_ = -1;
  }

  if (const GameManager* gm = GameManager::instance) {
    int results = 0;
    for (const vt::ObjectRef* p : {&gm->Completepage, &gm->failpage, &gm->WatchVid_Page, &gm->OutOfTimePage})
      results += p->activeSelf() ? 1 : 0;
    if (results > 1) return std::to_string(results) + " result pages are up at once";
  }

  const bool pauseUp = GameManager::instance && GameManager::instance->pausePage.activeSelf();
  // Counts silent frames in a row: two are tolerated, the third breaks the rule.
  silentFrames_ = vt::globalVolume(e_) == 0 && !pauseUp && !ad ? silentFrames_ + 1 : 0;
  if (silentFrames_ > 2) return "the volume is left at 0 with no pause page and no ad";

  if (game::coins(e_.prefs()) < 0) return "the coin balance is below 0";
  return std::nullopt;
}

std::optional<std::string> InvariantWatch::afterStep() {
  const std::vector<std::string> lines = e_.log().linesSince(logMark_);
  int64_t logged = 0;
  std::set<int> owned = ownedAtStep_;
  for (const std::string& l : lines) {
    if (l.rfind("ERROR: ", 0) == 0) {
      bool asked = false;
      for (const std::string& a : limits_.allowedErrors) asked = asked || l.find(a) != std::string::npos;
      if (!asked) return "an error nobody asked for: " + l;
    }
    if (l.rfind("coins ", 0) != 0) continue;
    const std::optional<CoinChange> change = coinChange(l);
    if (!change) return "coins changed for a reason that is not one: " + l;
    logged += change->delta;
    // Cars bought earlier in the same step are in the set too, so paying twice within one step is
    // also caught.
    if (change->car && !owned.insert(change->car).second)
      return "car " + std::to_string(change->car) + " was paid for again: " + l;
  }
  const int balance = game::coins(e_.prefs());
  // From 1000, logged changes of -600 and +50 add up to -550, so the balance must now be 450.
  if (balance - balanceAtStep_ != logged)
    return "the balance moved by " + std::to_string(balance - balanceAtStep_) + " but the logged changes add up to " +
           std::to_string(logged);
  return std::nullopt;
}

}  // namespace explorer
