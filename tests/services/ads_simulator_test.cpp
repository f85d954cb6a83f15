// The ads SDK simulator: events on the SDK thread at the next frame, fill and failures from the
// settings, full-screen ads that background the app, rewards, banners in the snapshot.
#include <mutex>

#include "engine/services/ads_objects.h"
#include "services_test_support.h"

namespace vt::test {
namespace {

using namespace vt::ads;

// Records what happened, in order, from any thread.
struct Trace {
  // Guards lines, because ad events are recorded on the SDK thread while the test reads them on
  // its own.
  std::mutex mutex;
  std::vector<std::string> lines;
  void add(std::string s) {
    std::lock_guard lock(mutex);
    lines.push_back(std::move(s));
  }
  // Returns a copy made under the lock, so the caller can compare it while further events arrive.
  std::vector<std::string> get() {
    std::lock_guard lock(mutex);
    return lines;
  }
};

// Writes focus changes into the same trace as the ad events, so one list shows the order of both.
class FocusProbe : public Behaviour {
  VT_BEHAVIOUR(FocusProbe)
 public:
  // Has to be set before the first focus change, because the handler uses it unchecked.
  Trace* trace = nullptr;
  void onApplicationFocus(bool focused) override { trace->add(focused ? "focus" : "background"); }
};

class AdsSimulatorTest : public ServicesTest {
 protected:
  AdsSimulator& sdk() { return services->ads(); }
  // Builds a full set of handlers that prefix each line with `who`. They capture the fixture,
  // whose trace outlives the ads because those are locals of the test bodies.
  AdEvents recordAll(const std::string& who) {
    AdEvents ev;
    ev.loaded = [this, who] { trace.add(who + " loaded"); };
    ev.failedToLoad = [this, who](const std::string& m) { trace.add(who + " failed: " + m); };
    ev.opened = [this, who] { trace.add(who + " opened"); };
    ev.closed = [this, who] { trace.add(who + " closed"); };
    ev.failedToShow = [this, who](const std::string& m) { trace.add(who + " show failed: " + m); };
    ev.earnedReward = [this, who](const Reward&) { trace.add(who + " earned"); };
    ev.paid = [this, who](const AdValue& v) { trace.add(who + " paid " + std::to_string(v.value)); };
    return ev;
  }
  Trace trace;
};

TEST_F(AdsSimulatorTest, LoadEventsArriveOnTheSdkThreadByTheNextFrame) {
  start();
  InterstitialAd ad(sdk(), "unit");
  // A default id stands for no thread, so the first comparison below proves that the handler ran
  // and the second that it ran on another thread.
  std::thread::id raisedOn;
  AdEvents ev;
  ev.loaded = [&] { raisedOn = std::this_thread::get_id(); };
  ad.setEvents(ev);
  ad.loadAd({});
  frames();
  EXPECT_TRUE(ad.isLoaded());
  EXPECT_NE(raisedOn, std::thread::id());
  EXPECT_NE(raisedOn, std::this_thread::get_id());
}

TEST_F(AdsSimulatorTest, EventsWaitForTheirLatencyOnTheFrameClock) {
  ServiceSettings s = testSettings();
  s.set("ads.latency", "0.5");
  start(s);
  InterstitialAd ad(sdk(), "unit");
  ad.loadAd({});
  // At 60 frames a second, 29 frames are about 0.48 s, just short of the latency, and 31 are about
  // 0.52 s, just past it.
  frames(29);
  EXPECT_FALSE(ad.isLoaded());
  frames(2);
  EXPECT_TRUE(ad.isLoaded());
}

TEST_F(AdsSimulatorTest, LoadFailuresFollowTheSettings) {
  // The last row leaves the fill at 1, so only the empty unit id can cause its failure.
  struct Case {
    const char* key;
    const char* value;
    const char* unit;
    const char* message;
  } cases[] = {{"ads.rewarded.fill", "0", "unit", "No fill."},
               {"ads.rewarded.load_error", "Network error.", "unit", "Network error."},
               {"ads.rewarded.fill", "1", "", "Invalid ad unit id."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The old services go first, because clearing lines directly takes no lock and nothing may
    // still be recording.
    services.reset();
    trace.lines.clear();
    ServiceSettings s = testSettings();
    s.set(c.key, c.value);
    start(s);
    RewardedAd ad(sdk(), c.unit);
    ad.setEvents(recordAll("r"));
    ad.loadAd({});
    frames();
    EXPECT_FALSE(ad.isLoaded());
    EXPECT_EQ(trace.get(), std::vector<std::string>{std::string("r failed: ") + c.message});
  }
}

TEST_F(AdsSimulatorTest, AFullScreenAdBackgroundsTheAppAndReturnsItBeforeItsClosedEvent) {
  start();
  e().createObject("probe").addComponent<FocusProbe>().trace = &trace;
  InterstitialAd ad(sdk(), "unit");
  ad.setEvents(recordAll("i"));
  ad.loadAd({});
  frames();
  ad.show();
  frames();
  ASSERT_TRUE(sdk().snapshot().fullScreen);
  EXPECT_EQ(sdk().snapshot().fullScreen->format, AdFormat::Interstitial);
  EXPECT_FALSE(e().app().focused());
  EXPECT_FALSE(ad.isLoaded());  // an ad is shown once
  frames(61);                   // its second on screen
  EXPECT_FALSE(sdk().snapshot().fullScreen);
  EXPECT_TRUE(e().app().focused());
  // The order is the point: the app must have focus again before the closed handler runs, so code
  // reacting to the close finds it in the foreground.
  EXPECT_EQ(trace.get(), (std::vector<std::string>{"i loaded", "background", "i opened", "focus", "i closed"}));
}

TEST_F(AdsSimulatorTest, RewardedVideoEarnsAtTheEndOfItsCountdownUnlessSetUnearned) {
  for (const char* reward : {"earned", "unearned"}) {
    SCOPED_TRACE(reward);
    services.reset();
    trace.lines.clear();
    ServiceSettings s = testSettings();
    s.set("ads.rewarded.reward", reward);
    start(s);
    RewardedAd ad(sdk(), "unit");
    ad.setEvents(recordAll("r"));
    ad.loadAd({});
    frames();
    ad.show();
    // Half of the one-second countdown. The tolerance of 0.02 s allows for about one frame, which
    // lasts 0.017 s.
    frames(30);
    ASSERT_TRUE(sdk().snapshot().fullScreen);
    EXPECT_TRUE(sdk().snapshot().fullScreen->rewarded);
    EXPECT_NEAR(sdk().snapshot().fullScreen->remaining(), 0.5, 0.02);
    frames(40);
    std::vector<std::string> want = {"r loaded", "r opened", "r earned", "r closed"};
    // Index 2 is "r earned"; the other events must stay the same and in the same order.
    if (std::string(reward) == "unearned") want.erase(want.begin() + 2);
    EXPECT_EQ(trace.get(), want);
  }
}

TEST_F(AdsSimulatorTest, ShowFailuresCountDownAndThenTheAdShows) {
  ServiceSettings s = testSettings();
  s.set("ads.rewarded.show_error", "Ad failed to show.");
  // Only the first show fails. The ad stays loaded after it, so the second show needs no new load.
  s.set("ads.rewarded.show_failures", "1");
  start(s);
  RewardedAd ad(sdk(), "unit");
  ad.setEvents(recordAll("r"));
  ad.loadAd({});
  frames();
  ad.show();
  frames();
  EXPECT_EQ(trace.get().back(), "r show failed: Ad failed to show.");
  ad.show();
  frames();
  EXPECT_EQ(trace.get().back(), "r opened");
}

TEST_F(AdsSimulatorTest, ClosingEarlyByTheCloseControlEarnsNothing) {
  start();
  RewardedAd ad(sdk(), "unit");
  ad.setEvents(recordAll("r"));
  ad.loadAd({});
  frames();
  ad.show();
  // Ten frames are a sixth of the countdown, so the close comes well before the reward is due.
  frames(10);
  sdk().closeFullScreen();
  frames();
  EXPECT_EQ(trace.get(), (std::vector<std::string>{"r loaded", "r opened", "r closed"}));
}

TEST_F(AdsSimulatorTest, BannersAppearInTheSnapshotWithTheirSizeAndPlace) {
  start();
  BannerView top(sdk(), "top", AdSize::banner(), AdPosition::Top);
  BannerView rect(sdk(), "rect", AdSize::mediumRectangle(), AdPosition::BottomRight);
  top.loadAd({});
  rect.loadAd({});
  top.show();
  frames();
  // A snapshot is a value that does not follow later changes, which is why a new one is taken
  // after destroy(). Banners are listed in the order they were made.
  AdsSnapshot snap = sdk().snapshot();
  ASSERT_EQ(snap.banners.size(), 2u);
  EXPECT_TRUE(snap.banners[0].loaded && snap.banners[0].visible);
  EXPECT_EQ(snap.banners[1].size.width, 300);
  EXPECT_EQ(snap.banners[1].size.height, 250);
  EXPECT_EQ(snap.banners[1].position, AdPosition::BottomRight);
  EXPECT_FALSE(snap.banners[1].visible);
  // The banner leaves the next snapshot at once, without a frame in between.
  top.destroy();
  EXPECT_EQ(sdk().snapshot().banners.size(), 1u);
}

TEST_F(AdsSimulatorTest, ADestroyedAdRaisesNothingMore) {
  // With no latency the load event is due at once and may be raised before the ad is dropped;
  // a latency of a few frames makes it certainly pending when the ad goes.
  ServiceSettings s = testSettings();
  // About three frames, so the six run below go well past the moment when the event would have
  // been raised.
  s.set("ads.latency", "0.05");
  start(s);
  // Held by pointer so that the ad can be destroyed in the middle of the test, while its load is
  // pending.
  auto ad = std::make_unique<InterstitialAd>(sdk(), "unit");
  ad->setEvents(recordAll("i"));
  ad->loadAd({});
  ad.reset();
  frames(6);
  EXPECT_TRUE(trace.get().empty());
}

TEST_F(AdsSimulatorTest, CallbackFormatsHandOverTheAdAndReportPaidEvents) {
  start();
  std::shared_ptr<RewardedInterstitialAd> held;
  // Starts as a word so that the empty text checked below can only have come from the callback.
  std::string error = "none";
  RewardedInterstitialAd::load(sdk(), "unit", {}, [&](std::shared_ptr<RewardedInterstitialAd> ad, const std::string& e) {
    // Keeps the ad alive beyond the callback. Its handlers are set only after loading, so the
    // trace starts with "ri opened" and has no loaded line.
    held = std::move(ad);
    error = e;
  });
  frames();
  ASSERT_TRUE(held);
  EXPECT_EQ(error, "");
  held->setEvents(recordAll("ri"));
  // The reward goes to the function passed to show(); the earned handler adds no line to the
  // expected trace.
  held->show([this](const Reward&) { trace.add("ri reward call"); });
  frames(70);
  EXPECT_EQ(trace.get(), (std::vector<std::string>{"ri opened", "ri paid 1000", "ri reward call", "ri closed"}));

  // A fill of 0 makes the next load fail, which must hand over a null ad together with the reason.
  sdk().setBehaviour(AdFormat::AppOpen, FormatBehaviour{0});
  bool failed = false;
  AppOpenAd::load(sdk(), "unit", ScreenOrientation::LandscapeLeft, {},
                  [&](std::shared_ptr<AppOpenAd> ad, const std::string& e) { failed = !ad && e == "No fill."; });
  frames();
  EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace vt::test
