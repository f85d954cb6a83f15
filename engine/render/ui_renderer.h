#pragma once
// Draws the widgets into an ImGui draw list, canvas by canvas in draw order and, inside a canvas,
// in tree order, so what is on top for a press is on top on screen. ImGui is only the drawing
// layer here: the widgets, their layout and their presses live in engine/ui.
//
// The look: pictures are flat colour or texture; buttons get rounded corners, a drop shadow and
// a light top edge, darken while pressed and fade while not interactable; big labels (36 and up)
// get a soft shadow so they read on any background; open drop-down lists float above every canvas;
// the focused button wears a white ring; widgets pop in at their scale and scroll views cut what
// they hold to their viewport.
#include "engine/render/text_renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/ui_system.h"

struct ImDrawList;

namespace vt {

class UiRenderer {
 public:
  UiRenderer(TextRenderer& text, TextureCache& textures) : text_(text), textures_(textures) {}
  void draw(Engine& engine, const UiSystem& ui, ImDrawList& list);

 private:
  void drawObject(Engine& engine, const UiSystem& ui, SceneObject& o, float scale, ImDrawList& list);
  void drawWidget(Engine& engine, const UiSystem& ui, SceneObject& o, const ScreenRect& r, float scale,
                  ImDrawList& list);
  void drawDropdownList(const UiSystem& ui, const Dropdown& d, float scale, ImDrawList& list);

  TextRenderer& text_;
  TextureCache& textures_;
  const Button* focused_ = nullptr;  // this frame's focused button, when its ring shows
};

}  // namespace vt
