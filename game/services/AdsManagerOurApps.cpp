// AdsManager's promotion slots for our own apps: the full-screen slot, the main menu's banner and
// the menus' bottom banner. Which app each slot shows comes from the remote configuration; the
// preference store remembers what each slot has shown and what the player clicked, so every slot
// rotates through its list and never again offers an app the player already went to.
#include <filesystem>

#include "engine/scene/engine.h"
#include "engine/services/picture_download.h"
#include "engine/services/settings.h"
#include "engine/ui/widgets.h"
#include "game/services/AdsManager.h"
#include "game/services/Constants.h"
#include "game/services/FirebaseManager.h"
#include "game/services/MenuLinks.h"
#include "game/services/OurApps.h"

namespace {
constexpr const char* kClickedApps = "clickedApps";

std::string remoteValue(const std::string& key) {
  return FirebaseManager::instance ? FirebaseManager::instance->GetFirebaseValue(key) : std::string();
}
}  // namespace

struct AdsManager::PromoSlot {
  const char* label;      // for log lines and the click's analytics parameter
  const char* switchKey;  // remote switch
  const char* listKey;    // remote candidate list
  const char* shownKey;   // preference: shown since the rotation restarted
  const char* suffix;     // after the app's name, the remote key of its creative
  vt::ObjectRef AdsManager::*panel;
  vt::ObjectRef AdsManager::*button;
  std::string AdsManager::*name;
  std::string AdsManager::*link;
};

namespace {
const AdsManager::PromoSlot kInterstitialSlot{"Interstitial", Constants::interstitialOurApp, Constants::priorApp,
                                              "shownInt", "", &AdsManager::ourAd, &AdsManager::adButton,
                                              &AdsManager::appName, &AdsManager::appLink};
const AdsManager::PromoSlot kBannerSlot{"Banner", Constants::bannerOurApp, Constants::priorBannerApp,
                                        "shownBanners", Constants::bannerSuffix, &AdsManager::ourAdBanner,
                                        &AdsManager::adButtonBanner, &AdsManager::appNameBan, &AdsManager::appLinkBan};
const AdsManager::PromoSlot kBottomSlot{"BottomBanner", Constants::bottomBannerOurApp, Constants::priorBottomBannerApp,
                                        "shownBottomBanners", Constants::bottomBannerSuffix,
                                        &AdsManager::ourAdBottomBanner, &AdsManager::adButtonBottomBanner,
                                        &AdsManager::appNameBottomBan, &AdsManager::appLinkBottomBan};
}  // namespace

void AdsManager::bindOurApps(vt::Bindings<AdsManager>& b) {
  b.method("ShowOurAppInterstitial", &AdsManager::ShowOurAppInterstitial)
      .method("ShowOurAppBanner", &AdsManager::ShowOurAppBanner)
      .method("ShowOurAppBottomBanner", &AdsManager::ShowOurAppBottomBanner)
      .method("HideOurAppBottomBanner", &AdsManager::HideOurAppBottomBanner)
      .method("CloseOurAppInterstitial", &AdsManager::CloseOurAppInterstitial)
      .method("CloseOurAppBanner", &AdsManager::CloseOurAppBanner)
      .method("CloseOurAppBottomBanner", &AdsManager::CloseOurAppBottomBanner)
      .method("OurInterstitialOnClick", &AdsManager::OurInterstitialOnClick)
      .method("OurBannerOnClick", &AdsManager::OurBannerOnClick)
      .method("OurBottomBannerOnClick", &AdsManager::OurBottomBannerOnClick)
      .routine("ShowBannerOur", &AdsManager::ShowBannerOur);
}

// ---- Choosing -----------------------------------------------------------------------------------

std::string AdsManager::getClickedIcons(const std::string& type) {
  return OurApps::firstNotClicked(engine().prefs().getString(kClickedApps, ""), remoteValue(type));
}

namespace {
std::string choose(vt::PreferenceStore& prefs, const AdsManager::PromoSlot& slot) {
  std::string shown = prefs.getString(slot.shownKey, "");
  const std::string before = shown;
  std::string name = OurApps::next(prefs.getString(kClickedApps, ""), shown, remoteValue(slot.listKey));
  if (shown != before) prefs.setString(slot.shownKey, shown);  // the rotation restarted
  return name;
}
}  // namespace

std::string AdsManager::getOurApp() { return choose(engine().prefs(), kInterstitialSlot); }
std::string AdsManager::getOurAppBanners() { return choose(engine().prefs(), kBannerSlot); }
std::string AdsManager::getOurAppBottomBanners() { return choose(engine().prefs(), kBottomSlot); }

// ---- Showing --------------------------------------------------------------------------------

void AdsManager::showSlot(const PromoSlot& slot) {
  if (!Remote(slot.switchKey)) return;
  const std::string name = choose(engine().prefs(), slot);
  if (name.empty()) return;
  const auto creative = OurApps::parseCreative(remoteValue(name + slot.suffix));
  if (!creative) {
    vt::logLine(std::string("promotion ") + slot.label + ": the creative of " + name +
                " has no \"$\" between picture and link; nothing shown");
    return;
  }
  this->*slot.name = name;
  this->*slot.link = creative->link;
  startRoutine(installPicture(slot, creative->picture));
}

void AdsManager::ShowOurAppInterstitial() {
  vt::logLine("0000000000 ShowOurInterstitial");
  showSlot(kInterstitialSlot);
}

void AdsManager::ShowOurAppBanner() {
  if (!isBannerShowed) startRoutine(ShowBannerOur(), "ShowBannerOur");
}

vt::Routine AdsManager::ShowBannerOur() {
  co_await vt::waitSeconds(2);
  showSlot(kBannerSlot);
}

void AdsManager::ShowOurAppBottomBanner() { showSlot(kBottomSlot); }
void AdsManager::HideOurAppBottomBanner() { ourAdBottomBanner.setActive(false); }

vt::Routine AdsManager::setOurAppInterstitialImage(std::string url) { return installPicture(kInterstitialSlot, url); }
vt::Routine AdsManager::setImageBanner(std::string url) { return installPicture(kBannerSlot, url); }
vt::Routine AdsManager::setImageBottomBanner(std::string url) { return installPicture(kBottomSlot, url); }

vt::Routine AdsManager::installPicture(const PromoSlot& slot, std::string url) {
  if (!pictures_) {
    const vt::ServiceSettings* s = engine().service<vt::ServiceSettings>();
    const vt::PictureLimits limits = s ? vt::pictureLimits(*s) : vt::PictureLimits{};
    const std::string& data = engine().config().dataDir;
    pictures_ = std::make_shared<vt::PictureDownloads>(data.empty() ? std::string() : data + "/promotion", limits);
  }
  const std::string name = this->*slot.name;
  auto job = pictures_->fetch(url);
  // The frame's `job` keeps the download alive; the wait holds a plain pointer (GCC 12 may destroy
  // the temporaries of a co_await expression twice, which a captured shared_ptr does not survive).
  const vt::PictureDownloads::Job* pending = job.get();
  co_await vt::waitUntil([pending] { return pending->done.load(); });
  vt::ObjectRef& panel = this->*slot.panel;
  if (!job->picture) {
    vt::logLine(std::string("promotion ") + slot.label + ": the picture of " + name + " was not shown: " + job->error);
    panel.setActive(false);
    co_return;
  }
  // The banner belongs to the main menu: elsewhere it is installed but kept out of sight.
  const bool onMenu = MenuLinks::menu && MenuLinks::menu->menuPageShown();
  if (&slot != &kBannerSlot || onMenu) panel.setActive(true);
  if (vt::SceneObject* button = (this->*slot.button).get())
    if (auto* image = button->getComponent<vt::Image>()) {
      image->picture = job->picture;
      image->color = {1, 1, 1, 1};
    }
  vt::PreferenceStore& prefs = engine().prefs();
  prefs.setString(slot.shownKey, OurApps::appended(prefs.getString(slot.shownKey, ""), name));
  if (&slot == &kBannerSlot) isBannerShowed = true;
}

// ---- Closing and clicking ---------------------------------------------------------------------

void AdsManager::CloseOurAppInterstitial() { ourAd.setActive(false); }
void AdsManager::CloseOurAppBanner() { ourAdBanner.setActive(false); }
void AdsManager::CloseOurAppBottomBanner() {}

void AdsManager::clickSlot(const PromoSlot& slot) {
  const std::string& name = this->*slot.name;
  if (name.empty()) {
    // Nothing was chosen for this slot: a click must not write an empty name into the lists.
    vt::logLine(std::string("promotion ") + slot.label + ": clicked with no app shown");
    return;
  }
  engine().app().openUrl(this->*slot.link);
  if (&slot != &kBottomSlot) (this->*slot.panel).setActive(false);
  engine().analytics().logEvent("OUR_APPS", {{slot.label, "Clicked_" + name}});
  StoreClickedApps(name);
}

void AdsManager::OurInterstitialOnClick() { clickSlot(kInterstitialSlot); }
void AdsManager::OurBannerOnClick() { clickSlot(kBannerSlot); }
void AdsManager::OurBottomBannerOnClick() { clickSlot(kBottomSlot); }

void AdsManager::StoreClickedApps(const std::string& name) {
  vt::PreferenceStore& prefs = engine().prefs();
  const std::string old = prefs.getString(kClickedApps, "");
  vt::logLine("first String" + old);
  prefs.setString(kClickedApps, OurApps::appended(old, name));
  if (!old.empty()) vt::logLine("second String" + prefs.getString(kClickedApps, ""));
}
