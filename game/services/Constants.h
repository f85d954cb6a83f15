#pragma once
// Every remote-configuration key the game knows, by its literal name. FirebaseManager registers
// the defaults in the order below; readers go through FirebaseManager.GetFirebaseValue or
// IsFirebaseValueTrue with these names.
class Constants {
 public:
  // Keys with a built-in default, in the order they are registered.
  static constexpr const char* bannerOurApp = "bannerOurApp";
  static constexpr const char* bannerGoogle = "bannerGoogle";
  static constexpr const char* interstitialOurApp = "interstitialOurApp";
  static constexpr const char* showInterstitial = "showInterstitial";
  static constexpr const char* interstitialFaceBook = "interstitialFaceBook";
  static constexpr const char* interstitialGoogle = "interstitialGoogle";
  static constexpr const char* interstitiaUnity = "interstitiaUnity";
  static constexpr const char* rewardFaceBook = "rewardFaceBook";
  static constexpr const char* rewardGoogle = "rewardGoogle";
  static constexpr const char* rewardUnity = "rewardUnity";
  static constexpr const char* priorApp = "priorApp";
  static constexpr const char* priorBannerApp = "priorBannerApp";
  static constexpr const char* priorBottomBannerApp = "priorBottomBannerApp";
  static constexpr const char* showInterstitialOnLaunch = "showInterstitialOnLaunch";
  static constexpr const char* interstitialOnLevelSelection = "interstitialOnLevelSelection";
  static constexpr const char* interstitialOnLevelResult = "interstitialOnLevelResult";
  static constexpr const char* interstitialingame = "interstitialingame";
  static constexpr const char* exitflaginterstitial = "exitflaginterstitial";
  static constexpr const char* ratingFrequency = "ratingFrequency";
  static constexpr const char* ratingCloseBtn = "ratingCloseBtn";
  static constexpr const char* disableRating = "disableRating";
  static constexpr const char* levelSkipObj = "levelSkipObj";
  static constexpr const char* currentAppVersion = "currentAppVersion";
  static constexpr const char* rewardCash = "rewardCash";
  static constexpr const char* controlsflag = "controlsflag";
  static constexpr const char* nointernetExit = "nointernetExit";
  static constexpr const char* directNxtLevel = "directNxtLevel";
  static constexpr const char* rewardDialog = "rewardDialog";
  static constexpr const char* levelcompletionadfrequency = "levelcompletionadfrequency";
  static constexpr const char* levelfailadfrequency = "levelfailadfrequency";
  static constexpr const char* levelselectionadfrequency = "levelselectionadfrequency";
  static constexpr const char* splashinterstitialdelay = "splashinterstitialdelay";
  static constexpr const char* NoofCoinsToRevive = "NoofCoinsToRevive";
  static constexpr const char* showInterstitialOnRevive = "showInterstitialOnRevive";
  static constexpr const char* interstitialonPause = "interstitialonPause";
  static constexpr const char* enableAppOpenAd = "enableAppOpenAd";

  // Registered with defaults although nothing in the game reads them.
  static constexpr const char* iconOurApp = "iconOurApp";
  static constexpr const char* bannerFaceBook = "bannerFaceBook";
  static constexpr const char* bannerRecGoogle = "bannerRecGoogle";
  static constexpr const char* adRotationPolicy = "adRotationPolicy";
  static constexpr const char* adRotationPolicyReward = "adRotationPolicyReward";
  static constexpr const char* priorIconApp = "priorIconApp";
  static constexpr const char* priorThumbIconApp = "priorThumbIconApp";
  static constexpr const char* showInterstitialOnLaunchFB = "showInterstitialOnLaunchFB";
  static constexpr const char* Leveltohomeflag = "Leveltohomeflag";
  static constexpr const char* enableCustomRating = "enableCustomRating";
  static constexpr const char* enableIronSourceMediation = "enableIronSourceMediation";
  static constexpr const char* bannerAdaptiveGoogle = "bannerAdaptiveGoogle";
  static constexpr const char* levelThumbsnails = "levelThumbsnails";
  static constexpr const char* themeUnlockFlag = "themeUnlockFlag";

  // Read without a default: empty text, so their features are off until the server sets them.
  static constexpr const char* bottomBannerOurApp = "bottomBannerOurApp";
  static constexpr const char* enableRewardedInterstitial = "enableRewardedInterstitial";

  // Coins paid for one claim of the daily reward, whatever the calendar shows for the day; also
  // the complete page's video bonus when remote "rewardCash" gives no usable amount.
  static constexpr int CASHTOEARN = 1000;

  // The promotion entry of an own app is its name; these follow the name for its banners.
  static constexpr const char* bannerSuffix = "Banner";
  static constexpr const char* bottomBannerSuffix = "BottomBanner";
};
