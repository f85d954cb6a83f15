#pragma once
// Draws the ads SDK simulator's ads over the game, from the same layout that routes presses
// (engine/ui/ad_layout.h): banners as clearly marked test creatives at their size and place, and a
// full-screen ad as an opaque page with its close control; rewarded formats add a countdown and a
// progress bar. Left out: real creatives and animation.
#include "engine/render/text_renderer.h"
#include "engine/ui/ad_layout.h"

struct ImDrawList;

namespace vt {

class AdRenderer {
 public:
  explicit AdRenderer(TextRenderer& text) : text_(text) {}
  void draw(const AdLayout& layout, ImDrawList& list);

 private:
  void drawBanner(const AdBannerRect& b, float scale, ImDrawList& list);
  void drawFullScreen(const AdFullScreenRects& f, ImDrawList& list);

  TextRenderer& text_;
};

}  // namespace vt
