/*
 * Plays audioClip through the sound player, passing true for the first flag where the button click
 * passes false.
 */
#include "game/menus/GUI_MusicPlaySound.h"

#include "engine/audio/sound_player.h"

void GUI_MusicPlaySound::PlayAudio() { vt::SoundPlayer::play(engine(), audioClip, true, false, 0); }
