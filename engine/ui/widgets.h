#pragma once
// CONTRACT (agreed between modules; the UI module implements it and may add to it).
// Retained UI widgets, headless too. A Canvas is a behaviour on the root of a UI tree; every
// widget object below it carries a RectTransform. Pages are plain scene objects shown and hidden
// with setActive. The reference resolution is 1280x720 landscape, scaled to the window.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace vt {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
};

class Canvas : public Behaviour {
  VT_BEHAVIOUR(Canvas)
 public:
  int sortOrder = 0;  // higher draws on top and receives presses first
};

// Anchors in 0..1 of the parent rectangle; offsets in reference pixels.
class RectTransform : public Behaviour {
  VT_BEHAVIOUR(RectTransform)
 public:
  Vec3 anchorMin{0.5f, 0.5f, 0};
  Vec3 anchorMax{0.5f, 0.5f, 0};
  Vec3 offsetMin{-50, -20, 0};
  Vec3 offsetMax{50, 20, 0};
};

enum class TextAlign { Left, Center, Right };

class Text : public Behaviour {
  VT_BEHAVIOUR(Text)
 public:
  std::string text;
  float fontSize = 28;
  Color color{};
  TextAlign align = TextAlign::Center;
  bool wrap = true;
};

class Image : public Behaviour {
  VT_BEHAVIOUR(Image)
 public:
  Color color{};
  std::string texture;  // resource name; empty draws the colour
};

class Button : public Behaviour {
  VT_BEHAVIOUR(Button)
 public:
  bool interactable = true;
  // Handlers run in order on a press. Bind to a behaviour's named operation with onClickCall.
  std::vector<std::function<void()>> onClick;
  void onClickCall(Behaviour& target, std::string method, std::string arg = {});
  void press();  // what a click does: runs the handlers if interactable
};

class Dropdown : public Behaviour {
  VT_BEHAVIOUR(Dropdown)
 public:
  std::vector<std::string> options;
  int value = 0;
  std::vector<std::function<void(int)>> onValueChanged;
  void setValue(int v);
};

// The scene's event system: while disabled, no press reaches any widget.
class EventSystem : public Behaviour {
  VT_BEHAVIOUR(EventSystem)
};

}  // namespace vt
