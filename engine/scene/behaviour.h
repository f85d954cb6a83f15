#pragma once
// A behaviour is a component of a scene object with the lifecycle the game is written against:
//   onBuilt    once, when the build that made it closes (every field and reference set, nothing
//              awake yet, active or not): a generator behaviour builds its object's content from
//              its fields here, a setup behaviour sets others up before they wake
//   awake      once, when the object is first active (after its scene or template was built)
//   onEnable   every activation, including the first
//   start      once, before the behaviour's first frame step
//   update     every frame while active and enabled
//   lateUpdate every frame, after physics and triggers
//   onDisable  every deactivation; the object's routines stop here
//   onDestroy  when the object or the behaviour is destroyed
//   onTriggerEnter  when the object's trigger volume and another object meet
//   onApplicationFocus  when the app loses or regains focus
// Every class declares VT_BEHAVIOUR(ClassName) and may expose methods by name (see class_info.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/class_info.h"
#include "engine/core/routine.h"

namespace vt {

class Engine;
class SceneObject;

// Identifies a started routine, so one routine can be stopped on its own.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

class Behaviour {
 public:
  virtual ~Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  virtual const ClassInfo& classInfo() const = 0;
  const std::string& className() const { return classInfo().name; }
  // The class table, without the virtual call once the behaviour is attached.
  const ClassInfo& info() const { return info_ ? *info_ : classInfo(); }

  // Lifecycle hooks, public so the class table can tell which ones a class overrides.
  virtual void onBuilt() {}
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(SceneObject& /*other*/) {}
  virtual void onApplicationFocus(bool /*focused*/) {}

  SceneObject& gameObject() const { return *object_; }
  bool attached() const { return object_ != nullptr; }
  Engine& engine() const;
  uint64_t id() const { return id_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  // Its onEnable ran and its onDisable has not yet: what the engine's live lists hold.
  bool live() const { return enabledCalled_; }
  // For a component looked up by type that may be missing: there, and on an active object.
  static bool activeAndEnabled(const Behaviour* b) { return b && b->isActiveAndEnabled(); }

  // Timed invocation of a method by its literal name after `delay` seconds of game time, and
  // optionally again every `repeat` seconds. An unknown name logs a line and schedules nothing.
  // Invocations go on while the object is inactive; they end with the behaviour.
  void invoke(std::string_view method, double delay);
  void invokeRepeating(std::string_view method, double delay, double repeat);
  void cancelInvoke();
  void cancelInvoke(std::string_view method);
  bool isInvoking(std::string_view method) const;

  // Starts a routine owned by this behaviour's object; it runs to its first wait at once. On an
  // inactive object it logs a line and does not start.
  RoutineId startRoutine(Routine routine, std::string_view name = {});
  RoutineId startRoutine(std::string_view name);  // by the name in the class table
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // Calls a method of the class table now. Returns false (and logs) for an unknown name.
  bool callMethod(std::string_view method, std::string_view arg = {});

 protected:
  Behaviour() = default;

 private:
  friend class SceneObject;
  friend class Engine;
  friend class ComponentIndex;

  SceneObject* object_ = nullptr;
  const ClassInfo* info_ = nullptr;  // set when attached
  uint64_t id_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
  bool indexed_ = false;        // in its class's live list (engine/scene/component_index.h)
};

// The behaviour as a `T`, or null: a comparison of class tables for a class's own type, one
// remembered cast per pair of classes otherwise. This is what getComponent asks of every
// component, so it must not cost a dynamic_cast each time.
template <class T>
T* componentAs(Behaviour& b) {
  if constexpr (std::is_same_v<T, Behaviour>) {
    return &b;
  } else if constexpr (requires { T::staticClassInfo(); }) {
    const ClassInfo& info = b.info();
    if (&info == &T::staticClassInfo()) return static_cast<T*>(&b);
    return info.template isA<T>(b) ? dynamic_cast<T*>(&b) : nullptr;
  } else {
    return dynamic_cast<T*>(&b);
  }
}

template <class T>
bool ClassInfo::isA(const Behaviour& sample) const {
  const ClassInfo* key = &T::staticClassInfo();
  for (const auto& [k, yes] : kinds_)
    if (k == key) return yes;
  const bool yes = dynamic_cast<const T*>(&sample) != nullptr;
  kinds_.emplace_back(key, yes);
  return yes;
}

template <class T>
concept HasBind = requires(Bindings<T>& b) { T::bind(b); };

template <class T>
ClassInfo ClassInfo::make(const char* className) {
  ClassInfo info;
  info.name = className;
  info.hasUpdate = !std::is_same_v<decltype(&T::update), void (Behaviour::*)()>;
  info.hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>;
  info.hasOnBuilt = !std::is_same_v<decltype(&T::onBuilt), void (Behaviour::*)()>;
  info.hasTriggerEnter =
      !std::is_same_v<decltype(&T::onTriggerEnter), void (Behaviour::*)(SceneObject&)>;
  info.hasFocus = !std::is_same_v<decltype(&T::onApplicationFocus), void (Behaviour::*)(bool)>;
  if constexpr (HasBind<T>) {
    Bindings<T> b(info);
    T::bind(b);
  }
  return info;
}

}  // namespace vt

#define VT_BEHAVIOUR(T)                                                             \
 public:                                                                            \
  static const ::vt::ClassInfo& staticClassInfo() {                                 \
    static const ::vt::ClassInfo info = ::vt::ClassInfo::make<T>(#T);               \
    return info;                                                                    \
  }                                                                                 \
  const ::vt::ClassInfo& classInfo() const override { return staticClassInfo(); }   \
                                                                                    \
 private:
