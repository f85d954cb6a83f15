#pragma once
// A running game service side: the platform services, the remote-configuration, adapter and
// policy objects, remote values served from a file, and stand-in pages that record what the ad
// code asks of them.
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/services/AdPageLinks.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GameServices.h"
#include "game/services/GoogleAdsManager.h"
#include "services_test_support.h"

namespace vt::test {

struct FakePages : AdPageLinks {
  bool complete = false, failed = false, outOfTime = false, revive = false, offer = false;
  std::vector<std::string> calls;
  bool hasCompletePage() const override { return complete; }
  void completeSetTotalScoreText(const std::string& t) override { calls.push_back("totalScoretext=" + t); }
  void completeRewardEarnedCash() override { calls.push_back("rewardEarnedCash"); }
  void completeSetCash() override { calls.push_back("SetCash"); }
  void completeRewardEarnedDoubleCash() override { calls.push_back("rewardEarnedDoubleCash"); }
  bool hasFailedPage() const override { return failed; }
  void failedSkipSuccess() override { calls.push_back("SkipSuccess"); }
  bool hasOutOfTimePage() const override { return outOfTime; }
  void outOfTimeWatingtime() override { calls.push_back("OutOfTime.watingtime"); }
  void outOfTimeClose() override { calls.push_back("close_OutOfTime"); }
  bool hasRevivePage() const override { return revive; }
  void reviveWatingtime() override { calls.push_back("watchvid.watingtime"); }
  void reviveClosebtn() override { calls.push_back("closebtn"); }
  bool hasRewardInterstitial() const override { return offer; }
  void rewardInterstitialClose() override { calls.push_back("RewardInterstitial.Close"); }
};

class GameServicesTest : public ServicesTest {
 protected:
  void TearDown() override {
    AdsManager::OnInterstitialClosedEvent.clear();
    ServicesTest::TearDown();
  }

  // Starts the service side with `remote` as the server's values and lets it settle: defaults
  // registered, the fetch done and activated, every ad of the adapter's start-up loaded.
  void run(const nlohmann::json& remote = nlohmann::json::object(), ServiceSettings s = testSettings()) {
    std::ofstream(dataDir + "/remote.json") << remote.dump();
    if (s.getString("remote_config.address").empty()) s.set("remote_config.address", dataDir + "/remote.json");
    if (e().app().forcedNetwork() == ForcedNetwork::Auto) e().app().forceNetwork(ForcedNetwork::Online);
    start(std::move(s));
    e().setService<AdPageLinks>(&pages);
    objects = game::createServiceObjects(e(), services->settings());
    frames(2);
    services->remoteConfig().waitForFetch();
    frames(2);
  }
  // Starts again from nothing, for tables of cases that each need a fresh run.
  void restart() {
    AdsManager::OnInterstitialClosedEvent.clear();
    services.reset();
    engine.reset();
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine = std::make_unique<Engine>(EngineConfig{dataDir, false, false});
    pages = FakePages{};
  }
  // Counts interstitial closed signals from now on.
  int* countClosed() {
    closedCount = 0;
    AdsManager::OnInterstitialClosedEvent.add([this] { ++closedCount; });
    return &closedCount;
  }
  ads::AdsSnapshot screen() { return services->ads().snapshot(); }
  AdsManager& policy() { return *AdsManager::adsManager; }
  GoogleAdsManager& adapter() { return *GoogleAdsManager::Instance; }

  FakePages pages;
  game::ServiceObjects objects;
  int closedCount = 0;
};

}  // namespace vt::test
