#pragma once
// The ad objects of the ads SDK simulator, one class per format, shaped like a mobile ads SDK's:
// create with a unit identifier, set the events, load, show, destroy. Events run on the SDK
// thread (see ads_simulator.h). Destroying an ad (or dropping the object) guarantees that none of
// its events runs afterwards, so handlers may refer to the ad's owner. An ad object may outlive
// the simulator; it then does nothing.
#include <memory>
#include <string>

#include "engine/services/ads_types.h"

namespace vt::ads {

class AdsSimulator;
namespace detail {
class Core;
}

class Ad {
 public:
  virtual ~Ad();
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;

  // Handlers are read when an event is raised, so they may be set or changed at any time.
  void setEvents(AdEvents events);
  void destroy();
  bool destroyed() const { return destroyed_; }
  uint64_t id() const { return id_; }
  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  std::string toString() const;

 protected:
  Ad(AdsSimulator& sdk, AdFormat format, std::string unitId, AdSize size = {}, AdPosition position = AdPosition::Top);
  std::shared_ptr<detail::Core> core() const;

  std::weak_ptr<detail::Core> core_;
  uint64_t id_ = 0;
  AdFormat format_;
  std::string unitId_;
  bool destroyed_ = false;
};

class BannerView : public Ad {
 public:
  BannerView(AdsSimulator& sdk, std::string unitId, AdSize size, AdPosition position);
  void loadAd(const AdRequest& request);
  void show();
  void hide();
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

 private:
  AdSize size_;
  AdPosition position_;
};

class InterstitialAd : public Ad {
 public:
  InterstitialAd(AdsSimulator& sdk, std::string unitId) : Ad(sdk, AdFormat::Interstitial, std::move(unitId)) {}
  void loadAd(const AdRequest& request);
  bool isLoaded() const;
  void show();
};

class RewardedAd : public Ad {
 public:
  RewardedAd(AdsSimulator& sdk, std::string unitId) : Ad(sdk, AdFormat::Rewarded, std::move(unitId)) {}
  void loadAd(const AdRequest& request);
  bool isLoaded() const;
  void show();
};

// Loads by callback: the completion gets the ad, or an error message and no ad.
class RewardedInterstitialAd : public Ad {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd>, const std::string& error)>;
  static void load(AdsSimulator& sdk, std::string unitId, const AdRequest& request, LoadCallback done);
  // `userEarnedReward` runs on the SDK thread when the countdown completes.
  void show(std::function<void(const Reward&)> userEarnedReward);

 private:
  RewardedInterstitialAd(AdsSimulator& sdk, std::string unitId)
      : Ad(sdk, AdFormat::RewardedInterstitial, std::move(unitId)) {}
};

class AppOpenAd : public Ad {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, const std::string& error)>;
  static void load(AdsSimulator& sdk, std::string unitId, ScreenOrientation orientation, const AdRequest& request,
                   LoadCallback done);
  void show();
  ScreenOrientation orientation() const { return orientation_; }

 private:
  AppOpenAd(AdsSimulator& sdk, std::string unitId, ScreenOrientation o)
      : Ad(sdk, AdFormat::AppOpen, std::move(unitId)), orientation_(o) {}
  ScreenOrientation orientation_;
};

}  // namespace vt::ads
