/*
 * Helpers shared by the pages over a level, written so that a page still works when a service is
 * absent. Without remote configuration a value reads as empty, without catalogs the English
 * pattern is filled in, and without the ads manager the ad calls do nothing. The rewarded video
 * takes two steps: requestRewardedVideo starts it, and showLoadedRewardedVideo, run each frame,
 * puts it on screen.
 */
#include "game/pages/PageSupport.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/scene/engine.h"
#include "engine/services/localization.h"
#include "engine/ui/widgets.h"
#include "game/services/AdsManager.h"
#include "game/services/Constants.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GoogleAdsManager.h"
#include "game/state/StaticDataHandler.h"

namespace game::pages {

std::string remote(const char* key) {
  return FirebaseManager::instance ? FirebaseManager::instance->GetFirebaseValue(key) : std::string();
}

std::optional<int> wholeNumber(std::string_view text, int minimum, int maximum) {
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12" passes, "12a" stops before the end, and " 12" or "+12"
  // does not parse at all. The range is tested in 64 bits, before the narrowing to int, so
  // "3000000000" parses but is refused as above the maximum.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < minimum || value > maximum)
    return std::nullopt;
  return static_cast<int>(value);
}

void setText(const vt::BehaviourRef<vt::Text>& text, const std::string& value) {
  if (vt::Text* t = text.get()) t->setText(value);
}

std::string translate(vt::Engine& engine, const char* key, const char* english, const std::vector<std::string>& args) {
  // A key missing from the catalogs falls back to English too.
  if (const vt::Localization* l = engine.service<vt::Localization>(); l && l->has(key)) return l->translate(key, args);
  return vt::fillPlaceholders(english, args);
}

std::string translateCount(vt::Engine& engine, const char* key, long count, const char* englishOne, const char* englishOther) {
  const std::vector<std::string> args = {std::to_string(count)};
  if (const vt::Localization* l = engine.service<vt::Localization>(); l && l->has(key))
    return l->translateCount(key, count, args);
  // Form 0 is the singular: a count of 1 takes englishOne, 2 takes englishOther.
  return vt::fillPlaceholders(vt::englishLanguage().pluralIndex(count) == 0 ? englishOne : englishOther, args);
}

std::string levelValue(const char* prefix) { return prefix + std::to_string(StaticDataHandler::instance().SelectedLevel); }

void leaveTo(vt::Behaviour& page, std::string scene) {
  page.startRoutine(StaticDataHandler::LoadYourAsyncScene(std::move(scene)), "LoadYourAsyncScene");
}

void showLoadingPanel(bool on) {
  if (AdsManager::adsManager && AdsManager::adsManager->loadingPanel) AdsManager::adsManager->loadingPanel->setActive(on);
}

void showLoadedRewardedVideo() {
  if (AdsManager::adsManager) AdsManager::adsManager->ShowLoadedRewardedVideo();
}

void requestRewardedVideo() {
  AdsManager* ads = AdsManager::adsManager;
  // Leaves before the loading overlay goes up, since no ad would follow to lift it.
  if (!ads) {
    vt::logLine("no ads this run: no rewarded video");
    return;
  }
  ads->HideBanner();
  showLoadingPanel(true);
  ads->ShowReward();
}

void clearRewardPurposes() { setRewardPurpose(AdsManager::RewardPurpose::Revive); }

void setRewardPurpose(AdsManager::RewardPurpose purpose) {
  if (AdsManager* ads = AdsManager::adsManager) ads->setRewardPurpose(purpose);
}

void choosePanel(const vt::ObjectRef& standard, const vt::ObjectRef& offer) {
  // Only the exact text "true" chooses the offer; an empty value, as when remote configuration is
  // not running, gives the standard panel.
  const bool rewardedInterstitial = remote(Constants::enableRewardedInterstitial) == "true";
  offer.setActive(rewardedInterstitial);
  standard.setActive(!rewardedInterstitial);
}

bool backHeld(vt::Engine& engine) { return engine.input().getKey("escape"); }

}  // namespace game::pages
