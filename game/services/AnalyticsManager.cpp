/*
 * Forwards an event name to the engine's analytics, through one shared object reached by
 * instance().
 */
#include "game/services/AnalyticsManager.h"

#include "engine/scene/engine.h"
#include "engine/scene/lazy_singleton.h"

AnalyticsManager* AnalyticsManager::insta = nullptr;

AnalyticsManager& AnalyticsManager::instance() { return vt::lazySingleton(insta); }

void AnalyticsManager::bind(vt::Bindings<AnalyticsManager>& b) {
  b.method("EventTrigger", &AnalyticsManager::EventTrigger);
}

void AnalyticsManager::EventTrigger(const std::string& eventString) { engine().analytics().logEvent(eventString); }

void AnalyticsManager::onDestroy() {
  // Destroying some other copy must leave the pointer to the current one alone.
  if (insta == this) insta = nullptr;
}
