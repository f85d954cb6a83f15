#pragma once
// Where the ads SDK simulator's ads sit on the window, worked out from its snapshot: banners at
// their size and position, and a full-screen ad with its close control and, for rewarded formats,
// a countdown and a progress bar. Drawing and pointer routing both use this, so what a player
// sees is what a press meets. Headless: no window library involved.
//
// Ad sizes are in density-independent points. One point is two reference pixels of the 1280x720
// canvas, as on a 720p phone screen, and scales with the window like the canvas does; an ad too
// big for the window is shrunk to fit, keeping its shape.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/services/ads_types.h"
#include "engine/ui/ui_system.h"

namespace vt {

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

// What a press at a point meets (AdHit is declared with the presses in ui_system.h).
AdHit hitTestAds(const AdLayout& layout, float x, float y);

}  // namespace vt
