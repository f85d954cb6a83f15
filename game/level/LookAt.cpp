#include "game/level/LookAt.h"

#include "engine/scene/engine.h"
#include "game/level/Car_Manager.h"

void LookAt::update() {
  vt::Transform& t = gameObject().transform();
  if (Car_Manager* car = Car_Manager::instance) t.lookAt(car->gameObject().transform().position());
  vt::Vec3 from = t.position();
  float step = kDriftPerSecond * static_cast<float>(engine().time().deltaTime());
  t.setPosition(vt::moveTowards(from, from + vt::Vec3{0, 0, -1}, step));
}
