#include "engine/ui/widgets.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/scene/engine.h"
#include "engine/scene/tween.h"

namespace vt {

namespace {

bool wholeNumber(const std::string& text, long long& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string Text::shownText(double now) const {
  const std::string& value = shown();
  if (!countUp) return value;
  long long target = 0;
  if (!wholeNumber(value, target)) return value;
  const double span = std::max(0.01f, countSeconds);
  if (value != countTarget_) {
    long long from = 0;
    // The first number is shown as it is; later ones count from what is on screen now.
    bool counting = countStart_ >= 0 && wholeNumber(countTarget_, from);
    if (counting)
      from = std::llround(static_cast<double>(countFrom_) +
                          static_cast<double>(countTo_ - countFrom_) * std::clamp((now - countStart_) / span, 0.0, 1.0));
    countFrom_ = counting ? from : target;
    countTo_ = target;
    countStart_ = now;
    countTarget_ = value;
  }
  double t = std::clamp((now - countStart_) / span, 0.0, 1.0);
  t = 1 - (1 - t) * (1 - t);  // fast at first, settling on the value
  return std::to_string(std::llround(static_cast<double>(countFrom_) + static_cast<double>(countTo_ - countFrom_) * t));
}

bool Button::onClickCall(Behaviour& target, std::string method, std::string arg) {
  if (!target.classInfo().findMethod(method)) {
    logLine("button " + gameObject().path() + ": " + target.className() + " has no method \"" + method + "\"");
    return false;
  }
  // The handler keeps the target's id, not its address: a page destroyed since the wiring makes
  // the press a logged no-op instead of a call through a dangling pointer.
  Engine* engine = &target.engine();
  uint64_t targetId = target.id();
  std::string className = target.className();
  onClick.push_back([engine, targetId, className, method = std::move(method), arg = std::move(arg)] {
    Behaviour* b = engine->behaviourById(targetId);
    if (!b) {
      logLine("button target " + className + " is gone: " + method + " not called");
      return;
    }
    b->callMethod(method, arg);
  });
  return true;
}

void Button::press() {
  if (!interactable) return;
  // A handler may destroy the page or rewire this very button; run a copy of the list.
  auto handlers = onClick;
  for (auto& h : handlers)
    if (h) h();
}

Color Button::tint(double unscaledNow) const {
  if (!interactable) return disabledTint;
  return looksPressed(unscaledNow) ? pressedTint : Color{};
}

void Dropdown::setValue(int v) {
  int last = std::max(0, static_cast<int>(options.size()) - 1);
  v = std::clamp(v, 0, last);
  if (v == value) return;
  value = v;
  auto handlers = onValueChanged;
  for (auto& h : handlers)
    if (h) h(v);
}

void ProgressBar::onEnable() {
  if (creepSeconds > 0) value = 0;
  update();
}

void ProgressBar::update() {
  if (creepSeconds > 0) {
    // Real time: a loading page keeps moving while the game's clock stands still.
    const double dt = gameObject().engine().time().unscaledDeltaTime();
    value += static_cast<float>((1 - value) * (1 - std::exp(-dt / creepSeconds)));
  }
  if (SceneObject* f = fill.get())
    if (RectTransform* rt = f->getComponent<RectTransform>()) {
      const float right = std::clamp(value, 0.0f, 1.0f);
      if (rt->anchorMax.x != right) {
        rt->anchorMax.x = right;
        rt->edited();
      }
    }
}

void PopIn::awake() { own_ = gameObject().transform().localScale(); }

void PopIn::onEnable() {
  ScaleTweenOptions t;
  t.from = own_ * from;
  t.to = own_;
  t.speed = seconds > 0 ? distance(t.from, t.to) / seconds : 0;
  t.easing = Ease::OutBounce;
  t.ignoreTimeScale = true;  // dialogs also open over a paused game
  ScaleTween::start(gameObject(), t);
}

void RowLayout::arrange() {
  float x = left;
  SceneObject& row = gameObject();
  for (size_t i = 0; i < row.childCount(); ++i) {
    SceneObject* child = row.child(i);
    RectTransform* rt = child->activeSelf() ? child->getComponent<RectTransform>() : nullptr;
    if (!rt) continue;
    const float width = rt->offsetMax.x - rt->offsetMin.x;
    if (rt->offsetMin.x != x) {
      rt->offsetMin.x = x;
      rt->offsetMax.x = x + width;
      rt->edited();
    }
    x += width + spacing;
  }
}

}  // namespace vt
