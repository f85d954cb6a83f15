#pragma once
// Tells the player, once per problem, that progress cannot be saved right now: a full disk, a
// read-only or locked save file, another copy of the game using the same saves. The toast
// (pages/save_notice.json) shows at the top of every scene for a few seconds and lets presses
// through; the details stay in the log.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "engine/ui/widgets.h"

namespace vt {
class Engine;
}

namespace game {

class SaveNotice : public vt::Behaviour {
  VT_BEHAVIOUR(SaveNotice)

 public:
  static void bind(vt::Bindings<SaveNotice>& b);

  vt::ObjectRef toast;                 // shown while the notice lasts
  vt::BehaviourRef<vt::Text> message;  // its line
  float seconds = 6;                   // of real time: a paused game still shows it

  void update() override;

 private:
  double hideAt_ = -1;
};

// Builds the notice over every scene, once, at start-up.
void createSaveNotice(vt::Engine& engine);

}  // namespace game
