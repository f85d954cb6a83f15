#pragma once
// On a save-point shield: the car's pass switches the shield's sprite off and this behaviour on;
// three seconds later the sprite comes back and the behaviour switches itself off for next time.
#include "engine/scene/behaviour.h"

class shieldcontro : public vt::Behaviour {
  VT_BEHAVIOUR(shieldcontro)

 public:
  static constexpr double kSpriteBackSeconds = 3.0;
  static void bind(vt::Bindings<shieldcontro>& b) {
    b.method("savepointActivate", &shieldcontro::savepointActivate);
  }
  void onEnable() override;
  void savepointActivate();
};
