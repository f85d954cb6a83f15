#pragma once
// Keyboard and gamepad work on pages that carry a FocusGroup (widgets.h). The window maps the
// gamepad's d-pad, A and B to the arrow keys, Enter and Escape, so one set of keys serves both.
// Directions are taken on the screen, after any right-to-left mirroring, so "left" is always
// the widget the player sees on the left.
#include <cstdint>
#include <vector>

#include "engine/core/screen_overlay.h"

namespace vt {

class Engine;
class SceneObject;
class UiSystem;
class FocusGroup;
class Dropdown;

class FocusNavigation {
 public:
  FocusNavigation(Engine& engine, UiSystem& ui) : engine_(engine), ui_(ui) {}

  // Reads this frame's keys; a pointer press elsewhere does not move the focus.
  void step();
  // The widget that has the focus (a button or a drop-down list), or null.
  SceneObject* focused() const;

 private:
  FocusGroup* activeGroup() const;
  std::vector<SceneObject*> selectables(FocusGroup& group) const;
  void move(FocusGroup& group, float dx, float dy);
  void moveInList(Dropdown& list, int step);

  Engine& engine_;
  UiSystem& ui_;
  uint64_t focused_ = 0;  // the focused widget's object id
  ScreenRect lastRect_;   // where it was when last seen
};

}  // namespace vt
