#pragma once
// The per-class table of a behaviour: its name, the methods and routines it exposes under their
// literal names (for timed invocations, buttons and automation scripts), and which frame hooks it
// overrides, so the frame loop only visits behaviours that do something there.
//
// The same table binds the fields a scene file may set (docs/scenes.md), by the names the
// scene file uses:
//
//   class GameManager : public vt::Behaviour {
//     VT_BEHAVIOUR(GameManager)
//    public:
//     static void bind(vt::Bindings<GameManager>& b) {
//       b.method("countDownHndl", &GameManager::countDownHndl)
//        .routine("starControlling", &GameManager::starControlling)
//        .field("Completepage", &GameManager::Completepage)
//        .field("AllCars", &GameManager::AllCars);
//     }
//   };
//
// Field types: bool, int, float, double, std::string, Vec3, Color, enums (with a name table),
// ObjectRef and BehaviourRef<T> (references by path, set once the whole build exists), and
// std::vector of any of these. Anything else takes a setter of its own (fieldWith).
#include <atomic>
#include <charconv>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/field_value.h"
#include "engine/core/log.h"
#include "engine/scene/object_ref.h"
#include "engine/core/routine.h"

namespace vt {

class Behaviour;
class SceneObject;

// How a scene file sets one field. References are set in a second pass, once every object of
// the build exists, so a page may point at an object written after it.
struct FieldInfo {
  using Setter = std::function<bool(Behaviour&, const FieldValue&, std::string& error)>;
  Setter set;
  bool isReference = false;
};

// The component of class B on an object (defined with SceneObject).
template <class B>
B* componentOf(SceneObject& object);

// Reading one field type from a scene value. Specialised below for every type the table binds.
template <class T, class = void>
struct FieldReader;

struct ClassInfo {
  using Method = std::function<void(Behaviour&, std::string_view arg)>;
  using RoutineFactory = std::function<Routine(Behaviour&)>;

  std::string name;
  // A small number of its own for every class, so the engine can keep its live behaviours in a
  // table indexed by class (engine/scene/component_index.h).
  uint32_t typeId = nextTypeId();
  std::unordered_map<std::string, Method> methods;
  std::unordered_map<std::string, RoutineFactory> routines;
  std::unordered_map<std::string, FieldInfo> fields;
  bool hasUpdate = false;
  bool hasLateUpdate = false;
  bool hasOnBuilt = false;
  bool hasTriggerEnter = false;
  bool hasFocus = false;
  // The engine counts transform changes of the objects that carry a behaviour of this class
  // (Engine::trackedTransformChanges): the UI's rectangles follow their objects' transforms.
  bool tracksTransform = false;

  const Method* findMethod(std::string_view n) const {
    auto it = methods.find(std::string(n));
    return it == methods.end() ? nullptr : &it->second;
  }
  const RoutineFactory* findRoutine(std::string_view n) const {
    auto it = routines.find(std::string(n));
    return it == routines.end() ? nullptr : &it->second;
  }
  const FieldInfo* findField(const std::string& n) const {
    auto it = fields.find(n);
    return it == fields.end() ? nullptr : &it->second;
  }

  template <class T>
  static ClassInfo make(const char* className);

  // Whether a behaviour of this class is a `T` (a class of its own, or one derived from it). The
  // answer is the same for every behaviour of the class, so the cast is made once per pair of
  // classes and remembered; behaviours live on the main thread, and so does this table.
  template <class T>
  bool isA(const Behaviour& sample) const;

 private:
  static uint32_t nextTypeId() {
    static std::atomic<uint32_t> next{0};
    return next++;
  }
  mutable std::vector<std::pair<const ClassInfo*, bool>> kinds_;
};

template <class T>
class Bindings {
 public:
  explicit Bindings(ClassInfo& info) : info_(info) {}

  Bindings& method(const char* name, void (T::*fn)()) {
    info_.methods[name] = [fn](Behaviour& b, std::string_view) { (static_cast<T&>(b).*fn)(); };
    return *this;
  }
  // A method that takes one argument: a button's or a script's argument text, parsed as int
  // (none: 0). A text that is not a whole number is logged and the method is not called.
  Bindings& method(const char* name, void (T::*fn)(int)) {
    info_.methods[name] = [fn, cls = info_.name, method = std::string(name)](Behaviour& b, std::string_view arg) {
      int v = 0;
      if (!arg.empty()) {
        auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), v);
        if (error != std::errc() || end != arg.data() + arg.size()) {
          logLine(cls + "." + method + ": the argument '" + std::string(arg) +
                  "' is not a whole 32-bit number; not called");
          return;
        }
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
  // See ClassInfo::tracksTransform.
  Bindings& tracksTransform() {
    info_.tracksTransform = true;
    return *this;
  }
  Bindings& routine(const char* name, Routine (T::*fn)()) {
    info_.routines[name] = [fn](Behaviour& b) { return (static_cast<T&>(b).*fn)(); };
    return *this;
  }

  // A field a scene file may set, of a type FieldReader knows.
  template <class C, class F>
  Bindings& field(const char* name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields[name] = FieldInfo{
        [member](Behaviour& b, const FieldValue& v, std::string& error) {
          return FieldReader<F>::read(v, static_cast<T&>(b).*member, error);
        },
        FieldReader<F>::kIsReference};
    return *this;
  }
  // An enum field written by name in the scene file.
  template <class C, class E>
  Bindings& field(const char* name, E C::*member, std::initializer_list<std::pair<const char*, E>> names) {
    static_assert(std::is_enum_v<E>);
    std::vector<std::pair<std::string, E>> table(names.begin(), names.end());
    info_.fields[name] = FieldInfo{[member, table](Behaviour& b, const FieldValue& v, std::string& error) {
      std::string text;
      if (v.get(text)) {
        for (const auto& [n, e] : table) {
          if (n == text) {
            static_cast<T&>(b).*member = e;
            return true;
          }
        }
      }
      error = "expected one of";
      for (const auto& [n, e] : table) error += " \"" + n + "\"";
      return false;
    }};
    return *this;
  }
  // A field with a setter of its own: for records and pseudo-fields (a RectTransform's "size").
  Bindings& fieldWith(const char* name, std::function<bool(T&, const FieldValue&, std::string&)> set,
                      bool isReference = false) {
    info_.fields[name] = FieldInfo{[set](Behaviour& b, const FieldValue& v, std::string& error) {
                                     return set(static_cast<T&>(b), v, error);
                                   },
                                   isReference};
    return *this;
  }

 private:
  ClassInfo& info_;
};

template <class T>
struct FieldReader<T, std::enable_if_t<std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                                       std::is_same_v<T, float> || std::is_same_v<T, double> ||
                                       std::is_same_v<T, std::string> || std::is_same_v<T, Vec3> ||
                                       std::is_same_v<T, Color>>> {
  static constexpr bool kIsReference = false;
  static bool read(const FieldValue& v, T& out, std::string& error) {
    if (v.get(out)) return true;
    if constexpr (std::is_same_v<T, bool>) error = "expected true or false";
    else if constexpr (std::is_same_v<T, int>) error = "expected a whole number";
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) error = "expected a number";
    else if constexpr (std::is_same_v<T, std::string>) error = "expected a text";
    else if constexpr (std::is_same_v<T, Vec3>) error = "expected [x, y, z]";
    else error = "expected a colour [r, g, b(, a)] or \"#rrggbb\"";
    return false;
  }
};

template <>
struct FieldReader<ObjectRef> {
  static constexpr bool kIsReference = true;
  static bool read(const FieldValue& v, ObjectRef& out, std::string& error) {
    std::string path;
    if (v.get(path) && path.empty()) {  // an empty path is a reference left unset on purpose
      out = ObjectRef();
      return true;
    }
    SceneObject* o = v.object(error);
    if (!o) return false;
    out = ObjectRef(o);
    return true;
  }
};

template <class B>
struct FieldReader<BehaviourRef<B>> {
  static constexpr bool kIsReference = true;
  static bool read(const FieldValue& v, BehaviourRef<B>& out, std::string& error) {
    SceneObject* o = v.object(error);
    if (!o) return false;
    B* b = componentOf<B>(*o);
    if (!b) {
      error = "the object has no " + B::staticClassInfo().name;
      return false;
    }
    out = BehaviourRef<B>(b);
    return true;
  }
};

template <class E>
struct FieldReader<std::vector<E>> {
  static constexpr bool kIsReference = FieldReader<E>::kIsReference;
  static bool read(const FieldValue& v, std::vector<E>& out, std::string& error) {
    if constexpr (std::is_same_v<E, ObjectRef>) {
      std::vector<SceneObject*> objects;
      if (!v.objects(objects, error)) return false;
      out.assign(objects.begin(), objects.end());
      return true;
    } else {
      if (!v.isList()) {
        error = "expected a list";
        return false;
      }
      std::vector<E> items(v.size());
      for (size_t i = 0; i < items.size(); ++i) {
        if (!FieldReader<E>::read(*v.at(i), items[i], error)) {
          error = "item " + std::to_string(i) + ": " + error;
          return false;
        }
      }
      out = std::move(items);
      return true;
    }
  }
};

}  // namespace vt
