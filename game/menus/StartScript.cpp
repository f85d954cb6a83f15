/*
 * Runs the opening screen by switching four panels so that one of them shows at a time. The start
 * control raises the loading cover and decides whether a connection is needed. It then either
 * stops at the no-connection panel or requests the launch interstitial and calls goOn, which
 * starts loading the DailyReward scene as a routine.
 */
#include "game/menus/StartScript.h"

#include "engine/scene/engine.h"
#include "game/menus/StoreLinks.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/Constants.h"
#include "game/services/FirebaseManager.h"
#include "game/state/StaticDataHandler.h"

void StartScript::bind(vt::Bindings<StartScript>& b) {
  b.method("StartGame", &StartScript::StartGame)
      .method("Exit", &StartScript::Exit)
      .method("OpenPrivacyPolicy", &StartScript::OpenPrivacyPolicy)
      .method("OpenTerms", &StartScript::OpenTerms)
      .method("OpenPrivacyPanel", &StartScript::OpenPrivacyPanel)
      .method("ClosePrivacyPanel", &StartScript::ClosePrivacyPanel)
      .field("StartPanel", &StartScript::StartPanel)
      .field("PrivacyPanel", &StartScript::PrivacyPanel)
      .field("NoInternetPanel", &StartScript::NoInternetPanel)
      .field("LoadingPage", &StartScript::LoadingPage);
}

void StartScript::start() {
  PrivacyPanel.setActive(false);
  NoInternetPanel.setActive(false);
  LoadingPage.setActive(false);
  StartPanel.setActive(true);
}

void StartScript::StartGame() {
  LoadingPage.setActive(true);
  PrivacyPanel.setActive(false);
  StartPanel.setActive(false);
  FirebaseManager* remote = FirebaseManager::instance;
  // Without a FirebaseManager no connection is required, so the game then starts offline as well.
  const bool connectionRequired = remote && remote->IsFirebaseValueTrue(Constants::nointernetExit);
  if (connectionRequired) {
    if (!engine().app().online()) {
      NoInternetPanel.setActive(true);
      PrivacyPanel.setActive(false);
      StartPanel.setActive(false);
      // The cover raised at the top has to come down again, or it would stay active together with
      // the no-connection panel.
      LoadingPage.setActive(false);
      return;
    }
    LoadingPage.setActive(true);
    if (AdsManager::instance) AdsManager::instance->ShowInterstitialOnLaunch();
    goOn();
    return;
  }
  LoadingPage.setActive(true);
  if (AdsManager::instance) {
    AdsManager::instance->ShowInterstitialOnLaunch();
    // The banner belongs to this path; when a connection is required, the launch asks for the
    // interstitial alone.
    AdsManager::instance->ShowBanner();
  }
  goOn();
}

void StartScript::goOn() {
  startRoutine(StaticDataHandler::LoadYourAsyncScene("DailyReward"), "LoadYourAsyncScene");
  AnalyticsManager::instance().EventTrigger("game_start");
}

void StartScript::Exit() {
  engine().app().quit();
  AnalyticsManager::instance().EventTrigger("no_internet_exit");
}

void StartScript::OpenPrivacyPolicy() { StoreLinks::open(engine(), "privacy_page"); }
void StartScript::OpenTerms() { StoreLinks::open(engine(), "privacy_page"); }

void StartScript::OpenPrivacyPanel() {
  PrivacyPanel.setActive(true);
  StartPanel.setActive(false);
}

void StartScript::ClosePrivacyPanel() {
  PrivacyPanel.setActive(false);
  StartPanel.setActive(true);
}
