/*
 * Reads the ad settings into range-checked options and ties the ad core to the engine's frame. The
 * options go into the core at construction, and queries, banner clicks and behaviour changes are
 * then passed straight on to it. On each frame step input() ticks the core, switches the app's
 * focus around a full-screen ad and waits for the events that are due. The engine is given plain
 * pointers to the simulator and its overlay, so the destructor has to withdraw them.
 */
#include "engine/services/ads_simulator.h"

#include "engine/services/ads_overlay.h"

#include "engine/core/log.h"
#include "engine/services/ads_core.h"
#include "engine/services/settings.h"

namespace vt::ads {

// These names also form the settings keys: fromSettings builds "ads.rewarded.fill" from
// "rewarded", so changing a name here changes the key that is read.
std::string_view formatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::RewardedInterstitial: return "rewarded_interstitial";
    case AdFormat::AppOpen: return "app_open";
  }
  return "unknown";
}

std::string_view positionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return "top";
    case AdPosition::Bottom: return "bottom";
    case AdPosition::TopLeft: return "top-left";
    case AdPosition::TopRight: return "top-right";
    case AdPosition::BottomLeft: return "bottom-left";
    case AdPosition::BottomRight: return "bottom-right";
    case AdPosition::Center: return "center";
  }
  return "unknown";
}

std::string Reward::toString() const {
  // std::to_string writes six decimals, so 10 gives "10.000000". Dropping the zeros stops at the
  // point and leaves "10.", and the next step takes the point off; 2.5 becomes "2.5".
  std::string a = std::to_string(amount);
  a.erase(a.find_last_not_of('0') + 1);
  if (!a.empty() && a.back() == '.') a.pop_back();
  return "Reward (type: " + type + ", amount: " + a + ")";
}

namespace {
constexpr double kMaxKnobSeconds = 3600;
constexpr int kMaxShowFailures = 1000000;
}  // namespace

SimulatorOptions SimulatorOptions::fromSettings(const ServiceSettings& s) {
  SimulatorOptions o;
  // Every knob is range-checked here, once: a value outside is logged and its default used.
  o.latency = s.getNumberIn("ads.latency", o.latency, 0, kMaxKnobSeconds);
  o.initLatency = s.getNumberIn("ads.init_latency", o.initLatency, 0, kMaxKnobSeconds);
  o.autoClose = s.getBool("ads.auto_close", o.autoClose);
  // The upper bound is 2^53, up to which a double holds every whole number exactly, so the seed
  // survives the trip through a number setting.
  o.seed = static_cast<uint64_t>(s.getNumberIn("ads.seed", 1, 0, 9007199254740992.0));
  // The cast relies on the AdFormat values running from 0 without holes and on kFormatCount
  // matching them.
  for (int i = 0; i < kFormatCount; ++i) {
    const auto f = static_cast<AdFormat>(i);
    const std::string p = "ads." + std::string(formatName(f)) + ".";
    FormatBehaviour& b = o.of(f);
    // Set before the "seconds" knob is read below, which takes the current value as its default;
    // rewarded formats therefore start from 5 and the others from 3.
    if (f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial) b.seconds = 5;
    b.fill = s.getNumberIn(p + "fill", b.fill, 0, 1);
    b.loadError = s.getString(p + "load_error", b.loadError);
    b.showError = s.getString(p + "show_error", b.showError);
    b.showFailures = s.getIntIn(p + "show_failures", b.showFailures, -1, kMaxShowFailures);
    const std::string reward = s.getString(p + "reward", "earned");
    // Only "unearned" turns the reward off. Any other text counts as earned, and an unknown one is
    // logged as well.
    b.rewardEarned = reward != "unearned";
    if (reward != "earned" && reward != "unearned")
      logLine("setting " + p + "reward = '" + reward + "' is not earned or unearned; its default is used");
    b.seconds = s.getNumberIn(p + "seconds", b.seconds, 0, kMaxKnobSeconds);
    b.paidMicros = static_cast<int64_t>(s.getNumberIn(p + "paid_micros", static_cast<double>(b.paidMicros), 0, 1e12));
  }
  return o;
}

AdsSimulator::AdsSimulator(Engine& engine, SimulatorOptions options)
    : engine_(engine), core_(std::make_shared<detail::Core>(std::move(options))),
      overlay_(std::make_unique<AdsOverlay>(*this)) {
  engine_.addSystem(this);
  engine_.ownedService<ScreenOverlays>().add(overlay_.get());
  engine_.setService<AdsOverlay>(overlay_.get());
}

AdsSimulator::~AdsSimulator() {
  // Cleared only while it still points at this overlay, so one registered later by somebody else
  // stays in place. The overlay itself is destroyed after this body, so the pointers are still
  // valid here.
  if (engine_.service<AdsOverlay>() == overlay_.get()) engine_.setService<AdsOverlay>(nullptr);
  engine_.ownedService<ScreenOverlays>().remove(overlay_.get());
  engine_.removeSystem(this);
  core_->stop();
}

void AdsSimulator::initialize(std::function<void()> onComplete) {
  detail::Core* core = core_.get();
  core_->schedule(0, core_->initLatency(), [core, done = std::move(onComplete)] {
    // Marked before the callback runs, so that the callback comes after the state change; an empty
    // callback is allowed.
    core->setInitialized();
    if (done) done();
  });
}

bool AdsSimulator::initialized() const { return core_->initialized(); }

void AdsSimulator::executeInUpdate(std::function<void()> work) { engine_.mainThread().post(std::move(work)); }

AdsSnapshot AdsSimulator::snapshot() const { return core_->snapshot(); }
uint64_t AdsSimulator::changes() const { return core_->changes(); }
void AdsSimulator::closeFullScreen() { core_->requestClose(); }
void AdsSimulator::clickBanner(uint64_t id) { core_->clickBanner(id); }
void AdsSimulator::setBehaviour(AdFormat format, FormatBehaviour b) { core_->setBehaviour(format, std::move(b)); }
FormatBehaviour AdsSimulator::behaviour(AdFormat format) const { return core_->behaviour(format); }
size_t AdsSimulator::liveAds() const { return core_->liveAds(); }

void AdsSimulator::input(Engine& engine) {
  detail::TickResult t = core_->tick(engine.time().unscaledDeltaTime());
  // Focus is taken away before finishOpen. An id of 0 means that nothing opened or closed in this
  // tick, and the three checks are independent, so one frame can handle more than one of them.
  if (t.goBackground) engine.setFocus(false);
  if (t.openedId) core_->finishOpen(t.openedId);
  if (t.closedId) {
    // Back in front first: whatever the closed event queues for the main thread runs after the
    // app's own return-to-foreground handling, which the app-open ad rule relies on.
    engine.setFocus(true);
    core_->finishClose(t.closedId);
  }
  core_->waitForDue();
}

}  // namespace vt::ads
