/*
 * Fetches a JSON object of settings on a worker thread, keeps the result apart from the values in
 * force until activation, and answers reads from the active values first and the defaults second.
 * The constructor restores the state of the last run from the store file, and later fetches and
 * activations write it back. The value maps, `ready_` and `info_` are shared between threads under
 * `mutex_`, while `fetching_` admits one fetch at a time and `cancel_` ends it at shutdown.
 * Defaults belong before the first fetch, because their kinds decide how numbers in the answer are
 * converted.
 */
#include "engine/services/remote_config.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/json_input.h"
#include "engine/core/regular_file.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"

namespace vt {

namespace {

using nlohmann::json;

// Same order as the DependencyStatus enumerators: the two functions below cast between index and
// status, so a status added in one place only would shift the names after it.
constexpr const char* kStatusNames[] = {
    "Available",         "UnavailableDisabled",       "UnavailableInvalid",  "UnavailableMissing",
    "UnavailablePermission", "UnavailableUpdaterequired", "UnavailableUpdating", "UnavailableOther"};

int64_t toMillis(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}
// The multiplication to the clock's finer ticks can overflow, so storedTime checks the range
// before it calls this.
Clock::time_point fromMillis(int64_t ms) { return Clock::time_point(std::chrono::milliseconds(ms)); }

// Stored times from 1970 to 2200: the clock counts nanoseconds in 64 bits, which ends in 2262.
constexpr int64_t kLatestStoredMillis = 7'258'118'400'000;
constexpr size_t kMaxStoredBytes = 4 << 20;

// Leaves `out` alone on failure. A fraction or a text is refused; 0 is accepted and stands for the
// epoch, which is what a run without a fetch or a throttle stores.
bool storedTime(const json& doc, const char* field, Clock::time_point& out) {
  auto it = doc.find(field);
  if (it == doc.end() || !it->is_number_integer()) return false;
  // Parsed as unsigned when positive: read it so, or a huge value would wrap to a small one.
  if (it->is_number_unsigned() ? it->get<uint64_t>() > uint64_t{kLatestStoredMillis}
                               : it->get<int64_t>() < 0 || it->get<int64_t>() > kLatestStoredMillis)
    return false;
  const int64_t ms = it->get<int64_t>();
  out = fromMillis(ms);
  return true;
}

// Starts from an explicit object so that an empty map is written as {}. A default json value is
// null, which fromJson refuses, and the whole file would then count as damaged.
json toJson(const std::map<std::string, std::string>& m) {
  json o = json::object();
  for (const auto& [k, v] : m) o[k] = v;
  return o;
}

// Only string values survive from a stored map: the file is ours, but it may have been damaged.
bool fromJson(const json& o, std::map<std::string, std::string>& out) {
  if (!o.is_object()) return false;
  for (auto it = o.begin(); it != o.end(); ++it)
    if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
  return true;
}

// Moves a damaged file aside instead of deleting it, so nothing stored is lost.
void keepAside(const std::string& path) {
  std::error_code ec;
  // Takes the first free number: with .corrupt-1 and .corrupt-2 present the file becomes
  // .corrupt-3. When all 99 names are taken it stays where it is.
  for (int n = 1; n < 100; ++n) {
    std::string aside = path + ".corrupt-" + std::to_string(n);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(path, aside, ec);
    if (!ec) logLine("the damaged file was kept as " + aside);
    return;
  }
}

}  // namespace

std::string_view dependencyStatusName(DependencyStatus s) { return kStatusNames[static_cast<int>(s)]; }

// The match is exact, including case, and `out` is untouched for an unknown name.
bool parseDependencyStatus(std::string_view name, DependencyStatus& out) {
  for (int i = 0; i < static_cast<int>(std::size(kStatusNames)); ++i)
    if (name == kStatusNames[i]) {
      out = static_cast<DependencyStatus>(i);
      return true;
    }
  return false;
}

std::string formatUtc(Clock::time_point t) {
  std::time_t secs = Clock::to_time_t(t);
  std::tm tm{};
  // gmtime_r fills the caller's own struct, where gmtime would share one between threads. The text
  // takes 23 characters and a terminator, so the buffer has room to spare.
  gmtime_r(&secs, &tm);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
  return buf;
}

RemoteConfigService::RemoteConfigService(MainThreadQueue& mainThread, RemoteConfigOptions options)
    : mainThread_(mainThread), options_(std::move(options)) {
  // No lock is needed here: no other thread can know the object yet.
  load();
}

RemoteConfigService::~RemoteConfigService() {
  // Set before the join, so that a request under way gives up early. The join itself is required,
  // since destroying a std::thread that is still joinable terminates the program.
  cancel_ = true;
  waitForFetch();
}

void RemoteConfigService::waitForFetch() {
  // A call from inside the fetch handler runs on the worker itself, and a thread cannot join
  // itself; such a call returns at once.
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

void RemoteConfigService::checkDependencies(std::function<void(DependencyStatus)> onMainThread) {
  const DependencyStatus status = options_.dependency;
  {
    std::lock_guard lock(mutex_);
    // Set before the handler is posted, so the handler can already read values. The posted
    // function holds only copies and does not touch the service.
    ready_ = status == DependencyStatus::Available;
  }
  mainThread_.post([status, done = std::move(onMainThread)] {
    if (done) done(status);
  });
}

void RemoteConfigService::setDefaults(const RemoteDefaults& defaults, std::function<void()> onMainThread) {
  {
    std::lock_guard lock(mutex_);
    // Merges into the earlier defaults: keys not named here stay, and a repeated key takes the
    // last value together with its kind.
    for (const auto& [key, value] : defaults) {
      if (const auto* number = std::get_if<int64_t>(&value)) {
        defaults_[key] = std::to_string(*number);
        defaultKinds_[key] = DefaultKind::Number;
      } else {
        defaults_[key] = std::get<std::string>(value);
        defaultKinds_[key] = DefaultKind::Text;
      }
    }
  }
  mainThread_.post([done = std::move(onMainThread)] {
    if (done) done();
  });
}

void RemoteConfigService::fetch(std::chrono::seconds cacheExpiration, std::function<void(FetchTaskEnd)> onWorker) {
  // The exchange tests and sets the flag in one step, so two callers cannot both find it clear and
  // start a worker.
  if (fetching_.exchange(true)) {
    if (onWorker) onWorker(FetchTaskEnd::Faulted);
    return;
  }
  waitForFetch();  // the previous worker has ended; release its thread
  {
    std::lock_guard lock(mutex_);
    // Must come before the thread starts; set afterwards, it could overwrite the result of a fetch
    // that had already ended.
    info_.lastFetchStatus = LastFetchStatus::Pending;
  }
  // Assigning over a joinable thread would terminate the program, which is why the wait above
  // comes first.
  worker_ = std::thread([this, cacheExpiration, done = std::move(onWorker)]() mutable {
    runFetch(cacheExpiration, std::move(done));
  });
}

void RemoteConfigService::runFetch(std::chrono::seconds cacheExpiration, std::function<void(FetchTaskEnd)> onWorker) {
  FetchTaskEnd end = FetchTaskEnd::Faulted;
  // Nothing may escape a worker thread: that would end the game.
  try {
    end = fetchNow(cacheExpiration);
  } catch (const std::exception& e) {
    logError(std::string("remote configuration: the fetch failed unexpectedly: ") + e.what());
    // The guards inside fetchNow were released as the exception left it, so locking the same mutex
    // here does not deadlock.
    std::lock_guard lock(mutex_);
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
  }
  if (onWorker) onWorker(end);
  // Cleared after the handler, so a fetch started from inside it is refused instead of
  // replacing the thread that runs it.
  fetching_ = false;
}

// The order of the checks matters: throttle, cache, address, request, cancellation, throttling
// answer, other errors, then the values. Each way out records its status and reason in `info_`
// under the lock.
FetchTaskEnd RemoteConfigService::fetchNow(std::chrono::seconds cacheExpiration) {
  // Read once, before the request, so cache age and throttle end count from the start of the
  // attempt and not from the arrival of the answer.
  const auto now = Clock::now();
  // Takes the mutex itself, so it may be called only where no guard is held.
  auto fail = [&](FetchFailureReason reason) {
    std::lock_guard lock(mutex_);
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = reason;
    saveLocked();
    return FetchTaskEnd::Faulted;
  };
  {
    std::lock_guard lock(mutex_);
    // Comes before the cache check, so a throttled service refuses even a fetch that fresh values
    // could have served. Nothing that is stored has changed, so nothing is saved.
    if (now < info_.throttledEndTime) {
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Throttled;
      return FetchTaskEnd::Faulted;
    }
    // Values fetched within the cache expiration are served again without asking the server.
    if (hasFetched_ && cacheExpiration.count() > 0 && now < info_.fetchTime + cacheExpiration) {
      info_.lastFetchStatus = LastFetchStatus::Success;
      info_.lastFetchFailureReason = FetchFailureReason::Invalid;
      return FetchTaskEnd::Completed;
    }
  }
  if (options_.address.empty()) {
    logLine("remote configuration: no address is set, so nothing can be fetched");
    return fail(FetchFailureReason::Error);
  }
  WebLimits limits = options_.limits;
  // Set on a local copy, so the options stay as given. The pointer remains valid because the
  // destructor joins the worker before the members go.
  limits.cancel = &cancel_;  // shutdown ends a slow fetch instead of waiting for its deadline
  WebResponse r = fetchText(options_.address, limits);
  // Tested before the response is looked at, because a cancelled request also comes back as an
  // error. An answer that arrived complete in the meantime is dropped as well.
  if (cancel_) {
    std::lock_guard lock(mutex_);
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Invalid;
    return FetchTaskEnd::Cancelled;
  }
  // Tested before `ok`, since these statuses arrive with `ok` false and would otherwise pass for
  // plain errors without setting a throttle end.
  if (r.status == 429 || r.status == 503) {
    double secs = r.retryAfterSeconds.value_or(options_.defaultThrottleSeconds);
    // With the default options a Retry-After of 120 gives 120 s, none gives 60 s, and 100000 is
    // cut to 86400 s. The cut also bounds the number that is cast to milliseconds below.
    secs = std::min(secs, options_.maxThrottleSeconds);
    std::lock_guard lock(mutex_);
    info_.throttledEndTime = now + std::chrono::milliseconds(static_cast<int64_t>(secs * 1000));
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Throttled;
    saveLocked();
    return FetchTaskEnd::Faulted;
  }
  if (!r.ok) {
    logLine("remote configuration: fetch from " + options_.address + " failed: " + r.error);
    return fail(FetchFailureReason::Error);
  }
  std::map<std::string, std::string> values;
  // takeValues locks the mutex itself, so it must run before the guard below. It fills a local
  // map, so a bad answer leaves the earlier fetched values whole.
  if (!takeValues(r.body, values)) return fail(FetchFailureReason::Error);
  std::lock_guard lock(mutex_);
  // Replaces the whole map: a key the server no longer sends is gone after the next activation.
  // Readers see no change until then.
  fetched_ = std::move(values);
  hasFetched_ = true;
  info_.lastFetchStatus = LastFetchStatus::Success;
  info_.lastFetchFailureReason = FetchFailureReason::Invalid;
  info_.fetchTime = now;
  saveLocked();
  return FetchTaskEnd::Completed;
}

bool parseRemoteAnswer(std::string_view body, const std::set<std::string>& numberKeys,
                       std::map<std::string, std::string>& out, std::string& why) {
  why = "not an object";
  std::optional<json> parsed = parseJsonInput(body, why);
  if (!parsed || !parsed->is_object()) return false;
  for (auto it = parsed->begin(); it != parsed->end(); ++it) {
    const json& v = it.value();
    // For a number key 5 and 5.0 both become "5", while 2.5 and true are logged and left out. For
    // other keys 2.5, true, objects and arrays are kept as text. The 9e15 limit lies below 2^53,
    // so each whole double under it converts to int64_t exactly.
    const bool numberKey = numberKeys.count(it.key()) > 0;
    // A text for a number key is kept: its readers decide what a text that is not a number means.
    if (v.is_string()) out[it.key()] = v.get<std::string>();
    else if (v.is_number_integer()) out[it.key()] = v.dump();
    else if (v.is_number_float() && numberKey && std::floor(v.get<double>()) == v.get<double>() &&
             std::fabs(v.get<double>()) < 9e15)
      out[it.key()] = std::to_string(static_cast<int64_t>(v.get<double>()));
    else if (!numberKey && (v.is_boolean() || v.is_number_float() || v.is_object() || v.is_array()))
      out[it.key()] = v.is_boolean() ? (v.get<bool>() ? "true" : "false") : dumpJson(v);
    else
      logLine("remote configuration: key " + it.key() + " has a value of the wrong type (" +
              std::string(v.type_name()) + "); ignored");
  }
  return true;
}

std::optional<StoredRemoteState> parseStoredRemoteState(std::string_view text) {
  std::string why;
  std::optional<json> doc = parseJsonInput(text, why);
  StoredRemoteState state;
  // Each `contains` must precede its `[]`, which would insert a null for a missing key. The state
  // is filled step by step but handed out only if the entire chain holds, so a caller never gets
  // half of it.
  const bool ok = doc && doc->is_object() && doc->contains("fetched") && fromJson((*doc)["fetched"], state.fetched) &&
                  doc->contains("active") && fromJson((*doc)["active"], state.active) &&
                  storedTime(*doc, "fetchTime", state.fetchTime) &&
                  storedTime(*doc, "throttledUntil", state.throttledEndTime) &&
                  (!doc->contains("hasFetched") || (*doc)["hasFetched"].is_boolean());
  if (!ok) return std::nullopt;
  // value() throws on a wrong type, which the check above has ruled out. A file without the field
  // reads as not fetched, so its fetched values are neither served as cached nor activated.
  state.hasFetched = doc->value("hasFetched", false);
  return state;
}

bool RemoteConfigService::takeValues(const std::string& body, std::map<std::string, std::string>& out) {
  std::set<std::string> numberKeys;
  {
    // Only the key names are copied under the lock; parsing and logging happen outside it, so
    // reads on other threads are not held up by a large answer.
    std::lock_guard lock(mutex_);
    for (const auto& [key, kind] : defaultKinds_)
      if (kind == DefaultKind::Number) numberKeys.insert(key);
  }
  std::string why;
  if (parseRemoteAnswer(body, numberKeys, out, why)) return true;
  logLine("remote configuration from " + options_.address + " is not a JSON object (" + why +
          "); the values in force stay");
  return false;
}

FetchInfo RemoteConfigService::info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

void RemoteConfigService::activate(std::function<void(bool)> onMainThread) {
  bool changed = false;
  {
    std::lock_guard lock(mutex_);
    // `hasFetched_` keeps the empty map of a first run from replacing anything. An answer of {}
    // does count as fetched, so activating it clears the active values and the defaults show
    // again. A second activation of the same values reports false and writes nothing.
    if (hasFetched_ && active_ != fetched_) {
      active_ = fetched_;
      changed = true;
      saveLocked();
    }
  }
  mainThread_.post([changed, done = std::move(onMainThread)] {
    if (done) done(changed);
  });
}

std::string RemoteConfigService::getValue(std::string_view key) const {
  std::lock_guard lock(mutex_);
  if (!ready_) return {};
  const std::string k(key);
  // An active empty text is still a value and hides the default.
  if (auto it = active_.find(k); it != active_.end()) return it->second;
  if (auto it = defaults_.find(k); it != defaults_.end()) return it->second;
  return {};
}

// Defaults come first in key order, then the keys only the server gave: defaults a and c with
// active b and c give a, c, b. Unlike getValue, this does not wait for the dependency check.
std::vector<std::string> RemoteConfigService::keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& [k, v] : defaults_) out.push_back(k);
  for (const auto& [k, v] : active_)
    if (!defaults_.count(k)) out.push_back(k);
  return out;
}

void RemoteConfigService::load() {
  if (options_.storePath.empty()) return;
  std::error_code ec;
  // Returns silently only when the file is known to be absent, as on a first run. If the test
  // itself fails, reading goes on so that the reason gets logged.
  if (!std::filesystem::exists(options_.storePath, ec) && !ec) return;
  std::string why;
  std::optional<std::string> text = readRegularFile(options_.storePath, kMaxStoredBytes, why);
  if (!text) {
    logLine("stored remote configuration " + options_.storePath + " cannot be read (" + why + "); the defaults are used");
    return;  // not damaged, only unreadable now: left where it is
  }
  std::optional<StoredRemoteState> state = parseStoredRemoteState(*text);
  if (!state) {
    logLine("stored remote configuration " + options_.storePath + " is damaged; the defaults are used");
    // Moved away now, because the next save would replace it.
    keepAside(options_.storePath);
    return;
  }
  fetched_ = std::move(state->fetched);
  active_ = std::move(state->active);
  hasFetched_ = state->hasFetched;
  info_.fetchTime = state->fetchTime;
  info_.throttledEndTime = state->throttledEndTime;
}

// The caller must hold `mutex_`: it guards the values being written and keeps two threads from
// writing the same temporary file.
void RemoteConfigService::saveLocked() const {
  if (options_.storePath.empty()) return;
  json doc = {{"fetched", toJson(fetched_)},
              {"active", toJson(active_)},
              {"hasFetched", hasFetched_},
              {"fetchTime", toMillis(info_.fetchTime)},
              {"throttledUntil", toMillis(info_.throttledEndTime)}};
  // Written beside the old file and renamed over it, so a crash mid-write keeps the old values.
  const std::string tmp = options_.storePath + ".tmp";
  {
    // The inner block closes the stream before the rename, so the file is no longer open for
    // writing when it takes its final name.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << dumpJson(doc, 1);
    if (!out) {
      logLine("remote configuration could not be stored in " + tmp);
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, options_.storePath, ec);
  if (ec) logLine("remote configuration could not be stored: " + ec.message());
}

}  // namespace vt
