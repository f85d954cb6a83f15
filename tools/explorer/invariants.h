#pragma once
// What must hold however a player goes about it, checked after every frame and every step of an
// exploration:
//  - something interactable is reachable within a few seconds whenever no ad is showing;
//  - the loading overlay (and the coin revive's interstitial page) is never up longer than the
//    ad network takes to answer, unless an ad is showing;
//  - at most one scene load per press; at most one result page up;
//  - coins change only by a reason the game logs ("coins +50 (level reward): 1050"), the logged
//    changes add up to the balance, it never goes below 0, and an owned car is never paid for;
//  - the global volume is never left at 0 once the pause page and every ad are gone;
//  - no ERROR line the exploration did not ask for.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vt {
class Engine;
class UiSystem;
}  // namespace vt

namespace explorer {

struct Limits {
  double reachableSeconds = 15;     // longest stretch with nothing to press (a level's countdown is 9)
  double launchSeconds = 75;        // the launch scene has no controls; its splash wait is capped at 60
  double overlaySeconds = 8;        // beyond the ad network's latency
  std::vector<std::string> allowedErrors;  // fragments of ERROR lines the run asked for
};

class InvariantWatch {
 public:
  InvariantWatch(vt::Engine& engine, vt::UiSystem& ui, Limits limits);

  // A step that acts (a press, a key, a drag) begins: the scene loads it causes are counted anew.
  void inputStarted() { loadsSinceInput_ = 0; }
  void stepStarted();
  // Both return what broke, if anything.
  std::optional<std::string> afterFrame();
  std::optional<std::string> afterStep();

  // The controls a press could reach, as last seen (the explorer presses one of them).
  const std::vector<std::string>& reachablePaths() const { return reachable_; }

 private:
  bool fullScreenAd() const;
  bool overlayUp() const;
  std::set<int> ownedCars() const;

  vt::Engine& e_;
  vt::UiSystem& ui_;
  Limits limits_;
  uint64_t frames_ = 0;
  double lastInteractable_ = 0;
  double overlaySince_ = -1;
  int silentFrames_ = 0;
  int sceneHandle_ = -1;
  std::string sceneName_;
  int loadsSinceInput_ = 0;
  uint64_t logMark_ = 0;
  int balanceAtStep_ = 0;
  std::set<int> ownedAtStep_;
  std::vector<std::string> reachable_;
};

}  // namespace explorer
