#pragma once
// The showroom's turntable: it turns slowly by itself, and a finger or the mouse dragged across
// its drag surface turns it by hand; after a drag it waits a moment before turning on its own.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

class Turntable : public vt::Behaviour {
  VT_BEHAVIOUR(Turntable)

 public:
  float spinSpeed = 14;         // degrees a second while nobody turns it
  float degreesPerPixel = 0.35f;  // of a drag, in reference pixels
  float restSeconds = 2.5f;     // after a drag, before it turns by itself again
  vt::ObjectRef dragSurface;    // a picture that takes the presses over the car

  static void bind(vt::Bindings<Turntable>& b);
  void update() override;

  float heading() const { return heading_; }
  void turnBy(float degrees);

 private:
  float heading_ = 0;
  float idle_ = 100;
  bool dragging_ = false;
  float lastX_ = 0;
};
