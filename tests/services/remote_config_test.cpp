// The remote-configuration service on its own: defaults as texts, fetches from a loopback server
// and from a file, failures, throttling, the cache expiration, persistence and damaged storage.
#include <sys/stat.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "services_test_support.h"

namespace vt::test {
namespace {

using namespace std::chrono_literals;

// Builds the service alone on the engine's main-thread queue, without the rest of the platform
// services. The store file lies in the test's own data folder, so a second make() in one test acts
// as the next run of the game over the same stored state.
class RemoteConfigTest : public ServicesTest {
 protected:
  // Services with a different address still share one store path. The dependency check comes
  // before the defaults because a service whose check failed reads nothing, not even a default.
  // One frame then runs before the service is handed to the test.
  std::unique_ptr<RemoteConfigService> make(std::string address) {
    RemoteConfigOptions o;
    o.address = std::move(address);
    o.storePath = dataDir + "/remote_config.json";
    o.limits.timeoutSeconds = 5;
    auto s = std::make_unique<RemoteConfigService>(e().mainThread(), o);
    s->checkDependencies({});
    s->setDefaults({{"rewardCash", int64_t{1000}}, {"showInterstitial", std::string("true")},
                    {"levelfailadfrequency", int64_t{2}}},
                   {});
    frames();
    return s;
  }
  // Fetches and waits for the worker; returns how the task ended.
  FetchTaskEnd fetch(RemoteConfigService& s, std::chrono::seconds expiration = 0s) {
    // Atomic, since the callback need not run on the test's thread; -1 means it has not run yet.
    // The lambda refers to this local, so waitForFetch() has to come before the function returns.
    std::atomic<int> end{-1};
    s.fetch(expiration, [&](FetchTaskEnd t) { end = static_cast<int>(t); });
    s.waitForFetch();
    return static_cast<FetchTaskEnd>(end.load());
  }
  void activate(RemoteConfigService& s) {
    s.activate({});
    frames();
  }
  void serve(const std::string& body, int status = 200) {
    // Body and status are captured by copy because serve() returns long before a request arrives.
    server.server().Get("/config", [this, body, status](const httplib::Request&, httplib::Response& r) {
      ++requests;
      r.status = status;
      r.set_content(body, "application/json");
    });
  }

  LoopbackServer server;
  // Raised on the server's threads and read by the test, hence atomic. It tells a fetch answered
  // from stored state from one that really asked the server.
  std::atomic<int> requests{0};
};

TEST_F(RemoteConfigTest, DefaultsReadAsTextsAndUnknownKeysAsEmpty) {
  auto s = make("");
  EXPECT_EQ(s->getValue("rewardCash"), "1000");
  EXPECT_EQ(s->getValue("showInterstitial"), "true");
  EXPECT_EQ(s->getValue("enableRewardedInterstitial"), "");
}

TEST_F(RemoteConfigTest, FetchFromLoopbackServerBecomesActiveOnlyOnActivation) {
  // One value of each kind: a number, a text, an object and a boolean. All of them are read back
  // as text after activation.
  serve(R"({"rewardCash": 250, "showInterstitial": "false", "levelSkipObj": {"list": [1, 2]}, "flag": true})");
  auto s = make(server.url("/config"));
  const auto before = Clock::now();
  ASSERT_EQ(fetch(*s), FetchTaskEnd::Completed);
  FetchInfo info = s->info();
  EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
  // The second of slack accepts a fetch time kept more coarsely than the clock that gave the
  // earlier reading.
  EXPECT_GE(info.fetchTime, before - 1s);
  EXPECT_EQ(s->getValue("rewardCash"), "1000");  // fetched, not yet active
  activate(*s);
  EXPECT_EQ(s->getValue("rewardCash"), "250");
  EXPECT_EQ(s->getValue("showInterstitial"), "false");
  EXPECT_EQ(s->getValue("flag"), "true");
  // The object comes back as JSON text. It is parsed before comparing, so spacing and key order do
  // not matter.
  EXPECT_EQ(nlohmann::json::parse(s->getValue("levelSkipObj"))["list"][1], 2);
  EXPECT_EQ(s->getValue("levelfailadfrequency"), "2");  // not on the server: the default stays
}

TEST_F(RemoteConfigTest, BadAnswersFailTheFetchAndKeepTheDefaults) {
  // In turn: text that does not parse, valid JSON that is no object, a good body under a server
  // error, and an empty 404. The null body stands for the deeply nested text built below.
  struct Case {
    const char* body;
    int status;
  } cases[] = {{"{not json", 200}, {"[1, 2, 3]", 200}, {"{}", 500}, {"", 404}, {nullptr, 200}};
  // The brackets balance, so this is well-formed JSON and only its depth can make it fail.
  const std::string deep = "{\"a\":" + std::string(65000, '[') + std::string(65000, ']') + "}";
  for (const Case& c : cases) {
    const std::string body = c.body ? c.body : deep;  // nesting that would exhaust the stack
    SCOPED_TRACE(body.substr(0, 20) + " / " + std::to_string(c.status));
    // A new server for each case, as each needs its own answer on the same path. Its handler
    // refers to the loop's locals, which is sound because the server is declared after the body
    // and so is destroyed before it.
    LoopbackServer local;
    local.server().Get("/config", [&](const httplib::Request&, httplib::Response& r) {
      r.status = c.status;
      r.set_content(body, "application/json");
    });
    // Without this, a case would start from whatever state the previous one stored.
    std::filesystem::remove(dataDir + "/remote_config.json");
    auto s = make(local.url("/config"));
    EXPECT_EQ(fetch(*s), FetchTaskEnd::Faulted);
    EXPECT_EQ(s->info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(s->info().lastFetchFailureReason, FetchFailureReason::Error);
    activate(*s);
    EXPECT_EQ(s->getValue("rewardCash"), "1000");
  }
}

TEST_F(RemoteConfigTest, ValuesOfTheWrongTypeAreLoggedAndIgnored) {
  // The first and third values clash with the types of their defaults, a whole number and a text.
  // The last key has no default to clash with.
  serve(R"({"levelfailadfrequency": true, "rewardCash": "lots", "showInterstitial": null, "ratingFrequency": 3.0})");
  auto s = make(server.url("/config"));
  ASSERT_EQ(fetch(*s), FetchTaskEnd::Completed);
  activate(*s);
  EXPECT_EQ(s->getValue("levelfailadfrequency"), "2");
  EXPECT_TRUE(logged("key levelfailadfrequency has a value of the wrong type"));
  EXPECT_EQ(s->getValue("showInterstitial"), "true");
  EXPECT_TRUE(logged("key showInterstitial has a value of the wrong type"));
  // A text for a number key is kept: the readers decide what it means.
  EXPECT_EQ(s->getValue("rewardCash"), "lots");
}

TEST_F(RemoteConfigTest, ThrottlingIsRememberedUntilItsEndAcrossRuns) {
  server.server().Get("/config", [this](const httplib::Request&, httplib::Response& r) {
    ++requests;
    r.status = 429;
    r.set_header("Retry-After", "3600");
  });
  auto s = make(server.url("/config"));
  const auto before = Clock::now();
  EXPECT_EQ(fetch(*s), FetchTaskEnd::Faulted);
  FetchInfo info = s->info();
  EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
  // Retry-After gives 3600 seconds; one second either way allows for rounding and for the time the
  // request takes.
  EXPECT_GE(info.throttledEndTime, before + 3599s);
  EXPECT_LE(info.throttledEndTime, Clock::now() + 3601s);
  // Ends the first run before the next service opens the same store file.
  s.reset();

  auto next = make(server.url("/config"));
  EXPECT_EQ(fetch(*next), FetchTaskEnd::Faulted);
  EXPECT_EQ(next->info().lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(requests, 1);  // the second run did not ask the server
}

TEST_F(RemoteConfigTest, ActiveValuesSurviveARunAndTheCacheExpirationSparesTheServer) {
  serve(R"({"rewardCash": 77})");
  {
    auto s = make(server.url("/config"));
    ASSERT_EQ(fetch(*s), FetchTaskEnd::Completed);
    activate(*s);
  }
  auto s = make(server.url("/config"));
  // Read before any fetch or activation in this run, so 77 can only come from the store.
  EXPECT_EQ(s->getValue("rewardCash"), "77");
  // The stored fetch is moments old, well within 12 hours, so it completes with the count still at
  // 1. An expiration of zero makes the same result stale, and the count goes to 2.
  EXPECT_EQ(fetch(*s, 12h), FetchTaskEnd::Completed);
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(fetch(*s, 0s), FetchTaskEnd::Completed);
  EXPECT_EQ(requests, 2);
}

TEST_F(RemoteConfigTest, DamagedStorageIsKeptAsideAndTheDefaultsServe) {
  {
    // The JSON breaks off in the middle of a value. The inner scope closes the file, so all of it
    // is on disk before the service reads it.
    std::ofstream out(dataDir + "/remote_config.json");
    out << "{\"active\": {\"rewardCash\": ";
  }
  auto s = make("");
  EXPECT_EQ(s->getValue("rewardCash"), "1000");
  EXPECT_TRUE(logged("is damaged"));
  EXPECT_TRUE(std::filesystem::exists(dataDir + "/remote_config.json.corrupt-1"));
}

TEST_F(RemoteConfigTest, StoredStateOfTheWrongShapeIsMovedAsideNotFatal) {
  // Sound fields without the outer braces, so that a case can add one more. The active value 5
  // differs from the default 1000, which shows whether a rejected file was still used in part.
  const std::string good = R"("fetched": {}, "active": {"rewardCash": "5"}, "fetchTime": 0, "throttledUntil": 0)";
  // Each text has one fault: a flag given as text, a list in place of an object, times out of
  // range or negative, or endless nesting. Taken as milliseconds, 9300000000000 is 9.3e18
  // nanoseconds, more than the 9.22e18 a signed 64-bit count holds.
  const std::string cases[] = {
      "{" + good + R"(, "hasFetched": "yes"})",
      R"({"fetched": [], "active": {}, "fetchTime": 0, "throttledUntil": 0})",
      R"({"fetched": {}, "active": {}, "fetchTime": 1e300, "throttledUntil": 0})",
      R"({"fetched": {}, "active": {}, "fetchTime": 0, "throttledUntil": 9300000000000})",  // past 2262
      R"({"fetched": {}, "active": {}, "fetchTime": -5, "throttledUntil": 0})",
      "{\"active\": " + std::string(70000, '[') + "}",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 60));
    // Removes the previous case's copy, so the check below proves that this case's file was moved.
    std::filesystem::remove(dataDir + "/remote_config.json.corrupt-1");
    std::ofstream(dataDir + "/remote_config.json") << text;
    auto s = make("");
    EXPECT_EQ(s->getValue("rewardCash"), "1000");
    EXPECT_TRUE(std::filesystem::exists(dataDir + "/remote_config.json.corrupt-1"));
  }
  // The same file with sane fields is read.
  std::ofstream(dataDir + "/remote_config.json") << "{" + good + R"(, "hasFetched": true})";
  auto s = make("");
  EXPECT_EQ(s->getValue("rewardCash"), "5");
}

TEST_F(RemoteConfigTest, AStoredFileThatCannotBeReadIsLeftInPlace) {
  // Unlike damaged text, this is not moved aside: the folder must still be there afterwards.
  std::filesystem::create_directories(dataDir + "/remote_config.json");  // a folder of that name
  auto s = make("");
  EXPECT_EQ(s->getValue("rewardCash"), "1000");
  EXPECT_TRUE(logged("cannot be read (a folder)"));
  EXPECT_TRUE(std::filesystem::is_directory(dataDir + "/remote_config.json"));
}

TEST_F(RemoteConfigTest, AnAddressThatIsNoReadableFileFailsTheFetchOnly) {
  // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang; the
  // fetch has to fail instead.
  const std::string pipe = dataDir + "/pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The bytes FF and FE never occur in valid UTF-8, so the braces and quotes are right but the
  // text is not.
  std::ofstream(dataDir + "/broken.json", std::ios::binary) << "{\"rewardCash\": \"\xff\xfe\"}";
  std::filesystem::create_directories(dataDir + "/folder.json");
  for (const std::string& address : {pipe, dataDir + "/broken.json", dataDir + "/folder.json", dataDir + "/none.json",
                                     "file://" + dataDir + "/" + std::string(300, 'x')}) {
    SCOPED_TRACE(address);
    auto s = make(address);
    EXPECT_EQ(fetch(*s), FetchTaskEnd::Faulted);
    EXPECT_EQ(s->getValue("rewardCash"), "1000");
  }
}

TEST_F(RemoteConfigTest, ASlowServerIsCutOffAtOneDeadlineAndShutdownDoesNotWaitForIt) {
  // A byte every 200 ms never trips a per-read timeout; only a deadline for the whole fetch ends it.
  server.server().Get("/slow", [](const httplib::Request&, httplib::Response& r) {
    // The provider goes on for as long as the write succeeds, so the answer has no end of its own.
    r.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
      std::this_thread::sleep_for(200ms);
      return sink.write(" ", 1);
    });
  });
  RemoteConfigOptions o;
  o.address = server.url("/slow");
  o.limits.timeoutSeconds = 1;
  {
    RemoteConfigService s(e().mainThread(), o);
    const auto started = std::chrono::steady_clock::now();
    std::atomic<int> end{-1};
    s.fetch(0s, [&](FetchTaskEnd t) { end = static_cast<int>(t); });
    s.waitForFetch();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    EXPECT_EQ(static_cast<FetchTaskEnd>(end.load()), FetchTaskEnd::Faulted);
  }
  // With 30 seconds allowed, the time limit cannot be what ends the second fetch within 3 seconds;
  // only the shutdown can.
  o.limits.timeoutSeconds = 30;
  const auto started = std::chrono::steady_clock::now();
  {
    RemoteConfigService s(e().mainThread(), o);
    s.fetch(0s, {});
    // Gives the worker time to connect and be in the middle of the answer when the service is
    // destroyed.
    std::this_thread::sleep_for(300ms);
  }  // shutdown while the fetch is running
  // Measured after the scope, so that the destructor's own time counts.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
}

TEST_F(RemoteConfigTest, NoAddressFailsAsAnError) {
  // An empty address still ends the task, so a caller waiting for the callback is not left
  // hanging.
  auto s = make("");
  EXPECT_EQ(fetch(*s), FetchTaskEnd::Faulted);
  EXPECT_EQ(s->info().lastFetchFailureReason, FetchFailureReason::Error);
}

TEST_F(RemoteConfigTest, FetchesFromALocalFile) {
  const std::string file = dataDir + "/served.json";
  std::ofstream(file) << R"({"showInterstitial": "false"})";
  // A plain path, with no scheme, is read as a local file.
  auto s = make(file);
  ASSERT_EQ(fetch(*s), FetchTaskEnd::Completed);
  activate(*s);
  EXPECT_EQ(s->getValue("showInterstitial"), "false");
}

TEST_F(RemoteConfigTest, NothingReadsUntilTheDependencyCheckSucceeds) {
  RemoteConfigOptions o;
  o.dependency = DependencyStatus::UnavailableMissing;
  RemoteConfigService s(e().mainThread(), o);
  // Starts at the opposite value, so the check below fails if the callback never runs.
  DependencyStatus reported = DependencyStatus::Available;
  s.checkDependencies([&](DependencyStatus d) { reported = d; });
  frames();
  EXPECT_EQ(reported, DependencyStatus::UnavailableMissing);
  s.setDefaults({{"showInterstitial", std::string("true")}}, {});
  EXPECT_EQ(s.getValue("showInterstitial"), "");
}

}  // namespace
}  // namespace vt::test
