#pragma once
// The theme pop-up: every theme plays the same career, so both of its controls only close it.
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_object.h"

namespace vt {
class Image;
}

class ThemeOrganiser : public vt::Behaviour {
  VT_BEHAVIOUR(ThemeOrganiser)

 public:
  std::vector<std::string> themes;  // pictures by resource name
  vt::BehaviourRef<vt::Image> themeImage;
  int selectedTheme = 1;

  static void bind(vt::Bindings<ThemeOrganiser>& b);

  void SelectTheme() { gameObject().setActive(false); }
  void ClosePop() { gameObject().setActive(false); }
};
