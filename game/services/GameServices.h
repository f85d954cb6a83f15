#pragma once
// Puts the game's service side together for a run: the settings (the shipped file, then the
// command line) and the scene objects that carry remote configuration and ads through the run.
#include <string>
#include <vector>

#include "engine/services/settings.h"

namespace vt {
class Engine;
class SceneObject;
}  // namespace vt

namespace game {

// The shipped settings file (or the one named by a "settings=FILE" knob), then every
// "KEY=VALUE" knob, then the --remote-config address when one is given.
vt::ServiceSettings loadServiceSettings(const std::vector<std::string>& knobs, const std::string& remoteConfig);

struct ServiceObjects {
  vt::SceneObject* firebase = nullptr;
  vt::SceneObject* googleAds = nullptr;
  vt::SceneObject* ads = nullptr;
};

// Creates, in start order, the objects of FirebaseManager, GoogleAdsManager and AdsManager (with
// its loading overlay, no-internet notice and interstitial loading page, all hidden). The
// adapter and the policy survive scene loads; the remote-configuration object does so once it
// starts. `firebaseActive` false leaves that object for the launch routine to activate; a
// manager the loaded scene already holds (the launch scene's) is used instead of a new one.
ServiceObjects createServiceObjects(vt::Engine& engine, const vt::ServiceSettings& settings, bool firebaseActive = true);

}  // namespace game
