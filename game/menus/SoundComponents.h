#pragma once
#include "engine/scene/component_registry.h"

namespace game {

// The sound classes a scene file may name: SoundManager, GUI_ButtonPlaySound,
// GUI_MusicPlaySound, and the engine's audio components.
void registerSoundComponents(vt::ComponentRegistry& registry);

}  // namespace game
