/*
 * Lets code that knows just the OverlayPainter interface paint into an ImGui draw list. Shapes and
 * labels go into the same list, so they keep their order relative to each other.
 */
#pragma once
// Screen overlays drawn into an ImGui draw list, with the game's text renderer for their labels.
#include <imgui.h>

#include "engine/core/screen_overlay.h"

namespace vt {

class TextRenderer;

class OverlayDrawList : public OverlayPainter {
 public:
  // Both arguments are kept as references and not owned, so the list and the text renderer must
  // outlive this painter.
  OverlayDrawList(ImDrawList& list, TextRenderer& text) : list_(list), text_(text) {}

  void fillRect(const ScreenRect& r, Color c, float cornerRadius) override;
  void fillRectGradient(const ScreenRect& r, Color top, Color bottom) override;
  void strokeRect(const ScreenRect& r, Color c, float thickness, float cornerRadius) override;
  void fillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Color c) override;
  void fillCircle(float cx, float cy, float radius, Color c) override;
  void strokeCircle(float cx, float cy, float radius, Color c, float thickness) override;
  void line(float x0, float y0, float x1, float y1, Color c, float thickness) override;
  void text(std::string_view utf8, const ScreenRect& box, int pixelSize, Color c, TextAlign align, bool wrap) override;

 private:
  ImDrawList& list_;
  TextRenderer& text_;
};

}  // namespace vt
