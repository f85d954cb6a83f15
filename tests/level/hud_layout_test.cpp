// The level's interface on every window shape a player may have, from a small desktop window to
// a 21:9 phone: the HUD and the driving controls each keep to their edge, inside the safe margin,
// and none covers another. And the countdown pictures are on a canvas that is drawn while they
// are shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/ads_objects.h"
#include "engine/services/ads_overlay.h"
#include "engine/services/ads_simulator.h"
#include "engine/ui/touch_overlay.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "engine/controls/touch_controls.h"
#include "level_fixture.h"

namespace level_test {
namespace {

struct Placed {
  std::string name;
  vt::ScreenRect r;
};

bool overlap(const vt::ScreenRect& a, const vt::ScreenRect& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

class HudLayoutTest : public LevelTest {
 protected:
  std::vector<Placed> placed(vt::UiSystem& ui, int w, int h, const std::vector<const char*>& paths) {
    ui.setScreenSize(w, h);
    std::vector<Placed> out;
    for (const char* path : paths) {
      vt::SceneObject* o = e().find(path, true);
      vt::ScreenRect r;
      EXPECT_TRUE(o && ui.screenRect(*o, r)) << path;
      out.push_back({path, r});
    }
    auto* controls = gm().touchControls->getComponent<vt::TouchDrivingControls>();
    const vt::EdgePlacement placement = controls->placement(w, h);
    for (const auto& z : controls->layout())
      out.push_back({z.name, placement.place({z.x, z.y, z.w, z.h, z.anchorX, z.anchorY})});
    return out;
  }

  // Every window shape, with and without a top banner, every steering mode: each of `paths`
  // and the controls inside the safe margin, none over another or under the banner.
  void checkEveryShape(const std::vector<const char*>& paths) {
    vt::UiSystem ui(e());
    vt::ads::SimulatorOptions options;
    options.latency = 0;
    options.initLatency = 0;
    vt::ads::AdsSimulator sdk(e(), options);
    vt::ads::BannerView banner(sdk, "top", vt::ads::AdSize::banner(), vt::ads::AdPosition::Top);
    banner.loadAd({});
    auto* controls = gm().touchControls->getComponent<vt::TouchDrivingControls>();
    struct Shape {
      int w, h;
    };
    for (bool withBanner : {false, true}) {
      if (withBanner) banner.show();
      else banner.hide();
      e().runFrames(1);
      for (Shape s : {Shape{480, 270}, Shape{1024, 768}, Shape{800, 600}, Shape{1280, 720}, Shape{1920, 1080},
                      Shape{2400, 1080}, Shape{2520, 1080}, Shape{3440, 1440}}) {
        ui.setScreenSize(s.w, s.h);
        const vt::AdLayout ads = vt::layoutAds(sdk.snapshot(), s.w, s.h);
        ASSERT_EQ(ads.banners.size(), withBanner ? 1u : 0u);
        for (int mode = 0; mode < 3; ++mode) {
          for (const char* flag : {"arrows", "steer_left"}) {
            controls->controlsFlag = flag;
            controls->setMode(static_cast<vt::SteeringMode>(mode));
            const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h) + " mode " +
                                      std::to_string(mode) + " " + flag + (withBanner ? " with a banner" : "");
            const std::vector<Placed> all = placed(ui, s.w, s.h, paths);
            const vt::EdgePlacement placement(s.w, s.h);
            const float margin = vt::TouchDrivingControls::kSafeMargin * placement.scale() - 0.5f;
            for (size_t i = 0; i < all.size(); ++i) {
              const vt::ScreenRect& r = all[i].r;
              EXPECT_TRUE(r.x0 >= margin && r.y0 >= margin && r.x1 <= s.w - margin && r.y1 <= s.h - margin)
                  << where << ": " << all[i].name << " leaves the safe margin";
              for (size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(overlap(r, all[j].r)) << where << ": " << all[i].name << " covers " << all[j].name;
              for (const vt::AdBannerRect& b : ads.banners)
                EXPECT_FALSE(overlap(r, b.rect)) << where << ": the banner covers " << all[i].name;
            }
          }
        }
      }
    }
  }
};

// With a banner along the top too: the banner's strip is reserved space, and the HUD and the
// controls move down out of it on every shape (at 1024x768 it used to cover the stars, the coins,
// the steering switch and Reset).
TEST_F(HudLayoutTest, EveryWindowShapeKeepsTheHudAndTheControlsApartInsideTheSafeMarginAndClearOfTheBanner) {
  startLevel(2);
  e().advance(9.0);  // past the countdown: everything the player drives with is up
  e().find("MainCanvas/DriveHud/Gap", true)->setActive(true);  // as while a ghost runs
  checkEveryShape({"MainCanvas/Stats/Timer", "MainCanvas/Stats/Stars", "MainCanvas/Stats/Coins", "MainCanvas/resetbtn",
                   "MainCanvas/pausebtn", "MainCanvas/DriveHud/Speed", "MainCanvas/DriveHud/Gap",
                   "MainCanvas/DriveHud/Route"});
}

// Free mode's lap panel takes the clock's place, and the new-best-lap badge pops in under the
// route line: both clear of everything else at every shape.
TEST_F(HudLayoutTest, FreeModesLapPanelAndItsBadgeFitEveryWindowShape) {
  startLevel(1, /*freeMode=*/true);
  e().advance(3.0);
  ASSERT_TRUE(e().find("MainCanvas/Stats/Lap", true)->activeSelf());
  e().find("MainCanvas/LapBadge", true)->setActive(true);  // as just after a new best lap
  checkEveryShape({"MainCanvas/Stats/Lap", "MainCanvas/Stats/Stars", "MainCanvas/Stats/Coins", "MainCanvas/resetbtn",
                   "MainCanvas/pausebtn", "MainCanvas/DriveHud/Speed", "MainCanvas/DriveHud/Route",
                   "MainCanvas/LapBadge"});
}

TEST_F(HudLayoutTest, CountdownPicturesAreDrawnWhileTheyAreShown) {
  vt::UiSystem ui(e());
  startLevel(4);
  e().advance(4.1);
  ASSERT_TRUE(gm().countdownImages[0].activeSelf());
  ASSERT_FALSE(gm().MainCanvas->enabled()) << "the driving interface waits for the clock";
  vt::ScreenRect r;
  EXPECT_TRUE(ui.screenRect(*gm().countdownImages[0].get(), r)) << "shown, but under no live canvas";
  // In the middle, high up: over the car the cameras hold in the lower half, under the HUD's row.
  EXPECT_NEAR(r.centerX(), 640, 1);
  EXPECT_NEAR(r.centerY(), 184, 1);
  e().advance(5);
  EXPECT_FALSE(gm().countdownImages[4].activeSelf()) << "the countdown is put away when the clock starts";
}

TEST_F(HudLayoutTest, CoinsAndStarsShowTheirCountsBesideTheirIcons) {
  startLevel(2);
  e().advance(9.0);
  vt::SceneObject* coins = e().find("MainCanvas/Stats/Coins/Coin_Count", true);
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->getComponent<vt::Text>()->text, "0");
  e().prefs().setInt("totalcash", 1234);
  e().runFrames(1);
  EXPECT_EQ(coins->getComponent<vt::Text>()->text, "1234");
  EXPECT_EQ(gm().Star_Count->gameObject().parent(), e().find("MainCanvas/Stats/Stars", true));
  for (const char* icon : {"MainCanvas/Stats/Coins/Icon", "MainCanvas/Stats/Stars/Icon", "MainCanvas/Stats/Timer/Icon"}) {
    vt::SceneObject* o = e().find(icon, true);
    ASSERT_NE(o, nullptr) << icon;
    EXPECT_FALSE(o->getComponent<vt::Text>()->text.empty()) << icon;
  }
}

// Free mode has no clock: its lap panel stands where the clock stands in a career level, the
// stars and coins where they always are; and a first run there does not show the career's help
// page (which speaks of the clock); it waits for level 1.
TEST_F(HudLayoutTest, FreeModeShowsTheLapWhereTheClockIsAndKeepsTheCareerHelpForLevelOne) {
  vt::UiSystem ui(e());
  ui.setScreenSize(1280, 720);
  auto leftOf = [&](const char* path) {
    vt::ScreenRect r;
    EXPECT_TRUE(ui.screenRect(*e().find(path, true), r)) << path;
    return r.x0;
  };
  startLevel(1, /*freeMode=*/true, "InGame", /*pastHelp=*/false);
  e().advance(3.0);
  EXPECT_FALSE(shown(gm().helpPage));
  EXPECT_EQ(e().prefs().getString("IsFirst", "true"), "true");
  EXPECT_FALSE(e().find("MainCanvas/Stats/Timer", true)->activeSelf());
  const float lapFree = leftOf("MainCanvas/Stats/Lap"), starsFree = leftOf("MainCanvas/Stats/Stars"),
              coinsFree = leftOf("MainCanvas/Stats/Coins");

  startLevel(2);
  e().advance(9.0);
  EXPECT_FALSE(e().find("MainCanvas/Stats/Lap", true)->activeSelf()) << "a career level has its clock";
  EXPECT_NEAR(lapFree, leftOf("MainCanvas/Stats/Timer"), 0.5f);
  EXPECT_NEAR(starsFree, leftOf("MainCanvas/Stats/Stars"), 0.5f);
  EXPECT_NEAR(coinsFree, leftOf("MainCanvas/Stats/Coins"), 0.5f);
}

}  // namespace
}  // namespace level_test
