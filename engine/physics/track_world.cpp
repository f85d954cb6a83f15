#include "engine/physics/track_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace vt {

namespace {

// Bullet's island manager walks every collision object twice a tick; this one walks the bodies
// that can move, in the world's list of them, and leaves static objects as they were set once.
class MovingIslands : public btSimulationIslandManager {
 public:
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
    btAlignedObjectArray<btRigidBody*>& bodies = static_cast<btDiscreteDynamicsWorld*>(world)->getNonStaticRigidBodies();
    int index = 0;
    for (int i = 0; i < bodies.size(); ++i) {
      btRigidBody* b = bodies[i];
      if (!b->isStaticOrKinematicObject()) b->setIslandTag(index++);
      b->setCompanionId(-1);
      b->setHitFraction(1);
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
  }

  void storeIslandActivationState(btCollisionWorld* world) override {
    btAlignedObjectArray<btRigidBody*>& bodies = static_cast<btDiscreteDynamicsWorld*>(world)->getNonStaticRigidBodies();
    int index = 0;
    for (int i = 0; i < bodies.size(); ++i) {
      btRigidBody* b = bodies[i];
      if (!b->isStaticOrKinematicObject()) {
        b->setIslandTag(getUnionFind().find(index));
        // Where the island code finds the body: its place in the world's array of objects.
        getUnionFind().getElement(index).m_sz = b->getWorldArrayIndex();
        b->setCompanionId(-1);
        ++index;
      } else {
        b->setIslandTag(-1);
        b->setCompanionId(-2);
      }
    }
  }
};

}  // namespace

TrackWorld::TrackWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                       btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  void* mem = btAlignedAlloc(sizeof(MovingIslands), 16);
  m_islandManager = new (mem) MovingIslands;
  setForceUpdateAllAabbs(false);
}

void TrackWorld::addRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::addRigidBody(body);
  if (body->isStaticObject()) {
    body->setIslandTag(-1);
    body->setCompanionId(-2);
  }
}

void TrackWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  if (body->isStaticObject()) {
    body->setIslandTag(-1);
    body->setCompanionId(-2);
  }
}

void TrackWorld::updateAabbs() {
  // Static and kinematic bodies move only when the game places them, which refreshes their
  // bounds there; an unmoved kinematic body left alone also stays in the broadphase's set of
  // things that do not move.
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    if (!b->isKinematicObject() && b->isActive()) updateSingleAabb(b);
  }
}

void TrackWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    if (b->getActivationState() != ISLAND_SLEEPING && b->isKinematicObject()) b->saveKinematicState(timeStep);
  }
}

}  // namespace vt
