#pragma once
// The pause page. The level's pause button stops the car and shows it; the page mutes the game
// and asks for the pause interstitial, and offers resume, retry and home. It leaves the time
// scale alone: the clock keeps running while it is shown (the out-of-time page can come over it).
// Its scene changes hold the new scene back for 1.5 s, so the page must stay shown until then.
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace vt {
class Text;
}

class pausePage : public vt::Behaviour {
  VT_BEHAVIOUR(pausePage)

 public:
  vt::ObjectRef loadingObj;
  bool temp = true;
  // The level clock keeps running while the page is shown, so the page shows it running; free
  // mode has no clock and shows the pause sign (`icon`) instead.
  vt::ObjectRef clock;
  vt::BehaviourRef<vt::Text> clockText;
  vt::ObjectRef icon;

  static void bind(vt::Bindings<pausePage>& b);

  void Resume();
  void Retry();
  void Home();

  // Loads `name` with its activation held back for kHoldSeconds, counted from the frame after.
  vt::Routine LoadAsyncScene(std::string name);
  static constexpr double kHoldSeconds = 1.5;

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void showClock();

  bool leaving_ = false;  // a scene change is under way: the back key no longer resumes
};
