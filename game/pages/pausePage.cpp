#include "game/pages/pausePage.h"

#include "engine/audio/audio_system.h"
#include "engine/scene/engine.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/pages/PageSupport.h"
#include "game/services/AdsManager.h"

using namespace game::pages;

void pausePage::bind(vt::Bindings<pausePage>& b) {
  b.method("Resume", &pausePage::Resume)
      .method("Retry", &pausePage::Retry)
      .method("Home", &pausePage::Home)
      .field("loadingObj", &pausePage::loadingObj);
}

void pausePage::onEnable() {
  leaving_ = false;
  vt::setGlobalVolume(engine(), 0);
  if (AdsManager::instance) AdsManager::instance->ShowInterstitialOnPause();
}

void pausePage::update() {
  // Back on a pause page means "back to the game".
  if (engine().input().backPressed() && !leaving_) Resume();
}

void pausePage::Resume() {
  engine().time().setTimeScale(1);
  vt::setGlobalVolume(engine(), 1);
  if (vt::VehicleController* vc = vt::VehicleController::current(engine())) vc->startEngine();
  cancelInvoke();
  gameObject().setActive(false);
}

void pausePage::Retry() {
  engine().time().setTimeScale(1);
  vt::setGlobalVolume(engine(), 0.5f);
  cancelInvoke();
  loadingObj.setActive(true);
  leaving_ = true;
  startRoutine(LoadAsyncScene(engine().scenes().activeScene()), "LoadAsyncScene");
}

void pausePage::Home() {
  engine().time().setTimeScale(1);
  vt::setGlobalVolume(engine(), 0.5f);
  cancelInvoke();
  if (!temp) return;
  loadingObj.setActive(true);
  leaving_ = true;
  startRoutine(LoadAsyncScene("Menu"), "LoadAsyncScene");
  temp = false;
}

vt::Routine pausePage::LoadAsyncScene(std::string name) {
  std::shared_ptr<vt::AsyncOperation> sync = engine().scenes().loadSceneAsync(name);
  if (sync) sync->allowSceneActivation = false;
  co_await vt::nextFrame();
  startRoutine(loaded(sync), "loaded");
}

vt::Routine pausePage::loaded(std::shared_ptr<vt::AsyncOperation> sync) {
  co_await vt::waitSeconds(1.5);
  if (sync) sync->allowSceneActivation = true;
}
