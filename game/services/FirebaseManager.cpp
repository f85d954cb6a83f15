/*
 * Brings up remote configuration and answers reads of its values as text. Control runs from
 * start() through the dependency check to registering the defaults, then to a fetch if the device
 * has a network; fetched values are activated when the service reports success. Two flags record
 * progress: one is set once the defaults are registered, the other once the fetch has ended or
 * been skipped. Reads go straight to the service and wait for neither flag.
 */
#include "game/services/FirebaseManager.h"

#include "engine/scene/engine.h"
#include "game/services/BehaviourRef.h"
#include "game/services/Constants.h"

FirebaseManager* FirebaseManager::instance = nullptr;

const vt::RemoteDefaults& FirebaseManager::Defaults() {
  using C = Constants;
  // Switches are held as the text "true" or "false" because IsFirebaseValueTrue compares text;
  // frequencies, delays and coin amounts are 64-bit integers. The table is built once, on the
  // first call, so the returned reference stays valid afterwards.
  static const vt::RemoteDefaults defaults = {
      {C::bannerOurApp, std::string("false")},
      {C::bannerGoogle, std::string("true")},
      {C::interstitialOurApp, std::string("false")},
      {C::showInterstitial, std::string("true")},
      {C::interstitialFaceBook, std::string("true")},
      {C::interstitialGoogle, std::string("true")},
      {C::interstitiaUnity, std::string("true")},
      {C::rewardFaceBook, std::string("true")},
      {C::rewardGoogle, std::string("true")},
      {C::rewardUnity, std::string("true")},
      {C::priorApp, std::string("")},
      {C::priorBannerApp, std::string("")},
      {C::priorBottomBannerApp, std::string("")},
      {C::showInterstitialOnLaunch, std::string("false")},
      {C::interstitialOnLevelSelection, std::string("true")},
      {C::interstitialOnLevelResult, std::string("false")},
      {C::interstitialingame, std::string("false")},
      {C::exitflaginterstitial, std::string("false")},
      {C::ratingFrequency, int64_t{1}},
      {C::ratingCloseBtn, std::string("true")},
      {C::disableRating, std::string("false")},
      {C::levelSkipObj, std::string("")},
      {C::currentAppVersion, std::string("1.0.0")},
      {C::rewardCash, int64_t{1000}},
      {C::controlsflag, std::string("arrows")},
      {C::nointernetExit, std::string("true")},
      {C::directNxtLevel, std::string("false")},
      {C::rewardDialog, std::string("true")},
      {C::levelcompletionadfrequency, int64_t{2}},
      {C::levelfailadfrequency, int64_t{2}},
      {C::levelselectionadfrequency, int64_t{2}},
      {C::splashinterstitialdelay, int64_t{8}},
      {C::NoofCoinsToRevive, int64_t{500}},
      {C::showInterstitialOnRevive, std::string("true")},
      {C::interstitialonPause, std::string("true")},
      {C::enableAppOpenAd, std::string("true")},
      {C::iconOurApp, std::string("false")},
      {C::bannerFaceBook, std::string("false")},
      {C::bannerRecGoogle, std::string("false")},
      {C::adRotationPolicy, std::string("false")},
      {C::adRotationPolicyReward, std::string("false")},
      {C::priorIconApp, std::string("")},
      {C::priorThumbIconApp, std::string("")},
      {C::showInterstitialOnLaunchFB, std::string("false")},
      {C::Leveltohomeflag, std::string("false")},
      {C::enableCustomRating, std::string("false")},
      {C::enableIronSourceMediation, std::string("false")},
      {C::bannerAdaptiveGoogle, std::string("true")},
      {C::levelThumbsnails, std::string("")},
      {C::themeUnlockFlag, std::string("false")},
  };
  return defaults;
}

vt::RemoteConfigService* FirebaseManager::service() const { return engine().service<vt::RemoteConfigService>(); }

// Without a service the result is empty text, not the default from the table, so callers that
// parse a number must cope with an empty string.
std::string FirebaseManager::GetFirebaseValue(const std::string& firebaseKey) const {
  vt::RemoteConfigService* s = service();
  return s ? s->getValue(firebaseKey) : std::string();
}

// The match is exact: "True", "1" and empty text all count as false. Without a service every
// switch therefore reads as off, even showInterstitial, whose default is "true".
bool FirebaseManager::IsFirebaseValueTrue(const std::string& firebaseKey) const {
  return GetFirebaseValue(firebaseKey) == "true";
}

void FirebaseManager::start() {
  // Published before the service is looked up, so readers find a manager even in a build that has
  // no service.
  instance = this;
  engine().dontDestroyOnLoad(gameObject());
  vt::RemoteConfigService* s = service();
  if (!s) {
    // A build without the service behaves as a failed dependency check: defaults never arrive.
    DependenciesChecked(vt::DependencyStatus::UnavailableOther);
    return;
  }
  vt::Engine* e = &engine();
  // The answer may come after this object is destroyed, so the callback carries the id and looks
  // the manager up again instead of capturing this.
  s->checkDependencies([e, self = id()](vt::DependencyStatus status) {
    if (auto* m = liveBehaviour<FirebaseManager>(*e, self)) m->DependenciesChecked(status);
  });
}

void FirebaseManager::DependenciesChecked(vt::DependencyStatus status) {
  dependencyStatus = status;
  if (status != vt::DependencyStatus::Available) {
    vt::logError("Could not resolve all Firebase dependencies: " + std::string(vt::dependencyStatusName(status)));
    return;
  }
  InitializeFirebase();
  // With no network the fetch is skipped and counted as over at once, so code that checks the flag
  // is not left waiting for it.
  if (engine().app().reachability() != vt::Reachability::NotReachable) FetchDataAsync();
  else isFetchCompleted = true;
}

void FirebaseManager::InitializeFirebase() {
  vt::Engine* e = &engine();
  // The flag is set when the service reports back, not when this call returns; DependenciesChecked
  // goes on to the fetch without waiting for it.
  service()->setDefaults(Defaults(), [e, self = id()] {
    vt::logLine("RemoteConfig configured and ready!");
    if (auto* m = liveBehaviour<FirebaseManager>(*e, self)) m->isFirebaseInitialized = true;
  });
}

void FirebaseManager::FetchDataAsync() {
  vt::RemoteConfigService* s = service();
  // The worker may call back into this manager: onDestroy waits for it, so `this` stays valid.
  s->fetch(cacheExpiration(), [this, s](vt::FetchTaskEnd end) { FetchComplete(*s, end); });
}

void FirebaseManager::FetchComplete(vt::RemoteConfigService& s, vt::FetchTaskEnd end) {
  if (end == vt::FetchTaskEnd::Cancelled) vt::logLine("Fetch canceled.");
  else if (end == vt::FetchTaskEnd::Faulted) vt::logLine("Fetch encountered an error.");
  else vt::logLine("Fetch completed successfully!");
  // Set for cancelled and faulted fetches too: the flag means that the fetch is over, not that new
  // values arrived.
  isFetchCompleted = true;

  const vt::FetchInfo info = s.info();
  // What happens next depends on the status the service recorded, not on how the task ended; only
  // Success leads to activation.
  switch (info.lastFetchStatus) {
    case vt::LastFetchStatus::Success: {
      isFetchCompleted = true;
      const std::string when = vt::formatUtc(info.fetchTime);
      // The callback captures just the formatted time, so it needs no living manager when it runs.
      s.activate([when](bool) { vt::logLine("Remote data loaded and ready (last fetch time " + when + ")."); });
      break;
    }
    case vt::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == vt::FetchFailureReason::Throttled)
        vt::logLine("Fetch throttled until " + vt::formatUtc(info.throttledEndTime));
      else if (info.lastFetchFailureReason == vt::FetchFailureReason::Error)
        vt::logLine("Fetch failed for unknown reason");
      break;
    case vt::LastFetchStatus::Pending:
      vt::logLine("Latest Fetch call still pending.");
      break;
  }
}

void FirebaseManager::onDestroy() {
  // This wait has to come first: the fetch callback holds a plain this, and letting destruction go
  // on while a fetch is running would leave it pointing at a dead object.
  if (vt::RemoteConfigService* s = service()) s->waitForFetch();
  if (instance == this) instance = nullptr;
}
