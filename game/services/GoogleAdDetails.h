#pragma once
// The ad unit identifiers, one record per format with a value per platform. The values are
// settings ("ad_units.<record>.<platform>", content/settings/services.json), never literals of the
// game: a record built without settings has empty identifiers, and the ads SDK refuses to load
// an empty one.
#include <string>

namespace vt {
class ServiceSettings;
}

struct AppId {
  std::string android, IOS, other = "unexpected_platform";
};

// One record shape serves every ad unit: BannerAdId, RecBannerAdId, InterstitialAdId, ...
struct AdUnitId {
  std::string android, IOS, editor = "unused";
};
using BannerAdId = AdUnitId;
using RecBannerAdId = AdUnitId;
using InterstitialAdId = AdUnitId;
using RewardInterstitialAdId = AdUnitId;
using OpenAdd = AdUnitId;
using RewardVideoAdId = AdUnitId;
using NativeAdId = AdUnitId;

struct GoogleAdDetails {
  AppId appId;
  BannerAdId bannerAdId;
  RecBannerAdId recbannerAdId;
  InterstitialAdId interstitialAdId;
  RewardInterstitialAdId rewardInterstitialAdId;
  OpenAdd appOpenAd;
  NativeAdId nativeAdId;
  RewardVideoAdId rewardVideoAdId;

  static GoogleAdDetails fromSettings(const vt::ServiceSettings& settings);
};
