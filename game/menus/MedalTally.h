#pragma once
// The main menu's count of the medals won over the career levels: how many levels hold gold,
// silver and bronze as their best, each beside its medal. Counted again whenever the menu shows.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace vt {
class Text;
}

class MedalTally : public vt::Behaviour {
  VT_BEHAVIOUR(MedalTally)

 public:
  vt::BehaviourRef<vt::Text> gold, silver, bronze;

  static void bind(vt::Bindings<MedalTally>& b);
  void onEnable() override;
};
