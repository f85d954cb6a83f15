#pragma once
// Shows the level being played wherever a level number is displayed.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

namespace vt {
class Text;
}

class LevelNo : public vt::Behaviour {
  VT_BEHAVIOUR(LevelNo)

 public:
  vt::BehaviourRef<vt::Text> levelNo;

  static void bind(vt::Bindings<LevelNo>& b);
  void start() override;
};
