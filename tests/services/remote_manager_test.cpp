// FirebaseManager: the defaults as texts, truth read only from the exact text "true", the one
// fetch of a run with no connection, throttled, faulted and from a loopback server, and the
// dependency check failing. Also the analytics manager's lazily made object.
#include "game/services/AnalyticsManager.h"
#include "game/services/Constants.h"
#include "game_services_fixture.h"

namespace vt::test {
namespace {

using nlohmann::json;

// Checks what game code sees through FirebaseManager after one start: texts by key, a strict
// reading of truth, and whether the fetch step is over. A test sets the network, server or
// settings first, then calls run, and then reads the manager through its static instance. That
// order matters because the fetch belongs to the start, so later changes would not affect it. The
// last tests cover how long the managers live and how many are made.
class RemoteManagerTest : public GameServicesTest {
 protected:
  FirebaseManager& remote() { return *FirebaseManager::instance; }
};

TEST_F(RemoteManagerTest, DefaultsReadAsTextsAndKeysWithoutADefaultReadEmpty) {
  run();
  EXPECT_EQ(remote().GetFirebaseValue(Constants::levelselectionadfrequency), "2");
  EXPECT_EQ(remote().GetFirebaseValue(Constants::rewardCash), "1000");
  EXPECT_EQ(remote().GetFirebaseValue(Constants::ratingFrequency), "1");
  EXPECT_EQ(remote().GetFirebaseValue(Constants::controlsflag), "arrows");
  EXPECT_EQ(remote().GetFirebaseValue(Constants::bottomBannerOurApp), "");
  EXPECT_FALSE(remote().IsFirebaseValueTrue(Constants::enableRewardedInterstitial));
  EXPECT_TRUE(remote().isFirebaseInitialized);
  // Adding or removing a default means changing this count too.
  EXPECT_EQ(FirebaseManager::Defaults().size(), 50u);
}

TEST_F(RemoteManagerTest, OnlyTheExactTextTrueIsOn) {
  // Only index 0 may count as on. The others differ from it by case, by a space, or altogether,
  // and become keys k1 to k6.
  const char* texts[] = {"true", "True", " true", "true ", "TRUE", "1", ""};
  json values;
  for (int i = 0; i < 7; ++i) values["k" + std::to_string(i)] = texts[i];
  run(values);
  EXPECT_TRUE(remote().IsFirebaseValueTrue("k0"));
  for (int i = 1; i < 7; ++i) EXPECT_FALSE(remote().IsFirebaseValueTrue("k" + std::to_string(i))) << texts[i];
}

TEST_F(RemoteManagerTest, WithoutAConnectionNothingIsFetchedAndTheDefaultsStay) {
  e().app().forceNetwork(ForcedNetwork::Offline);
  // The configured value is the opposite of the default, so reading "true" below proves that it
  // never arrived.
  run({{Constants::showInterstitial, "false"}});
  // This flag says that the fetch step is over, not that it succeeded: it is also set when offline
  // and after errors.
  EXPECT_TRUE(remote().isFetchCompleted);
  EXPECT_EQ(remote().GetFirebaseValue(Constants::showInterstitial), "true");
  EXPECT_FALSE(logged("Fetch"));
}

TEST_F(RemoteManagerTest, FetchOutcomesAreLoggedAndFailuresKeepTheDefaults) {
  struct Case {
    int status;
    const char* retryAfter;
    std::vector<const char*> lines;
    const char* showInterstitial;
  } cases[] = {
      {200, nullptr, {"Fetch completed successfully!", "Remote data loaded and ready (last fetch time "}, "false"},
      {429, "600", {"Fetch encountered an error.", "Fetch throttled until "}, "true"},
      {500, nullptr, {"Fetch encountered an error.", "Fetch failed for unknown reason"}, "true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    restart();
    LoopbackServer server;
    server.server().Get("/rc", [&](const httplib::Request&, httplib::Response& r) {
      r.status = c.status;
      if (c.retryAfter) r.set_header("Retry-After", c.retryAfter);
      // Every status sends the same body, so a "true" after 429 or 500 shows that the body of a
      // failed answer is ignored.
      r.set_content(R"({"showInterstitial": "false"})", "application/json");
    });
    ServiceSettings s = testSettings();
    // The server picks its port when it is made, so the address has to be set anew for each case.
    s.set("remote_config.address", server.url("/rc"));
    run(json::object(), s);
    EXPECT_TRUE(remote().isFetchCompleted);
    for (const char* line : c.lines) EXPECT_TRUE(logged(line)) << line;
    EXPECT_EQ(remote().GetFirebaseValue(Constants::showInterstitial), c.showInterstitial);
  }
}

TEST_F(RemoteManagerTest, AFailedDependencyCheckLeavesEveryKeyEmptyForTheRun) {
  ServiceSettings s = testSettings();
  s.set("remote_config.dependency", "UnavailableMissing");
  run(json::object(), s);
  EXPECT_TRUE(logged("ERROR: Could not resolve all Firebase dependencies: UnavailableMissing"));
  // Unlike being offline, a failed check never gets as far as ending the fetch step, so code
  // waiting for this flag must cope with it staying false.
  EXPECT_FALSE(remote().isFetchCompleted);
  EXPECT_EQ(remote().GetFirebaseValue(Constants::rewardCash), "");
  EXPECT_FALSE(remote().IsFirebaseValueTrue(Constants::showInterstitial));
}

TEST_F(RemoteManagerTest, TheManagerOutlivesSceneChanges) {
  run();
  e().scenes().registerScene("Other", [](Engine&) {});
  // The new scene is empty, so managers found afterwards were carried over and not made by it.
  e().scenes().switchNow("Other");
  frames();
  ASSERT_TRUE(FirebaseManager::instance);
  EXPECT_EQ(remote().GetFirebaseValue(Constants::rewardCash), "1000");
  EXPECT_TRUE(AdsManager::adsManager && GoogleAdsManager::Instance);
}

TEST_F(RemoteManagerTest, TheAnalyticsManagerIsMadeOnceOnFirstUse) {
  start();
  AnalyticsManager& first = AnalyticsManager::instance();
  EXPECT_EQ(&AnalyticsManager::instance(), &first);
  size_t named = 0;
  // Each match adds one, so a second object made by the repeated call would give 2.
  e().forEachObject([&](SceneObject& o) { named += o.name() == "AnalyticsManager"; });
  EXPECT_EQ(named, 1u);
  first.EventTrigger("game_start");
  EXPECT_EQ(e().analytics().events().back().name, "game_start");
  EXPECT_TRUE(e().analytics().events().back().params.empty());
}

}  // namespace
}  // namespace vt::test
