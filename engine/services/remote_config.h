#pragma once
// Remote configuration: a dependency check, defaults, one fetch from an http(s) address or a
// local file with a cache expiration, fetch information (status, failure reason, throttle end,
// last fetch time), activation and reads by key. Every value is a text.
//
// Simulates: a hosted configuration service. The "server" is any address or file that serves a
// JSON object of key to value; HTTP 429 (or 503) means throttled, with Retry-After in seconds.
// Fetched and active values, the last fetch time and the throttle end are kept across runs in a
// file of the data folder. Leaves out: conditions, per-user targeting, real-time updates and any
// sign-in; the dependency check answers what the settings say (available unless told otherwise).
//
// Threads: the fetch runs on a worker thread and calls its handler there; the dependency-check,
// defaults and activation handlers are posted to the main thread. Reads take a short lock.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/web_request.h"

namespace vt {

class MainThreadQueue;

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
std::string_view dependencyStatusName(DependencyStatus s);
// Parses a name as written by dependencyStatusName; false for an unknown name.
bool parseDependencyStatus(std::string_view name, DependencyStatus& out);

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };  // Invalid: no failure, or another one
enum class FetchTaskEnd { Completed, Faulted, Cancelled };

using Clock = std::chrono::system_clock;

struct FetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  Clock::time_point throttledEndTime{};
  Clock::time_point fetchTime{};  // of the last successful fetch; the epoch when there was none
};

// "2024-05-01 12:00:00 UTC"; used in log lines.
std::string formatUtc(Clock::time_point t);

// A default is a text or a whole number; whole numbers read back as their decimal text.
using RemoteDefaultValue = std::variant<std::string, int64_t>;
using RemoteDefaults = std::vector<std::pair<std::string, RemoteDefaultValue>>;

struct RemoteConfigOptions {
  std::string address;    // http(s) address or file path; empty: every fetch fails
  std::string storePath;  // where values are kept across runs; empty: memory only
  WebLimits limits;
  DependencyStatus dependency = DependencyStatus::Available;
  double defaultThrottleSeconds = 60;       // a throttling answer without Retry-After
  double maxThrottleSeconds = 24 * 3600.0;  // a longer Retry-After is cut to this
};

// The values of a remote answer (a JSON object), each kept as text; `numberKeys` are the keys
// whose default is a whole number. False, with `why`, for an answer that is not an object.
bool parseRemoteAnswer(std::string_view body, const std::set<std::string>& numberKeys,
                       std::map<std::string, std::string>& out, std::string& why);

// What a run keeps in the data folder for the next one.
struct StoredRemoteState {
  std::map<std::string, std::string> fetched, active;
  bool hasFetched = false;
  Clock::time_point fetchTime{}, throttledEndTime{};
};
// Nothing when the stored text is damaged: any field missing, of the wrong type or out of range.
std::optional<StoredRemoteState> parseStoredRemoteState(std::string_view text);

class RemoteConfigService {
 public:
  RemoteConfigService(MainThreadQueue& mainThread, RemoteConfigOptions options);
  ~RemoteConfigService();  // a running fetch ends as cancelled, then the worker is joined
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;

  void checkDependencies(std::function<void(DependencyStatus)> onMainThread);
  void setDefaults(const RemoteDefaults& defaults, std::function<void()> onMainThread);
  // Starts the fetch; `onWorker` runs on the worker thread when it ends. While another fetch is
  // running, a second one ends faulted at once, on the caller's thread, with the status pending.
  void fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchTaskEnd)> onWorker);
  FetchInfo info() const;
  // Makes the fetched values active; the handler learns whether anything changed.
  void activate(std::function<void(bool)> onMainThread);

  // The active value, else the default, else empty text. Empty for every key until the
  // dependency check has reported available.
  std::string getValue(std::string_view key) const;
  std::vector<std::string> keys() const;

  // Blocks until a running fetch has ended (shutdown and tests).
  void waitForFetch();
  const RemoteConfigOptions& options() const { return options_; }

 private:
  enum class DefaultKind { Text, Number };
  void runFetch(std::chrono::seconds cacheExpiration, std::function<void(FetchTaskEnd)> onWorker);
  FetchTaskEnd fetchNow(std::chrono::seconds cacheExpiration);
  bool takeValues(const std::string& body, std::map<std::string, std::string>& out);
  void load();
  void saveLocked() const;

  MainThreadQueue& mainThread_;
  RemoteConfigOptions options_;
  mutable std::mutex mutex_;
  bool ready_ = false;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, DefaultKind> defaultKinds_;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
  bool hasFetched_ = false;
  FetchInfo info_;
  std::thread worker_;
  std::atomic<bool> fetching_{false};
  std::atomic<bool> cancel_{false};
};

}  // namespace vt
