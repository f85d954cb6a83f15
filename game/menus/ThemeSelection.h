#pragma once
// The mode page of the menu: career mode leads to the level page, free mode straight to the
// showroom (and the next menu opens on this page again), close goes back to the main menu.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

class ThemeSelection : public vt::Behaviour {
  VT_BEHAVIOUR(ThemeSelection)

 public:
  vt::ObjectRef levelSelectionPage;
  vt::ObjectRef MENUPAGE;

  static void bind(vt::Bindings<ThemeSelection>& b);

  void CareerMode();
  void FreeMode();
  void closeBtn();

};
