#pragma once
// CONTRACT (agreed between modules; the UI module implements it and may add to it).
// Retained UI widgets, headless too. A Canvas is a behaviour on the root of a UI tree; every
// widget object below it carries a RectTransform. Pages are plain scene objects shown and hidden
// with setActive. The reference resolution is 1280x720 landscape, scaled to the window.
//
// Coordinates: anchors and offsets are in the parent's rectangle with the origin at its
// bottom-left corner and y pointing up, the convention of most UI toolkits for games. A widget
// object without a RectTransform fills its parent. Layout, hit-testing and pointer dispatch live
// in ui_system.h; the window only draws what these components describe.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/picture.h"
#include "engine/core/screen_overlay.h"

namespace vt {

class Canvas : public Behaviour {
  VT_BEHAVIOUR(Canvas)
 public:
  static void bind(Bindings<Canvas>& b);
  int sortOrder = 0;  // higher draws on top and receives presses first
  // How the reference size follows the window: 0 keeps the width, 1 the height, 0.5 balances
  // both (a geometric mean), so a phone-shaped window neither crops nor shrinks the layout much.
  float matchWidthOrHeight = 0.5f;
  // Whether the keyboard and gamepad focus visits this canvas's buttons. A canvas of buttons that
  // sit beside the driving controls opts out, so steering with the arrows moves no focus.
  bool navigable = true;
  // Whether the layout keeps clear of the space overlays reserve along the window's edges (a
  // banner ad: UiSystem::reserved). Widgets lay out in what is left; a widget stretched over the
  // whole of that area (a page's backdrop) is still drawn to the window's edges. Off for a canvas
  // that is itself such a banner, or a cover that must hide everything.
  bool keepClearOfReserved = true;
};

// Anchors in 0..1 of the parent rectangle; offsets in reference pixels.
class RectTransform : public Behaviour {
  VT_BEHAVIOUR(RectTransform)
 public:
  // Scene files also write "stretch": inset and "place": {"anchor", "offset", "size"}.
  static void bind(Bindings<RectTransform>& b);
  Vec3 anchorMin{0.5f, 0.5f, 0};
  Vec3 anchorMax{0.5f, 0.5f, 0};
  Vec3 offsetMin{-50, -20, 0};
  Vec3 offsetMax{50, 20, 0};
  // Right-to-left languages mirror the layout left for right; false keeps this widget and
  // everything below it where it is (a map, the driving controls).
  bool mirror = true;

  // Shorthands for the two layouts every page uses.
  void stretch(float inset = 0) {
    anchorMin = {0, 0, 0};
    anchorMax = {1, 1, 0};
    offsetMin = {inset, inset, 0};
    offsetMax = {-inset, -inset, 0};
    edited();
  }
  // A fixed-size box of `size` centred at `offset` from the anchor point `anchor`.
  void place(Vec3 anchor, Vec3 offset, Vec3 size) {
    anchorMin = anchorMax = anchor;
    offsetMin = {offset.x - size.x / 2, offset.y - size.y / 2, 0};
    offsetMax = {offset.x + size.x / 2, offset.y + size.y / 2, 0};
    edited();
  }
  // Code that changes the anchors or offsets of a live widget says so, so the UI's caches of
  // layout (the draw order, what covers the pedals, the scroll limits) see the change.
  void edited();
};

// A label. Texts the player reads carry a key into the catalogs (`setKey`; "@pages.title" in a
// scene file) and are shown in the current language; `text` alone is shown as it is (numbers,
// names).
class Text : public Behaviour {
  VT_BEHAVIOUR(Text)
 public:
  static void bind(Bindings<Text>& b);

  std::string text;
  std::string key;
  std::vector<std::string> args;  // the key's placeholders {0}, {1}, ...
  void setKey(std::string k, std::vector<std::string> a = {}) {
    key = std::move(k);
    args = std::move(a);
    count = kNotCounted;
    revision_ = 0;
  }
  // A counted text: the plural form that `n` takes in the current language ("{0} coins").
  void setCountedKey(std::string k, long n, std::vector<std::string> a = {}) {
    setKey(std::move(k), std::move(a));
    count = n;
  }
  static constexpr long kNotCounted = -1;
  long count = kNotCounted;
  void setText(std::string t) {
    text = std::move(t);
    key.clear();
  }
  // What the player sees: the key's translation, or `text`.
  const std::string& shown() const;

  float fontSize = 28;
  Color color{};
  TextAlign align = TextAlign::Center;
  bool wrap = true;
  // Labels let presses through to what lies behind them (the button they sit on, usually).
  bool raycastTarget = false;
  // A whole number that changes is drawn counting to its new value over `countSeconds` of real
  // time, so the player sees coins arrive; `text` always holds the final value.
  bool countUp = false;
  float countSeconds = 0.6f;
  std::string shownText(double unscaledNow) const;
  // The next change counts from `value` (a balance before a payment), not from what was drawn.
  void countFrom(long long value) const {
    countTarget_ = std::to_string(value);
    countFrom_ = countTo_ = value;
    countStart_ = 0;
  }

 private:
  mutable std::string countTarget_;
  mutable long long countFrom_ = 0, countTo_ = 0;
  mutable double countStart_ = -1;
  mutable std::string shown_;
  mutable uint64_t revision_ = 0;
  mutable std::string shownKey_;
  mutable std::vector<std::string> shownArgs_;
  mutable long shownCount_ = kNotCounted;
};

// What an Image fills when it has no texture: its rectangle (rounded by cornerRadius), a
// five-pointed star inside it (ratings, the stars of a level) or a circle (badges).
enum class ImageShape { Rectangle, Star, Circle };

class Image : public Behaviour {
  VT_BEHAVIOUR(Image)
 public:
  static void bind(Bindings<Image>& b);
  Color color{};
  ImageShape shape = ImageShape::Rectangle;
  std::string texture;  // resource name; empty draws the colour
  std::shared_ptr<const Picture> picture;  // made at run time; drawn instead of `texture`
  // A picture catches presses, so a full-screen panel shields the page behind it.
  bool raycastTarget = true;
  float cornerRadius = 0;  // reference pixels; buttons get rounded corners by default
};

class Button : public Behaviour {
  VT_BEHAVIOUR(Button)
 public:
  // "onClick": [{"target": PATH, "method": NAME, "component": CLASS, "arg": TEXT}] in a scene
  // file; the method is checked against the target's class table when the button is wired.
  static void bind(Bindings<Button>& b);
  bool interactable = true;
  // Handlers run in order on a press. Bind to a behaviour's named operation with onClickCall.
  std::vector<std::function<void()>> onClick;
  // False (and a log line) when the target's class has no such method: a wrong name is caught
  // where the button is wired, not when the player presses it.
  bool onClickCall(Behaviour& target, std::string method, std::string arg = {});
  void press();  // what a click does: runs the handlers if interactable

  // The pressed look: the button's picture is tinted while the pointer holds it down, and for a
  // moment after a press that had no hold (a script's press, a tap shorter than a frame).
  Color pressedTint{0.72f, 0.72f, 0.72f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  Color tint(double unscaledNow) const;
  bool looksPressed(double unscaledNow) const { return held_ || unscaledNow < flashUntil_; }
  void setHeld(bool held) { held_ = held; }
  void flashPressed(double unscaledNow) { flashUntil_ = unscaledNow + 0.12; }

 private:
  bool held_ = false;
  double flashUntil_ = -1;
};

class Dropdown : public Behaviour {
  VT_BEHAVIOUR(Dropdown)
 public:
  static void bind(Bindings<Dropdown>& b);
  std::vector<std::string> options;
  int value = 0;
  std::vector<std::function<void(int)>> onValueChanged;
  // Picks an option; out-of-range values are clamped, and the handlers run only on a change.
  void setValue(int v);

  bool interactable = true;
  // A press on the closed list opens it below the box; a press on an option picks it; any other
  // press closes it without reaching what lies behind.
  bool expanded = false;
  float fontSize = 26;
  // The option the keyboard or gamepad points at in the open list; -1 when none.
  int highlight = -1;

  // A hidden list closes: an open list nobody sees would still take the next press, and it is
  // not found open when its page comes back.
  void onDisable() override {
    expanded = false;
    highlight = -1;
  }
};


// A viewport that scrolls its content: dragged with the pointer, turned with the mouse wheel, and
// moved by itself to show the item the keyboard or gamepad focus lands on. The content's local
// position is the scroll offset (0 centres the content in the viewport); it stays within the
// content's ends, and what lies outside the viewport is neither drawn nor pressed.
class ScrollView : public Behaviour {
  VT_BEHAVIOUR(ScrollView)
 public:
  static void bind(Bindings<ScrollView>& b);
  ObjectRef content;
  bool horizontal = true;
  float wheelStep = 160;  // reference pixels per notch of the wheel
  // Set once the player has moved the content (a drag, the wheel, the focus); a page that places
  // the content itself clears it, and leaves the content alone once the player has had a say.
  bool movedByPlayer = false;
};

// A bar that fills from the left: the width of `fill` (a child stretched over the bar) follows
// `value`, 0 to 1. A loading page cannot know how far a load has come, so with `creepSeconds`
// set the value creeps on by itself each time the bar is shown, ever slower, never quite full.
class ProgressBar : public Behaviour {
  VT_BEHAVIOUR(ProgressBar)
 public:
  static void bind(Bindings<ProgressBar>& b);
  ObjectRef fill;
  float value = 0;
  float creepSeconds = 0;  // the time it takes to come about two thirds of the way

  void onEnable() override;
  void update() override;
};

// Grows its object from `from` of its own scale to the whole of it in `seconds` of real time each
// time it is shown, the short scale a dialog comes in with. Presses meet the object at full size
// from the start (ui_system.h), so a quick tap is never lost to the animation.
class PopIn : public Behaviour {
  VT_BEHAVIOUR(PopIn)
 public:
  static void bind(Bindings<PopIn>& b);
  float from = 0.85f;
  float seconds = 0.2f;

  void awake() override;
  void onEnable() override;

 private:
  Vec3 own_ = Vec3::one();
};

// Lays its active children out in a row, left to right in their order, each keeping its own
// width, so a hidden one leaves no gap (the HUD's clock in free mode). The children share one
// anchor; `left` is the first one's left edge from it, in reference pixels. Right-to-left pages
// mirror the row as they mirror everything else.
class RowLayout : public Behaviour {
  VT_BEHAVIOUR(RowLayout)
 public:
  static void bind(Bindings<RowLayout>& b);
  float left = 0;
  float spacing = 8;

  void arrange();
  void start() override { arrange(); }
  void lateUpdate() override { arrange(); }
};

// The scene's event system: while disabled, no press reaches any widget.
class EventSystem : public Behaviour {
  VT_BEHAVIOUR(EventSystem)
};

class ComponentRegistry;
// The widgets scene files may name.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace vt
