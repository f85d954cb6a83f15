/*
 * Builds the service side of a run in two steps. loadServiceSettings layers the settings so that
 * later sources win, and createServiceObjects reads the result to set up the remote configuration
 * and ads components. The ads part takes its overlays and promotion slots from scene files when a
 * scene root is set. Without one, hidden stand-alone overlay objects are created and the promotion
 * slots are left unassigned.
 */
#include "game/services/GameServices.h"

#include "engine/scene/engine.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GoogleAdsManager.h"

namespace game {

namespace {
constexpr const char* kOurAppsPrefab = "services/our_apps.json";
}

vt::ServiceSettings loadServiceSettings(const std::vector<std::string>& knobs, const std::string& remoteConfig) {
  vt::ServiceSettings settings;
  std::string file = vt::ServiceSettings::defaultPath();
  // The last "settings=" knob wins. The prefix is nine characters long, so "settings=a.json" gives
  // "a.json".
  for (const std::string& k : knobs)
    if (k.rfind("settings=", 0) == 0) file = k.substr(9);
  settings.loadFile(file);
  settings.applyOverrides(knobs);
  // Set last, so a non-empty address beats both the file and a "remote_config.address" knob; an
  // empty one leaves them alone.
  if (!remoteConfig.empty()) settings.set("remote_config.address", remoteConfig);
  return settings;
}

ServiceObjects createServiceObjects(vt::Engine& e, const vt::ServiceSettings& settings, bool firebaseActive) {
  ServiceObjects out;
  // The launch scene carries the manager itself, on the object its launch routine activates.
  if (FirebaseManager* inScene = e.findObjectOfType<FirebaseManager>(true)) {
    out.firebase = &inScene->gameObject();
    // Only the development flag is changed on a manager found in the scene; firebaseActive has no
    // effect on it.
    inScene->isDevelopment = settings.getBool("remote_config.development", true);
  } else {
    out.firebase = &e.createObject("FirebaseManager");
    // Set before the component is added, so with firebaseActive false the manager is added to an
    // object that is already inactive.
    out.firebase->setActive(firebaseActive);
    out.firebase->addComponent<FirebaseManager>().isDevelopment = settings.getBool("remote_config.development", true);
  }

  out.googleAds = &e.createObject("GoogleAdsManager");
  e.dontDestroyOnLoad(*out.googleAds);
  out.googleAds->addComponent<GoogleAdsManager>();

  out.ads = &e.createObject("AdsManager");
  e.dontDestroyOnLoad(*out.ads);
  // The overlays are drawn on a canvas of their own above the scene's (pages/ad_overlays.json);
  // a run without the game's scene files (the service tests) gets plain hidden objects.
  vt::SceneObject* drawn = nullptr;
  if (!e.sceneFiles().root().empty()) {
    std::vector<vt::SceneObject*> built = e.sceneFiles().build("pages/ad_overlays.json", out.ads);
    if (!built.empty()) drawn = built.front();
  }
  // Falls back name by name: an overlay absent from the built page is replaced by a hidden empty
  // object, so the result is never null.
  auto overlay = [&](const char* name) {
    if (drawn)
      if (vt::SceneObject* o = drawn->findByPath(name)) return o;
    vt::SceneObject& o = e.createObject(name, out.ads);
    o.setActive(false);
    return &o;
  };
  vt::SceneObject* loading = overlay("loadingPanel");
  vt::SceneObject* internet = overlay("internetObj");
  vt::SceneObject* intLoading = overlay("intLoadingPage");
  AdsManager& ads = out.ads->addComponent<AdsManager>();
  ads.googleAdDetails = GoogleAdDetails::fromSettings(settings);
  ads.loadingPanel = loading;
  ads.internetObj = internet;
  ads.intLoadingPage = intLoading;
  // The promotion slots of our own apps, when the run has the game's scene files.
  if (!e.sceneFiles().root().empty()) {
    std::vector<vt::SceneObject*> built = e.sceneFiles().build(kOurAppsPrefab, out.ads);
    if (vt::SceneObject* slots = built.empty() ? nullptr : built.front()) {
      ads.ourAd = slots->findByPath("ourAd");
      ads.adButton = slots->findByPath("ourAd/Frame/adButton");
      ads.ourAdBanner = slots->findByPath("ourAdBanner");
      ads.adButtonBanner = slots->findByPath("ourAdBanner/adButtonBanner");
      ads.ourAdBottomBanner = slots->findByPath("ourAdBottomBanner");
      ads.adButtonBottomBanner = slots->findByPath("ourAdBottomBanner/adButtonBottomBanner");
    }
  }
  return out;
}

}  // namespace game
