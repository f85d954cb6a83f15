#pragma once
// The reminder: every time its scene object starts, every reminder the game scheduled is
// cancelled and one is scheduled a day ahead, so exactly one is pending, due a day after the
// last start. Scripts and the class table know the class as "Quillfen.NotificationManager".
#include "engine/scene/behaviour.h"

namespace vt {
struct LocalNotification;
}

namespace Quillfen {

class NotificationManager : public vt::Behaviour {
 public:
  static const vt::ClassInfo& staticClassInfo() {
    static const vt::ClassInfo info = vt::ClassInfo::make<NotificationManager>("Quillfen.NotificationManager");
    return info;
  }
  const vt::ClassInfo& classInfo() const override { return staticClassInfo(); }

  static void bind(vt::Bindings<NotificationManager>& b);

  // The reminder as the game sends it.
  static vt::LocalNotification Reminder();

  void ScheduleNotification();
  void CancelNotification();

  void start() override;
};

}  // namespace Quillfen
