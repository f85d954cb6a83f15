/*
 * Adds the engine's audio components and then three of the game's sound classes to the registry
 * the caller passes in.
 */
#include "game/menus/SoundComponents.h"

#include "engine/audio/audio_components.h"
#include "game/menus/GUI_ButtonPlaySound.h"
#include "game/menus/GUI_MusicPlaySound.h"
#include "game/menus/SoundManager.h"

namespace game {

void registerSoundComponents(vt::ComponentRegistry& registry) {
  vt::registerAudioComponents(registry);
  registry.add<SoundManager>().add<GUI_ButtonPlaySound>().add<GUI_MusicPlaySound>();
}

}  // namespace game
