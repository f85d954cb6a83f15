/*
 * Turns an ad layout into ImGui draw commands, banners first and then the full-screen ad, so that
 * its page covers them. The rectangles arrive already placed and no state is kept between calls.
 * Sizes within a banner follow its height and the point scale; those on the full-screen page
 * follow the shorter screen side. Shapes and captions go into the same list, so the order of calls
 * is the order of layers.
 */
#include "engine/render/ad_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <string>

namespace vt {

namespace {

ImU32 rgba(float r, float g, float b, float a = 1) { return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a)); }
ImVec2 v(float x, float y) { return ImVec2(x, y); }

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

// Truncates to whole pixels and keeps the text size within 6 to 300, however small or large the
// rectangle is.
int px(float size) { return std::clamp(static_cast<int>(size), 6, 300); }

}  // namespace

void AdRenderer::draw(const AdLayout& layout, ImDrawList& list) {
  for (const AdBannerRect& b : layout.banners) drawBanner(b, layout.pointScale, list);
  if (layout.fullScreen) drawFullScreen(*layout.fullScreen, list);
}

void AdRenderer::drawBanner(const AdBannerRect& b, float scale, ImDrawList& list) {
  const ScreenRect& r = b.rect;
  const float h = r.height(), border = std::max(1.0f, scale);
  list.AddRectFilled(v(r.x0, r.y0), v(r.x1, r.y1), rgba(0.97f, 0.97f, 1.0f));
  list.AddRect(v(r.x0, r.y0), v(r.x1, r.y1), rgba(0.26f, 0.52f, 0.96f), 0, 0, border * 2);
  // The "Ad" badge every creative carries, top left.
  const float badge = std::clamp(h * 0.3f, 10.0f, 16.0f * scale);
  list.AddRectFilled(v(r.x0 + border * 2, r.y0 + border * 2), v(r.x0 + border * 2 + badge * 1.6f, r.y0 + border * 2 + badge),
                     rgba(0.98f, 0.74f, 0.02f));
  // The text is 0.8 of the badge's height: at scale 1 a banner 50 high gets a badge 15 high and 24
  // wide with text of 12.
  text_.draw(list, "Ad", r.x0 + border * 2, r.y0 + border * 2, r.x0 + border * 2 + badge * 1.6f, r.y0 + border * 2 + badge,
             px(badge * 0.8f), kInk, TextAlign::Center, false);
  const std::string label = "Test banner " + std::to_string(b.banner.size.width) + "x" + std::to_string(b.banner.size.height);
  const float big = b.banner.size.height >= 150 ? 0.1f : 0.42f;  // a rectangle is tall; a strip is not
  // The width term limits the label on narrow banners. At scale 1, 320x50 gives min(21, 26.7) =
  // 21, and 300x250 gives 25 from both terms.
  text_.draw(list, label, r.x0, r.y0, r.x1, r.y1, px(std::min(h * big, r.width() / 12)), kInk, TextAlign::Center,
             true);
}

void AdRenderer::drawFullScreen(const AdFullScreenRects& f, ImDrawList& list) {
  const ScreenRect& s = f.screen;
  // One unit is a pixel when the shorter side is 720. A 1080x1920 screen gives 1.5, so the card is
  // min(756, 1140) = 756 wide and 450 high.
  const float unit = std::min(s.width(), s.height()) / 720.0f;
  // An opaque page: the game is in the background until the ad is closed.
  list.AddRectFilledMultiColor(v(s.x0, s.y0), v(s.x1, s.y1), rgba(0.10f, 0.16f, 0.36f), rgba(0.10f, 0.16f, 0.36f),
                               rgba(0.30f, 0.12f, 0.42f), rgba(0.30f, 0.12f, 0.42f));
  const float cardW = std::min(s.width() * 0.7f, 760 * unit), cardH = 300 * unit;
  const float cx = s.centerX(), cy = s.centerY();
  list.AddRectFilled(v(cx - cardW / 2, cy - cardH / 2), v(cx + cardW / 2, cy + cardH / 2), rgba(1, 1, 1, 0.1f),
                     24 * unit);
  // The title has the card's upper half, the unit id the next quarter and the reward line the last
  // one.
  text_.draw(list, formatTitle(f.ad.format), cx - cardW / 2, cy - cardH / 2, cx + cardW / 2, cy, px(52 * unit),
             kWhite, TextAlign::Center, true);
  text_.draw(list, f.ad.unitId, cx - cardW / 2, cy, cx + cardW / 2, cy + cardH / 4, px(24 * unit),
             Color{1, 1, 1, 0.7f}, TextAlign::Center, false);

  if (f.ad.rewarded) {
    // An earned reward is tested first, so it replaces the countdown even while seconds are left.
    std::string line = f.ad.rewardEarned ? "Reward earned" : f.secondsLeft > 0 ? "Reward in " + std::to_string(f.secondsLeft) + " s"
                                                                                : "Video finished";
    text_.draw(list, line, cx - cardW / 2, cy + cardH / 4, cx + cardW / 2, cy + cardH / 2, px(32 * unit),
               Color{1, 0.85f, 0.3f, 1}, TextAlign::Center, false);
    const ScreenRect& p = f.progress;
    list.AddRectFilled(v(p.x0, p.y0), v(p.x1, p.y1), rgba(1, 1, 1, 0.25f));
    // progressDone is used as a fraction of the track and is not clamped here: 0.25 of a track 400
    // wide fills 100.
    list.AddRectFilled(v(p.x0, p.y0), v(p.x0 + p.width() * f.progressDone, p.y1), rgba(1.0f, 0.78f, 0.1f));
  }

  // The close control: a round button with a cross. Before a rewarded video ends it is dimmer,
  // since closing then gives up the reward.
  const ScreenRect& c = f.close;
  const bool early = f.ad.rewarded && !f.ad.rewardEarned && f.secondsLeft > 0;
  // Only the width sets the circle. Each arm ends about 0.57 of the radius from the centre, so the
  // cross stays inside it.
  const float radius = c.width() / 2, arm = radius * 0.4f;
  list.AddCircleFilled(v(c.centerX(), c.centerY()), radius, rgba(0, 0, 0, early ? 0.35f : 0.6f), 32);
  list.AddCircle(v(c.centerX(), c.centerY()), radius, rgba(1, 1, 1, early ? 0.5f : 0.9f), 32, 2 * unit);
  const ImU32 cross = rgba(1, 1, 1, early ? 0.6f : 1);
  list.AddLine(v(c.centerX() - arm, c.centerY() - arm), v(c.centerX() + arm, c.centerY() + arm), cross, 4 * unit);
  list.AddLine(v(c.centerX() - arm, c.centerY() + arm), v(c.centerX() + arm, c.centerY() - arm), cross, 4 * unit);
}

}  // namespace vt
