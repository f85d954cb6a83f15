// The settings file and its knobs: malformed or hostile files change nothing, and numbers outside
// a knob's range are logged once and replaced by the default.
#include "engine/services/settings.h"

#include "core/test_support.h"

namespace vt::test {
namespace {

TEST(Settings, HostileFilesChangeNothing) {
  ScopedLog captured;
  for (const std::string& text : {std::string("{\"a\": ") + std::string(65000, '[') + std::string(65000, ']') + "}",
                                  std::string(100000, '{'), std::string("[1, 2]"), std::string("{\"a\": 1")}) {
    ServiceSettings s;
    EXPECT_FALSE(s.loadText(text, "test"));
    EXPECT_TRUE(s.values().empty());
  }
  EXPECT_TRUE(captured.log.contains("nested deeper than"));
  ServiceSettings s;
  EXPECT_FALSE(s.loadFile(tempDir("vt-settings")));  // a folder, not a file
  EXPECT_TRUE(captured.log.contains("(a folder)"));
}

TEST(Settings, NumbersOutsideTheirRangeFallBackWithOneLine) {
  ScopedLog captured;
  ServiceSettings s;
  ASSERT_TRUE(s.loadText(R"({"ads": {"latency": 1e300, "seed": -4, "fill": 0.25}})", "test"));
  EXPECT_EQ(s.getNumberIn("ads.latency", 0.5, 0, 3600), 0.5);
  EXPECT_EQ(s.getNumberIn("ads.latency", 0.5, 0, 3600), 0.5);
  EXPECT_EQ(s.getNumberIn("ads.seed", 1, 0, 1e15), 1);
  EXPECT_EQ(s.getNumberIn("ads.fill", 1, 0, 1), 0.25);
  EXPECT_EQ(captured.log.count("setting ads.latency"), 1u);
  EXPECT_TRUE(s.defines("ads.fill"));
  EXPECT_FALSE(s.defines("ads.fil"));
}

}  // namespace
}  // namespace vt::test
