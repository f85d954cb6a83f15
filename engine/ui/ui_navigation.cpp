// Scroll views and the keyboard and gamepad focus: the parts of the UI's input step that do not
// come from a pointer press.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/ui_system.h"

namespace vt {

namespace {

const Canvas* canvasOf(const SceneObject& o) {
  const Canvas* found = nullptr;
  for (const SceneObject* p = &o; p; p = p->parent())
    if (const Canvas* c = p->getComponent<Canvas>(); c && c->enabled()) found = c;
  return found;
}

// The scroll view whose content holds `o`, nearest first.
ScrollView* enclosingScrollView(const SceneObject& o, const SceneObject** contentOut = nullptr) {
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (const SceneObject* above = p->parent())
      if (ScrollView* v = above->getComponent<ScrollView>(); Behaviour::activeAndEnabled(v) && v->content.get() == p) {
        if (contentOut) *contentOut = p;
        return v;
      }
  return nullptr;
}

float axisOffset(const ScrollView& v) {
  const Vec3 p = v.content->transform().localPosition();
  return v.horizontal ? p.x : p.y;
}

void setAxisOffset(ScrollView& v, float offset) {
  Vec3 p = v.content->transform().localPosition();
  (v.horizontal ? p.x : p.y) = offset;
  v.content->transform().setLocalPosition(p);
}

constexpr float kDragThreshold = 12;  // window pixels a press travels before it becomes a drag

}  // namespace

bool UiSystem::clipRect(const SceneObject& widget, ScreenRect& out) const {
  bool any = false;
  const SceneObject* o = &widget;
  while (const ScrollView* v = enclosingScrollView(*o)) {
    ScreenRect r;
    if (screenRect(v->gameObject(), r)) {
      out = any ? ScreenRect{std::max(out.x0, r.x0), std::max(out.y0, r.y0), std::min(out.x1, r.x1), std::min(out.y1, r.y1)} : r;
      any = true;
    }
    o = &v->gameObject();
  }
  return any;
}

ScrollView* UiSystem::scrollViewAt(float x, float y) const {
  ScrollView* found = nullptr;
  for (ScrollView* v : engine_.each<ScrollView>()) {
    ScreenRect r;
    // The innermost wins: the one last in tree order.
    if (v->content && screenRect(v->gameObject(), r) && r.contains(x, y) &&
        (!found || treeOrderBefore(found->gameObject(), v->gameObject())))
      found = v;
  }
  return found;
}

void UiSystem::scrollBy(ScrollView& view, float screenPixels) {
  const Canvas* c = canvasOf(view.gameObject());
  const float s = c ? scaleFactor(*c) : 1;
  // Window y points down, the layout's up: a drag downwards moves the content down.
  setAxisOffset(view, axisOffset(view) + (view.horizontal ? screenPixels : -screenPixels) / s);
}

void UiSystem::dragMove(float x, float y) {
  Behaviour* b = engine_.behaviourById(dragView_);
  ScrollView* view = dynamic_cast<ScrollView*>(b);
  if (!Behaviour::activeAndEnabled(view) || !view->content) return;
  const float along = view->horizontal ? x : y;
  if (!dragging_ && std::abs(along - dragStart_) < kDragThreshold) return;
  if (!dragging_) {
    // From here the press scrolls: the button it began on is let go without a click.
    dragging_ = true;
    if (Button* held = dynamic_cast<Button*>(engine_.behaviourById(heldButton_))) held->setHeld(false);
    heldButton_ = heldObject_ = 0;
  }
  setAxisOffset(*view, dragOffset_);
  scrollBy(*view, along - dragStart_);
  view->movedByPlayer = true;
}

void UiSystem::applyWheel() {
  std::vector<Wheel> turns;
  turns.swap(wheel_);
  for (const Wheel& w : turns)
    if (ScrollView* v = scrollViewAt(w.x, w.y)) {
      const Canvas* c = canvasOf(v->gameObject());
      scrollBy(*v, w.notches * v->wheelStep * (c ? scaleFactor(*c) : 1) * (v->horizontal ? 1 : -1));
      v->movedByPlayer = true;
    }
}

void UiSystem::clampScrollViews() {
  for (ScrollView* v : engine_.each<ScrollView>()) {
    SceneObject& o = v->gameObject();
    if (!v->content || !v->content->activeInHierarchy()) continue;
    ScreenRect view, content;
    if (!screenRect(o, view) || !screenRect(*v->content.get(), content)) continue;
    const Canvas* c = canvasOf(o);
    const float s = c ? scaleFactor(*c) : 1;
    const float offset = axisOffset(*v);
    // The offsets at which the content's start and end meet the viewport's, in reference pixels.
    float lo, hi;
    if (v->horizontal) {
      lo = offset + (view.x1 - content.x1) / s;
      hi = offset + (view.x0 - content.x0) / s;
    } else {
      lo = offset + (content.y1 - view.y1) / s;
      hi = offset + (content.y0 - view.y0) / s;
      std::swap(lo, hi);
      if (lo > hi) std::swap(lo, hi);
    }
    const float clamped = lo > hi ? (lo + hi) / 2 : std::clamp(offset, lo, hi);
    if (std::abs(clamped - offset) > 0.01f) setAxisOffset(*v, clamped);
  }
}

void UiSystem::scrollToShow(const SceneObject& item) {
  const SceneObject* content = nullptr;
  ScrollView* v = enclosingScrollView(item, &content);
  if (!v) return;
  ScreenRect view, r;
  if (!screenRect(v->gameObject(), view) || !screenRect(item, r)) return;
  const float margin = 16;
  float shift = 0;
  if (v->horizontal) {
    if (r.x0 < view.x0 + margin) shift = view.x0 + margin - r.x0;
    else if (r.x1 > view.x1 - margin) shift = view.x1 - margin - r.x1;
  } else {
    if (r.y0 < view.y0 + margin) shift = view.y0 + margin - r.y0;
    else if (r.y1 > view.y1 - margin) shift = view.y1 - margin - r.y1;
  }
  if (shift != 0) {
    scrollBy(*v, shift);
    v->movedByPlayer = true;
  }
  clampScrollViews();
}

void UiSystem::scrollToCentre(const SceneObject& item) {
  ScrollView* v = enclosingScrollView(item);
  if (!v) return;
  ScreenRect view, r;
  if (!screenRect(v->gameObject(), view) || !screenRect(item, r)) return;
  scrollBy(*v, v->horizontal ? view.centerX() - r.centerX() : view.centerY() - r.centerY());
  clampScrollViews();
}

// A button a press could reach: live, interactable, on a navigable canvas, and not covered by
// anything drawn over it (a dialog's backdrop shields the page behind, as it does for presses).
// Items scrolled out of view count: moving the focus onto one scrolls it in.
bool UiSystem::reachable(const SceneObject& o, bool byPointer) const {
  const Button* b = o.getComponent<Button>();
  const Dropdown* d = o.getComponent<Dropdown>();
  const bool control = (Behaviour::activeAndEnabled(b) && b->interactable) || (Behaviour::activeAndEnabled(d) && d->interactable);
  if (!o.activeInHierarchy() || !control || pressesBlocked()) return false;
  const Canvas* c = canvasOf(o);
  if (!c || !(c->navigable || byPointer) || !Behaviour::activeAndEnabled(c)) return false;
  ScreenRect r;
  if (!screenRect(o, r) || r.width() <= 0 || r.height() <= 0) return false;
  Hit hit = topmostHit(r.centerX(), r.centerY(), false);
  for (const SceneObject* p = hit.object; p; p = p->parent())
    if (p == &o) return true;
  return false;
}

std::vector<SceneObject*> UiSystem::focusCandidates() const {
  std::vector<SceneObject*> out;
  for (Button* b : engine_.each<Button>()) out.push_back(&b->gameObject());
  for (Dropdown* d : engine_.each<Dropdown>()) out.push_back(&d->gameObject());
  // In tree order, as the focus has always met them (the first of equals wins).
  std::sort(out.begin(), out.end(), [](const SceneObject* a, const SceneObject* b) { return treeOrderBefore(*a, *b); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  std::erase_if(out, [&](const SceneObject* o) { return !reachable(*o); });
  return out;
}

std::vector<SceneObject*> UiSystem::reachableControls() const {
  std::vector<SceneObject*> out;
  engine_.forEachObject([&](SceneObject& o) {
    if ((o.getComponent<Button>() || o.getComponent<Dropdown>()) && reachable(o, true)) out.push_back(&o);
  });
  return out;
}

SceneObject* UiSystem::focused() const {
  SceneObject* o = engine_.objectById(focused_);
  return o && reachable(*o) ? o : nullptr;
}

void UiSystem::setFocused(SceneObject* button) {
  focused_ = button ? button->id() : 0;
  if (button) scrollToShow(*button);
}

void UiSystem::moveFocus(int dx, int dy) {
  std::vector<SceneObject*> candidates = focusCandidates();
  if (candidates.empty()) {
    focused_ = 0;
    return;
  }
  SceneObject* current = focused();
  ScreenRect from;
  if (!current || !screenRect(*current, from)) {
    // The first move lands on the screen's main action, its largest control in view; among
    // equals, the first in reading order (top to bottom, left to right).
    SceneObject* first = nullptr;
    ScreenRect best;
    for (SceneObject* o : candidates) {
      ScreenRect r, clip;
      screenRect(*o, r);
      if (clipRect(*o, clip) && !clip.contains(r.centerX(), r.centerY())) continue;
      const float area = r.width() * r.height(), bestArea = best.width() * best.height();
      const bool bigger = area > bestArea * 1.01f, equal = !bigger && area >= bestArea * 0.99f;
      const bool before = r.y0 < best.y0 - 8 || (std::abs(r.y0 - best.y0) <= 8 && r.x0 < best.x0);
      if (!first || bigger || (equal && before)) {
        first = o;
        best = r;
      }
    }
    setFocused(first ? first : candidates.front());
    return;
  }
  SceneObject* next = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (SceneObject* o : candidates) {
    if (o == current) continue;
    ScreenRect r;
    screenRect(*o, r);
    const float ax = r.centerX() - from.centerX(), ay = r.centerY() - from.centerY();
    const float along = ax * dx + ay * dy;
    if (along <= 1) continue;  // not in that direction
    const float across = std::abs(dx != 0 ? ay : ax);
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      next = o;
    }
  }
  if (next) setFocused(next);
}

bool UiSystem::pressFocused() {
  SceneObject* o = focused();
  if (!o) return false;
  if (Dropdown* d = o->getComponent<Dropdown>()) {
    // A list opens with the arrows on its current option.
    closeOpenLists(d);
    d->expanded = true;
    d->highlight = d->value;
    return true;
  }
  Button* b = o->getComponent<Button>();
  b->flashPressed(engine_.time().unscaledTime());
  b->press();
  return true;
}

// The arrows inside an open list: up and down through each column, left and right across them.
bool UiSystem::listNavigation(Dropdown& list) {
  const Input& in = engine_.input();
  const int n = static_cast<int>(list.options.size());
  int rows = 1;
  const ScreenRect first = dropdownOptionRect(list, 0);
  while (rows < n && std::abs(dropdownOptionRect(list, rows).x0 - first.x0) <= 1) ++rows;
  const int across = rightToLeft() ? -rows : rows;
  int at = list.highlight >= 0 ? list.highlight : list.value;
  if (in.getKeyDown("up")) at -= 1;
  if (in.getKeyDown("down")) at += 1;
  if (in.getKeyDown("left")) at -= across;
  if (in.getKeyDown("right")) at += across;
  list.highlight = std::clamp(at, 0, std::max(0, n - 1));
  if (in.getKeyDown("return") || in.getKeyDown("keypad enter")) {
    list.expanded = false;
    list.setValue(list.highlight);
  } else if (in.getKeyDown("escape")) {
    list.expanded = false;
  }
  if (!list.expanded) list.highlight = -1;
  return true;
}

void UiSystem::navigationInput() {
  const Input& in = engine_.input();
  if (SceneObject* o = focused()) {
    ScreenRect r;
    if (screenRect(*o, r)) focusRect_ = r;
    if (Dropdown* d = o->getComponent<Dropdown>(); d && d->expanded && listNavigation(*d)) return;
  } else if (focused_) {
    // The focused control was hidden: when another now stands in its place (the other half of a
    // switch), the focus stays there, so pressing a toggle twice toggles it back.
    focused_ = 0;
    for (SceneObject* c : focusCandidates()) {
      ScreenRect r;
      if (screenRect(*c, r) && std::abs(r.centerX() - focusRect_.centerX()) < 8 &&
          std::abs(r.centerY() - focusRect_.centerY()) < 8)
        focused_ = c->id();
    }
  }
  if (in.getKeyDown("left")) moveFocus(-1, 0);
  if (in.getKeyDown("right")) moveFocus(1, 0);
  if (in.getKeyDown("up")) moveFocus(0, -1);
  if (in.getKeyDown("down")) moveFocus(0, 1);
  if (in.getKeyDown("return") || in.getKeyDown("keypad enter")) pressFocused();
}

}  // namespace vt
