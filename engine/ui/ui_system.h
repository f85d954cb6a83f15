#pragma once
// The UI's place in the frame: window size and canvas scaling, widget rectangles from anchors,
// hit-testing and pointer dispatch. The window feeds pointer events in; a script's press computes
// a widget's centre and clicks there, so both go through the same hit-test and the same rules:
//
//  - Canvases are searched from the highest sortOrder down (ties: the later canvas is on top);
//    inside a canvas, later objects in tree order draw over earlier ones.
//  - The topmost raycast target under the pointer (a picture, a button, an open drop-down list,
//    a label that asks for it) takes the press; it goes to the nearest button or drop-down at or
//    above that object. A picture in front of a button therefore shields it, as a modal page must.
//  - While a scene holds an event system and none is active and enabled, no press lands at all.
//  - A click is a press and a release over the same widget.
//  - Screen overlays (the ads SDK's views) lie above every canvas and are not the game's widgets:
//    a part of an overlay under the pointer takes the press, whatever the event system says
//    (engine/core/screen_overlay.h), and the overlay decides what a click on it does.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/core/screen_overlay.h"
#include "engine/ui/widgets.h"

namespace vt {

enum class PointerPhase { Down, Up, Move };

// Whether `a` comes before `b` in the scene tree (pre-order: a parent before its children,
// siblings in order). Later objects draw over earlier ones.
bool treeOrderBefore(const SceneObject& a, const SceneObject& b);

struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  float x = 0, y = 0;  // window pixels
};

// What became of a press.
struct PressOutcome {
  enum class Kind { Pressed, Blocked, Nothing, NotInteractable, Dismissed, Overlay } kind = Kind::Nothing;
  SceneObject* receiver = nullptr;  // the button or drop-down that took it, or what shielded it
  ScreenOverlays::Hit overlay;      // Kind::Overlay: the overlay part that took it
};

class UiSystem : public EngineSystem, public TapRouter {
 public:
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;

  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The window size in pixels; headless runs keep the reference size.
  void setScreenSize(int width, int height);
  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  float scaleFactor(const Canvas& canvas) const;  // window pixels per reference pixel

  // The edge strips the screen overlays keep for themselves (a banner ad), in window pixels, as
  // read at this frame's input step: canvases lay out in what is left (Canvas::keepClearOfReserved)
  // and the driving controls keep out of it too, so a banner never covers a control or a text.
  // Read again before the frame is drawn, or at once by refreshReserved (a screen size change
  // does it too).
  const ScreenInsets& reserved() const { return reserved_; }
  static constexpr float kMaxReserved = 0.6f;  // of the window's width or height, from one side
  void refreshReserved();
  // The part of the window a canvas lays out in, in window pixels.
  ScreenRect layoutArea(const Canvas& canvas) const;

  // The widget's rectangle in window pixels; false when it is not under a canvas. Local positions
  // shift widgets (a scroll view's content, a bobbing icon); presses use this rectangle.
  bool screenRect(const SceneObject& widget, ScreenRect& out) const;
  // The current language is written right to left: layouts mirror (RectTransform::mirror).
  bool rightToLeft() const;
  // The widget is laid out mirrored, so its text aligns to the other side too.
  bool mirrored(const SceneObject& widget) const;
  // The rectangle as drawn: local scales shrink or grow it about its centre (a dialog popping
  // in), with `scale` the product of the scales above and at the widget.
  bool drawnRect(const SceneObject& widget, ScreenRect& out, float& scale) const;
  // The viewport a widget inside a scroll view is cut to; false when nothing cuts it.
  bool clipRect(const SceneObject& widget, ScreenRect& out) const;
  // The rectangle of option `index` of an open drop-down list.
  ScreenRect dropdownOptionRect(const Dropdown& dropdown, int index) const;

  // Live canvases, bottom first: the order they draw in. Kept from frame to frame and rebuilt
  // only when a canvas comes or goes, changes its order or is moved in the tree.
  const std::vector<Canvas*>& canvasesInDrawOrder() const;
  // A number that changes whenever anything a widget's rectangle, a hit or the draw order
  // depends on changes (see ui_system.cpp); caches of layout compare it.
  uint64_t layoutStamp() const;
  bool pressesBlocked() const;

  // The window's pointer events wait for the next frame's input step.
  void queuePointer(PointerEvent e) { queue_.push_back(e); }
  void input(Engine&) override;
  // Before the frame is drawn: a banner that came up during the frame is kept clear of at once.
  void draw(Engine&) override { refreshReserved(); }
  void sceneUnloading(Engine&) override;

  // Press and release at once at a point: a tap, or a script's press.
  PressOutcome click(float x, float y);
  // The topmost raycast target at a point (what a press would meet), or null.
  SceneObject* hitTest(float x, float y) const;
  // Whether a press at a point would meet a widget: hitTest's answer, kept until the layout
  // changes, for the driving controls, which ask every frame whether a page covers the pedals.
  bool covered(float x, float y) const;
  // The overlay part a press at a point would meet, if any.
  ScreenOverlays::Hit overlayHit(float x, float y) const;
  ScreenOverlays::Hit tap(float x, float y) override { return click(x, y).overlay; }

  // The wheel over a scroll view: positive notches scroll towards the content's start.
  void queueWheel(float x, float y, float notches) { wheel_.push_back({x, y, notches}); }

  // Keyboard and gamepad focus (ui_navigation.cpp). The arrows (the window reports the pad and
  // stick as arrows) move it to the nearest button in that direction that a press could reach,
  // Enter (A) presses it; nothing has it until the first arrow, which lands on the screen's
  // largest control in view (its main action). A focus that went out of sight
  // is dropped. Canvases that are not navigable are skipped. A drop-down list takes the focus
  // too: Enter opens it, the arrows move through its options, Enter picks, Escape closes.
  // Every control a finger could press now (live, interactable, not covered), in tree order,
  // those on canvases the keyboard skips (the driving controls) too; the ones scrolled out of
  // view count.
  std::vector<SceneObject*> reachableControls() const;
  SceneObject* focused() const;
  void setFocused(SceneObject* button);
  void moveFocus(int dx, int dy);  // one of the four directions; y points down
  bool pressFocused();
  // Scrolls the scroll views around `item` until it is in view.
  void scrollToShow(const SceneObject& item);
  // Scrolls the scroll view around `item` so the item's centre meets the view's, as near as the
  // content's ends allow (an item at an end then rests whole against the view's edge). Works on
  // the rectangles as laid out, so a mirrored row and any window shape come out right.
  void scrollToCentre(const SceneObject& item);

  // The pointer while it is held down: the raycast target the press began on (0 for none) and
  // where the pointer is now, in window pixels. A drag surface (the showroom's turntable) follows
  // the finger with this. False while nothing is held.
  bool heldPointer(uint64_t& pressedObject, float& x, float& y) const;

 private:
  struct Hit {
    SceneObject* object = nullptr;
    Dropdown* openList = nullptr;  // set when the point is on an open list's option
    int option = -1;
  };
  Hit topmostHit(float x, float y, bool clipped = true) const;
  // `byPointer`: canvases that are not navigable count too.
  bool reachable(const SceneObject& button, bool byPointer = false) const;
  std::vector<SceneObject*> focusCandidates() const;
  void navigationInput();
  bool listNavigation(Dropdown& list);
  void dragMove(float x, float y);
  void applyWheel();
  void clampScrollViews();
  ScrollView* scrollViewAt(float x, float y) const;
  void scrollBy(ScrollView& view, float screenPixels);
  PressOutcome pointerDown(float x, float y);
  PressOutcome pointerUp(float x, float y);
  bool rectOf(const SceneObject& o, float& x0, float& y0, float& x1, float& y1, const Canvas*& canvas,
              float* scale = nullptr) const;
  void closeOpenLists(const Dropdown* except);

  Engine& engine_;
  int width_ = static_cast<int>(kReferenceWidth);
  int height_ = static_cast<int>(kReferenceHeight);
  ScreenInsets reserved_;
  // What reserved_ was read from: the overlays, their list's and their answers' stamps, the size.
  struct ReservedKey {
    const ScreenOverlays* overlays = nullptr;
    uint64_t changes = 0, stamp = 0;
    int width = 0, height = 0;
    bool operator==(const ReservedKey&) const = default;
  };
  ReservedKey reservedKey_;
  std::vector<PointerEvent> queue_;
  uint64_t heldButton_ = 0;  // the behaviour id of the button under a held pointer
  uint64_t heldObject_ = 0;  // the object that took the press (button or drop-down)
  ScreenOverlays::Hit heldOverlay_;  // the overlay part that took the press
  struct Wheel {
    float x, y, notches;
  };
  std::vector<Wheel> wheel_;
  uint64_t focused_ = 0;     // the object of the focused button or drop-down list
  ScreenRect focusRect_;     // where it was when last seen
  uint64_t dragView_ = 0;    // the scroll view a press landed in
  float dragStart_ = 0;      // where that press began, along the view's axis (window pixels)
  float dragOffset_ = 0;     // the content's offset then
  bool dragging_ = false;    // the press has become a drag: it presses nothing
  mutable std::vector<Canvas*> canvasOrder_;
  mutable uint64_t canvasOrderKey_ = 0;
  mutable bool canvasOrderValid_ = false;
  mutable uint64_t coverStamp_ = 0;
  mutable float coverX_ = 0, coverY_ = 0;
  mutable bool coverValid_ = false, covered_ = false;
  uint64_t clampedAt_ = 0;
  struct HeldPointer {
    bool down = false;
    float x = 0, y = 0;
    uint64_t target = 0;  // the raycast target under the press
  } pointer_;
};

}  // namespace vt
