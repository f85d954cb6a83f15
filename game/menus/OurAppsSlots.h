#pragma once
// The main menu's places for the promotions of our own apps: while the main page is up, the
// banner slot (once a run, two seconds in, as the slot itself rules) and, on the first visit of
// a run, the full-screen slot; the banner is put away when the page goes, so it never follows the
// player into the other pages or a level. Each slot still obeys its remote switch and its
// rotation (AdsManagerOurApps.cpp): with the switches off, as they are by default, nothing shows.
#include "engine/scene/behaviour.h"

class OurAppsSlots : public vt::Behaviour {
  VT_BEHAVIOUR(OurAppsSlots)

 public:
  bool banner = true;
  bool interstitial = true;

  static void bind(vt::Bindings<OurAppsSlots>& b) {
    b.field("banner", &OurAppsSlots::banner).field("interstitial", &OurAppsSlots::interstitial);
  }

  void onEnable() override;
  void onDisable() override;
};
