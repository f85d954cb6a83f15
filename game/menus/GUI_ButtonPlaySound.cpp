/*
 * Hooks its click sound onto the button of its own object at start; the handler holds a checked
 * reference, so it plays nothing once that reads null.
 */
#include "game/menus/GUI_ButtonPlaySound.h"

#include "engine/audio/sound_player.h"

void GUI_ButtonPlaySound::start() {
  vt::Button* own = gameObject().getComponent<vt::Button>();
  button = own;
  if (!own) return;
  vt::BehaviourRef<GUI_ButtonPlaySound> self(this);
  own->onClick.push_back([self] {
    if (GUI_ButtonPlaySound* s = self.get()) s->OnClickPlay();
  });
}

void GUI_ButtonPlaySound::PlayAudio() { vt::SoundPlayer::play(engine(), audioClip, false, false, 0, volume); }
