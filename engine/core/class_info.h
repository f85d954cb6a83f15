#pragma once
// The per-class table of a behaviour: its name, the methods and routines it exposes under their
// literal names (for timed invocations, buttons and automation scripts), and which frame hooks it
// overrides, so the frame loop only visits behaviours that do something there.
//
//   class GameManager : public vt::Behaviour {
//     VT_BEHAVIOUR(GameManager)
//    public:
//     static void bind(vt::Bindings<GameManager>& b) {
//       b.method("countDownHndl", &GameManager::countDownHndl)
//        .routine("starControlling", &GameManager::starControlling);
//     }
//   };
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/routine.h"

namespace vt {

class Behaviour;
class SceneObject;

struct ClassInfo {
  using Method = std::function<void(Behaviour&, std::string_view arg)>;
  using RoutineFactory = std::function<Routine(Behaviour&)>;

  std::string name;
  std::unordered_map<std::string, Method> methods;
  std::unordered_map<std::string, RoutineFactory> routines;
  bool hasUpdate = false;
  bool hasLateUpdate = false;
  bool hasTriggerEnter = false;
  bool hasFocus = false;

  const Method* findMethod(std::string_view n) const {
    auto it = methods.find(std::string(n));
    return it == methods.end() ? nullptr : &it->second;
  }
  const RoutineFactory* findRoutine(std::string_view n) const {
    auto it = routines.find(std::string(n));
    return it == routines.end() ? nullptr : &it->second;
  }

  template <class T>
  static ClassInfo make(const char* className);
};

template <class T>
class Bindings {
 public:
  explicit Bindings(ClassInfo& info) : info_(info) {}

  Bindings& method(const char* name, void (T::*fn)()) {
    info_.methods[name] = [fn](Behaviour& b, std::string_view) { (static_cast<T&>(b).*fn)(); };
    return *this;
  }
  // A method that takes one argument: a button's or a script's argument text, parsed as int.
  Bindings& method(const char* name, void (T::*fn)(int)) {
    info_.methods[name] = [fn](Behaviour& b, std::string_view arg) {
      int v = 0;
      try {
        v = arg.empty() ? 0 : std::stoi(std::string(arg));
      } catch (...) {
        v = 0;
      }
      (static_cast<T&>(b).*fn)(v);
    };
    return *this;
  }
  Bindings& method(const char* name, void (T::*fn)(const std::string&)) {
    info_.methods[name] = [fn](Behaviour& b, std::string_view arg) {
      (static_cast<T&>(b).*fn)(std::string(arg));
    };
    return *this;
  }
  Bindings& routine(const char* name, Routine (T::*fn)()) {
    info_.routines[name] = [fn](Behaviour& b) { return (static_cast<T&>(b).*fn)(); };
    return *this;
  }

 private:
  ClassInfo& info_;
};

}  // namespace vt
