#pragma once
// Logs the game's parameterless analytics events. Created on first use on its own scene object,
// which survives every scene change. Events with parameters are logged by their callers
// straight through the engine's analytics.
#include <string>

#include "engine/scene/behaviour.h"

class AnalyticsManager : public vt::Behaviour {
  VT_BEHAVIOUR(AnalyticsManager)

 public:
  // Never null: made on first use, or again after the previous one was destroyed.
  static AnalyticsManager& instance();
  static void bind(vt::Bindings<AnalyticsManager>& b);

  void EventTrigger(const std::string& eventString);
  void onDestroy() override;

 private:
  static AnalyticsManager* insta;
};
