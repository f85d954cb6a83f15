#include "game/services/AnalyticsManager.h"

#include "engine/core/engine.h"

AnalyticsManager* AnalyticsManager::insta = nullptr;

AnalyticsManager& AnalyticsManager::instance() {
  if (!insta) {
    vt::Engine& e = *vt::Engine::current();
    vt::SceneObject& o = e.createObject("AnalyticsManager");
    e.dontDestroyOnLoad(o);
    insta = &o.addComponent<AnalyticsManager>();
  }
  return *insta;
}

void AnalyticsManager::bind(vt::Bindings<AnalyticsManager>& b) {
  b.method("EventTrigger", &AnalyticsManager::EventTrigger);
}

void AnalyticsManager::EventTrigger(const std::string& eventString) { engine().analytics().logEvent(eventString); }

void AnalyticsManager::onDestroy() {
  if (insta == this) insta = nullptr;
}
