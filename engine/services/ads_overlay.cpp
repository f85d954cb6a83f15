#include "engine/services/ads_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/services/ads_simulator.h"

namespace vt {

namespace {

// Reference pixels per ad point: a 720p phone screen has two physical pixels per point.
constexpr float kPixelsPerPoint = 2;
// The canvas's reference size, which ad points scale with.
constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

// Starts from the centred spot and lets each case override just the axis it pins, so Top and
// Bottom stay centred across. A 640x100 banner at Bottom in a 1280x720 window gets x = 320 and y =
// 620, giving {320, 620, 960, 720}.
ScreenRect place(ads::AdPosition p, float w, float h, int width, int height) {
  const float W = static_cast<float>(width), H = static_cast<float>(height);
  float x = (W - w) / 2, y = (H - h) / 2;
  switch (p) {
    case ads::AdPosition::Top: y = 0; break;
    case ads::AdPosition::Bottom: y = H - h; break;
    case ads::AdPosition::TopLeft: x = 0, y = 0; break;
    case ads::AdPosition::TopRight: x = W - w, y = 0; break;
    case ads::AdPosition::BottomLeft: x = 0, y = H - h; break;
    case ads::AdPosition::BottomRight: x = W - w, y = H - h; break;
    case ads::AdPosition::Center: break;
  }
  return {x, y, x + w, y + h};
}

}  // namespace

AdLayout layoutAds(const ads::AdsSnapshot& s, int width, int height) {
  AdLayout out;
  // A minimised window can report zero; at least one pixel keeps the scale above zero, so the
  // divisions by w and h below stay finite.
  width = std::max(width, 1);
  height = std::max(height, 1);
  const float W = static_cast<float>(width), H = static_cast<float>(height);
  // The canvas rule: the geometric mean of the width and height ratios to the reference size.
  const float canvasScale = std::sqrt((W / kReferenceWidth) * (H / kReferenceHeight));
  // At 1280x720 the scale is 1 and a point is 2 pixels, so a 320x50 banner becomes 640x100. At
  // 2560x1440 both ratios are 2, their mean is 2, and a point is 4 pixels.
  out.pointScale = kPixelsPerPoint * canvasScale;

  for (const ads::BannerSnapshot& b : s.banners) {
    // A banner is drawn once it has an ad to show; a size of nothing has nothing to draw.
    if (!b.loaded || !b.visible || b.size.width <= 0 || b.size.height <= 0) continue;
    float w = b.size.width * out.pointScale, h = b.size.height * out.pointScale;
    // One factor for both sides keeps the shape, and the 1 means an ad is never enlarged. In a
    // 320x2880 window the scale is still 1, so a 640 pixel wide banner gets fit 0.5 and becomes
    // 320x50.
    const float fit = std::min({1.0f, W / w, H / h});
    out.banners.push_back({b, place(b.position, w * fit, h * fit, width, height)});
  }

  if (s.fullScreen) {
    AdFullScreenRects f;
    f.ad = *s.fullScreen;
    f.screen = {0, 0, W, H};
    // Full-screen controls scale with the shorter side, not with pointScale, so they keep their
    // proportions in portrait and landscape. At 1280x720 unit is 1 and the close control is {1192,
    // 24, 1256, 88}.
    const float unit = std::min(W, H) / 720.0f;
    const float size = 64 * unit, margin = 24 * unit;
    f.close = {W - margin - size, margin, W - margin, margin + size};
    if (f.ad.rewarded) {
      const float barH = 14 * unit;
      f.progress = {0, H - barH, W, H};
      // A duration of 0 has no countdown to divide by, so the bar shows full. With 2.1 of 5
      // seconds elapsed the bar is at 0.42 and the 2.9 seconds left round up to 3, so the count
      // reaches 0 only when the time is really over.
      f.progressDone = f.ad.duration > 0 ? static_cast<float>(std::clamp(f.ad.elapsed / f.ad.duration, 0.0, 1.0)) : 1;
      f.secondsLeft = static_cast<int>(std::ceil(f.ad.remaining()));
    }
    out.fullScreen = f;
  }
  return out;
}

ScreenInsets reservedByBanners(const AdLayout& layout, int width, int height) {
  ScreenInsets out;
  const float W = static_cast<float>(std::max(width, 1)), H = static_cast<float>(std::max(height, 1));
  for (const AdBannerRect& b : layout.banners) {
    const ScreenRect& r = b.rect;
    const bool top = r.y0 <= 0.5f, bottom = r.y1 >= H - 0.5f, left = r.x0 <= 0.5f, right = r.x1 >= W - 0.5f;
    if (top && bottom) continue;  // as tall as the window: nothing would be left to lay out in
    ScreenInsets strip;
    const bool vertical = top || bottom;
    const bool side = (left || right) && !(left && right);
    // In a corner, the cheaper of the two strips.
    if (vertical && side && r.width() / W < r.height() / H) {
      (left ? strip.left : strip.right) = r.width();
    } else if (vertical) {
      (top ? strip.top : strip.bottom) = r.height();
    } else if (side) {
      (left ? strip.left : strip.right) = r.width();
    }
    out = out.max(strip);
  }
  return out;
}

ScreenInsets AdsOverlay::reserved(int width, int height) const {
  return reservedByBanners(layout(width, height), width, height);
}

uint64_t AdsOverlay::reservedStamp() const { return sdk_.changes(); }

AdLayout AdsOverlay::layout(int width, int height) const { return layoutAds(sdk_.snapshot(), width, height); }

// The close control lies inside the full-screen page, so it must be tested first. While a
// full-screen ad is up each other point belongs to it, wherever it falls, and the banners are not
// searched. With no ad under the point the result is a default OverlayPart.
OverlayPart AdsOverlay::hitTest(const AdLayout& layout, float x, float y) {
  if (const auto& f = layout.fullScreen) {
    if (f->close.contains(x, y)) return {kClose, f->ad.id};
    return {kFullScreen, f->ad.id};
  }
  // Later banners draw over earlier ones, so they are searched first.
  for (auto it = layout.banners.rbegin(); it != layout.banners.rend(); ++it)
    if (it->rect.contains(x, y)) return {kBanner, it->banner.id};
  return {};
}

// A press on the full-screen page itself matches neither test and does nothing, though hitTest
// still claims it from the game.
void AdsOverlay::click(const OverlayPart& part) {
  if (part.kind == kClose) sdk_.closeFullScreen();
  if (part.kind == kBanner) sdk_.clickBanner(part.id);
}

bool AdsOverlay::modal() const { return sdk_.snapshot().fullScreen.has_value(); }

// A press closes the ad; a release always goes on to the game. The key may have gone down in the
// game (the press that opened the pause page, whose ad then covered the screen): had the ad kept
// its release, the game would think the back key held for good, and the next page that leaves
// on a held back key would leave unasked.
bool AdsOverlay::back(bool down) {
  if (!modal() || !down) return false;
  sdk_.closeFullScreen();
  return true;
}

std::string AdsOverlay::describe(const OverlayPart& part) const {
  return part.kind == kBanner ? "a banner ad" : "a full-screen ad";
}

// ---- Drawing: clearly marked test creatives -----------------------------------------------

namespace {

constexpr Color kInk{0.12f, 0.14f, 0.2f, 1};
constexpr Color kWhite{1, 1, 1, 1};

std::string formatTitle(ads::AdFormat f) {
  switch (f) {
    case ads::AdFormat::Interstitial: return "Test interstitial ad";
    case ads::AdFormat::Rewarded: return "Test rewarded video";
    case ads::AdFormat::RewardedInterstitial: return "Test rewarded interstitial";
    case ads::AdFormat::AppOpen: return "Test app-open ad";
    case ads::AdFormat::Banner: break;
  }
  return "Test ad";
}

// Text sizes are whole pixels, cut down rather than rounded, and held to 6..300 so tiny or huge
// windows still give a usable font size.
int px(float size) { return std::clamp(static_cast<int>(size), 6, 300); }

void drawBanner(OverlayPainter& p, const AdBannerRect& b, float scale) {
  const ScreenRect& r = b.rect;
  const float h = r.height(), border = std::max(1.0f, scale);
  p.fillRect(r, {0.97f, 0.97f, 1.0f, 1});
  p.strokeRect(r, {0.26f, 0.52f, 0.96f, 1}, border * 2);
  // The "Ad" badge every creative carries, top left.
  const float badge = std::clamp(h * 0.3f, 10.0f, 16.0f * scale);
  const ScreenRect badgeRect{r.x0 + border * 2, r.y0 + border * 2, r.x0 + border * 2 + badge * 1.6f, r.y0 + border * 2 + badge};
  p.fillRect(badgeRect, {0.98f, 0.74f, 0.02f, 1});
  p.text("Ad", badgeRect, px(badge * 0.8f), kInk, TextAlign::Center, false);
  const std::string label = "Test banner " + std::to_string(b.banner.size.width) + "x" + std::to_string(b.banner.size.height);
  // The factor is chosen by the ad's height in points, so it doesn't change with the window. At 2
  // pixels per point a 320x50 strip gets min(100 * 0.42, 640 / 12) = 42 pixels, and a 300x250
  // rectangle gets min(500 * 0.1, 600 / 12) = 50.
  const float big = b.banner.size.height >= 150 ? 0.1f : 0.42f;  // a rectangle is tall; a strip is not
  p.text(label, r, px(std::min(h * big, r.width() / 12)), kInk, TextAlign::Center, true);
}

void drawFullScreen(OverlayPainter& p, const AdFullScreenRects& f) {
  const ScreenRect& s = f.screen;
  // Must stay the same formula as unit in layoutAds, or the card and strokes would scale
  // differently from the close control and bar laid out there.
  const float unit = std::min(s.width(), s.height()) / 720.0f;
  // An opaque page: the game is in the background until the ad is closed.
  p.fillRectGradient(s, {0.10f, 0.16f, 0.36f, 1}, {0.30f, 0.12f, 0.42f, 1});
  // The card is 760 units wide unless that exceeds 70% of the screen: 760 pixels at 1280x720, but
  // 504 at 720x1280. Its upper half holds the title, the next quarter the unit id and the last
  // quarter the reward line.
  const float cardW = std::min(s.width() * 0.7f, 760 * unit), cardH = 300 * unit;
  const float cx = s.centerX(), cy = s.centerY();
  const float left = cx - cardW / 2, right = cx + cardW / 2, top = cy - cardH / 2, bottom = cy + cardH / 2;
  p.fillRect({left, top, right, bottom}, {1, 1, 1, 0.1f}, 24 * unit);
  p.text(formatTitle(f.ad.format), {left, top, right, cy}, px(52 * unit), kWhite, TextAlign::Center, true);
  p.text(f.ad.unitId, {left, cy, right, cy + cardH / 4}, px(24 * unit), {1, 1, 1, 0.7f}, TextAlign::Center, false);

  if (f.ad.rewarded) {
    // An earned reward wins over the countdown. The last text is for a countdown that ran out with
    // no reward earned.
    std::string line = f.ad.rewardEarned     ? "Reward earned"
                       : f.secondsLeft > 0   ? "Reward in " + std::to_string(f.secondsLeft) + " s"
                                             : "Video finished";
    p.text(line, {left, cy + cardH / 4, right, bottom}, px(32 * unit), {1, 0.85f, 0.3f, 1}, TextAlign::Center, false);
    const ScreenRect& bar = f.progress;
    p.fillRect(bar, {1, 1, 1, 0.25f});
    p.fillRect({bar.x0, bar.y0, bar.x0 + bar.width() * f.progressDone, bar.y1}, {1.0f, 0.78f, 0.1f, 1});
  }

  // The close control: a round button with a cross. Before a rewarded video ends it is dimmer,
  // since closing then gives up the reward.
  const ScreenRect& c = f.close;
  const bool early = f.ad.rewarded && !f.ad.rewardEarned && f.secondsLeft > 0;
  const float radius = c.width() / 2, arm = radius * 0.4f;
  p.fillCircle(c.centerX(), c.centerY(), radius, {0, 0, 0, early ? 0.35f : 0.6f});
  p.strokeCircle(c.centerX(), c.centerY(), radius, {1, 1, 1, early ? 0.5f : 0.9f}, 2 * unit);
  const Color cross{1, 1, 1, early ? 0.6f : 1};
  p.line(c.centerX() - arm, c.centerY() - arm, c.centerX() + arm, c.centerY() + arm, cross, 4 * unit);
  p.line(c.centerX() - arm, c.centerY() + arm, c.centerX() + arm, c.centerY() - arm, cross, 4 * unit);
}

}  // namespace

// One layout serves the whole call, so banners and full-screen ad come from the same snapshot. The
// full-screen ad is painted last because it has to cover the banners.
void AdsOverlay::draw(OverlayPainter& painter, int width, int height) const {
  AdLayout l = layout(width, height);
  for (const AdBannerRect& b : l.banners) drawBanner(painter, b, l.pointScale);
  if (l.fullScreen) drawFullScreen(painter, *l.fullScreen);
}

}  // namespace vt
