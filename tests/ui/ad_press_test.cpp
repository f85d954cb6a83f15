// The ads on screen, headless: where banners and full-screen ads sit for a window size, and how
// presses reach them instead of the widgets behind.
#include <gtest/gtest.h>

#include "engine/automation/automation.h"
#include "engine/services/ads_objects.h"
#include "engine/services/ads_simulator.h"
#include "engine/services/ads_overlay.h"
#include "engine/services/ads_script_commands.h"
#include "engine/ui/ui_script_commands.h"
#include "tests/ui/ui_fixture.h"

namespace vt::test {
namespace {

using ads::AdPosition;
using ads::AdSize;

ads::AdsSnapshot oneBanner(AdSize size, AdPosition position, bool loaded = true, bool visible = true) {
  ads::AdsSnapshot s;
  s.banners.push_back({7, "unit", size, position, loaded, visible});
  return s;
}

void expectRect(const ScreenRect& r, ScreenRect want) {
  EXPECT_NEAR(r.x0, want.x0, 0.01f);
  EXPECT_NEAR(r.y0, want.y0, 0.01f);
  EXPECT_NEAR(r.x1, want.x1, 0.01f);
  EXPECT_NEAR(r.y1, want.y1, 0.01f);
}

TEST(AdLayout, BannersSitAtTheirPositionAtTheirSize) {
  struct Case {
    AdSize size;
    AdPosition position;
    int width, height;
    ScreenRect want;
  } cases[] = {
      // One ad point is two pixels at 1280x720.
      {AdSize::banner(), AdPosition::Top, 1280, 720, {320, 0, 960, 100}},
      {AdSize::banner(), AdPosition::Bottom, 1280, 720, {320, 620, 960, 720}},
      {AdSize::mediumRectangle(), AdPosition::TopLeft, 1280, 720, {0, 0, 600, 500}},
      {AdSize::mediumRectangle(), AdPosition::BottomRight, 1280, 720, {680, 220, 1280, 720}},
      {AdSize::mediumRectangle(), AdPosition::Center, 1280, 720, {340, 110, 940, 610}},
      {AdSize::banner(), AdPosition::TopRight, 2560, 1440, {1280, 0, 2560, 200}},
      {AdSize::banner(), AdPosition::BottomLeft, 640, 360, {0, 310, 320, 360}},
      // Too big for the window: shrunk to fit, keeping its shape.
      {AdSize{1000, 100}, AdPosition::Top, 1280, 720, {0, 0, 1280, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ads::positionName(c.position)) + " " + std::to_string(c.width));
    AdLayout l = layoutAds(oneBanner(c.size, c.position), c.width, c.height);
    ASSERT_EQ(l.banners.size(), 1u);
    expectRect(l.banners[0].rect, c.want);
  }
}

TEST(AdLayout, OnlyLoadedShownBannersWithASizeAreLaidOut) {
  EXPECT_TRUE(layoutAds(oneBanner(AdSize::banner(), AdPosition::Top, false, true), 1280, 720).banners.empty());
  EXPECT_TRUE(layoutAds(oneBanner(AdSize::banner(), AdPosition::Top, true, false), 1280, 720).banners.empty());
  EXPECT_TRUE(layoutAds(oneBanner(AdSize{0, -5}, AdPosition::Top), 1280, 720).banners.empty());
}

TEST(AdLayout, AFullScreenAdTakesEveryPressAndOnlyItsCloseControlActs) {
  ads::AdsSnapshot s = oneBanner(AdSize::banner(), AdPosition::Top);
  s.fullScreen = ads::FullScreenSnapshot{3, ads::AdFormat::Rewarded, "unit", 1.0, 4.0, true, false};
  AdLayout l = layoutAds(s, 1280, 720);
  ASSERT_TRUE(l.fullScreen);
  const AdFullScreenRects& f = *l.fullScreen;
  expectRect(f.screen, {0, 0, 1280, 720});
  EXPECT_GE(f.close.x0, 0);
  EXPECT_LE(f.close.x1, 1280);
  EXPECT_GE(f.close.y0, 0);
  EXPECT_GE(f.close.width(), 48);  // big enough for a finger
  EXPECT_GT(f.progress.width(), 0);
  EXPECT_FLOAT_EQ(f.progressDone, 0.25f);
  EXPECT_EQ(f.secondsLeft, 3);
  EXPECT_EQ(AdsOverlay::hitTest(l, f.close.centerX(), f.close.centerY()), (OverlayPart{AdsOverlay::kClose, 3}));
  // The banner under the ad is out of reach.
  EXPECT_EQ(AdsOverlay::hitTest(l, 640, 50), (OverlayPart{AdsOverlay::kFullScreen, 3}));
  l.fullScreen.reset();
  EXPECT_EQ(AdsOverlay::hitTest(l, 640, 50), (OverlayPart{AdsOverlay::kBanner, 7}));
  EXPECT_EQ(AdsOverlay::hitTest(l, 640, 400), OverlayPart{});
}

// Presses through the UI system with the ads SDK simulator in the run.
class AdPressTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ads::SimulatorOptions o;
    o.latency = 0;
    o.initLatency = 0;
    o.autoClose = false;
    sdk = std::make_unique<ads::AdsSimulator>(*engine, o);
    engine->setService<ads::AdsSimulator>(sdk.get());
    registerUiScriptCommands(commands);
    registerAdScriptCommands(commands);
  }
  void TearDown() override {
    engine->setService<ads::AdsSimulator>(nullptr);
    sdk.reset();
    UiTest::TearDown();
  }
  // Runs a script to its end and returns the reason it failed (without the line it names).
  std::string run(const std::string& text) {
    std::string f = runScript(commands, text);
    return f.substr(f.find("\n  ") == std::string::npos ? 0 : f.find("\n  ") + 3);
  }
  std::unique_ptr<ads::AdsSimulator> sdk;
  ScriptCommands commands;
};

TEST_F(AdPressTest, ABannerTakesThePressesOnItAndReportsTheTap) {
  int clicks = 0, opened = 0;
  // A canvas that does not keep clear of the banner's space, so the banner lies over it.
  canvas->keepClearOfReserved = false;
  button("Under", {0, 310, 0}, {300, 100, 0}, &clicks);  // under a top banner
  ads::BannerView banner(*sdk, "top", AdSize::banner(), AdPosition::Top);
  banner.setEvents({.opened = [&] { ++opened; }});
  banner.loadAd({});
  banner.show();
  engine->runFrames(1);
  PressOutcome out = ui->click(640, 50);
  engine->runFrames(1);
  EXPECT_EQ(out.kind, PressOutcome::Kind::Overlay);
  EXPECT_EQ(out.overlay.part.kind, AdsOverlay::kBanner);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(run("press Under\n"), "Under is covered by a banner ad");

  // A canvas that keeps clear, as the game's do, moves the button out from under it.
  canvas->keepClearOfReserved = true;
  EXPECT_EQ(run("press Under\n"), "");
  EXPECT_EQ(clicks, 1);
}

// The UI asks the ads for the space they keep only when the simulator says something changed,
// yet every change a banner goes through shows in the same frame: loaded, shown, hidden, shown
// again, destroyed, and a window size change in between.
TEST_F(AdPressTest, TheReservedSpaceFollowsEveryChangeOfABannerInTheSameFrame) {
  auto banner = std::make_unique<ads::BannerView>(*sdk, "top", AdSize::banner(), AdPosition::Top);
  engine->runFrames(1);
  EXPECT_TRUE(ui->reserved().empty()) << "made, not loaded";
  const uint64_t quiet = sdk->changes();
  engine->runFrames(3);
  EXPECT_EQ(sdk->changes(), quiet) << "nothing happened, so nothing is asked again";
  banner->loadAd({});
  banner->show();
  engine->runFrames(1);
  EXPECT_FLOAT_EQ(ui->reserved().top, 100);
  banner->hide();
  engine->runFrames(1);
  EXPECT_TRUE(ui->reserved().empty()) << "hidden";
  banner->show();
  engine->runFrames(1);
  EXPECT_FLOAT_EQ(ui->reserved().top, 100) << "shown again";
  ui->setScreenSize(2560, 1440);
  EXPECT_FLOAT_EQ(ui->reserved().top, 200) << "twice the window";
  banner.reset();
  engine->runFrames(1);
  EXPECT_TRUE(ui->reserved().empty()) << "destroyed";
  ui->setScreenSize(1280, 720);
}

TEST_F(AdPressTest, TheCloseControlEndsAFullScreenAdAndTheGameReturns) {
  int clicks = 0;
  button("Start", {0, 0, 0}, {400, 200, 0}, &clicks);
  EXPECT_EQ(run("ad close\n"), "no full-screen ad is on screen");
  ads::InterstitialAd ad(*sdk, "inter");
  bool closed = false;
  ad.setEvents({.closed = [&] { closed = true; }});
  ad.loadAd({});
  engine->runFrames(1);
  ad.show();
  engine->runFrames(1);
  ASSERT_TRUE(sdk->snapshot().fullScreen);
  EXPECT_FALSE(engine->app().focused());
  // The game's own widgets are out of reach, even the one right in the middle.
  EXPECT_EQ(run("press Start\n"), "Start is covered by a full-screen ad");
  EXPECT_EQ(clicks, 0);
  // A press that slides off the close control closes nothing.
  AdLayout l = layoutAds(sdk->snapshot(), ui->screenWidth(), ui->screenHeight());
  ui->queuePointer({PointerPhase::Down, l.fullScreen->close.centerX(), l.fullScreen->close.centerY()});
  ui->queuePointer({PointerPhase::Up, 640, 360});
  engine->runFrames(2);
  EXPECT_TRUE(sdk->snapshot().fullScreen);
  EXPECT_EQ(run("ad close\n"), "");
  engine->runFrames(1);
  EXPECT_FALSE(sdk->snapshot().fullScreen);
  EXPECT_TRUE(engine->app().focused());
  EXPECT_TRUE(closed);
  EXPECT_EQ(run("press Start\n"), "");
  EXPECT_EQ(clicks, 1);
}

// The back key that opened the pause page (whose ad then covered the screen) comes up while the
// ad shows: the release reaches the game, or the game would think the key held for good and the
// failed page, which leaves on a held back key, would go to the menu by itself later.
TEST_F(AdPressTest, AFullScreenAdTakesTheBackPressButNeverItsRelease) {
  ads::InterstitialAd ad(*sdk, "inter");
  ad.loadAd({});
  engine->runFrames(1);
  ad.show();
  engine->runFrames(1);
  ASSERT_TRUE(sdk->snapshot().fullScreen);
  AdsOverlay overlay(*sdk);
  EXPECT_FALSE(overlay.back(false)) << "the release goes on to the game";
  EXPECT_TRUE(sdk->snapshot().fullScreen);
  EXPECT_TRUE(overlay.back(true)) << "a press closes the ad";
  engine->runFrames(1);
  EXPECT_FALSE(sdk->snapshot().fullScreen);
  EXPECT_FALSE(overlay.back(true)) << "with no ad up the game has the key";
}

}  // namespace
}  // namespace vt::test
