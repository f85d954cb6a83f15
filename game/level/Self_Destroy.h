#pragma once
// An effect that switches itself off `time` seconds after it is shown, silently when the player
// switched sound off.
#include "engine/scene/scene_object.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_player.h"

class Self_Destroy : public vt::Behaviour {
  VT_BEHAVIOUR(Self_Destroy)

 public:
  float time = 1;
  static void bind(vt::Bindings<Self_Destroy>& b) {
    b.method("selfdie", &Self_Destroy::selfdie).field("time", &Self_Destroy::time);
  }
  void onEnable() override {
    if (vt::SoundPlayer::soundOff(engine()))
      if (auto* source = gameObject().getComponent<vt::AudioSource>()) source->setEnabled(false);
    invoke("selfdie", time);
  }
  void selfdie() { gameObject().setActive(false); }
};
