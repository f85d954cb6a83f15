#pragma once
// Shows the player's coins ("totalcash") in the text widget on its own object, every frame.
#include <string>

#include "engine/scene/engine.h"
#include "engine/scene/object_ref.h"
#include "engine/ui/widgets.h"
#include "game/state/Coins.h"

class coinsScript : public vt::Behaviour {
  VT_BEHAVIOUR(coinsScript)

 public:
  void start() override { text_ = gameObject().getComponent<vt::Text>(); }
  void update() override {
    if (vt::Text* t = text_.get()) t->text = std::to_string(game::coins(engine().prefs()));
  }

 private:
  vt::BehaviourRef<vt::Text> text_;
};
