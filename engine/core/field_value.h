#pragma once
// One value of a scene file as a behaviour's field setter sees it. The scene loader implements
// it over the file's JSON; the class tables (class_info.h) read through it, so no behaviour
// header needs the JSON library. Every getter returns false when the value has another type.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace vt {

class SceneObject;

class FieldValue {
 public:
  virtual ~FieldValue() = default;

  virtual bool get(bool& out) const = 0;
  virtual bool get(int& out) const = 0;  // a whole number in the 32-bit range
  virtual bool get(float& out) const = 0;
  virtual bool get(double& out) const = 0;
  virtual bool get(std::string& out) const = 0;
  virtual bool get(Vec3& out) const = 0;   // [x, y, z]
  virtual bool get(Color& out) const = 0;  // [r, g, b] or [r, g, b, a], or "#rrggbb[aa]"

  // Lists and records (a JSON array or object).
  virtual bool isList() const = 0;
  virtual size_t size() const = 0;
  virtual std::unique_ptr<FieldValue> at(size_t index) const = 0;
  // A record's member, or null when the record has none of that name.
  virtual std::unique_ptr<FieldValue> member(std::string_view key) const = 0;

  // A reference by path: the object, or null with `error` saying which path is missing. Only
  // reference fields call these, once every object of the build exists. A list of references
  // may also be written "Path/*": every child of Path, in order.
  virtual SceneObject* object(std::string& error) const = 0;
  virtual bool objects(std::vector<SceneObject*>& out, std::string& error) const = 0;

  // The value as written, for messages.
  virtual std::string text() const = 0;
};

}  // namespace vt
