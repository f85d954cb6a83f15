#pragma once
// The game's one access point to remote configuration: registers the built-in defaults, fetches
// once per run when the device is online, activates what was fetched, and answers reads by key.
// Lives on a scene object of the launch scene and survives every scene change afterwards.
#include <atomic>
#include <chrono>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/services/remote_config.h"

class FirebaseManager : public vt::Behaviour {
  VT_BEHAVIOUR(FirebaseManager)

 public:
  static FirebaseManager* instance;

  bool isDevelopment = true;  // zero cache expiration; false: twelve hours
  // Written by the fetch worker, read by the launch routine: only ever goes from false to true.
  std::atomic<bool> isFetchCompleted{false};
  vt::DependencyStatus dependencyStatus = vt::DependencyStatus::UnavailableOther;
  bool isFirebaseInitialized = false;

  std::string GetFirebaseValue(const std::string& firebaseKey) const;
  bool IsFirebaseValueTrue(const std::string& firebaseKey) const;

  // Every key with a built-in default, in registration order; numbers as whole numbers.
  static const vt::RemoteDefaults& Defaults();
  // The cache expiration the fetch of this run asked for (for tests and the log).
  std::chrono::seconds cacheExpiration() const { return isDevelopment ? std::chrono::seconds(0) : std::chrono::hours(12); }

  void start() override;
  void onDestroy() override;

 private:
  void DependenciesChecked(vt::DependencyStatus status);
  void InitializeFirebase();
  void FetchDataAsync();
  // Runs on the fetch worker: only the flag is written; the rest logs or asks the service.
  void FetchComplete(vt::RemoteConfigService& service, vt::FetchTaskEnd end);
  vt::RemoteConfigService* service() const;
};
