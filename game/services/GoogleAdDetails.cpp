/*
 * Fills a GoogleAdDetails record from the settings, one key per format and platform; unit covers
 * the seven formats that share a record shape, and fromSettings reads the app identifier itself.
 */
#include "game/services/GoogleAdDetails.h"

#include "engine/services/settings.h"

namespace {
AdUnitId unit(const vt::ServiceSettings& s, const std::string& record) {
  AdUnitId id;
  id.android = s.getString("ad_units." + record + ".android");
  id.IOS = s.getString("ad_units." + record + ".ios");
  // The member's own default is the fallback, so without "ad_units.banner.editor" the banner
  // record keeps "unused".
  id.editor = s.getString("ad_units." + record + ".editor", id.editor);
  return id;
}
}  // namespace

GoogleAdDetails GoogleAdDetails::fromSettings(const vt::ServiceSettings& s) {
  GoogleAdDetails d;
  d.appId.android = s.getString("ad_units.app_id.android");
  d.appId.IOS = s.getString("ad_units.app_id.ios");
  d.appId.other = s.getString("ad_units.app_id.other", d.appId.other);
  d.bannerAdId = unit(s, "banner");
  d.recbannerAdId = unit(s, "rec_banner");
  d.interstitialAdId = unit(s, "interstitial");
  d.rewardInterstitialAdId = unit(s, "reward_interstitial");
  d.appOpenAd = unit(s, "app_open");
  d.nativeAdId = unit(s, "native");
  d.rewardVideoAdId = unit(s, "reward_video");
  return d;
}
