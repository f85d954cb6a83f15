#pragma once
// The ads SDK simulator's ads on screen. Where they sit is worked out from its snapshot: banners
// at their size and position, and a full-screen ad with its close control and, for rewarded
// formats, a countdown and a progress bar. Drawing and pointer routing both use this layout, so
// what a player sees is what a press meets. A full-screen ad takes every press; only its close
// control acts, and a banner reports its taps. The creatives are clearly marked test ads; real
// creatives and animation are left out.
//
// Ad sizes are in density-independent points. One point is two reference pixels of the 1280x720
// canvas, as on a 720p phone screen, and scales with the window like the canvas does; an ad too
// big for the window is shrunk to fit, keeping its shape.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/screen_overlay.h"
#include "engine/services/ads_types.h"

namespace vt {

namespace ads {
class AdsSimulator;
}

struct AdBannerRect {
  ads::BannerSnapshot banner;
  ScreenRect rect;
};

struct AdFullScreenRects {
  ads::FullScreenSnapshot ad;
  ScreenRect screen;    // the whole window: the ad covers the game
  ScreenRect close;     // the close control, top right
  ScreenRect progress;  // rewarded formats: the bar along the bottom (empty otherwise)
  float progressDone = 0;    // 0..1 of the countdown
  int secondsLeft = 0;       // the countdown, rounded up
};

struct AdLayout {
  float pointScale = 1;  // window pixels per ad point
  std::vector<AdBannerRect> banners;  // loaded and shown, in the snapshot's order
  std::optional<AdFullScreenRects> fullScreen;
};

AdLayout layoutAds(const ads::AdsSnapshot& snapshot, int width, int height);

// The edge strips the shown banners keep: a banner along an edge reserves the strip of its
// height across the whole window (what lies beside a centred banner is too narrow to use); one in
// a corner reserves along whichever of its two edges costs the layout the smaller share of the
// window (a 300x250 rectangle in the bottom-right corner takes its width off the right side); one
// in the middle touches no edge and reserves nothing.
ScreenInsets reservedByBanners(const AdLayout& layout, int width, int height);

class AdsOverlay : public ScreenOverlay {
 public:
  // The parts of the ads a press can meet.
  static constexpr int kBanner = 1, kFullScreen = 2, kClose = 3;

  explicit AdsOverlay(ads::AdsSimulator& sdk) : sdk_(sdk) {}

  AdLayout layout(int width, int height) const;
  static OverlayPart hitTest(const AdLayout& layout, float x, float y);

  OverlayPart partAt(float x, float y, int width, int height) const override {
    return hitTest(layout(width, height), x, y);
  }
  void click(const OverlayPart& part) override;
  std::string describe(const OverlayPart& part) const override;
  void draw(OverlayPainter& painter, int width, int height) const override;
  bool modal() const override;
  // On a phone the back key closes a full-screen ad and never reaches the game behind it.
  bool back(bool down) override;
  ScreenInsets reserved(int width, int height) const override;
  uint64_t reservedStamp() const override;

 private:
  ads::AdsSimulator& sdk_;
};

}  // namespace vt
