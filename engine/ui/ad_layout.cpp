#include "engine/ui/ad_layout.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

// Reference pixels per ad point: a 720p phone screen has two physical pixels per point.
constexpr float kPixelsPerPoint = 2;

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
  width = std::max(width, 1);
  height = std::max(height, 1);
  const float W = static_cast<float>(width), H = static_cast<float>(height);
  // The canvas rule: the geometric mean of the width and height ratios to the reference size.
  const float canvasScale = std::sqrt((W / UiSystem::kReferenceWidth) * (H / UiSystem::kReferenceHeight));
  out.pointScale = kPixelsPerPoint * canvasScale;

  for (const ads::BannerSnapshot& b : s.banners) {
    // A banner is drawn once it has an ad to show; a size of nothing has nothing to draw.
    if (!b.loaded || !b.visible || b.size.width <= 0 || b.size.height <= 0) continue;
    float w = b.size.width * out.pointScale, h = b.size.height * out.pointScale;
    const float fit = std::min({1.0f, W / w, H / h});
    out.banners.push_back({b, place(b.position, w * fit, h * fit, width, height)});
  }

  if (s.fullScreen) {
    AdFullScreenRects f;
    f.ad = *s.fullScreen;
    f.screen = {0, 0, W, H};
    const float unit = std::min(W, H) / 720.0f;
    const float size = 64 * unit, margin = 24 * unit;
    f.close = {W - margin - size, margin, W - margin, margin + size};
    if (f.ad.rewarded) {
      const float barH = 14 * unit;
      f.progress = {0, H - barH, W, H};
      f.progressDone = f.ad.duration > 0 ? static_cast<float>(std::clamp(f.ad.elapsed / f.ad.duration, 0.0, 1.0)) : 1;
      f.secondsLeft = static_cast<int>(std::ceil(f.ad.remaining()));
    }
    out.fullScreen = f;
  }
  return out;
}

AdHit hitTestAds(const AdLayout& layout, float x, float y) {
  if (const auto& f = layout.fullScreen) {
    if (f->close.contains(x, y)) return {AdHit::Target::Close, f->ad.id};
    return {AdHit::Target::FullScreen, f->ad.id};
  }
  // Later banners draw over earlier ones, so they are searched first.
  for (auto it = layout.banners.rbegin(); it != layout.banners.rend(); ++it)
    if (it->rect.contains(x, y)) return {AdHit::Target::Banner, it->banner.id};
  return {};
}

}  // namespace vt
