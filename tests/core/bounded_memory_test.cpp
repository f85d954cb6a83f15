// What the engine keeps in memory about a session (the log's copy, the analytics events) stays
// within a fixed bound however long the session runs, keeping the latest entries.
#include "engine/analytics/analytics.h"
#include "test_support.h"

namespace {

TEST(BoundedMemory, TheLogCopyKeepsTheLatestLinesWithinItsBound) {
  vt::test::ScopedLog captured;
  for (int i = 0; i < 50000; ++i) captured.log.line("attempt " + std::to_string(i));
  EXPECT_LE(captured.log.lines().size(), 4000u);
  EXPECT_TRUE(captured.log.contains("attempt 49999"));
  EXPECT_FALSE(captured.log.contains("attempt 1000 "));
  for (int i = 0; i < 8; ++i) captured.log.line(std::string(200 * 1024, 'x'));  // long lines count too
  size_t bytes = 0;
  for (const auto& l : captured.log.lines()) bytes += l.size();
  EXPECT_LE(bytes, 512u * 1024);
  captured.log.line("last");
  EXPECT_EQ(captured.log.lines().back(), "last");
}

TEST(BoundedMemory, AnalyticsKeepsTheLatestEventsWithinItsBound) {
  vt::Analytics a;
  for (int i = 0; i < 10000; ++i) {
    a.logEvent("level_start", {{"level", std::to_string(i)}});
    a.customEvent("tick");
  }
  EXPECT_LE(a.events().size(), vt::Analytics::kKeptEvents);
  EXPECT_LE(a.customEvents().size(), vt::Analytics::kKeptEvents);
  EXPECT_EQ(a.events().back().params[0].value, "9999");
}

}  // namespace
