#pragma once
// Bullet's dynamics world, with its per-tick walks over every collision object narrowed to the
// bodies that can move. A level holds thousands of static track pieces and a car: Bullet's own
// world visits every piece each tick to refresh its bounds, save kinematic state and rebuild the
// simulation islands, so the cost of a tick grew with the length of the track. Here:
//   - the bounds of a static or kinematic body are refreshed when the game moves it (the
//     physics world's placeBody), not every tick; dynamic bodies as before, while awake;
//   - kinematic state is saved for the kinematic bodies only;
//   - islands are built from the non-static bodies only; static ones keep the island tag and
//     companion id Bullet gives them (-1 and -2), set once when they are added.
// What the simulation computes is the same.
#include <btBulletDynamicsCommon.h>

namespace vt {

class TrackWorld : public btDiscreteDynamicsWorld {
 public:
  TrackWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
             btCollisionConfiguration* config);

  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void updateAabbs() override;

 protected:
  void saveKinematicState(btScalar timeStep) override;
};

}  // namespace vt
