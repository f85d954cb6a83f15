/*
 * Moves a focus between buttons and drop-down lists and turns key presses into their actions. Each
 * step picks the group on top, checks that the focused control can still be used, and then sends
 * the keys either to an open list or to the page. The focus is held as an object id and looked up
 * anew each time, together with the screen rectangle the control last had, which lets the focus
 * pass to a control that takes its place.
 */
#include "engine/ui/focus_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace vt {

namespace {

bool selectable(const SceneObject& o) {
  if (!o.activeInHierarchy()) return false;
  if (const Button* b = o.getComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable) return true;
  const Dropdown* d = o.getComponent<Dropdown>();
  return d && d->isActiveAndEnabled() && d->interactable;
}

}  // namespace

FocusGroup* FocusNavigation::activeGroup() const {
  // The last live group in draw order is the one on top.
  FocusGroup* top = nullptr;
  // Each live group found replaces the one before, so no early exit is possible: the last one in
  // the walk is the answer.
  for (Canvas* c : ui_.canvasesInDrawOrder())
    c->gameObject().forEachDescendant([&](SceneObject& o) {
      if (FocusGroup* g = o.getComponent<FocusGroup>(); g && g->isActiveAndEnabled()) top = g;
    });
  return top;
}

std::vector<SceneObject*> FocusNavigation::selectables(FocusGroup& group) const {
  std::vector<SceneObject*> out;
  group.gameObject().forEachDescendant([&](SceneObject& o) {
    if (selectable(o)) out.push_back(&o);
  });
  return out;
}

SceneObject* FocusNavigation::focused() const {
  SceneObject* o = focused_ ? engine_.objectById(focused_) : nullptr;
  // A control that was hidden or disabled counts as unfocused here although focused_ still holds
  // its id; step() uses that difference to look for a replacement.
  return o && selectable(*o) ? o : nullptr;
}

void FocusNavigation::move(FocusGroup& group, float dx, float dy) {
  std::vector<SceneObject*> all = selectables(group);
  if (all.empty()) return;
  SceneObject* from = focused();
  ScreenRect at;
  // screenRect also fills `at`, the starting rectangle for the search below.
  if (!from || !ui_.screenRect(*from, at)) {
    // The first press shows the focus on the first control in reading order.
    std::stable_sort(all.begin(), all.end(), [&](SceneObject* a, SceneObject* b) {
      ScreenRect ra, rb;
      ui_.screenRect(*a, ra);
      ui_.screenRect(*b, rb);
      // Tops within one pixel count as the same row, so small rounding differences do not upset
      // the reading order.
      if (std::abs(ra.y0 - rb.y0) > 1) return ra.y0 < rb.y0;
      return ui_.rightToLeft() ? ra.x0 > rb.x0 : ra.x0 < rb.x0;
    });
    focused_ = all.front()->id();
    return;
  }
  SceneObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (SceneObject* o : all) {
    ScreenRect r;
    if (o == from || !ui_.screenRect(*o, r)) continue;
    float vx = r.centerX() - at.centerX(), vy = r.centerY() - at.centerY();
    // (dx, dy) is a unit step along one axis, with y growing downwards. `along` is the distance in
    // that direction and `across` the sideways offset.
    float along = vx * dx + vy * dy, across = std::abs(vx * dy - vy * dx);
    // Drops controls behind the current one or level with it.
    if (along <= 1) continue;
    // Sideways offset costs double, which favours controls in line. Going right, one 100 away and
    // 30 lower scores 160 and loses to one 140 away at the same height.
    float score = along + 2 * across;
    if (score < bestScore) bestScore = score, best = o;
  }
  if (best) focused_ = best->id();
}

void FocusNavigation::moveInList(Dropdown& list, int step) {
  int n = static_cast<int>(list.options.size());
  if (n == 0) return;
  // Without a highlight the move starts from the chosen value. The clamp stops at both ends
  // instead of wrapping round.
  int from = list.highlight >= 0 ? list.highlight : list.value;
  list.highlight = std::clamp(from + step, 0, n - 1);
}

void FocusNavigation::step() {
  FocusGroup* group = activeGroup();
  if (!group || ui_.pressesBlocked()) return;
  const Input& in = engine_.input();
  SceneObject* current = focused();
  if (!current && focused_) {
    // The focused control was hidden: a switch whose other half now stands in the same place
    // keeps the focus, so pressing a toggle twice toggles it back.
    focused_ = 0;
    for (SceneObject* o : selectables(*group)) {
      ScreenRect r;
      if (ui_.screenRect(*o, r) && std::abs(r.centerX() - lastRect_.centerX()) < 8 &&
          std::abs(r.centerY() - lastRect_.centerY()) < 8)
        focused_ = o->id(), current = o;
    }
  }
  bool inGroup = false;
  // Walks up from the focused control, itself included, to see whether it belongs to the top
  // group. If not, it counts as no focus below, so Enter cannot press a control on a page
  // underneath.
  for (const SceneObject* p = current; p && !inGroup; p = p->parent()) inGroup = p == &group->gameObject();
  if (!inGroup) current = nullptr;
  Dropdown* open = current ? current->getComponent<Dropdown>() : nullptr;
  if (open && !open->expanded) open = nullptr;

  if (open) {
    // The options run down each column of the open list, whose columns are laid out on screen.
    int rows = 1;
    ScreenRect first = ui_.dropdownOptionRect(*open, 0);
    // Counts options until one starts at a different x: with columns of four, option 4 breaks the
    // loop and rows is 4. A single column gives the full count, so left and right jump to its
    // ends.
    for (int i = 1; i < static_cast<int>(open->options.size()); ++i, ++rows)
      if (std::abs(ui_.dropdownOptionRect(*open, i).x0 - first.x0) > 1) break;
    // One column sideways is `rows` options. Right to left, the next column lies on the left, so
    // the sign flips.
    const int side = ui_.rightToLeft() ? -rows : rows;
    if (in.getKeyDown("up")) moveInList(*open, -1);
    if (in.getKeyDown("down")) moveInList(*open, 1);
    if (in.getKeyDown("left")) moveInList(*open, -side);
    if (in.getKeyDown("right")) moveInList(*open, side);
    if (in.getKeyDown("return") || in.getKeyDown("space")) {
      if (open->highlight >= 0) open->setValue(open->highlight);
      open->expanded = false;
      open->highlight = -1;
    } else if (in.getKeyDown("escape")) {
      open->expanded = false;
      open->highlight = -1;
    }
    // While a list is open it takes the keys alone, so the arrows do not also move the focus.
    return;
  }
  // Recorded before any key acts, because a press may hide the control, and the next step then
  // needs to know where it stood.
  if (current) ui_.screenRect(*current, lastRect_);
  if (in.getKeyDown("up")) move(*group, 0, -1);
  if (in.getKeyDown("down")) move(*group, 0, 1);
  if (in.getKeyDown("left")) move(*group, -1, 0);
  if (in.getKeyDown("right")) move(*group, 1, 0);
  if (in.getKeyDown("tab")) move(*group, 0, 1);
  if (in.getKeyDown("return") || in.getKeyDown("space")) {
    // With nothing focused, Enter only brings up the focus and presses nothing.
    if (!current) {
      move(*group, 0, 1);
    } else if (Dropdown* d = current->getComponent<Dropdown>()) {
      d->expanded = true;
      d->highlight = d->value;
    } else if (Button* b = current->getComponent<Button>()) {
      b->flashPressed(engine_.time().unscaledTime());
      b->press();
    }
  } else if (in.getKeyDown("escape")) {
    if (Button* back = group->back.get(); back && back->interactable) {
      back->flashPressed(engine_.time().unscaledTime());
      back->press();
    }
  }
}

}  // namespace vt
