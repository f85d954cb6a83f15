// Implements the simulator's ad objects as handles on records of the simulator's core.
#include "engine/services/ads_objects.h"

#include "engine/services/ads_core.h"
#include "engine/services/ads_simulator.h"

namespace vt::ads {

Ad::Ad(AdsSimulator& sdk, AdFormat format, std::string unitId, AdSize size, AdPosition position)
    : core_(sdk.core()), format_(format), unitId_(std::move(unitId)) {
  // Passes unitId_ rather than the parameter, which has already been moved from.
  id_ = sdk.core()->create(format, unitId_, size, position);
}

Ad::~Ad() { destroy(); }

// Gives null once the ad is destroyed or the simulator's core is gone, which turns the calls built
// on it into no-ops. The returned pointer keeps the core alive for the length of the call.
std::shared_ptr<detail::Core> Ad::core() const { return destroyed_ ? nullptr : core_.lock(); }

void Ad::setEvents(AdEvents events) {
  if (auto c = core()) c->setEvents(id_, std::move(events));
}

// Can block until a running event of this ad has finished. The flag makes a second call harmless,
// such as the destructor's after an explicit destroy.
void Ad::destroy() {
  if (destroyed_) return;
  if (auto c = core_.lock()) c->destroy(id_);
  destroyed_ = true;
}

std::string Ad::toString() const {
  return "vt::ads::" + std::string(formatName(format_)) + " #" + std::to_string(id_) + " (" + unitId_ + ")";
}

BannerView::BannerView(AdsSimulator& sdk, std::string unitId, AdSize size, AdPosition position)
    : Ad(sdk, AdFormat::Banner, std::move(unitId), size, position), size_(size), position_(position) {}

void BannerView::loadAd(const AdRequest&) {
  if (auto c = core()) c->load(id_);
}
// Just flips the visible flag, whether or not the banner has loaded.
void BannerView::show() {
  if (auto c = core()) c->setVisible(id_, true);
}
void BannerView::hide() {
  if (auto c = core()) c->setVisible(id_, false);
}

void InterstitialAd::loadAd(const AdRequest&) {
  if (auto c = core()) c->load(id_);
}
bool InterstitialAd::isLoaded() const {
  auto c = core();
  return c && c->isLoaded(id_);
}
// Returns nothing: a refusal arrives later as the failedToShow event.
void InterstitialAd::show() {
  if (auto c = core()) c->show(id_);
}

void RewardedAd::loadAd(const AdRequest&) {
  if (auto c = core()) c->load(id_);
}
bool RewardedAd::isLoaded() const {
  auto c = core();
  return c && c->isLoaded(id_);
}
void RewardedAd::show() {
  if (auto c = core()) c->show(id_);
}

// The queued completion holds the ad during the latency. Without that reference the ad would die
// when this function returns, and its destructor would drop the pending load.
void RewardedInterstitialAd::load(AdsSimulator& sdk, std::string unitId, const AdRequest&, LoadCallback done) {
  std::shared_ptr<RewardedInterstitialAd> ad(new RewardedInterstitialAd(sdk, std::move(unitId)));
  auto c = sdk.core();
  const uint64_t id = ad->id();
  c->load(id, [ad, done = std::move(done)](bool ok, const std::string& error) mutable {
    // The handle leaves the event with the completion, so a failed ad is released right here.
    auto handed = std::move(ad);
    if (done) done(ok ? std::move(handed) : nullptr, error);
  });
}

// A callback given here takes the place of the earnedReward event; with an empty one the event is
// raised instead.
void RewardedInterstitialAd::show(std::function<void(const Reward&)> userEarnedReward) {
  if (auto c = core()) c->show(id_, std::move(userEarnedReward));
}

void AppOpenAd::load(AdsSimulator& sdk, std::string unitId, ScreenOrientation orientation, const AdRequest&,
                     LoadCallback done) {
  std::shared_ptr<AppOpenAd> ad(new AppOpenAd(sdk, std::move(unitId), orientation));
  auto c = sdk.core();
  const uint64_t id = ad->id();
  c->load(id, [ad, done = std::move(done)](bool ok, const std::string& error) mutable {
    // Moved out of the completion as above, so after a failure or without a callback the ad is
    // destroyed on the SDK thread, where destroy() does not wait.
    auto handed = std::move(ad);
    if (done) done(ok ? std::move(handed) : nullptr, error);
  });
}

void AppOpenAd::show() {
  if (auto c = core()) c->show(id_);
}

}  // namespace vt::ads
