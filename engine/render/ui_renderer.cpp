#include "engine/render/ui_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/core/text_catalog.h"
#include "engine/render/filled_shapes.h"

namespace vt {

namespace {

ImU32 toU32(Color c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f),
                                               std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f)));
}

Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A mirrored widget's text starts at the other side.
TextAlign mirroredAlign(TextAlign a, bool mirrored) {
  if (!mirrored) return a;
  return a == TextAlign::Left ? TextAlign::Right : a == TextAlign::Right ? TextAlign::Left : a;
}

int pixelSize(float fontSize, float scale) {
  return std::clamp(static_cast<int>(std::lround(fontSize * scale)), 6, 300);
}

// The bright default face of a button that has no picture of its own.
constexpr Color kButtonFace{1.0f, 0.72f, 0.12f, 1};
constexpr Color kPanel{1, 1, 1, 0.96f};
constexpr Color kInk{0.12f, 0.14f, 0.2f, 1};
// Only big text (titles, the clock, the counts) gets the shadow pass: it draws every glyph twice,
// which a software rasteriser pays for per pixel, and the smaller labels sit on buttons and
// panels of their own.
constexpr float kShadowedFontSize = 36;

// A star of five points inside the rectangle, or a circle, as a fan of triangles from the centre.
void drawShape(ImDrawList& list, const ScreenRect& r, ImageShape shape, ImU32 color) {
  const ImVec2 c(r.centerX(), r.centerY());
  const float outer = std::min(r.width(), r.height()) / 2;
  if (shape == ImageShape::Circle) {
    list.AddCircleFilled(c, outer, color, 48);
    return;
  }
  const float inner = outer * 0.48f;
  // Nudged down a little, so the star looks centred (its points weigh on top).
  const ImVec2 centre(c.x, c.y + outer * 0.08f);
  ImVec2 points[10];
  for (int i = 0; i < 10; ++i) {
    float angle = -kPi / 2 + i * kPi / 5;
    float radius = i % 2 == 0 ? outer : inner;
    points[i] = ImVec2(centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius);
  }
  // The fan is filled without the anti-aliased fringe, which would show every seam between its
  // triangles; one smooth outline then softens the outer edge.
  const ImDrawListFlags flags = list.Flags;
  list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  for (int i = 0; i < 10; ++i) list.AddTriangleFilled(centre, points[i], points[(i + 1) % 10], color);
  list.Flags = flags;
  list.AddPolyline(points, 10, color, ImDrawFlags_Closed, 1.0f);
}

}  // namespace

void UiRenderer::draw(Engine& engine, const UiSystem& ui, ImDrawList& list) {
  text_.pickUpArrivedFonts();
  text_.setRightToLeftBase(ui.rightToLeft());
  if (const TextCatalog* texts = engine.service<TextCatalog>()) text_.setLanguage(texts->languageTag());
  std::vector<const Dropdown*> open;
  for (Canvas* c : ui.canvasesInDrawOrder()) {
    float scale = ui.scaleFactor(*c);
    // Hidden pages are not entered: the walk costs what is shown, not what the scene holds.
    c->gameObject().forEachLiveDescendant([&](SceneObject& o) {
      drawObject(engine, ui, o, scale, list);
      if (const Dropdown* d = o.getComponent<Dropdown>(); d && d->isActiveAndEnabled() && d->expanded)
        open.push_back(d);
    });
  }
  for (const Dropdown* d : open) {
    const Canvas* c = nullptr;
    for (const SceneObject* p = &d->gameObject(); p; p = p->parent())
      if (const Canvas* cc = p->getComponent<Canvas>()) c = cc;
    drawDropdownList(ui, *d, c ? ui.scaleFactor(*c) : 1.0f, list);
  }
}

void UiRenderer::drawObject(Engine& engine, const UiSystem& ui, SceneObject& o, float scale, ImDrawList& list) {
  ScreenRect r, clip;
  float grown = 1;  // a widget popping in is drawn smaller, its labels too
  if (!ui.drawnRect(o, r, grown) || r.width() <= 0 || r.height() <= 0 || grown < 0.02f) return;
  scale *= grown;
  // What a scroll view holds is cut to its viewport.
  const bool clipped = ui.clipRect(o, clip);
  if (clipped) {
    if (clip.x1 <= r.x0 || clip.x0 >= r.x1 || clip.y1 <= r.y0 || clip.y0 >= r.y1) return;
    list.PushClipRect(ImVec2(clip.x0, clip.y0), ImVec2(clip.x1, clip.y1), true);
  }
  drawWidget(engine, ui, o, r, scale, list);
  if (clipped) list.PopClipRect();
}

void UiRenderer::drawWidget(Engine& engine, const UiSystem& ui, SceneObject& o, const ScreenRect& r, float scale,
                            ImDrawList& list) {
  const double now = engine.time().unscaledTime();
  const Button* button = o.getComponent<Button>();
  if (button && !button->isActiveAndEnabled()) button = nullptr;
  const Image* image = o.getComponent<Image>();
  if (image && !image->isActiveAndEnabled()) image = nullptr;
  ImVec2 p0(r.x0, r.y0), p1(r.x1, r.y1);

  if (button) {
    Color face = image ? image->color : kButtonFace;
    if (!button->interactable) {
      // A button that cannot be pressed loses its colour, so it never reads as an offer.
      float grey = 0.3f * face.r + 0.59f * face.g + 0.11f * face.b;
      face = {grey, grey, grey, face.a};
    }
    Color tint = button->tint(now);
    float radius = (image && image->cornerRadius > 0 ? image->cornerRadius : 16.0f) * scale;
    radius = std::min(radius, r.height() / 2);
    bool pressed = button->looksPressed(now);
    float drop = (pressed ? 1.5f : 5.0f) * scale;
    ImVec2 q0(p0.x, p0.y + (pressed ? drop : 0)), q1(p1.x, p1.y + (pressed ? drop : 0));
    fillRoundedRect(list, ImVec2(p0.x, p0.y + drop), ImVec2(p1.x, p1.y + drop),
                       toU32(Color{0, 0, 0, 0.28f * face.a * tint.a}), radius);
    GLuint tex = image && image->picture ? textures_.get(image->picture)
                 : image && !image->texture.empty() ? textures_.get(image->texture) : 0;
    if (tex) {
      list.AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex)), q0, q1, ImVec2(0, 0),
                           ImVec2(1, 1), toU32(face * tint), radius);
    } else {
      fillRoundedRect(list, q0, q1, toU32(face * tint), radius);
      // A lighter upper half gives the face a little volume.
      fillRoundedRect(list, q0, ImVec2(q1.x, (q0.y + q1.y) / 2), toU32(Color{1, 1, 1, 0.16f * face.a * tint.a}),
                         radius, ImDrawFlags_RoundCornersTop);
    }
  } else if (image && image->texture.empty() && image->shape != ImageShape::Rectangle) {
    drawShape(list, r, image->shape, toU32(image->color));
  } else if (image) {
    GLuint tex = image->picture ? textures_.get(image->picture)
                 : image->texture.empty() ? 0 : textures_.get(image->texture);
    float radius = image->cornerRadius * scale;
    if (tex)
      list.AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex)), p0, p1, ImVec2(0, 0),
                           ImVec2(1, 1), toU32(image->color), radius);
    else if (image->color.a > 0)
      fillRoundedRect(list, p0, p1, toU32(image->color), radius);
  }

  if ((button || o.getComponent<Dropdown>()) && ui.focused() == &o) {
    // The keyboard and gamepad focus: a bright ring with a soft halo just outside the face.
    float radius = (image && image->cornerRadius > 0 ? image->cornerRadius : 16.0f) * scale;
    radius = std::min(radius + 6 * scale, r.height() / 2 + 6 * scale);
    ImVec2 a(p0.x - 6 * scale, p0.y - 6 * scale), b(p1.x + 6 * scale, p1.y + 6 * scale);
    list.AddRect(a, b, toU32(Color{1, 1, 1, 0.25f}), radius, 0, 8 * scale);
    list.AddRect(a, b, toU32(Color{1, 1, 1, 1}), radius, 0, 3.5f * scale);
  }

  if (const Dropdown* d = o.getComponent<Dropdown>(); d && d->isActiveAndEnabled()) {
    float radius = 10 * scale;
    fillRoundedRect(list, p0, p1, toU32(d->interactable ? kPanel : shade(kPanel, 0.8f)), radius);
    list.AddRect(p0, p1, toU32(Color{0, 0, 0, 0.25f}), radius, 0, 2 * scale);
    std::string label = d->options.empty() ? std::string() : d->options[std::clamp(d->value, 0, static_cast<int>(d->options.size()) - 1)];
    float arrow = r.height() * 0.8f;
    const bool rtl = ui.mirrored(o);
    float tx0 = rtl ? r.x0 + arrow : r.x0 + 14 * scale, tx1 = rtl ? r.x1 - 14 * scale : r.x1 - arrow;
    text_.draw(list, label, tx0, r.y0, tx1, r.y1, pixelSize(d->fontSize, scale), kInk,
               mirroredAlign(TextAlign::Left, rtl), false);
    float cx = rtl ? r.x0 + arrow / 2 : r.x1 - arrow / 2, cy = r.centerY(), s = r.height() * 0.15f;
    ImVec2 a(cx - s, cy - s / 2), b(cx + s, cy - s / 2), c(cx, cy + s / 1.2f);
    if (d->expanded) std::swap(a.y, c.y), b.y = a.y;
    list.AddTriangleFilled(a, b, c, toU32(kInk));
  }

  if (const Text* t = o.getComponent<Text>(); t && t->isActiveAndEnabled() && !t->shown().empty()) {
    const std::string counted = t->shownText(now);
    int px = pixelSize(t->fontSize, scale);
    // A label follows the button it is on: dimmed with it when it cannot be pressed (a price the
    // player cannot pay must not read as an offer), and pushed down with its face.
    const Button* owner = button;
    for (const SceneObject* p = o.parent(); !owner && p; p = p->parent())
      if (const Button* b = p->getComponent<Button>(); b && b->isActiveAndEnabled()) owner = b;
    float a = t->color.a * (owner ? owner->tint(now).a : 1.0f);
    float shadow = std::max(1.0f, px / 18.0f);
    float dy = owner && owner->looksPressed(now) ? 1.5f * scale : 0;
    const bool mirrored = ui.mirrored(o);
    const TextAlign align = mirroredAlign(t->align, mirrored);
    // Icons sit in the private use area, whose UTF-8 starts with 0xEE or 0xEF.
    const bool icons = mirrored && counted.find_first_of("\xEE\xEF") != std::string::npos;
    const std::string shown = icons ? mirrorDirectionalIcons(counted) : counted;
    if (t->fontSize >= kShadowedFontSize)
      text_.draw(list, shown, r.x0 + shadow, r.y0 + shadow + dy, r.x1 + shadow, r.y1 + shadow + dy, px,
                 Color{0, 0, 0, 0.3f * a}, align, t->wrap);
    Color c = t->color;
    c.a = a;
    text_.draw(list, shown, r.x0, r.y0 + dy, r.x1, r.y1 + dy, px, c, align, t->wrap);
  }
}

void UiRenderer::drawDropdownList(const UiSystem& ui, const Dropdown& d, float scale, ImDrawList& list) {
  if (d.options.empty()) return;
  // The options lie in one column below the box, or in a grid when they are many.
  ScreenRect all = ui.dropdownOptionRect(d, 0);
  for (int i = 1; i < static_cast<int>(d.options.size()); ++i) {
    ScreenRect r = ui.dropdownOptionRect(d, i);
    all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1), std::max(all.y1, r.y1)};
  }
  float radius = 10 * scale;
  fillRoundedRect(list, ImVec2(all.x0 + 3 * scale, all.y0 + 6 * scale), ImVec2(all.x1 + 3 * scale, all.y1 + 6 * scale),
                     toU32(Color{0, 0, 0, 0.25f}), radius);
  fillRoundedRect(list, ImVec2(all.x0, all.y0), ImVec2(all.x1, all.y1), toU32(Color{kPanel.r, kPanel.g, kPanel.b, 1}), radius);
  for (int i = 0; i < static_cast<int>(d.options.size()); ++i) {
    ScreenRect r = ui.dropdownOptionRect(d, i);
    if (i == d.value)
      fillRoundedRect(list, ImVec2(r.x0, r.y0), ImVec2(r.x1, r.y1), toU32(Color{1.0f, 0.72f, 0.12f, 0.45f}), radius);
    if (i == d.highlight)
      list.AddRect(ImVec2(r.x0 + 2 * scale, r.y0 + 2 * scale), ImVec2(r.x1 - 2 * scale, r.y1 - 2 * scale),
                   toU32(kInk), radius, 0, 3 * scale);
    const bool rtl = ui.mirrored(d.gameObject());
    text_.draw(list, d.options[i], r.x0 + 14 * scale, r.y0, r.x1 - 14 * scale, r.y1, pixelSize(d.fontSize, scale), kInk,
               mirroredAlign(TextAlign::Left, rtl), false);
  }
}

}  // namespace vt
