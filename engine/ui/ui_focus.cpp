// Focus for keyboard and gamepad players: the part of UiSystem that moves a focus ring between
// buttons and presses the focused one, so every page works without a pointer.
#include <cmath>
#include <limits>

#include "engine/ui/ui_system.h"

namespace vt {

std::vector<Button*> UiSystem::focusCandidates() const {
  std::vector<Button*> out;
  if (pressesBlocked()) return out;
  engine_.forEachObject([&](SceneObject& o) {
    Button* b = o.getComponent<Button>();
    if (!b || !b->isActiveAndEnabled() || !b->focusable || !b->interactable) return;
    ScreenRect r;
    if (!screenRect(o, r) || r.width() <= 0 || r.height() <= 0) return;
    // Only what a click would reach: a dialog in front keeps the page behind out of the way.
    for (SceneObject* p = hitTest(r.centerX(), r.centerY()); p; p = p->parent()) {
      if (p == &o) {
        out.push_back(b);
        return;
      }
    }
  });
  return out;
}

Button* UiSystem::focusedButton() const {
  for (Button* b : focusCandidates())
    if (b->id() == focused_) return b;
  return nullptr;
}

void UiSystem::moveFocus(float dx, float dy) {
  std::vector<Button*> candidates = focusCandidates();
  focusVisible_ = true;
  if (candidates.empty()) return;
  Button* current = nullptr;
  for (Button* b : candidates)
    if (b->id() == focused_) current = b;
  auto rectOfButton = [&](const Button* b) {
    ScreenRect r;
    screenRect(b->gameObject(), r);
    return r;
  };
  if (!current) {
    Button* largest = candidates.front();
    float best = 0;
    for (Button* b : candidates) {
      ScreenRect r = rectOfButton(b);
      if (r.width() * r.height() > best) best = r.width() * r.height(), largest = b;
    }
    focused_ = largest->id();
    return;
  }
  ScreenRect from = rectOfButton(current);
  Button* next = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : candidates) {
    if (b == current) continue;
    ScreenRect to = rectOfButton(b);
    float vx = to.centerX() - from.centerX(), vy = to.centerY() - from.centerY();
    float along = vx * dx + vy * dy;
    if (along <= 1) continue;
    // Straight ahead beats off to the side: the sideways distance counts twice.
    float score = along + 2 * std::fabs(vx * dy - vy * dx);
    if (score < bestScore) bestScore = score, next = b;
  }
  if (next) focused_ = next->id();
}

bool UiSystem::pressFocused() {
  Button* b = focusedButton();
  if (!b) {
    moveFocus(0, 0);
    return false;
  }
  b->flashPressed(engine_.time().unscaledTime());
  b->press();
  return true;
}

void UiSystem::focusKeys() {
  const Input& in = engine_.input();
  if (in.getKeyDown("left")) moveFocus(-1, 0);
  if (in.getKeyDown("right")) moveFocus(1, 0);
  if (in.getKeyDown("up")) moveFocus(0, -1);
  if (in.getKeyDown("down")) moveFocus(0, 1);
  if (in.getKeyDown("return") || in.getKeyDown("enter")) pressFocused();
}

}  // namespace vt
