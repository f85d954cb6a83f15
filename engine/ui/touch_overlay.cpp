/*
 * Turns control rectangles given on the reference screen into window pixels and back, and keeps
 * track of which pointer holds which control. A press is tested against the placed rectangles; the
 * anchor of the one it hits is stored with the pointer and used to convert its later moves.
 * Placing and converting back must therefore stay exact inverses for the same anchor. A pointer
 * must be accepted by a press before its moves or its release return anything.
 */
#include "engine/ui/touch_overlay.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

// The comparisons are strict, so a centre exactly on a boundary counts as the middle. With a size
// of 1280 the boundaries are about 426.7 and 853.3: 200 gives 0, 640 gives 0.5 and 1150 gives 1.
float third(float centre, float size) {
  if (centre < size / 3) return 0;
  if (centre > size * 2 / 3) return 1;
  return 0.5f;
}

}  // namespace

EdgePlacement::EdgePlacement(int screenWidth, int screenHeight, ScreenInsets reserved)
    : width_(static_cast<float>(std::max(1, screenWidth))), height_(static_cast<float>(std::max(1, screenHeight))),
      reserved_(reserved) {
  // Both sides were raised to at least 1, so the scale is above zero and toReference can divide by
  // it. A 2560x720 window gives sqrt(2 * 1), about 1.414.
  scale_ = std::sqrt(width_ / kReferenceWidth * (height_ / kReferenceHeight));
}

EdgePlacement::Anchor EdgePlacement::anchorOf(const ReferenceRect& r) {
  return {r.anchorX >= 0 ? r.anchorX : third(r.x + r.w / 2, kReferenceWidth),
          r.anchorY >= 0 ? r.anchorY : third(r.y + r.h / 2, kReferenceHeight)};
}

ScreenRect EdgePlacement::place(const ReferenceRect& r) const {
  Anchor a = anchorOf(r);
  const float areaW = width_ - reserved_.left - reserved_.right, areaH = height_ - reserved_.top - reserved_.bottom;
  // Only the distance from the anchor is scaled; the anchor itself lands on the edge of the
  // unreserved area. On 2560x720 with nothing reserved, x = 1100 at anchor 1 becomes 2560 + (1100
  // - 1280) * 1.414, about 2305.
  float x0 = reserved_.left + a.x * areaW + (r.x - a.x * kReferenceWidth) * scale_;
  float y0 = reserved_.top + a.y * areaH + (r.y - a.y * kReferenceHeight) * scale_;
  return {x0, y0, x0 + r.w * scale_, y0 + r.h * scale_};
}

ReferencePoint EdgePlacement::toReference(Anchor a, float screenX, float screenY) const {
  const float areaW = width_ - reserved_.left - reserved_.right, areaH = height_ - reserved_.top - reserved_.bottom;
  return {a.x * kReferenceWidth + (screenX - reserved_.left - a.x * areaW) / scale_,
          a.y * kReferenceHeight + (screenY - reserved_.top - a.y * areaH) / scale_};
}

std::optional<OverlayTouches::Landing> OverlayTouches::down(int64_t pointer, float screenX, float screenY,
                                                            const std::vector<ReferenceRect>& zones,
                                                            const EdgePlacement& placement) {
  if (held_.count(pointer)) return std::nullopt;  // a second press without a release: ignore it
  // Later zones are drawn on top, so they take the press first.
  for (auto z = zones.rbegin(); z != zones.rend(); ++z) {
    if (!placement.place(*z).contains(screenX, screenY)) continue;
    // The lowest free slot, so slots stay small however many fingers come and go.
    int slot = 0;
    auto taken = [&](int s) {
      return std::any_of(held_.begin(), held_.end(), [s](const auto& kv) { return kv.second.slot == s; });
    };
    while (taken(slot)) ++slot;
    // Moves use this stored anchor and not the zone, so the zones may change or the finger may
    // leave them during a drag.
    EdgePlacement::Anchor a = EdgePlacement::anchorOf(*z);
    held_[pointer] = {slot, a};
    return Landing{slot, placement.toReference(a, screenX, screenY)};
  }
  return std::nullopt;
}

std::optional<OverlayTouches::Landing> OverlayTouches::move(int64_t pointer, float screenX, float screenY,
                                                            const EdgePlacement& placement) const {
  auto it = held_.find(pointer);
  if (it == held_.end()) return std::nullopt;
  return Landing{it->second.slot, placement.toReference(it->second.anchor, screenX, screenY)};
}

std::optional<int> OverlayTouches::up(int64_t pointer) {
  auto it = held_.find(pointer);
  if (it == held_.end()) return std::nullopt;
  int slot = it->second.slot;
  // Erasing the entry frees its slot for the next press.
  held_.erase(it);
  return slot;
}

}  // namespace vt
