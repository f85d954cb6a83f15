#pragma once
// Scene objects: a name, a tag, an active flag, a parent and children, a transform and behaviours.
// Objects are owned by the engine (roots) or by their parent (children). Active-in-hierarchy
// follows the parents: an object is live only while it and all its ancestors are active.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/core/math.h"

namespace vt {

class Engine;
class SceneObject;

// Position, rotation and scale relative to the parent, with world-space views computed through
// the parents. Scale is applied before rotation, as usual.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalScale(Vec3 s);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  // Both at once, from one walk up the parents.
  void setPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation().forward(); }
  Vec3 up() const { return rotation().up(); }
  Vec3 right() const { return rotation().right(); }

  // Turns by Euler degrees about the object's own axes (Z, then X, then Y).
  void rotateLocal(Vec3 degrees) { setLocalRotation(localRotation_ * Quat::fromEuler(degrees)); }
  void lookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::up());

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  // Position, rotation and scale in the world from one walk up the parents (the three views
  // above each walk them again).
  void worldPose(Vec3& position, Quat& rotation, Vec3& scale) const;

  SceneObject& gameObject() const { return owner_; }

 private:
  friend class SceneObject;
  void touch();

  SceneObject& owner_;
  uint64_t changed_ = 0;  // the engine's number for this transform's latest change
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::one();
};

class SceneObject {
 public:
  SceneObject(Engine& engine, std::string name, uint64_t id);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Engine& engine() const { return engine_; }
  uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);

  SceneObject* parent() const { return parent_; }
  // Re-parents this object (nullptr makes it a root of its scene); keeps the world pose unless
  // `keepWorld` is false.
  void setParent(SceneObject* newParent, bool keepWorld = true);
  size_t childCount() const { return children_.size(); }
  SceneObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  SceneObject* findChild(std::string_view name) const;     // direct children only
  SceneObject* findByPath(std::string_view path) const;    // "A/B/C" below this object
  std::string path() const;                                // from the root, "Root/A/B"
  template <class F>
  void forEachDescendant(F&& f);                           // pre-order, this object first
  // The same over the live part only: an inactive object's subtree is not entered at all.
  template <class F>
  void forEachLiveDescendant(F&& f);

  // Adds a behaviour of type T, constructed with `args`. On an object that is live outside a
  // scene build, awake and onEnable run at once.
  template <class T, class... Args>
  T& addComponent(Args&&... args);
  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInParent() const;   // this object, then its ancestors
  template <class T>
  T* getComponentInChildren() const; // this object, then its descendants, pre-order
  Behaviour* getComponentByClass(std::string_view className) const;
  const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }
  void removeComponent(Behaviour& b);  // destroys it at the end of the frame

  bool pendingDestroy() const { return pendingDestroy_; }
  bool survivesSceneChange() const;
  int sceneHandle() const { return scene_; }

 private:
  friend class Engine;
  friend class Transform;

  Behaviour& attach(std::unique_ptr<Behaviour> b);
  void refreshActive(bool parentLive);

  Engine& engine_;
  uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_{*this};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the engine makes it live
  bool born_ = false;               // the engine has run its first activation pass
  bool pendingDestroy_ = false;
  bool dontDestroyOnLoad_ = false;
  bool tracksTransform_ = false;  // a component asked for its transform changes to be counted
  int scene_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Behaviour>> components_;
};

template <class F>
void SceneObject::forEachDescendant(F&& f) {
  f(*this);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->forEachDescendant(f);
}

template <class F>
void SceneObject::forEachLiveDescendant(F&& f) {
  if (!activeInHierarchy_) return;
  f(*this);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->forEachLiveDescendant(f);
}

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
  auto b = std::make_unique<T>(std::forward<Args>(args)...);
  return static_cast<T&>(attach(std::move(b)));
}

template <class T>
T* SceneObject::getComponent() const {
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (T* t = componentAs<T>(*c)) return t;
  return nullptr;
}

template <class T>
T* SceneObject::getComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* SceneObject::getComponentInChildren() const {
  if (T* t = getComponent<T>()) return t;
  for (const auto& c : children_)
    if (T* t = c->getComponentInChildren<T>()) return t;
  return nullptr;
}

template <class B>
B* componentOf(SceneObject& object) {
  return object.getComponent<B>();
}

}  // namespace vt
