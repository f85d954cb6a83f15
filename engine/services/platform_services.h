#pragma once
// The platform services of one run, made from the settings and registered with the engine:
// the settings themselves, remote configuration, the ads SDK simulator and the analytics service
// (as the engine's analytics backend) and local notifications (real where the run opens a
// browser, that is in a window; recorded headless). Game code finds them with engine.service<T>().
//
// Destroy this before the engine: it unregisters everything and stops the service threads, so
// behaviours that outlive it find no service and skip their work.
#include <memory>
#include <string>

#include "engine/services/ads_simulator.h"
#include "engine/services/analytics_service.h"
#include "engine/services/notifications.h"
#include "engine/services/remote_config.h"
#include "engine/services/settings.h"

namespace vt {

class Engine;

class PlatformServices {
 public:
  PlatformServices(Engine& engine, ServiceSettings settings);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  ServiceSettings& settings() { return settings_; }
  RemoteConfigService& remoteConfig() { return *remoteConfig_; }
  ads::AdsSimulator& ads() { return *ads_; }
  AnalyticsService& analytics() { return *analytics_; }
  LocalNotifications& notifications() { return *notifications_; }

  static RemoteConfigOptions remoteConfigOptions(const ServiceSettings& s, const std::string& dataDir);
  static AnalyticsOptions analyticsOptions(const ServiceSettings& s, const std::string& dataDir);

 private:
  Engine& engine_;
  ServiceSettings settings_;
  std::unique_ptr<RemoteConfigService> remoteConfig_;
  std::unique_ptr<ads::AdsSimulator> ads_;
  std::unique_ptr<AnalyticsService> analytics_;
  std::unique_ptr<LocalNotifications> notifications_;
};

}  // namespace vt
