/*
 * Plays the headless game with random input drawn from one seed and stops at the first broken
 * rule. A run draws the settings, starts the game, gives it some progress and then takes steps one
 * at a time. A step picks something a player might do, delivers it and lets frames pass, while the
 * invariant watch is asked after the frames and again after the step. A false from a playing
 * method means the failure is already recorded, and it travels up to the loop, which ends. Steps
 * share one random generator, so the order of draws decides what a seed plays.
 */
#include "tools/explorer/explorer.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>

#include "app/game_app.h"
#include "engine/scene/engine.h"
#include "engine/core/screen_overlay.h"
#include "engine/services/ads_overlay.h"
#include "engine/services/ads_simulator.h"
#include "engine/services/remote_config.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level/Car_Manager.h"
#include "game/menus/MenuScript.h"
#include "game/state/StaticDataHandler.h"
#include "tools/explorer/invariants.h"

namespace explorer {

namespace {

constexpr size_t kRoadShown = 40;  // steps of the road printed with a failure

class Player {
 public:
  // The product wraps at 64 bits, and the odd factor keeps different seeds different; seed 0
  // starts the generator at 1.
  Player(uint64_t seed, std::string dataDir, bool verbose)
      : seed_(seed), rng_(seed * 0x9E3779B97F4A7C15ull + 1), dataDir_(std::move(dataDir)), verbose_(verbose) {}

  Result run(int steps) {
    Result result;
    setUp();
    std::string error;
    if (!start(error)) {
      result.ok = false;
      result.failure = "seed " + std::to_string(seed_) + ": the game did not start: " + error;
      return result;
    }
    // Done once, after the first start only: a restart goes through start alone and does not deal
    // out progress again.
    seedProgress();
    for (step_ = 1; step_ <= steps; ++step_) {
      // A step that makes the game quit ends normally; the restart happens here, before the next
      // step touches the engine.
      if (engine().app().quitRequested() && !restart(error)) {
        fail("the game did not start again: " + error);
        break;
      }
      // The step counts for the scene it begins in, even if it leads to another.
      coverage_.step(sceneKey());
      watch_->stepStarted();
      // When takeStep fails the step check is skipped, so the first failure is the one reported.
      if (!takeStep() || !check(watch_->afterStep())) break;
    }
    // A loop that runs to its end leaves step_ one past the limit: after 100 of 100 steps it is
    // 101, and min brings it back. A break leaves it at the failing step.
    result.steps = std::min(step_, steps);
    result.ok = failure_.empty();
    result.failure = failure_;
    result.coverage = std::move(coverage_);
    run_.reset();
    return result;
  }

 private:
  // ---- The run's set-up, all drawn from the seed -------------------------------------------

  template <class T>
  const T& pick(std::initializer_list<T> choices) {
    // Choices are equally likely, so a value listed twice comes twice as often. The returned
    // reference points into the caller's list, which lives only until the end of the full
    // expression: copy the value at once.
    std::uniform_int_distribution<size_t> d(0, choices.size() - 1);
    return *(choices.begin() + d(rng_));
  }
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(double p) { return uniform(0, 1) < p; }

  // Draws the settings before the game exists. They come from the same generator as the steps, so
  // adding, removing or moving a draw here changes everything an existing seed does afterwards.
  void setUp() {
    std::filesystem::create_directories(dataDir_);
    options_ = {};
    options_.headless = true;
    options_.dataDir = dataDir_;
    // The ad network: how fast it answers, how often it fills, how it fails.
    latency_ = pick({0.1, 0.5, 1.0, 2.5});
    add("ads.seed=" + std::to_string(seed_));
    add("ads.latency=" + std::to_string(latency_));
    add(std::string("ads.auto_close=") + (chance(0.5) ? "true" : "false"));
    for (const char* format : {"banner", "interstitial", "rewarded", "rewarded_interstitial", "app_open"}) {
      const std::string f = std::string("ads.") + format + ".";
      // Full fill is listed twice: half of the draws always fill, a quarter never do and a quarter
      // do so half the time.
      add(f + "fill=" + pick<std::string>({"0", "0.5", "1", "1"}));
      if (chance(0.1)) add(f + "load_error=No fill");
      // A banner gets neither a duration nor a show error, so the loop leaves before those draws.
      if (std::string(format) == "banner") continue;
      add(f + "seconds=" + std::to_string(between(1, 6)));
      // The format is tested first, so the interstitial uses up no draw here.
      if (std::string(format) != "interstitial" && chance(0.15)) add(f + "show_error=Busy");
    }
    if (chance(0.25)) add("ads.rewarded.reward=unearned");
    if (chance(0.2)) add("ads.rewarded_interstitial.reward=unearned");
    // The remote values the pages turn on.
    const std::string remote = dataDir_ + "/remote.json";
    // The stream closes when setUp returns, so the file is complete before start passes its path
    // to the game.
    std::ofstream out(remote);
    out << "{\"enableRewardedInterstitial\": \"" << (chance(0.4) ? "true" : "false") << "\","
        << " \"directNxtLevel\": \"" << (chance(0.3) ? "true" : "false") << "\","
        << " \"rewardDialog\": \"" << (chance(0.7) ? "true" : "false") << "\","
        << " \"interstitialonPause\": \"" << (chance(0.6) ? "true" : "false") << "\","
        << " \"interstitialOnLevelResult\": \"" << (chance(0.5) ? "true" : "false") << "\","
        << " \"showInterstitialOnLaunch\": \"" << (chance(0.5) ? "true" : "false") << "\","
        << " \"exitflaginterstitial\": \"" << (chance(0.5) ? "true" : "false") << "\","
        << " \"bottomBannerOurApp\": \"" << (chance(0.5) ? "true" : "false") << "\","
        << " \"NoofCoinsToRevive\": \"" << pick<std::string>({"100", "500", "2000"}) << "\","
        << " \"levelSkipObj\": \"" << skipRules() << "\"}";
    options_.remoteConfig = remote;
  }

  // The skip offer for every level after one or two failures, on some seeds.
  std::string skipRules() {
    if (chance(0.5)) return "";
    // This is JSON inside a JSON string, so its quotes must reach the file still escaped: the
    // first item is written as {\"level\":\"1\", and so on. Forty items, with a comma before every
    // one but the first.
    std::string items;
    for (int level = 1; level <= 40; ++level)
      items += std::string(level > 1 ? "," : "") + "{\\\"level\\\":\\\"" + std::to_string(level) +
               "\\\",\\\"playTimes\\\":\\\"" + std::to_string(between(1, 2)) + "\\\",\\\"saveTimes\\\":\\\"0\\\"}";
    return "{\\\"Items\\\":[" + items + "]}";
  }

  void add(std::string knob) { options_.extra.push_back(std::move(knob)); }

  bool start(std::string& error) {
    // Used for the first start and for restarts, with the same options_, so the ad and remote
    // settings stay as drawn. The watch comes last because it needs the engine and UI that prepare
    // sets up.
    run_ = std::make_unique<app::Run>();
    if (!app::prepare(options_, true, *run_, error)) return false;
    engine().log().setEcho(verbose_);
    Limits limits;
    // The limit follows the drawn latency: 0.1 gives 8.1 seconds and 2.5 gives 10.5, while ads are
    // set to last 6 seconds at most.
    limits.overlaySeconds = latency_ + 8;
    watch_ = std::make_unique<InvariantWatch>(engine(), *run_->ui, limits);
    return true;
  }

  // Some seeds start with coins and levels open, so the showroom, purchases and later levels
  // are reached too.
  void seedProgress() {
    vt::PreferenceStore& prefs = engine().prefs();
    // Zero is listed twice among five values, so two seeds in five or so start without coins.
    prefs.setInt(ProgressKeys::kTotalCash, pick({0, 0, 800, 5000, 60000}));
    if (chance(0.5)) prefs.setInt("LevelsUnlocked_Mode_1Theme_1", between(2, 41));
    watch_->stepStarted();
  }

  // The game asked to quit (the exit page): the player starts it again, as on a phone.
  bool restart(std::string& error) {
    // Noted before the reset, since note asks the engine for the active scene.
    note("the game quit; the player starts it again");
    run_.reset();
    // These statics outlive the engine. A phone would start a new process with fresh ones, so they
    // are cleared by hand.
    MenuScript::from_completepage = MenuScript::to_theme_page = false;
    return start(error);
  }

  // ---- Steps ---------------------------------------------------------------------------------

  vt::Engine& engine() { return *run_->engine; }
  vt::UiSystem& ui() { return *run_->ui; }
  vt::ads::AdsSimulator* sdk() { return engine().service<vt::ads::AdsSimulator>(); }
  bool fullScreenAd() { return sdk() && sdk()->snapshot().fullScreen.has_value(); }
  // Both are needed: the level's manager and a vehicle the engine counts as current.
  bool driving() { return Car_Manager::instance && vt::VehicleController::current(engine()); }

  // "Level_12" and "Level_7" both become "Level_#", so the levels are covered as one scene.
  std::string sceneKey() { return foldDigits(engine().scenes().activeScene()); }

  // Adds a line to the road, dropping the oldest beyond kRoadShown. The scene is read now, so a
  // note made after a click names the scene active after it.
  void note(const std::string& what) {
    road_.push_back(std::to_string(step_) + " " + engine().scenes().activeScene() + ": " + what);
    if (road_.size() > kRoadShown) road_.pop_front();
    if (verbose_) std::fprintf(stderr, "[explore %d] %s\n", step_, road_.back().c_str());
  }

  // An empty value means the rules held. Otherwise the failure is written down here, and the
  // caller only has to return false.
  bool check(std::optional<std::string> broken) {
    if (!broken) return true;
    fail(*broken);
    return false;
  }

  // Must run while the engine is alive, because state reads it. A second call would replace the
  // first report, which is why callers stop as soon as they see false. The step limit takes no
  // part in the draws, so the replay can end at the failing step.
  void fail(const std::string& what) {
    failure_ = "seed " + std::to_string(seed_) + ", step " + std::to_string(step_) + ": " + what + "\n  the road here:\n";
    for (const std::string& s : road_) failure_ += "    " + s + "\n";
    failure_ += "  the state: " + state() + "\n";
    failure_ += "  replay: explore --seed " + std::to_string(seed_) + " --steps " + std::to_string(step_) + " --verbose\n";
  }

  // What the player sees, in one line: for the failure report.
  std::string state() {
    vt::Engine& e = engine();
    std::string out = "time scale " + std::to_string(e.time().timeScale()).substr(0, 4) +
                      (e.app().focused() ? "" : ", in the background") + (fullScreenAd() ? ", an ad on screen" : "");
    std::string pages;
    e.forEachObject([&](vt::SceneObject& o) {
      // The pages are the canvases' children that cover the screen: name the live ones.
      if (o.parent() && o.parent()->getComponent<vt::Canvas>() && o.activeSelf() && o.childCount() > 0)
        pages += " " + o.path();
    });
    return out + "; shown:" + pages;
  }

  // Frames at the fixed step, each checked; false once something broke.
  bool frames(int n) {
    // A quit request ends the wait early but counts as success: no more frames run on an engine
    // that is done, and the loop in run starts the game again.
    for (int i = 0; i < n; ++i) {
      if (engine().app().quitRequested()) return true;
      engine().frame(vt::Time::kFixedFrame);
      // The remote values arrive in the frame they would on any machine.
      if (run_->services) run_->services->remoteConfig().waitForFetch();
      if (!check(watch_->afterFrame())) return false;
    }
    return true;
  }
  // Sixty frames make a second, rounded down but at least one: 0.1 gives 6 frames.
  bool seconds(double s) { return frames(std::max(1, static_cast<int>(s * 60))); }

  bool takeStep() {
    // Handled before the usual roll, so no other kind of step is taken while an ad covers the
    // screen. Of ten rolls, five close it, two press back and three watch for a second.
    if (fullScreenAd()) {
      // An ad on screen: the player closes it, presses back, or watches on.
      const int r = between(0, 9);
      if (r < 5) return closeAd();
      if (r < 7) return backKey();
      note("watches the ad");
      return seconds(1);
    }
    if (engine().scenes().activeScene() == "Launch" && chance(0.8)) {
      // The launch scene has nothing to press: the player mostly waits it out.
      note("waits for the launch");
      return seconds(uniform(1, 4));
    }
    const bool level = driving();
    // The limits are cumulative: 0 to 43 press a control, 44 to 51 use the back key, 52 to 54 tap
    // at random, and so on. Widening one band narrows the next.
    const int r = between(0, 99);
    if (r < 44) return press();
    if (r < 52) return backKey();
    if (r < 55) return tapAnywhere();
    if (r < 59) return drag();
    if (r < 64) return navigate();
    if (r < 71 && level) return driveKeys();
    if (r < 76 && level) return autopilot();
    if (r < 79 && level) return driveOff();
    if (r < 81) return toggleNetwork();
    if (r < 83) return leaveAndReturn();
    if (r < 84) return advanceClock();
    if (r < 87) {
      note("waits long");
      return seconds(uniform(10, 80));
    }
    note("waits");
    return seconds(uniform(0.1, 2.5));
  }

  bool press() {
    watch_->inputStarted();
    // An open list: most often the player picks from it.
    vt::Dropdown* open = nullptr;
    // If several lists are open, the last one visited is taken.
    engine().forEachObject([&](vt::SceneObject& o) {
      if (auto* d = o.getComponent<vt::Dropdown>(); d && d->expanded && d->isActiveAndEnabled()) open = d;
    });
    if (open && !open->options.empty() && chance(0.7)) {
      const int option = between(0, static_cast<int>(open->options.size()) - 1);
      const vt::ScreenRect r = ui().dropdownOptionRect(*open, option);
      ui().click(r.centerX(), r.centerY());
      note("picks option " + std::to_string(option) + " of " + open->gameObject().path());
      // Counted under the list's own path with a suffix, whichever option was picked, so a list's
      // options are one road.
      coverage_.press(sceneKey(), foldDigits(open->gameObject().path()) + " (option)");
      return frames(between(3, 40));
    }
    std::vector<vt::SceneObject*> controls = ui().reachableControls();
    // All reachable controls are recorded before one is chosen; that is how the report can name
    // those never pressed.
    for (vt::SceneObject* c : controls) coverage_.see(sceneKey(), foldDigits(c->path()));
    if (controls.empty()) {
      note("finds nothing to press");
      return frames(10);
    }
    // Needs a non-empty list, which the return above ensures.
    auto any = [&] { return controls[static_cast<size_t>(between(0, static_cast<int>(controls.size()) - 1))]; };
    vt::SceneObject* target = any();
    // Quitting the game is the one press a player makes rarely: most of the time another is
    // chosen, so the run gets on with playing.
    if (target->name().find("Quit") != std::string::npos || target->path().ends_with("NoInternetPanel/ExitBtn"))
      if (chance(0.8)) target = any();
    const std::string path = target->path();
    // Scrolling comes first, as the rectangle read next has to be where the control ends up.
    ui().scrollToShow(*target);
    vt::ScreenRect r;
    if (!ui().screenRect(*target, r)) return frames(1);
    const vt::PressOutcome out = ui().click(r.centerX(), r.centerY());
    note("presses " + path + (out.kind == vt::PressOutcome::Kind::Pressed ? "" : " (it did not take the press)"));
    // Only a press that was taken counts, so a control that ignores its click still shows up as
    // never pressed.
    if (out.kind == vt::PressOutcome::Kind::Pressed) coverage_.press(sceneKey(), foldDigits(path));
    // A quick second press now and then, as an impatient finger does.
    if (chance(0.1) && target->activeInHierarchy() && ui().screenRect(*target, r)) {
      ui().click(r.centerX(), r.centerY());
      note("presses it again at once");
    }
    // At most 40 frames, two thirds of a second, so the next step can come while a page is still
    // changing.
    return frames(between(3, 40));
  }

  bool backKey() {
    watch_->inputStarted();
    // Mostly a one-frame tap; one time in five the key stays down for 2 to 40 frames.
    const int held = chance(0.2) ? between(2, 40) : 1;
    note(held > 1 ? "holds the back key" : "presses the back key");
    key("escape", true);
    if (!frames(held)) return false;
    key("escape", false);
    return frames(between(2, 30));
  }

  // A key as the window delivers it: the back key closes a full-screen ad and never reaches
  // the game behind it.
  void key(const char* name, bool down) {
    // Compared as a string_view, since comparing the pointers would not compare the text. The
    // overlay gets both the press and the release, and what it does not take goes on to the game.
    if (std::string_view(name) == "escape")
      if (auto* overlays = engine().service<vt::ScreenOverlays>())
        if (vt::ScreenOverlay* modal = overlays->modal(); modal && modal->back(down)) return;
    engine().input().queueKey(name, down);
  }

  // Unlike press, this aims at no control, so it can hit empty space or something the reachable
  // list leaves out. It does not count in the coverage.
  bool tapAnywhere() {
    watch_->inputStarted();
    const float x = static_cast<float>(uniform(0, ui().screenWidth()));
    const float y = static_cast<float>(uniform(0, ui().screenHeight()));
    const vt::PressOutcome out = ui().click(x, y);
    note("taps at " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) +
         (out.receiver ? " (" + out.receiver->path() + ")" : ""));
    return frames(between(3, 30));
  }

  bool drag() {
    watch_->inputStarted();
    const float w = static_cast<float>(ui().screenWidth()), h = static_cast<float>(ui().screenHeight());
    float x = static_cast<float>(uniform(0, w)), y = static_cast<float>(uniform(0, h));
    const float dx = static_cast<float>(uniform(-400, 400)), dy = static_cast<float>(uniform(-200, 200));
    note("drags from " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    // Down and the first move are queued before the same frame; after that there is one move a
    // frame. A pull of 400 over 20 moves goes 20 a frame, and nothing stops it from leaving the
    // screen.
    ui().queuePointer({vt::PointerPhase::Down, x, y});
    const int moves = between(3, 20);
    for (int i = 0; i < moves; ++i) {
      x += dx / static_cast<float>(moves);
      y += dy / static_cast<float>(moves);
      ui().queuePointer({vt::PointerPhase::Move, x, y});
      if (!frames(1)) return false;
    }
    ui().queuePointer({vt::PointerPhase::Up, x, y});
    return frames(between(2, 20));
  }

  bool navigate() {
    watch_->inputStarted();
    const char* k = pick({"left", "right", "up", "down", "return", "return"});
    note(std::string("presses ") + k);
    key(k, true);
    if (!frames(1)) return false;
    key(k, false);
    return frames(between(2, 20));
  }

  bool driveKeys() {
    watch_->inputStarted();
    // The empty choice means no steering, and *steer tests for it below.
    const char* steer = pick<const char*>({"", "left", "right"});
    const char* pedal = pick({"up", "up", "down", "space"});
    const double s = uniform(0.5, 6);
    note(std::string("drives with ") + pedal + (*steer ? std::string(" and ") + steer : "") + " for " +
         std::to_string(static_cast<int>(s * 10) / 10.0).substr(0, 3) + " s");
    key(pedal, true);
    if (*steer) key(steer, true);
    // The result is kept so that the keys are let go in either case. The last frame, which takes
    // in the release, runs only if nothing broke.
    const bool ok = seconds(s);
    key(pedal, false);
    if (*steer) key(steer, false);
    return ok && frames(1);
  }

  bool autopilot() {
    vt::VehicleController* car = vt::VehicleController::current(engine());
    if (!car) return frames(1);
    const double s = uniform(3, 45);
    note("hands the car to the autopilot for " + std::to_string(static_cast<int>(s)) + " s");
    car->setAutopilot(true);
    const bool ok = seconds(s);
    // Looked up afresh: in up to 45 seconds the level may have ended or the scene changed, so the
    // earlier pointer may no longer be valid.
    if (vt::VehicleController* still = vt::VehicleController::current(engine())) still->setAutopilot(false);
    return ok;
  }

  bool driveOff() {
    watch_->inputStarted();
    const char* side = pick({"left", "right"});
    note(std::string("drives off the ") + side);
    // Full throttle with one side held for 2 to 5 seconds, so that leaving the road is tried on
    // purpose and not just by chance.
    key("up", true);
    key(side, true);
    const bool ok = seconds(uniform(2, 5));
    key("up", false);
    key(side, false);
    return ok && frames(1);
  }

  bool closeAd() {
    auto* overlay = engine().service<vt::AdsOverlay>();
    if (!overlay) return frames(1);
    // The close button is found from the layout at the current screen size and clicked like any
    // other point. Without a full-screen ad in the layout, the step just passes a frame.
    const vt::AdLayout layout = overlay->layout(ui().screenWidth(), ui().screenHeight());
    if (!layout.fullScreen) return frames(1);
    const vt::ScreenRect& c = layout.fullScreen->close;
    ui().click(c.centerX(), c.centerY());
    note("closes the ad");
    return frames(between(2, 20));
  }

  bool toggleNetwork() {
    const vt::ForcedNetwork n = pick({vt::ForcedNetwork::Online, vt::ForcedNetwork::Offline, vt::ForcedNetwork::Auto});
    // Nothing sets this back after the step, so the following steps play under the chosen state.
    engine().app().forceNetwork(n);
    note(n == vt::ForcedNetwork::Offline ? "loses the connection" : "has the connection back");
    return frames(1);
  }

  bool leaveAndReturn() {
    note("leaves the app and comes back");
    engine().setFocus(false);
    // Frames go on in the background and are checked as usual. If one fails, focus is not given
    // back, and the report's state line then says the game was in the background.
    if (!seconds(uniform(0.2, 3))) return false;
    engine().setFocus(true);
    return frames(between(2, 20));
  }

  bool advanceClock() {
    note("comes back a day later");
    // Between 20 and 50 hours, so the jump can fall short of a full day or pass two.
    engine().clock().advanceHours(uniform(20, 50));
    return frames(1);
  }

  uint64_t seed_;
  std::mt19937_64 rng_;
  std::string dataDir_;
  bool verbose_;
  // Drawn again in setUp; start reads it for the overlay limit.
  double latency_ = 0.5;
  app::Options options_;
  std::unique_ptr<app::Run> run_;
  std::unique_ptr<InvariantWatch> watch_;
  std::deque<std::string> road_;
  // Empty for as long as nothing has broken; run takes success from that.
  std::string failure_;
  Coverage coverage_;
  int step_ = 0;
};

}  // namespace

// The player lives for this one call. The game keeps state in statics such as
// Car_Manager::instance, so two explorations at once in one process would disturb each other.
Result explore(uint64_t seed, int steps, const std::string& dataDir, bool verbose) {
  return Player(seed, dataDir, verbose).run(steps);
}

}  // namespace explorer
