/*
 * Keeps one daily reminder pending by clearing the old ones and scheduling a new one at each
 * start. Both steps look up the notification service and do nothing where the engine has none.
 */
#include "game/menus/NotificationManager.h"

#include "engine/scene/engine.h"
#include "engine/services/notifications.h"

namespace Quillfen {

void NotificationManager::bind(vt::Bindings<NotificationManager>& b) {
  b.method("ScheduleNotification", &NotificationManager::ScheduleNotification)
      .method("CancelNotification", &NotificationManager::CancelNotification);
}

vt::LocalNotification NotificationManager::Reminder() {
  vt::LocalNotification n;
  n.id = 0;
  n.title = "Vantrova";
  n.message = "Vantrova on Vodivoderi Vidoza are waiting for you. Try it Now!";
  n.delay = std::chrono::hours(24);
  n.largeIcon = "app_icon";
  n.smallIcon = "icon_event";
  return n;
}

void NotificationManager::start() {
  // Cancelling must come first: it clears everything scheduled, so in the other order the new
  // reminder would go too.
  CancelNotification();
  ScheduleNotification();
}

void NotificationManager::ScheduleNotification() {
  if (auto* notifications = engine().service<vt::LocalNotifications>()) notifications->schedule(Reminder());
}

void NotificationManager::CancelNotification() {
  if (auto* notifications = engine().service<vt::LocalNotifications>()) notifications->cancelAll();
}

}  // namespace Quillfen
