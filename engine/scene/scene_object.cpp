/*
 * Derives world poses from local ones by walking up the parents, and moves objects between owners
 * and in and out of the live state. Only local position, rotation and scale are stored: world
 * getters compute from the ancestors, and world setters convert into the parent's frame before
 * storing, then report the change to the engine through touch(). Activity flows downward, with
 * setActive and setParent calling refreshActive, which tells the engine about a change before it
 * descends into the children.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/scene/engine.h"

namespace vt {

// ---- Transform ----------------------------------------------------------------------------

// Each view walks up the parents once. The arithmetic is the same as composing the parent's
// world views one by one, so results do not change, but the cost grows with the depth instead of
// tripling with every level.
void Transform::worldPose(Vec3& position, Quat& rotation, Vec3& scale) const {
  const SceneObject* p = owner_.parent();
  if (!p) {
    position = localPosition_;
    rotation = localRotation_;
    scale = localScale_;
    return;
  }
  Vec3 pp, ps;
  Quat pq;
  p->transform().worldPose(pp, pq, ps);
  // The local offset is stretched by the parent's scale, then turned, then moved: under an
  // unrotated parent at x = 10 with scale 2, a local x of 1 lands at 12.
  position = pp + pq * vt::scale(ps, localPosition_);
  rotation = (pq * localRotation_).normalized();
  scale = vt::scale(ps, localScale_);
}

// Trades the previous change number for the one the engine returns. Code that writes a local field
// directly has to call this afterwards, or the engine is not told of the move.
void Transform::touch() {
  changed_ = owner_.engine().transformChanged(owner_.id(), changed_, owner_.tracksTransform_);
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  touch();
}

void Transform::setLocalRotation(Quat q) {
  // Normalizing here keeps rounding errors from piling up when rotateLocal multiplies onto the
  // stored rotation again and again.
  localRotation_ = q.normalized();
  touch();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  touch();
}

Vec3 Transform::position() const {
  Vec3 p, s;
  Quat q;
  worldPose(p, q, s);
  return p;
}

Quat Transform::rotation() const {
  const SceneObject* p = owner_.parent();
  if (!p) return localRotation_;
  return (p->transform().rotation() * localRotation_).normalized();
}

Vec3 Transform::lossyScale() const {
  const SceneObject* p = owner_.parent();
  if (!p) return localScale_;
  return vt::scale(p->transform().lossyScale(), localScale_);
}

Vec3 Transform::transformPoint(Vec3 local) const {
  Vec3 p, s;
  Quat q;
  worldPose(p, q, s);
  return p + q * vt::scale(s, local);
}

namespace {
// A point in the frame of a world pose: the inverse of placing it there. A zero scale on an axis
// leaves that axis as it is rather than dividing by zero.
Vec3 intoFrame(Vec3 world, Vec3 position, Quat rotation, Vec3 scale) {
  // Undoes worldPose in reverse order: move, turn, then scale. With the frame at x = 10, unrotated
  // and scaled by 2, a world x of 12 gives 1.
  Vec3 l = rotation.inverse() * (world - position);
  auto safe = [](float v) { return std::abs(v) < 1e-12f ? 1.0f : v; };
  return {l.x / safe(scale.x), l.y / safe(scale.y), l.z / safe(scale.z)};
}
}  // namespace

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Vec3 p, s;
  Quat q;
  worldPose(p, q, s);
  return intoFrame(world, p, q, s);
}

void Transform::setPosition(Vec3 p) {
  const SceneObject* parent = owner_.parent();
  // Only the parent's pose matters here; this object's own rotation and scale do not affect where
  // its origin lies.
  localPosition_ = parent ? parent->transform().inverseTransformPoint(p) : p;
  touch();
}

void Transform::setRotation(Quat q) {
  const SceneObject* parent = owner_.parent();
  // World rotation is parent times local, so the inverse of the parent's rotation goes on the
  // left.
  localRotation_ = (parent ? parent->transform().rotation().inverse() * q : q).normalized();
  touch();
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
  const SceneObject* parent = owner_.parent();
  if (!parent) {
    localPosition_ = p;
    localRotation_ = q.normalized();
  } else {
    Vec3 pp, ps;
    Quat pq;
    parent->transform().worldPose(pp, pq, ps);
    localPosition_ = intoFrame(p, pp, pq, ps);
    localRotation_ = (pq.inverse() * q).normalized();
  }
  touch();
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
  Vec3 dir = worldTarget - position();
  // A target within about 1e-6 units gives no usable direction, so the rotation stays as it was.
  if (dir.lengthSquared() < 1e-12f) return;
  setRotation(Quat::lookRotation(dir, worldUp));
}

// ---- SceneObject --------------------------------------------------------------------------

SceneObject::SceneObject(Engine& engine, std::string name, uint64_t id)
    : engine_(engine), id_(id), name_(std::move(name)) {}

// Members are destroyed in reverse order of declaration, so the behaviours go before the children,
// and both before the transform.
SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  if (!born_) return;  // still being built: the build decides when it goes live
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// The flag is stored before the engine is called, so callbacks already see the new state. An
// object pending destruction can never become live again here, whatever its parent does. Children
// are walked by index because a callback may add to the list and invalidate iterators.
void SceneObject::refreshActive(bool parentLive) {
  bool live = parentLive && activeSelf_ && !pendingDestroy_;
  if (live == activeInHierarchy_) return;  // children see the same parent state as before
  activeInHierarchy_ = live;
  if (live) {
    engine_.objectWentLive(*this);
  } else {
    engine_.objectWentDead(*this);
  }
  // A callback above may have changed this object's state again; children follow what it is now.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // The walk starts at the new parent itself, so making an object its own parent is refused too. A
  // cycle would leave objects owning each other and make every walk up the parents endless.
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      logLine("setParent: '" + name_ + "' cannot become a child of its own descendant");
      return;
    }
  // The world pose has to be read before parent_ changes, because these getters walk through
  // parent_.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 scl = transform_.lossyScale();

  std::unique_ptr<SceneObject> self;
  auto& from = engine_.siblingsOf(parent_);
  auto it = std::find_if(from.begin(), from.end(), [&](auto& c) { return c.get() == this; });
  if (it == from.end()) return;
  // Ownership is moved out before the slot is erased; erasing it while it still held the pointer
  // would destroy this object in the middle of its own method.
  self = std::move(*it);
  from.erase(it);
  parent_ = newParent;
  ++engine_.hierarchyChanges_;
  // Changing the parent moves the object in the world even when its local values stay the same, so
  // this counts as a change without keepWorld as well.
  transform_.touch();
  engine_.siblingsOf(parent_).push_back(std::move(self));
  if (!newParent) scene_ = engine_.scenes().activeHandle();

  if (keepWorld) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    Vec3 ps = newParent ? newParent->transform().lossyScale() : Vec3::one();
    auto safe = [](float v) { return std::abs(v) < 1e-12f ? 1.0f : v; };
    // A world scale of 2 under a parent scaled by 4 becomes a local 0.5.
    transform_.setLocalScale({scl.x / safe(ps.x), scl.y / safe(ps.y), scl.z / safe(ps.z)});
  }
  if (born_) refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

SceneObject* SceneObject::findChild(std::string_view n) const {
  for (const auto& c : children_)
    if (c->name_ == n && !c->pendingDestroy_) return c.get();
  return nullptr;
}

// An empty path returns this object, and a missing step ends the loop with null. Each step takes
// the first match among the direct children, without trying a later sibling of the same name.
SceneObject* SceneObject::findByPath(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    cur = cur->findChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

std::string SceneObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

Behaviour* SceneObject::getComponentByClass(std::string_view className) const {
  for (const auto& c : components_)
    if (!c->destroyed_ && c->info().name == className) return c.get();
  return nullptr;
}

// Only the root's flag counts; one set on a child has no effect while it has a parent.
bool SceneObject::survivesSceneChange() const {
  const SceneObject* r = this;
  while (r->parent_) r = r->parent_;
  return r->dontDestroyOnLoad_;
}

Behaviour& SceneObject::attach(std::unique_ptr<Behaviour> b) {
  // The back pointer and class info must be in place before onAttached, which may run the
  // behaviour's own code. The reference stays good if that code attaches more, since the vector
  // holds pointers and the behaviour itself does not move.
  b->object_ = this;
  b->info_ = &b->classInfo();
  Behaviour& ref = *b;
  components_.push_back(std::move(b));
  engine_.onAttached(ref);
  return ref;
}

void SceneObject::removeComponent(Behaviour& b) { engine_.destroyBehaviour(b); }

}  // namespace vt
