#pragma once
// Starts its scene's music through the sound player when its object starts; every scene with
// music carries one, so the music changes with the scene.
#include <string>

#include "engine/scene/scene_object.h"

class GUI_MusicPlaySound : public vt::Behaviour {
  VT_BEHAVIOUR(GUI_MusicPlaySound)

 public:
  std::string audioClip;

  static void bind(vt::Bindings<GUI_MusicPlaySound>& b) {
    b.field("audioClip", &GUI_MusicPlaySound::audioClip).method("PlayAudio", &GUI_MusicPlaySound::PlayAudio);
  }

  void start() override { PlayAudio(); }
  void PlayAudio();
};
