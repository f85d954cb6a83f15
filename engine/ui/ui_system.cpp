#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/core/text_catalog.h"

namespace vt {

namespace {

// The root canvas of a widget: the outermost Canvas among the object and its ancestors.
const Canvas* rootCanvasOf(const SceneObject& o) {
  // Each enabled canvas met on the way up replaces the one before, which leaves the outermost.
  // Disabled canvases are passed over, and the result is null when there is none.
  const Canvas* found = nullptr;
  for (const SceneObject* p = &o; p; p = p->parent())
    if (const Canvas* c = p->getComponent<Canvas>(); c && c->enabled()) found = c;
  return found;
}

// The objects that may take a press: those with a live picture, label, button or drop-down,
// each once, from the engine's live lists rather than a walk of the canvases.
template <class F>
void forEachRaycastCandidate(const Engine& e, F&& f) {
  thread_local std::vector<SceneObject*> seen;
  seen.clear();
  for (Image* i : e.each<Image>()) if (i->raycastTarget) seen.push_back(&i->gameObject());
  for (Text* t : e.each<Text>()) if (t->raycastTarget) seen.push_back(&t->gameObject());
  for (Button* b : e.each<Button>()) seen.push_back(&b->gameObject());
  for (Dropdown* d : e.each<Dropdown>()) seen.push_back(&d->gameObject());
  std::sort(seen.begin(), seen.end());
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  for (SceneObject* o : seen) f(*o);
}

}  // namespace

bool treeOrderBefore(const SceneObject& a, const SceneObject& b) {
  if (&a == &b) return false;
  // The chains from each object up to its root; below their last common ancestor, the earlier
  // sibling comes first; an ancestor comes before what it holds.
  const SceneObject* ca[64];
  const SceneObject* cb[64];
  int na = 0, nb = 0;
  for (const SceneObject* p = &a; p && na < 64; p = p->parent()) ca[na++] = p;
  for (const SceneObject* p = &b; p && nb < 64; p = p->parent()) cb[nb++] = p;
  int i = na - 1, j = nb - 1;
  if (ca[i] != cb[j]) {
    const auto& roots = a.engine().roots();
    for (const auto& r : roots) {
      if (r.get() == ca[i]) return true;
      if (r.get() == cb[j]) return false;
    }
    return ca[i]->id() < cb[j]->id();
  }
  while (i > 0 && j > 0 && ca[i - 1] == cb[j - 1]) --i, --j;
  if (i == 0) return true;   // a holds b
  if (j == 0) return false;  // b holds a
  const SceneObject* parent = ca[i];
  for (size_t k = 0; k < parent->childCount(); ++k) {
    if (parent->child(k) == ca[i - 1]) return true;
    if (parent->child(k) == cb[j - 1]) return false;
  }
  return false;
}

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  engine_.setService<UiSystem>(this);
  engine_.setService<TapRouter>(this);
  engine_.addSystem(this);
}

UiSystem::~UiSystem() {
  engine_.removeSystem(this);
  // The service slots are cleared only if they still point here, so a newer UiSystem that has
  // taken them over stays registered.
  if (engine_.service<UiSystem>() == this) engine_.setService<UiSystem>(nullptr);
  if (engine_.service<TapRouter>() == this) engine_.setService<TapRouter>(nullptr);
}

void UiSystem::setScreenSize(int width, int height) {
  // A minimised window reports zero; keep the layout finite.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  refreshReserved();
}

void UiSystem::refreshReserved() {
  const ScreenOverlays* overlays = engine_.service<ScreenOverlays>();
  // Asked again only when an overlay says its answer may have changed (a banner shown, hidden,
  // loaded), the list of overlays or the window changed: twice a frame otherwise.
  const ReservedKey key{overlays, overlays ? overlays->changes() : 0, overlays ? overlays->reservedStamp() : 1,
                        width_, height_};
  if (key.stamp != 0 && key == reservedKey_) return;
  reservedKey_ = key;
  ScreenInsets r = overlays ? overlays->reserved(width_, height_) : ScreenInsets{};
  // Never more than 60% of the window from either side (a 300x250 rectangle beside a 4:3 window's
  // page takes 54%): a layout needs somewhere to be.
  const float maxW = width_ * kMaxReserved, maxH = height_ * kMaxReserved;
  r.top = std::clamp(r.top, 0.0f, maxH);
  r.bottom = std::clamp(r.bottom, 0.0f, maxH);
  r.left = std::clamp(r.left, 0.0f, maxW);
  r.right = std::clamp(r.right, 0.0f, maxW);
  reserved_ = r;
}

ScreenRect UiSystem::layoutArea(const Canvas& canvas) const {
  const float W = static_cast<float>(width_), H = static_cast<float>(height_);
  if (!canvas.keepClearOfReserved) return {0, 0, W, H};
  return {reserved_.left, reserved_.top, W - reserved_.right, H - reserved_.bottom};
}

float UiSystem::scaleFactor(const Canvas& canvas) const {
  float m = std::clamp(canvas.matchWidthOrHeight, 0.0f, 1.0f);
  // Blending the logarithms gives a geometric mix of the two ratios. With a width ratio of 2 and a
  // height ratio of 1, a match of 0 gives 2, a match of 1 gives 1, and 0.5 gives 2^0.5, about
  // 1.41.
  float lw = std::log2(width_ / kReferenceWidth), lh = std::log2(height_ / kReferenceHeight);
  return std::exp2(lw + (lh - lw) * m);
}

bool UiSystem::rectOf(const SceneObject& o, float& x0, float& y0, float& x1, float& y1, const Canvas*& canvas,
                      float* scale) const {
  canvas = rootCanvasOf(o);
  if (!canvas) return false;
  // Walk down from the canvas, applying each RectTransform to its parent's rectangle.
  const SceneObject* fixed[32];
  std::vector<const SceneObject*> deep;  // only for a widget nested more than 32 deep
  size_t n = 0;
  for (const SceneObject* p = &o; p != &canvas->gameObject(); p = p->parent()) {
    if (n < 32) fixed[n] = p;
    else {
      if (deep.empty()) deep.assign(fixed, fixed + 32);
      deep.push_back(p);
    }
    ++n;
  }
  const SceneObject* const* chain = deep.empty() ? fixed : deep.data();
  float s = scaleFactor(*canvas);
  // y points up here: the area's bottom edge is the window's bottom less the reserved strip.
  const ScreenRect area = layoutArea(*canvas);
  x0 = area.x0 / s;
  y0 = (height_ - area.y1) / s;
  x1 = area.x1 / s;
  y1 = (height_ - area.y0) / s;
  float k = 1;  // the scale carried down from the ancestors, when asked for
  bool mirroring = rightToLeft();
  // Whether every rectangle down to the widget stretches over the whole area: a backdrop, which
  // is drawn over the reserved strips too so no bare edge shows beside a banner.
  bool wholeArea = n > 0;
  for (size_t at = n; at-- > 0;) {
    const SceneObject* const* it = &chain[at];
    const Vec3 lp = (*it)->transform().localPosition();
    if (const RectTransform* rt = (*it)->getComponent<RectTransform>()) {
      wholeArea = wholeArea && rt->anchorMin.x == 0 && rt->anchorMin.y == 0 && rt->anchorMax.x == 1 &&
                  rt->anchorMax.y == 1 && rt->offsetMin.x == 0 && rt->offsetMin.y == 0 && rt->offsetMax.x == 0 &&
                  rt->offsetMax.y == 0;
    }
    wholeArea = wholeArea && lp.x == 0 && lp.y == 0;
    if (const RectTransform* rt = (*it)->getComponent<RectTransform>()) {
      mirroring = mirroring && rt->mirror;
      float w = x1 - x0, h = y1 - y0;
      // Mirrored, a widget's left edge is its right edge measured from the parent's right.
      // (Local positions, a scroll view's offset, are not: they move what the layout placed.)
      float ax0 = mirroring ? 1 - rt->anchorMax.x : rt->anchorMin.x;
      float ax1 = mirroring ? 1 - rt->anchorMin.x : rt->anchorMax.x;
      float ox0 = mirroring ? -rt->offsetMax.x : rt->offsetMin.x;
      float ox1 = mirroring ? -rt->offsetMin.x : rt->offsetMax.x;
      float nx0 = x0 + ax0 * w + ox0 * k;
      float ny0 = y0 + rt->anchorMin.y * h + rt->offsetMin.y * k;
      float nx1 = x0 + ax1 * w + ox1 * k;
      float ny1 = y0 + rt->anchorMax.y * h + rt->offsetMax.y * k;
      x0 = nx0;
      y0 = ny0;
      x1 = std::max(nx0, nx1);
      y1 = std::max(ny0, ny1);
    }
    const Vec3 p = (*it)->transform().localPosition();
    x0 += p.x * k;
    x1 += p.x * k;
    y0 += p.y * k;
    y1 += p.y * k;
    const float sx = (*it)->transform().localScale().x;
    if (scale && sx != 1) {
      const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, f = std::max(0.0f, sx);
      x0 = cx + (x0 - cx) * f;
      x1 = cx + (x1 - cx) * f;
      y0 = cy + (y0 - cy) * f;
      y1 = cy + (y1 - cy) * f;
      k *= f;
    }
  }
  if (wholeArea && !reserved_.empty()) {
    x0 = 0;
    y0 = 0;
    x1 = width_ / s;
    y1 = height_ / s;
  }
  if (scale) *scale = k;
  return true;
}

bool UiSystem::rightToLeft() const {
  const TextCatalog* texts = engine_.service<TextCatalog>();
  return texts && texts->rightToLeft();
}

bool UiSystem::mirrored(const SceneObject& widget) const {
  if (!rightToLeft()) return false;
  for (const SceneObject* p = &widget; p; p = p->parent())
    if (const RectTransform* rt = p->getComponent<RectTransform>(); rt && !rt->mirror) return false;
  return true;
}

bool UiSystem::screenRect(const SceneObject& widget, ScreenRect& out) const {
  float x0, y0, x1, y1;
  const Canvas* canvas = nullptr;
  if (!rectOf(widget, x0, y0, x1, y1, canvas)) return false;
  float s = scaleFactor(*canvas);
  // Layout y points up and window y down, so the upper edge y1 becomes the smaller window y. In a
  // window 720 high at scale 1, y from 10 to 50 becomes 670 to 710.
  out = {x0 * s, height_ - y1 * s, x1 * s, height_ - y0 * s};
  return true;
}

bool UiSystem::drawnRect(const SceneObject& widget, ScreenRect& out, float& scale) const {
  float x0, y0, x1, y1;
  const Canvas* canvas = nullptr;
  if (!rectOf(widget, x0, y0, x1, y1, canvas, &scale)) return false;
  float s = scaleFactor(*canvas);
  out = {x0 * s, height_ - y1 * s, x1 * s, height_ - y0 * s};
  return true;
}

ScreenRect UiSystem::dropdownOptionRect(const Dropdown& dropdown, int index) const {
  ScreenRect box;
  if (!screenRect(dropdown.gameObject(), box)) return {};
  const float h = box.height();
  const int n = static_cast<int>(dropdown.options.size());
  // When the whole list fits under the box, the options are stacked below it, each as tall as the
  // box.
  if (box.y1 + h * n <= height_) return {box.x0, box.y1 + h * index, box.x1, box.y1 + h * (index + 1)};
  // A long list (twenty languages) opens as a grid of columns in the middle of the screen, in
  // reading order down each column, so every option stays on screen.
  const float margin = 24 * height_ / kReferenceHeight;  // the safe margin
  // For a window 720 high with margins of 24 and rows of 60, 11 rows fit. Twenty options then need
  // 2 columns of 10 rows, provided two box widths fit across the window.
  const int fit = std::max(1, static_cast<int>((height_ - 2 * margin) / h));
  const int columns = std::max(1, std::min((n + fit - 1) / fit, static_cast<int>(width_ / std::max(box.width(), 1.0f))));
  const int rows = (n + columns - 1) / columns;
  const float w = std::min(box.width(), (width_ - 2 * margin) / columns);
  const float left = (width_ - w * columns) / 2, top = (height_ - h * rows) / 2;
  // With 10 rows, option 13 lands in column 1, row 3. listNavigation() relies on this order: it
  // counts the rows that share a left edge and steps by that many to change column.
  int column = index / rows, row = index % rows;
  if (rightToLeft()) column = columns - 1 - column;
  return {left + w * column, top + h * row, left + w * (column + 1), top + h * (row + 1)};
}

uint64_t UiSystem::layoutStamp() const {
  // Everything a rectangle, a hit or the draw order depends on, folded into one number: the
  // live lists of the UI's classes, the transforms and rectangles of the UI's objects, the shape
  // of the tree, the window, the reserved space and the text direction, and which lists are open.
  const Engine& e = engine_;
  uint64_t h = e.each<Canvas>().generation();
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
  mix(e.each<RectTransform>().generation());
  mix(e.each<Image>().generation());
  mix(e.each<Text>().generation());
  mix(e.each<Button>().generation());
  mix(e.each<Dropdown>().generation());
  mix(e.each<ScrollView>().generation());
  mix(e.trackedTransformChanges());
  mix(e.hierarchyChanges());
  mix(static_cast<uint64_t>(width_) << 32 | static_cast<uint32_t>(height_));
  mix(rightToLeft());
  // The space a banner keeps, and which canvases keep clear of it.
  // memcpy rather than std::bit_cast, which the browser build's C++ library lacks.
  for (float edge : {reserved_.top, reserved_.bottom, reserved_.left, reserved_.right}) {
    uint32_t bits = 0;
    std::memcpy(&bits, &edge, sizeof bits);
    mix(bits);
  }
  for (const Canvas* c : e.each<Canvas>())
    mix(static_cast<uint64_t>(static_cast<int64_t>(c->sortOrder)) << 1 | (c->keepClearOfReserved ? 1 : 0));
  for (const Dropdown* d : e.each<Dropdown>()) mix(d->expanded ? d->id() : 0);
  return h;
}

const std::vector<Canvas*>& UiSystem::canvasesInDrawOrder() const {
  // Rebuilt only when a canvas comes or goes, is re-parented or changes its order.
  uint64_t key = engine_.each<Canvas>().generation() * 0x9e3779b97f4a7c15ull ^ engine_.hierarchyChanges();
  for (const Canvas* c : engine_.each<Canvas>()) key = (key ^ static_cast<uint32_t>(c->sortOrder)) * 0x100000001b3ull;
  if (canvasOrderValid_ && key == canvasOrderKey_) return canvasOrder_;
  canvasOrder_.clear();
  for (Canvas* c : engine_.each<Canvas>())
    if (rootCanvasOf(c->gameObject()) == c) canvasOrder_.push_back(c);
  std::sort(canvasOrder_.begin(), canvasOrder_.end(), [](const Canvas* a, const Canvas* b) {
    return treeOrderBefore(a->gameObject(), b->gameObject());
  });
  // Stable: equal sort orders keep tree order, so the later canvas stays on top.
  std::stable_sort(canvasOrder_.begin(), canvasOrder_.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  canvasOrderKey_ = key;
  canvasOrderValid_ = true;
  return canvasOrder_;
}

bool UiSystem::pressesBlocked() const {
  const LiveRange<EventSystem> systems = engine_.each<EventSystem>();
  return systems.alive() > 0 && systems.empty();
}

UiSystem::Hit UiSystem::topmostHit(float x, float y, bool clipped) const {
  const std::vector<Canvas*>& canvases = canvasesInDrawOrder();
  // Where a widget's canvas stands in the draw order; -1 when it is under no live canvas.
  auto rankOf = [&](const SceneObject& o) {
    const Canvas* c = rootCanvasOf(o);
    for (size_t i = 0; i < canvases.size(); ++i)
      if (canvases[i] == c) return static_cast<int>(i);
    return -1;
  };
  // Higher canvases first; inside one, later in tree order is on top.
  auto above = [&](int rank, const SceneObject& o, int bestRank, const SceneObject* best) {
    return !best || rank > bestRank || (rank == bestRank && treeOrderBefore(*best, o));
  };
  // An open list floats above every canvas, as a pop-up does.
  Hit list;
  int listRank = -1;
  for (Dropdown* d : engine_.each<Dropdown>()) {
    if (!d->expanded) continue;
    SceneObject& o = d->gameObject();
    const int rank = rankOf(o);
    if (rank < 0) continue;
    for (int i = 0; i < static_cast<int>(d->options.size()); ++i)
      if (dropdownOptionRect(*d, i).contains(x, y) && above(rank, o, listRank, list.object)) {
        list = {&o, d, i};
        listRank = rank;
      }
  }
  if (list.object) return list;
  SceneObject* top = nullptr;
  int topRank = -1;
  forEachRaycastCandidate(engine_, [&](SceneObject& o) {
    const int rank = rankOf(o);
    if (rank < 0 || !above(rank, o, topRank, top)) return;
    ScreenRect r, clip;
    if (!screenRect(o, r) || !r.contains(x, y)) return;
    if (clipped && clipRect(o, clip) && !clip.contains(x, y)) return;  // scrolled out of view
    top = &o;
    topRank = rank;
  });
  return top ? Hit{top, nullptr, -1} : Hit{};
}

SceneObject* UiSystem::hitTest(float x, float y) const { return topmostHit(x, y).object; }

bool UiSystem::covered(float x, float y) const {
  const uint64_t stamp = layoutStamp();
  if (!coverValid_ || stamp != coverStamp_ || x != coverX_ || y != coverY_) {
    coverValid_ = true;
    coverStamp_ = stamp;
    coverX_ = x;
    coverY_ = y;
    covered_ = hitTest(x, y) != nullptr;
  }
  return covered_;
}

void UiSystem::closeOpenLists(const Dropdown* except) {
  // Only live lists can be open: a list closes when it is hidden (Dropdown::onDisable).
  for (Dropdown* d : engine_.each<Dropdown>())
    if (d != except) d->expanded = false;
}

ScreenOverlays::Hit UiSystem::overlayHit(float x, float y) const {
  const ScreenOverlays* overlays = engine_.service<ScreenOverlays>();
  return overlays ? overlays->at(x, y, width_, height_) : ScreenOverlays::Hit{};
}

// The id is 0 while the pointer is held over nothing, over an overlay or while presses are
// blocked, because pointerDown() sets the target after those checks.
bool UiSystem::heldPointer(uint64_t& pressedObject, float& x, float& y) const {
  if (!pointer_.down) return false;
  pressedObject = pointer_.target;
  x = pointer_.x;
  y = pointer_.y;
  return true;
}

PressOutcome UiSystem::pointerDown(float x, float y) {
  heldObject_ = heldButton_ = 0;
  pointer_ = {true, x, y, 0};
  dragging_ = false;
  dragView_ = 0;
  if (ScrollView* view = scrollViewAt(x, y); view && view->content) {
    dragView_ = view->id();
    dragStart_ = view->horizontal ? x : y;
    dragOffset_ = view->horizontal ? view->content->transform().localPosition().x
                                   : view->content->transform().localPosition().y;
  }
  heldOverlay_ = overlayHit(x, y);
  if (heldOverlay_) return {PressOutcome::Kind::Overlay, nullptr, heldOverlay_};
  if (pressesBlocked()) return {PressOutcome::Kind::Blocked, nullptr};
  Hit hit = topmostHit(x, y);
  pointer_.target = hit.object ? hit.object->id() : 0;
  if (hit.openList) {
    heldObject_ = hit.object->id();
    return {PressOutcome::Kind::Pressed, hit.object};
  }
  bool anyOpen = false;
  for (const Dropdown* d : engine_.each<Dropdown>()) anyOpen = anyOpen || d->expanded;
  if (anyOpen) {
    // The first press outside an open list only closes it, so a stray tap picks nothing behind.
    closeOpenLists(nullptr);
    return {PressOutcome::Kind::Dismissed, hit.object};
  }
  if (!hit.object) return {PressOutcome::Kind::Nothing, nullptr};
  for (SceneObject* o = hit.object; o; o = o->parent()) {
    if (Button* b = o->getComponent<Button>(); Behaviour::activeAndEnabled(b)) {
      if (!b->interactable) return {PressOutcome::Kind::NotInteractable, o};
      b->setHeld(true);
      heldButton_ = b->id();
      heldObject_ = o->id();
      return {PressOutcome::Kind::Pressed, o};
    }
    if (Dropdown* d = o->getComponent<Dropdown>(); Behaviour::activeAndEnabled(d)) {
      if (!d->interactable) return {PressOutcome::Kind::NotInteractable, o};
      heldObject_ = o->id();
      return {PressOutcome::Kind::Pressed, o};
    }
  }
  return {PressOutcome::Kind::Nothing, hit.object};
}

PressOutcome UiSystem::pointerUp(float x, float y) {
  pointer_ = {};
  dragView_ = 0;
  dragging_ = false;
  if (heldOverlay_) {
    // As with a button, the release must land on the part of the overlay that took the press.
    ScreenOverlays::Hit pressed = std::exchange(heldOverlay_, ScreenOverlays::Hit{});
    ScreenOverlays::Hit released = overlayHit(x, y);
    if (released == pressed) pressed.overlay->click(pressed.part);
    return {PressOutcome::Kind::Overlay, nullptr, released};
  }
  uint64_t held = heldObject_;
  if (Behaviour* b = engine_.behaviourById(heldButton_))
    if (Button* button = dynamic_cast<Button*>(b)) {
      button->setHeld(false);
      button->flashPressed(engine_.time().unscaledTime());
    }
  heldObject_ = heldButton_ = 0;
  if (!held) return {PressOutcome::Kind::Nothing, nullptr};
  // The release must land on the widget that took the press; sliding off cancels the click.
  if (pressesBlocked()) return {PressOutcome::Kind::Blocked, nullptr};
  Hit hit = topmostHit(x, y);
  SceneObject* receiver = nullptr;
  for (SceneObject* o = hit.object; o && !receiver; o = o->parent())
    if (Behaviour::activeAndEnabled(o->getComponent<Button>()) || Behaviour::activeAndEnabled(o->getComponent<Dropdown>())) receiver = o;
  if (!receiver || receiver->id() != held) return {PressOutcome::Kind::Nothing, receiver};

  if (hit.openList) {
    Dropdown* d = hit.openList;
    d->expanded = false;
    d->setValue(hit.option);
    return {PressOutcome::Kind::Pressed, receiver};
  }
  if (Button* b = receiver->getComponent<Button>(); Behaviour::activeAndEnabled(b)) {
    b->press();
  } else if (Dropdown* d = receiver->getComponent<Dropdown>(); Behaviour::activeAndEnabled(d)) {
    bool open = !d->expanded;
    closeOpenLists(d);
    d->expanded = open && !d->options.empty();
  }
  return {PressOutcome::Kind::Pressed, engine_.objectById(held)};
}

PressOutcome UiSystem::click(float x, float y) {
  PressOutcome down = pointerDown(x, y);
  if (down.kind == PressOutcome::Kind::Overlay) return pointerUp(x, y);
  if (down.kind != PressOutcome::Kind::Pressed) return down;
  PressOutcome up = pointerUp(x, y);
  return up.kind == PressOutcome::Kind::Pressed ? up : down;
}

void UiSystem::input(Engine&) {
  refreshReserved();
  std::vector<PointerEvent> events;
  events.swap(queue_);
  for (const PointerEvent& e : events) {
    if (e.phase == PointerPhase::Down) pointerDown(e.x, e.y);
    else if (e.phase == PointerPhase::Up) pointerUp(e.x, e.y);
    else {
      if (pointer_.down) pointer_.x = e.x, pointer_.y = e.y;
      dragMove(e.x, e.y);
    }
  }
  applyWheel();
  // Scroll views are held within their content's ends only when a layout changed (content
  // moved, a page shown, the window resized), not every frame.
  if (uint64_t stamp = layoutStamp(); stamp != clampedAt_) {
    clampScrollViews();
    clampedAt_ = layoutStamp();
  }
  navigationInput();
}

void UiSystem::sceneUnloading(Engine&) {
  heldObject_ = heldButton_ = 0;
  heldOverlay_ = {};
  pointer_ = {};
  focused_ = dragView_ = 0;
  dragging_ = false;
  wheel_.clear();
  canvasOrderValid_ = coverValid_ = false;
}

}  // namespace vt
