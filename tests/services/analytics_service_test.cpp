// The analytics service: JSON lines in the data folder with parameters in order, the engine's
// custom events marked apart, and batched uploads to a loopback collector.
#include <fstream>

#include <nlohmann/json.hpp>

#include "services_test_support.h"

namespace vt::test {
namespace {

using nlohmann::json;

// Each line is parsed on its own, so a half-written line makes json::parse throw and fails the
// test. A file that cannot be opened gives an empty vector, which the caller's size check then
// reports.
std::vector<json> readLines(const std::string& path) {
  std::vector<json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  return out;
}

class AnalyticsServiceTest : public ServicesTest {};

TEST_F(AnalyticsServiceTest, EventsAreAppendedAsJsonLinesWithTheirParametersInOrder) {
  start();
  e().analytics().logEvent("level_savepoint", {{Analytics::kParameterLevel, "Level_12"}, {"SavePoint", "S_SavePoint3"}});
  e().analytics().logEvent("game_start");
  e().analytics().customEvent("Rate_Close");
  auto lines = readLines(dataDir + "/analytics.jsonl");
  // A fatal check, because the lines are indexed without bounds checks below.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], "level_savepoint");
  EXPECT_EQ(lines[0]["params"], json::parse(R"([{"name":"level","value":"Level_12"},
                                                {"name":"SavePoint","value":"S_SavePoint3"}])"));
  // An event without parameters still writes an empty array; a missing key would read as null and
  // fail here.
  EXPECT_EQ(lines[1]["params"], json::array());
  EXPECT_EQ(lines[2]["source"], "engine");
  EXPECT_EQ(lines[0]["source"], "service");
  EXPECT_EQ(e().analytics().customEvents(), std::vector<std::string>{"Rate_Close"});
  EXPECT_EQ(e().analytics().count("Rate_Close"), 0u);  // not an analytics-service event
}

TEST_F(AnalyticsServiceTest, UploadsBatchesAndRetriesAfterAFailedUpload) {
  LoopbackServer collector;
  std::mutex mutex;
  std::vector<size_t> batches;
  // The handler runs on the collector's thread while the test flips this flag, hence the atomic;
  // batches is guarded by the mutex for the same reason.
  std::atomic<bool> refuse{true};
  collector.server().Post("/events", [&](const httplib::Request& req, httplib::Response& r) {
    if (refuse) {
      r.status = 503;
      return;
    }
    std::lock_guard lock(mutex);
    batches.push_back(json::parse(req.body)["events"].size());
  });
  ServiceSettings s = testSettings();
  s.set("analytics.upload_address", collector.url("/events"));
  s.set("analytics.batch_size", "2");
  s.set("analytics.flush_seconds", "0.05");
  start(s);
  for (int i = 0; i < 3; ++i) e().analytics().logEvent("level_start", {{"level", "Level_" + std::to_string(i)}});
  services->analytics().flush();
  // A refused upload must neither count as sent nor drop anything: all three events stay pending.
  EXPECT_EQ(services->analytics().uploadedCount(), 0u);
  EXPECT_EQ(services->analytics().pendingCount(), 3u);
  refuse = false;
  e().analytics().logEvent("level_complete");
  services->analytics().flush();
  EXPECT_EQ(services->analytics().uploadedCount(), 4u);
  std::lock_guard lock(mutex);
  // The three kept events and level_complete make four, which a batch size of 2 splits into two
  // requests of two.
  EXPECT_EQ(batches, (std::vector<size_t>{2, 2}));
}

}  // namespace
}  // namespace vt::test
