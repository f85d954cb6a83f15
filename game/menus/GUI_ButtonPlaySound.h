#pragma once
// Plays a click through the sound player when the button on the same object is pressed, at the
// button's own volume (a page may lower it; the settings' sound switch still rules).
#include <string>

#include "engine/scene/object_ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"

class GUI_ButtonPlaySound : public vt::Behaviour {
  VT_BEHAVIOUR(GUI_ButtonPlaySound)

 public:
  vt::BehaviourRef<vt::Button> button;  // found at start
  std::string audioClip = "click";
  float volume = 1;  // 0 to 1; 0 plays nothing

  static void bind(vt::Bindings<GUI_ButtonPlaySound>& b) {
    b.field("audioClip", &GUI_ButtonPlaySound::audioClip)
        .field("volume", &GUI_ButtonPlaySound::volume)
        .method("OnClickPlay", &GUI_ButtonPlaySound::OnClickPlay)
        .method("PlayAudio", &GUI_ButtonPlaySound::PlayAudio);
  }

  void start() override;
  void OnClickPlay() { PlayAudio(); }
  void PlayAudio();
};
