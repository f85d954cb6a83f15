#pragma once
// What every page over a level does the same way: reading remote values, the coin balance,
// leaving the level for another scene, and the per-frame step that shows a rewarded video once
// it has loaded.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object_ref.h"
#include "game/services/AdsManager.h"

namespace vt {
class Behaviour;
class Engine;
class Text;
}  // namespace vt

namespace game::pages {

// The remote value of `key` as text, empty when remote configuration is not running.
std::string remote(const char* key);

// A whole number from outside (a remote value) in [minimum, maximum], or nothing.
std::optional<int> wholeNumber(std::string_view text, int minimum = 0, int maximum = 1'000'000'000);

void setText(const vt::BehaviourRef<vt::Text>& text, const std::string& value);

// The text of catalog key `key` ("pages.seconds") with its placeholders filled; `english` (the
// same pattern) when the run has no catalogs, as headless tests do.
std::string translate(vt::Engine& engine, const char* key, const char* english, const std::vector<std::string>& args = {});
// A counted text ("pages.coins": "{0} Coins") in the plural form `count` takes in the player's
// language, with {0} the count; `englishOne` and `englishOther` (English's two forms) when the
// run has no catalogs.
std::string translateCount(vt::Engine& engine, const char* key, long count, const char* englishOne, const char* englishOther);

// "Level_" + the selected level (the analytics level value); `prefix` for the one event that
// writes it in lower case.
std::string levelValue(const char* prefix = "Level_");

// Leaves the level for `scene` through the play state's loading routine, run on `page`.
void leaveTo(vt::Behaviour& page, std::string scene);

// The pending rewarded video: once the video a page asked for has loaded, show it, clear the
// flag and lift the loading overlay. Every page that asks for videos runs this each frame.
void showLoadedRewardedVideo();
// The policy's overlays (each may be missing when the ads side is not running).
void showLoadingPanel(bool on);
// Starts a rewarded video the way every page does: the banner goes, the loading overlay comes,
// then the request (which lifts the overlay again when the device is offline).
void requestRewardedVideo();
// The policy's four reward purposes, all cleared (a revive).
void clearRewardPurposes();
// Exactly one purpose set, the others cleared.
void setRewardPurpose(AdsManager::RewardPurpose purpose);

// The revive and out-of-time pages' panel: the rewarded-interstitial offer when remote
// "enableRewardedInterstitial" is "true", else the standard one.
void choosePanel(const vt::ObjectRef& standard, const vt::ObjectRef& offer);

// The back key (Escape, a gamepad's B) is held this frame.
bool backHeld(vt::Engine& engine);

}  // namespace game::pages
