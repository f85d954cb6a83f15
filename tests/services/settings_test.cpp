// The settings file and its knobs: malformed or hostile files change nothing, and numbers outside
// a knob's range are logged once and replaced by the default.
#include "engine/services/settings.h"

#include <functional>

#include "core/test_support.h"
#include "engine/services/ads_simulator.h"
#include "engine/services/picture_download.h"
#include "engine/services/platform_services.h"

namespace vt::test {
namespace {

// The texts are balanced but far too deep, deep and never closed, a list at the top level, and an
// object missing its last brace. The last holds a complete pair before it breaks off, so the empty
// values show that nothing is kept from a text that fails later.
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
  // Nested objects become dotted names: latency inside ads is read as ads.latency.
  ASSERT_TRUE(s.loadText(R"({"ads": {"latency": 1e300, "seed": -4, "fill": 0.25}})", "test"));
  // 1e300 lies above 3600, so the default 0.5 is returned. The second, identical read is there for
  // the log count below, which must stay at one line.
  EXPECT_EQ(s.getNumberIn("ads.latency", 0.5, 0, 3600), 0.5);
  EXPECT_EQ(s.getNumberIn("ads.latency", 0.5, 0, 3600), 0.5);
  // -4 is under the minimum of 0 and gives the default 1, while 0.25 lies within 0 to 1 and is
  // returned as it stands.
  EXPECT_EQ(s.getNumberIn("ads.seed", 1, 0, 1e15), 1);
  EXPECT_EQ(s.getNumberIn("ads.fill", 1, 0, 1), 0.25);
  EXPECT_EQ(captured.log.count("setting ads.latency"), 1u);
  EXPECT_TRUE(s.defines("ads.fill"));
  // A name that is only the beginning of a defined one does not count as defined.
  EXPECT_FALSE(s.defines("ads.fil"));
}

// Every knob the services read, given what a typo or a hostile settings file could hold: each is
// logged once by name and its default used, by the very reader the game runs.
TEST(Settings, EveryKnobOutsideItsRangeFallsBackToItsDefault) {
  // The value is text because set() takes text. The function runs the real reader and tells
  // whether the field still has its default.
  struct Case {
    const char* key;
    const char* value;
    std::function<bool(const ServiceSettings&)> keptDefault;
  };
  // The expected picture limits come from a default-made object, so changing those defaults needs
  // no change here. The other cases spell their defaults out and must follow any change.
  const PictureLimits pictures;
  // This shares its name with the ads namespace. Both work below, since a name before :: is looked
  // up only among namespaces and types.
  const auto ads = [](const ServiceSettings& s) { return ads::SimulatorOptions::fromSettings(s); };
  const Case cases[] = {
      {"promotion.max_bytes", "-1", [&](auto& s) { return pictureLimits(s).maxBytes == pictures.maxBytes; }},
      {"promotion.max_bytes", "1e12", [&](auto& s) { return pictureLimits(s).maxBytes == pictures.maxBytes; }},
      {"promotion.timeout_seconds", "1e300", [&](auto& s) { return pictureLimits(s).timeoutSeconds == pictures.timeoutSeconds; }},
      {"promotion.timeout_seconds", "0", [&](auto& s) { return pictureLimits(s).timeoutSeconds == pictures.timeoutSeconds; }},
      {"promotion.max_side", "100000", [&](auto& s) { return pictureLimits(s).maxSide == pictures.maxSide; }},
      {"promotion.max_side", "12.5", [&](auto& s) { return pictureLimits(s).maxSide == pictures.maxSide; }},
      {"ads.rewarded.show_failures", "-7", [&](auto& s) { return ads(s).of(ads::AdFormat::Rewarded).showFailures == -1; }},
      {"ads.rewarded.show_failures", "1e10", [&](auto& s) { return ads(s).of(ads::AdFormat::Rewarded).showFailures == -1; }},
      {"ads.rewarded.reward", "maybe", [&](auto& s) { return ads(s).of(ads::AdFormat::Rewarded).rewardEarned; }},
      {"ads.latency", "-1", [&](auto& s) { return ads(s).latency == 0.5; }},
      {"remote_config.max_bytes", "1e300",
       [](auto& s) { return PlatformServices::remoteConfigOptions(s, "").limits.maxBytes == size_t{1} << 20; }},
      {"analytics.batch_size", "0", [](auto& s) { return PlatformServices::analyticsOptions(s, "").batchSize == 20; }},
  };
  for (const Case& c : cases) {
    // A fresh log and fresh settings for each case, so the single line counted belongs to this
    // knob and this value, even where a key appears twice in the table.
    ScopedLog captured;
    ServiceSettings s;
    s.set(c.key, c.value);
    EXPECT_TRUE(c.keptDefault(s)) << c.key << " = " << c.value;
    // The line must quote the value as it was written, such as '1e12', so that a typo can be found
    // in the file.
    EXPECT_EQ(captured.log.count(std::string("setting ") + c.key + " = '" + c.value + "'"), 1u) << c.key;
  }
}

}  // namespace
}  // namespace vt::test
