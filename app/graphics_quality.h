#pragma once
// Which graphics quality a windowed run draws at. The command line wins for that run; otherwise
// the player's stored choice; on the first start the game picks one and stores it: high with a
// hardware GPU, medium with a software renderer.
#include <string>

#include "engine/preferences/preference_store.h"
#include "engine/visuals/scene_visuals.h"

namespace app {

inline constexpr const char* kGraphicsQualityKey = "GraphicsQuality";

// `commandLine` is empty or a name parseCommandLine has checked. A stored value that is not a
// quality's name is logged and replaced by the first-start choice.
vt::GraphicsQuality chooseGraphicsQuality(const std::string& commandLine, vt::PreferenceStore& prefs,
                                          bool softwareRenderer);

}  // namespace app
