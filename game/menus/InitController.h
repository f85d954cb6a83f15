#pragma once
// The launch scene: shows the logo, wakes the service managers, clears the per-level counters the
// level-skip offer reads, and holds the scene long enough for a first interstitial to load before
// it goes on to the start screen (10 s with an ad loaded, 9 + N s without, 12 s when the remote
// fetch has not ended by the ninth second).
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

class InitController : public vt::Behaviour {
  VT_BEHAVIOUR(InitController)

 public:
  vt::ObjectRef logo;
  vt::ObjectRef loading;
  vt::ObjectRef firebaseAds;
  bool isInto = false;

  static void bind(vt::Bindings<InitController>& b);

  vt::Routine HandleLogo();
  vt::Routine LoadLaunchScene();
  void LevelPrefsClear();

  // Seconds to wait for an interstitial that has not loaded yet, from "splashinterstitialdelay":
  // a whole number of seconds from 0 to a minute; empty text, or anything else, waits 8 (logged).
  static int SplashDelay(const std::string& text);

  void start() override;
};
