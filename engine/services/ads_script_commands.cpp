/*
 * Adds the "ad close" script command, which presses the close control of the full-screen ad on
 * screen and fails with a message when there is none or the press lands elsewhere.
 */
#include "engine/services/ads_script_commands.h"

#include "engine/scene/engine.h"
#include "engine/services/ads_overlay.h"

namespace vt {

void registerAdScriptCommands(ScriptCommands& commands) {
  commands.add("ad close", {"ad close", 2, 2, [](Engine& e, const ScriptLine&) {
                 AdsOverlay* ads = e.service<AdsOverlay>();
                 TapRouter* taps = e.service<TapRouter>();
                 if (!ads || !taps) return ScriptResult::fail("this run has no ads to close");
                 AdLayout layout = ads->layout(taps->screenWidth(), taps->screenHeight());
                 if (!layout.fullScreen) return ScriptResult::fail("no full-screen ad is on screen");
                 const ScreenRect& c = layout.fullScreen->close;
                 // Goes through the tap router rather than closing the ad directly, so another
                 // overlay taking the press makes the command fail.
                 ScreenOverlays::Hit hit = taps->tap(c.centerX(), c.centerY());
                 if (hit.overlay == ads && hit.part.kind == AdsOverlay::kClose) return ScriptResult::next();
                 return ScriptResult::fail("the ad's close control did not take the press");
               }});
}

}  // namespace vt
