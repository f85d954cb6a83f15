/*
 * Builds the run's services from the settings and lends them to the engine as raw pointers, while
 * this object keeps ownership. The constructor creates the services first and registers them
 * afterwards; the destructor unregisters them before it frees them. The two static functions turn
 * settings into option structs, with a fallback for each value that is missing or out of range.
 */
#include "engine/services/platform_services.h"

#include "engine/scene/engine.h"
#include "engine/core/log.h"

namespace vt {

RemoteConfigOptions PlatformServices::remoteConfigOptions(const ServiceSettings& s, const std::string& dataDir) {
  RemoteConfigOptions o;
  o.address = s.getString("remote_config.address");
  // An empty data folder gives an empty path rather than a file at the root,
  // "/remote_config.json".
  o.storePath = dataDir.empty() ? "" : dataDir + "/remote_config.json";
  o.limits.timeoutSeconds = s.getNumberIn("remote_config.timeout_seconds", o.limits.timeoutSeconds, 0.1, 600);
  o.limits.maxBytes = static_cast<size_t>(s.getNumberIn("remote_config.max_bytes", 1 << 20, 1024, 64 << 20));
  const std::string dependency = s.getString("remote_config.dependency", "Available");
  if (!parseDependencyStatus(dependency, o.dependency)) {
    logLine("setting remote_config.dependency = '" + dependency + "' is not a dependency status; Available is used");
    // Set again because the failed parse was handed this same field.
    o.dependency = DependencyStatus::Available;
  }
  return o;
}

AnalyticsOptions PlatformServices::analyticsOptions(const ServiceSettings& s, const std::string& dataDir) {
  AnalyticsOptions o;
  o.filePath = dataDir.empty() ? "" : dataDir + "/analytics.jsonl";
  o.uploadAddress = s.getString("analytics.upload_address");
  // The cast drops any fraction, so 20.7 becomes 20; the lower bound of 1 keeps the batch from
  // being empty.
  o.batchSize = static_cast<size_t>(s.getNumberIn("analytics.batch_size", 20, 1, 10000));
  o.flushSeconds = s.getNumberIn("analytics.flush_seconds", 30, 0.05, 24 * 3600.0);
  o.limits.timeoutSeconds = s.getNumberIn("analytics.timeout_seconds", 10, 0.1, 600);
  return o;
}

PlatformServices::PlatformServices(Engine& engine, ServiceSettings settings)
    : engine_(engine), settings_(std::move(settings)) {
  const std::string& dataDir = engine_.config().dataDir;
  // Reads the member `settings_`, since the parameter was moved from in the initialiser list.
  remoteConfig_ = std::make_unique<RemoteConfigService>(engine_.mainThread(), remoteConfigOptions(settings_, dataDir));
  ads_ = std::make_unique<ads::AdsSimulator>(engine_, ads::SimulatorOptions::fromSettings(settings_));
  analytics_ = std::make_unique<AnalyticsService>(analyticsOptions(settings_, dataDir));
  // The clock callback holds a reference to the engine, so the engine must outlive the
  // notifications.
  notifications_ = makeLocalNotifications(engine_.config().launchBrowser, [&e = engine_] { return e.clock().now(); });
  engine_.setService<LocalNotifications>(notifications_.get());
  engine_.setService<ServiceSettings>(&settings_);
  engine_.setService<RemoteConfigService>(remoteConfig_.get());
  engine_.setService<ads::AdsSimulator>(ads_.get());
  engine_.setService<AnalyticsService>(analytics_.get());
  engine_.analytics().setBackend(analytics_.get());
}

PlatformServices::~PlatformServices() {
  // A backend that someone else has installed since then is left in place.
  if (engine_.analytics().backend() == analytics_.get()) engine_.analytics().setBackend(nullptr);
  // Lookups are cleared before anything is freed, so none can return a dangling pointer. The
  // notifications and settings are not reset below; they go with the members after this body.
  engine_.setService<LocalNotifications>(nullptr);
  engine_.setService<AnalyticsService>(nullptr);
  engine_.setService<ads::AdsSimulator>(nullptr);
  engine_.setService<RemoteConfigService>(nullptr);
  engine_.setService<ServiceSettings>(nullptr);
  // Threads stop in the reverse order of creation; the remote fetch may still post to the
  // engine's queue, which outlives us.
  analytics_.reset();
  ads_.reset();
  remoteConfig_.reset();
}

}  // namespace vt
