/*
 * Settles the quality for a run by falling through three sources: command line, stored preference,
 * then a default based on the renderer.
 */
#include "app/graphics_quality.h"

#include "engine/core/log.h"

namespace app {

vt::GraphicsQuality chooseGraphicsQuality(const std::string& commandLine, vt::PreferenceStore& prefs,
                                          bool softwareRenderer) {
  vt::GraphicsQuality q = vt::GraphicsQuality::Medium;
  if (!commandLine.empty() && vt::parseQuality(commandLine, q)) {
    vt::logLine(std::string("graphics quality ") + vt::qualityName(q) + " (command line)");
    // Returns without storing, so the override leaves the player's choice alone.
    return q;
  }
  if (prefs.hasKey(kGraphicsQualityKey)) {
    const std::string stored = prefs.getString(kGraphicsQualityKey);
    if (vt::parseQuality(stored, q)) return q;
    vt::logLine("stored graphics quality '" + stored + "' is not low, medium or high: choosing again");
  }
  q = softwareRenderer ? vt::GraphicsQuality::Medium : vt::GraphicsQuality::High;
  // Once stored, this value is found by hasKey on later starts, so a change of renderer no longer
  // alters it.
  prefs.setString(kGraphicsQualityKey, vt::qualityName(q));
  vt::logLine(std::string("graphics quality ") + vt::qualityName(q) +
              (softwareRenderer ? " (software renderer, first start)" : " (graphics card, first start)"));
  return q;
}

}  // namespace app
