/*
 * Brings a fallen car back into the level by two routes that meet in watingtime. A watched video
 * gets there from AdsManager::RewardCallBack; a coin payment gets there from OnInterstitialClosed,
 * which acts only while coinRevivePending_ is set. After the wait, Saving_Car has Resetting_Car
 * move the car and then hides the page. onEnable has to come first: it picks the car, sets the
 * price and subscribes to the closing event, and onDisable ends that subscription.
 */
#include "game/state/Coins.h"
#include "game/pages/watchvid_Page.h"

#include <climits>

#include "engine/audio/audio_system.h"
#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/level/CarBody.h"
#include "game/level/Car_Manager.h"
#include "game/level/GameManager.h"
#include "game/pages/OutOfTime_Page.h"
#include "game/pages/PageLinks.h"
#include "game/pages/PageSupport.h"
#include "game/services/Constants.h"

using namespace game::pages;

watchvid_Page* watchvid_Page::insti = nullptr;

namespace {

void startActiveEngine(vt::Engine& e) {
  if (vt::VehicleController* vc = vt::VehicleController::current(e)) vc->startEngine();
}

// Does nothing without a Car_Manager. The flag goes off when a video is asked for and when the
// wait starts, and on again in Saving_Car once the car has been dealt with.
void armFailure(bool on) {
  if (Car_Manager::instance) Car_Manager::instance->temp = on;
}

}  // namespace

void watchvid_Page::bind(vt::Bindings<watchvid_Page>& b) {
  b.method("Watchvid_Btn", &watchvid_Page::Watchvid_Btn)
      .method("ReviveWithCoins", &watchvid_Page::ReviveWithCoins)
      .method("closebtn", &watchvid_Page::closebtn)
      .method("watingtime", &watchvid_Page::watingtime)
      .method("OnInterstitialClosed", &watchvid_Page::OnInterstitialClosed)
      .method("Saving_Car", &watchvid_Page::Saving_Car)
      .method("Resetting_Car", &watchvid_Page::Resetting_Car)
      .field("GM", &watchvid_Page::GM)
      .field("frameObj", &watchvid_Page::frameObj)
      .field("rewardIntFrame", &watchvid_Page::rewardIntFrame)
      .field("waitingpage", &watchvid_Page::waitingpage)
      .field("coinsToDeductBtn", &watchvid_Page::coinsToDeductBtn)
      .field("coinsToDeductText", &watchvid_Page::coinsToDeductText)
      .field("totalCoinsText", &watchvid_Page::totalCoinsText)
      .field("coinsToDeduct", &watchvid_Page::coinsToDeduct);
}

GameManager* watchvid_Page::gameManager() const { return GM ? GM.get() : GameManager::instance; }

void watchvid_Page::awake() { installPageLinks(engine()); }

void watchvid_Page::onDestroy() {
  if (insti == this) insti = nullptr;
}

void watchvid_Page::onEnable() {
  vt::Engine& e = engine();
  insti = this;
  // RewardCallBack asks for the out-of-time page before the revive page, so a leftover pointer
  // there would send this page's video reward to the wrong page.
  OutOfTime_Page::insti = nullptr;
  coinRevivePending_ = false;
  GameManager* gm = gameManager();
  Car = gm ? gm->Car : vt::ObjectRef();
  // The callback keeps the id and not the pointer: raise() works on a copy of the list, so it can
  // still run after this page has unsubscribed, and the lookup covers a page that is gone.
  closedToken_ = AdsManager::OnInterstitialClosedEvent.add([id = this->id(), &e] {
    if (auto* page = dynamic_cast<watchvid_Page*>(e.behaviourById(id))) page->OnInterstitialClosed();
  });

  const std::string price = remote(Constants::NoofCoinsToRevive);
  if (!price.empty()) {
    // A price that is not a whole number from 0 up keeps the one the page had.
    if (std::optional<int> parsed = wholeNumber(price, 0, INT32_MAX)) coinsToDeduct = *parsed;
    else vt::logLine("Exception: NoofCoinsToRevive '" + price + "' is not a price; it stays " + std::to_string(coinsToDeduct));
  }
  const int balance = game::coins(e.prefs());
  setText(totalCoinsText, std::to_string(balance));
  // A balance equal to the price is enough: 100 coins at price 100 enable the button, 99 do not.
  if (vt::Button* b = coinsToDeductBtn.get()) b->interactable = balance >= coinsToDeduct;
  setText(coinsToDeductText, translateCount(e, "pages.coins", coinsToDeduct, "{0} Coin", "{0} Coins"));
  choosePanel(frameObj, rewardIntFrame);
}

void watchvid_Page::onDisable() {
  AdsManager::OnInterstitialClosedEvent.remove(closedToken_);
  closedToken_ = 0;
}

void watchvid_Page::update() { showLoadedRewardedVideo(); }

void watchvid_Page::Watchvid_Btn() {
  vt::setGlobalVolume(engine(), 0.5f);
  if (vt::SceneObject* car = Car.get()) {
    if (auto* vc = car->getComponent<vt::VehicleController>()) vc->stopEngine();
  }
  // A video counts as a revive only when no reward flag is set, so older purposes go before the
  // request.
  clearRewardPurposes();
  requestRewardedVideo();
  armFailure(false);
}

void watchvid_Page::ReviveWithCoins() {
  vt::Engine& e = engine();
  if (!coinRevivePending_ && game::coins(e.prefs()) >= coinsToDeduct) {
    game::addCoins(e.prefs(), -int64_t{coinsToDeduct}, game::CoinReason::Revive);
    // Set before the ad is asked for: with the revive interstitial switched off, the closing event
    // is raised inside ShowInterstitialCoinsRevive, and OnInterstitialClosed would ignore it
    // without this flag.
    coinRevivePending_ = true;
    if (AdsManager* ads = AdsManager::adsManager) {
      // Shown before the request for the same reason: AdsManager hides it right after raising the
      // event, so shown later it could stay up.
      if (ads->intLoadingPage) ads->intLoadingPage->setActive(true);
      ads->ShowInterstitialCoinsRevive();
    } else {
      OnInterstitialClosed();  // no ads this run: nothing to wait for
    }
  }
  setText(totalCoinsText, std::to_string(game::coins(e.prefs())));
}

void watchvid_Page::OnInterstitialClosed() {
  // Only the interstitial of a paid revive revives; any other closing is not a payment.
  if (!coinRevivePending_) return;
  coinRevivePending_ = false;
  watingtime();
}

void watchvid_Page::watingtime() {
  waitingpage.setActive(true);
  startActiveEngine(engine());
  invoke("Saving_Car", 2.0);
  armFailure(false);
}

void watchvid_Page::Saving_Car() {
  vt::Engine& e = engine();
  e.time().setTimeScale(1);
  game::carbody::setPhysicsStepping(e, true);
  // The car is moved before it is made active, so an inactive car reappears already in its new
  // place.
  Resetting_Car();
  startActiveEngine(engine());
  Car.setActive(true);
  waitingpage.setActive(false);
  if (GameManager* gm = GameManager::instance) {
    gm->resetbtn.setActive(true);
    gm->Controls_UI.setActive(true);
  }
  armFailure(true);
  gameObject().setActive(false);
}

void watchvid_Page::Resetting_Car() {
  vt::Engine& e = engine();
  game::carbody::setPhysicsStepping(e, true);
  vt::setGlobalVolume(e, 0.5f);
  startActiveEngine(engine());
  GameManager* gm = GameManager::instance;
  vt::SceneObject* car = Car.get();
  if (!gm || !car) return;
  // Save point 0, also used when there is no Car_Manager, leads to respawn point 1; save point 3
  // leads to point 3.
  const int k = Car_Manager::instance ? Car_Manager::instance->lastSavePoint() : 0;
  vt::SceneObject* point = gm->respawnPoint(k == 0 ? 1 : k).get();
  if (!point) {
    // A level without the respawn point of its save point: the start is the one safe place.
    vt::logLine("revive: respawn point " + std::to_string(k == 0 ? 1 : k) + " is missing; the car goes to the start");
    point = gm->StartPosition.get();
    if (!point) return;
  }
  game::carbody::place(*car, point->transform().position(), point->transform().rotation());
}

void watchvid_Page::closebtn() {
  showLoadingPanel(false);
  if (GameManager* gm = GameManager::instance) gm->failpage.setActive(true);
  gameObject().setActive(false);
}
