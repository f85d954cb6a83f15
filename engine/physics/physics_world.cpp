#include "engine/physics/physics_world.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include <btBulletDynamicsCommon.h>
#include <LinearMath/btQuickprof.h>

#include "engine/physics/body_builder.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/components.h"
#include "engine/physics/track_world.h"
#include "engine/physics/trigger_volumes.h"

namespace vt {

namespace {

// Debian's Bullet is built with its internal profiler on, which reads the clock twice for every
// profiled scope of a step: about a fifth of a tick for one car. We never read that profile.
void enterProfileZone(const char*) {}
void leaveProfileZone() {}

// A pose the game wrote differs from the last one the world knows by more than rounding.
bool poseChanged(Vec3 a, Vec3 b, Quat qa, Quat qb) {
  return (a - b).lengthSquared() > 1e-8f || std::abs(qa.dotq(qb)) < 1.0f - 1e-6f;
}

// Bullet's default pools hold 4096 contact manifolds and as many collision algorithms, megabytes
// cleared for every new world. A level has one car and a few loose bodies touching the track at
// a time; past the pools Bullet allocates from the heap, so a small pool only bounds the memory.
btDefaultCollisionConstructionInfo smallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

// Camera blockers are bodies only the camera's casts see: nothing collides with them and no other
// query (the wheels' rays among them) reaches them. They live in a collision world of their own
// that is never stepped, so the dynamics' broadphase, its still tree and its pair search never
// walk them; the camera's casts ask both worlds.
constexpr int kCameraCastGroup = 1 << 6;
constexpr int kCameraBlockerGroup = 1 << 7;

struct PhysicsWorld::Impl {
  explicit Impl(Engine& e) : engine(e) { world.setGravity(btVector3(0, -9.81f, 0)); }
  ~Impl() {
    // Bullet's worlds still refer to every body they hold; take them out before they are freed.
    for (auto& [id, entry] : entries)
      if (entry.built.body) takeOut(entry);
  }

  struct Entry {
    SceneObject* object = nullptr;  // valid while the entry exists: destruction removes it
    RigidBody* rigidBody = nullptr; // null for static colliders
    BuiltBody built;
    Vec3 position{};
    Quat rotation{};
    bool probe = false;
  };

  Engine& engine;
  btDefaultCollisionConfiguration config{smallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  TrackWorld world{&dispatcher, &broadphase, &solver, &config};
  // The camera blockers' world: its own broadphase and dispatcher, the same pools' configuration.
  btCollisionDispatcher blockerDispatcher{&config};
  btDbvtBroadphase blockerBroadphase;
  btCollisionWorld blockers{&blockerDispatcher, &blockerBroadphase, &config};

  std::map<uint64_t, Entry> entries;  // by object id, which is creation order: deterministic
  std::unordered_map<uint64_t, Entry*> byId;  // the same entries, found without a tree walk
  std::vector<Entry*> movers;         // entries with a RigidBody
  std::vector<Entry*> probes;         // entries that detect triggers
  std::set<uint64_t> dirty;           // objects whose body is built at the next tick
  std::vector<uint64_t> moved, carried;  // reused by every sync
  TriggerSet triggerSet;
  int stillBalancedAt = 0;  // the still tree's size when it was last rebalanced
  std::vector<TriggerEntry> pending;  // entries found by ticks, delivered in the trigger step
  bool autoSimulation = true;
  uint64_t ticks = 0;
  uint64_t deliveringTick = 0;  // the tick of the entry being delivered, 0 outside the trigger step
  std::vector<std::pair<int, TickListener>> tickListeners;
  int nextListener = 1;
  std::vector<int> listening;  // the handles of this tick's calls
  uint64_t syncedFrame = ~0ull;

  Entry* entry(uint64_t objectId) const {
    auto it = byId.find(objectId);
    return it == byId.end() ? nullptr : it->second;
  }

  void refreshLists() {
    movers.clear();
    probes.clear();
    for (auto& [id, e] : entries) {
      if (e.rigidBody) movers.push_back(&e);
      if (e.probe) probes.push_back(&e);
    }
  }

  // Takes an entry's body out of whichever world holds it.
  void takeOut(Entry& e) {
    if (e.built.cameraOnly)
      blockers.removeCollisionObject(e.built.body.get());
    else
      world.removeRigidBody(e.built.body.get());
  }

  void removeEntry(uint64_t objectId) {
    auto it = entries.find(objectId);
    if (it == entries.end()) return;
    if (it->second.built.body) takeOut(it->second);
    byId.erase(objectId);
    entries.erase(it);
    refreshLists();
  }

  static RigidBody* enabledRigidBody(SceneObject& o) {
    RigidBody* rb = o.getComponent<RigidBody>();
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
  }

  void applyKinematic(btRigidBody& body, RigidBody& rb, bool probe) {
    if (rb.isKinematic()) {
      body.setMassProps(0, btVector3(0, 0, 0));
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
      const float mass = std::max(rb.mass, 0.001f);
      btVector3 inertia(0, 0, 0);
      body.getCollisionShape()->calculateLocalInertia(mass, inertia);
      body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.forceActivationState(rb.isKinematic() || probe ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  }

  void build(uint64_t objectId) {
    SceneObject* o = engine.objectById(objectId);
    removeEntry(objectId);
    std::vector<TriggerVolume> old = triggerSet.takeObject(objectId);
    if (!o || o->pendingDestroy() || !o->activeInHierarchy()) {
      triggerSet.forgetProbe(objectId);
      return;
    }
    for (TriggerVolume& v : buildTriggerVolumes(*o)) {
      for (const TriggerVolume& was : old)
        if (was.colliderId == v.colliderId) v.inside = was.inside;
      triggerSet.add(std::move(v));
    }

    RigidBody* rb = enabledRigidBody(*o);
    BuiltBody built = buildBody(*o, rb, engine.log());
    const bool probe = rb && rb->detectsTriggers && built.body;
    if (!probe) triggerSet.forgetProbe(objectId);
    if (!built.body) return;

    Entry e;
    e.object = o;
    e.rigidBody = rb;
    e.position = o->transform().position();
    e.rotation = o->transform().rotation();
    e.probe = probe;
    btRigidBody& body = *built.body;
    if (rb) {
      applyKinematic(body, *rb, probe);
      if (!rb->isKinematic()) {
        body.setLinearVelocity(toBt(rb->velocity_));
        body.setAngularVelocity(toBt(rb->angularVelocity_));
      }
      if (rb->continuousCollision) {
        btVector3 mn, mx;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 ext = (mx - mn) * 0.5f;
        float smallest = std::min({ext.x(), ext.y(), ext.z()});
        body.setCcdMotionThreshold(smallest);
        body.setCcdSweptSphereRadius(smallest * 0.8f);
      }
    }
    e.built = std::move(built);
    if (e.built.cameraOnly)
      blockers.addCollisionObject(e.built.body.get(), kCameraBlockerGroup, kCameraCastGroup);
    else
      world.addRigidBody(e.built.body.get());
    byId[objectId] = &entries.emplace(objectId, std::move(e)).first->second;
    refreshLists();
  }

  void buildDirty() {
    if (dirty.empty()) return;
    std::set<uint64_t> now;
    now.swap(dirty);
    for (uint64_t id : now) build(id);
  }

  void placeBody(Entry& e, Vec3 p, Quat q) {
    btRigidBody& body = *e.built.body;
    btTransform t = toBt(p, q);
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    if (e.built.cameraOnly)
      blockers.updateSingleAabb(&body);
    else
      world.updateSingleAabb(&body);
    body.activate(true);
    e.position = p;
    e.rotation = q;
  }

  // Once a frame: bodies and triggers follow the objects that moved since the last sync, and
  // everything those objects carry. The rest of the level is not looked at.
  void syncFromScene() {
    buildDirty();
    engine.takeMoved(moved);
    if (moved.empty()) return;
    carried.clear();
    for (uint64_t id : moved)
      if (SceneObject* o = engine.objectById(id))
        o->forEachDescendant([&](SceneObject& d) { carried.push_back(d.id()); });
    std::sort(carried.begin(), carried.end());  // object ids: creation order, as `entries` holds them
    carried.erase(std::unique(carried.begin(), carried.end()), carried.end());
    for (uint64_t id : carried) {
      if (Entry* found = entry(id)) {
        Entry& e = *found;
        Vec3 p, scale;
        Quat q;
        e.object->transform().worldPose(p, q, scale);
        if (poseChanged(p, e.position, q, e.rotation)) placeBody(e, p, q);
      }
      triggerSet.placeObject(id);
    }
  }

  void writeBack() {
    for (Entry* e : movers) {
      btRigidBody& body = *e->built.body;
      if (e->rigidBody->isKinematic() || !body.isActive()) continue;
      const btTransform& t = body.getWorldTransform();
      e->position = toVt(t.getOrigin());
      e->rotation = toVt(t.getRotation());
      e->object->transform().setPositionAndRotation(e->position, e->rotation);
    }
  }

  void testTriggers() {
    if (triggerSet.size() == 0) return;
    for (Entry* e : probes) {
      const btTransform& t = e->built.body->getWorldTransform();
      OrientedBox box;
      box.rotation = toVt(t.getRotation());
      box.center = toVt(t(toBt(e->built.probeCenter)));
      box.half = e->built.probeHalf;
      const size_t before = pending.size();
      triggerSet.test(e->object->id(), box, pending);
      for (size_t i = before; i < pending.size(); ++i) pending[i].tick = ticks;
    }
  }

  // Bodies that stop moving pass into the broadphase's tree of still things one by one, which
  // leaves it lopsided after a level is built: every look-up around the car's wheels then walks
  // far more of it on a long track than on a short one. Rebuilt balanced when it has grown.
  void rebalanceStillSet() {
    btDbvt& still = broadphase.m_sets[1];
    if (still.m_leaves <= stillBalancedAt + stillBalancedAt / 4 + 16) return;
    still.optimizeTopDown();
    stillBalancedAt = still.m_leaves;
  }

  void step(double seconds) {
    const uint64_t frame = engine.time().frameCount();
    if (frame != syncedFrame || !dirty.empty()) {
      syncFromScene();
      syncedFrame = frame;
    }
    world.stepSimulation(static_cast<btScalar>(seconds), 0, static_cast<btScalar>(seconds));
    ++ticks;
    rebalanceStillSet();
    writeBack();
    testTriggers();
    // A listener may add or remove listeners: walk the handles as they were, and call each one
    // still there.
    if (!tickListeners.empty()) {
      listening.clear();
      for (const auto& [handle, listener] : tickListeners) listening.push_back(handle);
      for (int handle : listening)
        for (auto& [h, listener] : tickListeners)
          if (h == handle) {
            TickListener call = listener;  // it may remove itself while it runs
            call(ticks);
            break;
          }
    }
  }

  // Tells every enabled behaviour of `receiverId` that it met `otherId`. Both are looked up again
  // before every call, since a callback may destroy or hide either of them.
  void deliver(uint64_t receiverId, uint64_t otherId) {
    SceneObject* receiver = engine.objectById(receiverId);
    if (!receiver || !receiver->activeInHierarchy()) return;
    std::vector<uint64_t> listeners;
    for (const auto& c : receiver->components())
      if (c->classInfo().hasTriggerEnter) listeners.push_back(c->id());
    for (uint64_t id : listeners) {
      Behaviour* b = engine.behaviourById(id);
      SceneObject* other = engine.objectById(otherId);
      if (!b || !other || !b->isActiveAndEnabled()) continue;
      b->onTriggerEnter(*other);
    }
  }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
  // Bullet recomputes the bounds of every object each step by default, the static track's
  // thousands of pieces included; only moving bodies need it (placeBody updates a moved one).
  impl_->world.setForceUpdateAllAabbs(false);
  btSetCustomEnterProfileZoneFunc(enterProfileZone);
  btSetCustomLeaveProfileZoneFunc(leaveProfileZone);
  engine.addSystem(this);
  engine.setService<PhysicsWorld>(this);
  engine.followMoves(true);
  // Objects that were enabled before the world existed take part too.
  engine.forEachObject([&](SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
      if (componentAs<RigidBody>(*c) || componentAs<BoxCollider>(*c) || componentAs<SphereCollider>(*c) ||
          componentAs<ConvexHullCollider>(*c) || componentAs<MeshCollider>(*c) || componentAs<CameraBlocker>(*c))
        impl_->dirty.insert(o.id());
  });
}

PhysicsWorld::~PhysicsWorld() {
  Engine& e = impl_->engine;
  e.removeSystem(this);
  e.followMoves(false);
  if (e.service<PhysicsWorld>() == this) e.setService<PhysicsWorld>(nullptr);
}

std::unique_ptr<PhysicsWorld> installPhysics(Engine& engine) {
  return std::make_unique<PhysicsWorld>(engine);
}

void PhysicsWorld::setAutoSimulation(bool on) { impl_->autoSimulation = on; }
bool PhysicsWorld::autoSimulation() const { return impl_->autoSimulation; }

Vec3 PhysicsWorld::gravity() const { return toVt(impl_->world.getGravity()); }

void PhysicsWorld::setGravity(Vec3 g) {
  impl_->world.setGravity(toBt(g));
  // Bullet only updates bodies that are awake; sleeping ones would keep the old gravity.
  for (Impl::Entry* e : impl_->movers) {
    e->built.body->setGravity(toBt(g));
    e->built.body->activate(true);
  }
}

void PhysicsWorld::refresh(SceneObject& object) { impl_->dirty.insert(object.id()); }

btRigidBody* PhysicsWorld::bulletBody(SceneObject& object) {
  if (impl_->dirty.count(object.id())) {
    impl_->dirty.erase(object.id());
    impl_->build(object.id());
  }
  return findBulletBody(object.id());
}

btRigidBody* PhysicsWorld::findBulletBody(uint64_t objectId) const {
  const Impl::Entry* e = impl_->entry(objectId);
  return e ? e->built.body.get() : nullptr;
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return impl_->world; }

void PhysicsWorld::stepOnce() { impl_->step(Time::kPhysicsTick); }

uint64_t PhysicsWorld::tickCount() const { return impl_->ticks; }
size_t PhysicsWorld::bodyCount() const { return impl_->entries.size(); }
size_t PhysicsWorld::triggerCount() const { return impl_->triggerSet.size(); }

namespace {

// A sweep that sees every solid body and camera blocker but the one it is told to skip.
struct SweepSkipping : btCollisionWorld::ClosestConvexResultCallback {
  SweepSkipping(const btVector3& from, const btVector3& to, const btCollisionObject* skip)
      : ClosestConvexResultCallback(from, to), skip_(skip) {
    m_collisionFilterGroup = kCameraCastGroup;
    m_collisionFilterMask = btBroadphaseProxy::AllFilter;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != skip_ && ClosestConvexResultCallback::needsCollision(proxy);
  }
  const btCollisionObject* skip_;
};

struct AnyContact : btCollisionWorld::ContactResultCallback {
  explicit AnyContact(const btCollisionObject* skip) : skip_(skip) {
    m_collisionFilterGroup = kCameraCastGroup;
    m_collisionFilterMask = btBroadphaseProxy::AllFilter;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != skip_ && ContactResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (p.getDistance() < 0) touching = true;
    return 0;
  }
  const btCollisionObject* skip_;
  bool touching = false;
};

}  // namespace

float PhysicsWorld::sweepSphere(Vec3 from, Vec3 to, float radius, uint64_t skipObjectId) {
  if ((to - from).lengthSquared() < 1e-10f) return 1.0f;
  btSphereShape sphere(radius);
  const btTransform a(btQuaternion::getIdentity(), toBt(from)), b(btQuaternion::getIdentity(), toBt(to));
  SweepSkipping hit(a.getOrigin(), b.getOrigin(), findBulletBody(skipObjectId));
  // One callback for both worlds: it keeps the nearest hit of either.
  impl_->world.convexSweepTest(&sphere, a, b, hit);
  impl_->blockers.convexSweepTest(&sphere, a, b, hit);
  return hit.hasHit() ? static_cast<float>(hit.m_closestHitFraction) : 1.0f;
}

bool PhysicsWorld::sphereTouches(Vec3 at, float radius, uint64_t skipObjectId) {
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(at)));
  AnyContact contact(findBulletBody(skipObjectId));
  impl_->world.contactTest(&probe, contact);
  if (!contact.touching) impl_->blockers.contactTest(&probe, contact);
  return contact.touching;
}

void PhysicsWorld::physicsTick(Engine&, double tickSeconds) {
  if (!impl_->autoSimulation) return;
  impl_->step(tickSeconds);
}

void PhysicsWorld::triggers(Engine&) {
  std::vector<TriggerEntry> entered;
  entered.swap(impl_->pending);
  for (const TriggerEntry& t : entered) {
    impl_->deliveringTick = t.tick;
    impl_->deliver(t.triggerObjectId, t.probeObjectId);
    impl_->deliver(t.probeObjectId, t.triggerObjectId);
  }
  impl_->deliveringTick = 0;
}

uint64_t PhysicsWorld::triggerTick() const {
  return impl_->deliveringTick ? impl_->deliveringTick : impl_->ticks;
}

int PhysicsWorld::addTickListener(TickListener listener) {
  const int handle = impl_->nextListener++;
  impl_->tickListeners.emplace_back(handle, std::move(listener));
  return handle;
}

void PhysicsWorld::removeTickListener(int handle) {
  auto& l = impl_->tickListeners;
  l.erase(std::remove_if(l.begin(), l.end(), [&](const auto& entry) { return entry.first == handle; }), l.end());
}

void PhysicsWorld::objectDestroyed(Engine&, SceneObject& object) {
  const uint64_t id = object.id();
  impl_->removeEntry(id);
  impl_->triggerSet.takeObject(id);
  impl_->triggerSet.forgetProbe(id);
  impl_->dirty.erase(id);
}

void PhysicsWorld::componentEnabled(Behaviour& component) {
  impl_->dirty.insert(component.gameObject().id());
}

void PhysicsWorld::componentDisabled(Behaviour& component) {
  const uint64_t id = component.gameObject().id();
  // A disabled body or trigger leaves at once; whatever else the object still has comes back
  // with the rebuild at the next tick.
  impl_->triggerSet.removeCollider(component.id());
  impl_->removeEntry(id);
  impl_->dirty.insert(id);
}

void PhysicsWorld::kinematicChanged(RigidBody& rb) {
  auto it = impl_->entries.find(rb.gameObject().id());
  if (it == impl_->entries.end() || it->second.rigidBody != &rb) return;
  Impl::Entry& e = it->second;
  btRigidBody& body = *e.built.body;
  // Re-adding refreshes the collision filter, which Bullet picks by static or dynamic.
  impl_->world.removeRigidBody(&body);
  impl_->applyKinematic(body, rb, e.probe);
  impl_->world.addRigidBody(&body);
}

void PhysicsWorld::teleport(RigidBody& rb, Vec3, Quat) {
  auto it = impl_->entries.find(rb.gameObject().id());
  if (it == impl_->entries.end()) return;  // built later, from the transform
  const Transform& t = rb.gameObject().transform();
  impl_->placeBody(it->second, t.position(), t.rotation());
}

}  // namespace vt
