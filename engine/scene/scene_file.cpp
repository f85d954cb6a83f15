/*
 * Turns JSON scene and prefab files into engine objects, one BuildScope around each build.
 * buildFile() takes the parsed document from the cache, then Build::buildObject() walks it depth
 * first, creating objects, setting plain fields, queueing references and calling instantiate() for
 * a nested prefab, which leads back to buildObject(). resolvePending() works through the queue
 * last, because a path may name an object written further down. JsonValue serves both phases: it
 * converts values for the field setters and resolves paths against the Frame of the file that
 * wrote them. The first failure stays in Build::error, and buildFile() then destroys whatever was
 * added.
 */
#include "engine/scene/scene_file.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/scene/engine.h"
#include "engine/core/plain_json.h"
#include "engine/core/regular_file.h"

namespace vt {

using Json = nlohmann::json;

// The header only declares this type, so its users do not need the JSON library. Documents are
// held by unique_ptr in the cache, so their addresses stay put when the map grows; a running build
// keeps pointers into `json`.
struct SceneFiles::Document {
  Json json;
};

namespace {

// Given to the plain reader and enforced again by the callback of the library parse in document().
constexpr int kMaxDepth = 64;
// Stops a prefab that includes itself. kMaxSceneObjects cannot do that alone: a prefab entry is
// not counted as an object, so a file whose top object is just another prefab entry could recurse
// without ever reaching that limit.
constexpr int kMaxPrefabNesting = 16;

// Where the paths of one file are resolved from: a prefab's root object, or, for a file built
// as a scene or under a parent, the file's own top objects.
struct Frame {
  bool prefab = false;
  SceneObject* root = nullptr;      // a prefab's top object
  std::string rootName;             // its name as the prefab file writes it
  std::vector<SceneObject*> tops;   // a scene file's top objects
};

// Looks at direct children only. Objects waiting to be destroyed are still in the child list, so
// they are passed over; when several live children share a name, the first one wins.
SceneObject* liveChild(const SceneObject& o, std::string_view name) {
  for (size_t i = 0; i < o.childCount(); ++i) {
    SceneObject* c = o.child(i);
    if (!c->pendingDestroy() && c->name() == name) return c;
  }
  return nullptr;
}

SceneObject* findInScene(const Engine& engine, std::string_view name) {
  for (const auto& r : engine.roots())
    if (!r->pendingDestroy() && r->name() == name) return r.get();
  return nullptr;
}

// Resolves "A/B/C" (from the frame), "." (the prefab's root) or "/A/B" (from the scene's roots).
SceneObject* resolvePath(const Engine& engine, const Frame& frame, std::string_view path) {
  // In a frame without a root, "." gets no special meaning and is looked up below like an ordinary
  // name.
  if (path == "." && frame.root) return frame.root;
  bool fromScene = !path.empty() && path.front() == '/';
  if (fromScene) path.remove_prefix(1);
  SceneObject* at = nullptr;
  bool first = true;
  // Takes one name per turn: "A/B/C" yields "A" and leaves "B/C", then "B", then "C". Only the
  // first name depends on the frame; each later one must be a live child of `at`. An empty path or
  // a lone "/" never enters the loop and gives nullptr, while the trailing slash of "A/" changes
  // nothing.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (first) {
      first = false;
      if (fromScene) {
        at = findInScene(engine, part);
      } else if (frame.root) {
        // Below the root; a path may also start with the root's own name as the file writes
        // it, so a file reads the same built as a scene or instantiated as a prefab.
        at = liveChild(*frame.root, part);
        // Tried second, so a child that has the same name as the root is found before the root
        // itself.
        if (!at && part == frame.rootName) at = frame.root;
      } else {
        // buildFile() adds a top object here only after its whole subtree is built. A lookup made
        // during the build, such as one from a generator's arguments, therefore sees just the
        // earlier top objects; queued references see them all.
        for (SceneObject* t : frame.tops)
          if (t->name() == part && !t->pendingDestroy()) {
            at = t;
            break;
          }
      }
    } else {
      at = liveChild(*at, part);
    }
    if (!at) return nullptr;
  }
  return at;
}

// A value of the file, read by the class tables' field setters.
class JsonValue final : public FieldValue {
 public:
  // Keeps references, not copies: the document, the engine and the frame must all outlive this
  // value and the ones that at() and member() make from it.
  JsonValue(const Json& j, const Engine& engine, const Frame& frame) : j_(j), engine_(engine), frame_(frame) {}

  bool get(bool& out) const override {
    if (!j_.is_boolean()) return false;
    out = j_.get<bool>();
    return true;
  }
  bool get(int& out) const override {
    if (!j_.is_number_integer()) return false;
    // Unsigned values are compared on their own, because reading one above the int64_t range as
    // signed would turn it negative and let it slip under the upper limit. A number written with a
    // fraction, even 3.0, was already refused above as not an integer.
    if (j_.is_number_unsigned() ? j_.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
                                : (j_.get<int64_t>() < std::numeric_limits<int>::min() ||
                                   j_.get<int64_t>() > std::numeric_limits<int>::max()))
      return false;
    out = j_.get<int>();
    return true;
  }
  bool get(float& out) const override {
    double d = 0;
    // The range is checked before the cast, since a double too large for a float has no defined
    // conversion. 1e39 is refused, while 0.1 is accepted and merely rounded.
    if (!get(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  bool get(double& out) const override {
    if (!j_.is_number()) return false;
    out = j_.get<double>();
    return std::isfinite(out);
  }
  bool get(std::string& out) const override {
    if (!j_.is_string()) return false;
    out = j_.get<std::string>();
    return true;
  }
  bool get(Vec3& out) const override {
    // UI files write two numbers for a point on the canvas; z is then 0.
    if (!j_.is_array() || j_.size() < 2 || j_.size() > 3) return false;
    // Collected here first, so `out` stays untouched when one of the items is not a number.
    float c[3] = {0, 0, 0};
    for (size_t i = 0; i < j_.size(); ++i)
      if (!JsonValue(j_[i], engine_, frame_).get(c[i])) return false;
    out = {c[0], c[1], c[2]};
    return true;
  }
  bool get(Color& out) const override {
    if (j_.is_string()) return parseHex(j_.get_ref<const std::string&>(), out);
    if (!j_.is_array() || j_.size() < 3 || j_.size() > 4) return false;
    // Alpha starts at 1, so a list of three numbers gives an opaque color.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j_.size(); ++i)
      if (!JsonValue(j_[i], engine_, frame_).get(c[i])) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  bool isList() const override { return j_.is_array(); }
  size_t size() const override { return j_.is_array() ? j_.size() : 0; }
  // The item keeps the frame of the list it came from, so paths inside nested lists and objects
  // resolve exactly as they would at the top level.
  std::unique_ptr<FieldValue> at(size_t index) const override {
    if (!j_.is_array() || index >= j_.size()) return nullptr;
    return std::make_unique<JsonValue>(j_[index], engine_, frame_);
  }
  std::unique_ptr<FieldValue> member(std::string_view key) const override {
    if (!j_.is_object()) return nullptr;
    auto it = j_.find(std::string(key));
    if (it == j_.end()) return nullptr;
    return std::make_unique<JsonValue>(*it, engine_, frame_);
  }
  SceneObject* object(std::string& error) const override {
    if (!j_.is_string()) {
      error = "expected the path of an object";
      return nullptr;
    }
    const std::string& path = j_.get_ref<const std::string&>();
    SceneObject* o = resolvePath(engine_, frame_, path);
    if (!o) error = "no object at \"" + path + "\"";
    return o;
  }
  bool objects(std::vector<SceneObject*>& out, std::string& error) const override {
    out.clear();
    if (j_.is_string()) {
      const std::string& path = j_.get_ref<const std::string&>();
      if (path.size() < 2 || path.compare(path.size() - 2, 2, "/*") != 0) {
        error = "expected a list of paths or \"Path/*\"";
        return false;
      }
      SceneObject* parent = resolvePath(engine_, frame_, std::string_view(path).substr(0, path.size() - 2));
      if (!parent) {
        error = "no object at \"" + path.substr(0, path.size() - 2) + "\"";
        return false;
      }
      for (size_t i = 0; i < parent->childCount(); ++i)
        if (!parent->child(i)->pendingDestroy()) out.push_back(parent->child(i));
      return true;
    }
    if (!j_.is_array()) {
      error = "expected a list of paths or \"Path/*\"";
      return false;
    }
    for (size_t i = 0; i < j_.size(); ++i) {
      SceneObject* o = JsonValue(j_[i], engine_, frame_).object(error);
      if (!o) {
        // Puts the position in front of the reason that object() wrote, counting from 0.
        error = "item " + std::to_string(i) + ": " + error;
        return false;
      }
      out.push_back(o);
    }
    return true;
  }
  std::string text() const override { return j_.dump(); }

 private:
  // Reads "#rrggbb" or "#rrggbbaa". For "#ff8000" the loop runs three times and gives 255, 128 and
  // 0; alpha keeps its preset 255, so the color is about (1, 0.502, 0, 1). `out` is written only
  // after each digit has passed.
  static bool parseHex(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
      unsigned byte = 0;
      for (size_t k = 0; k < 2; ++k) {
        char ch = s[1 + i * 2 + k];
        // 16 marks a character that is no hex digit; the test below turns it into a failure.
        unsigned d = ch >= '0' && ch <= '9'   ? unsigned(ch - '0')
                     : ch >= 'a' && ch <= 'f' ? unsigned(ch - 'a' + 10)
                     : ch >= 'A' && ch <= 'F' ? unsigned(ch - 'A' + 10)
                                              : 16u;
        if (d > 15) return false;
        byte = byte * 16 + d;
      }
      v[i] = byte;
    }
    out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
  }

  const Json& j_;
  const Engine& engine_;
  const Frame& frame_;
};

}  // namespace

// One build of a file with everything it nests: the reference fields and buttons wait here
// until every object exists.
struct SceneFiles::Build {
  // One reference field waiting for resolvePending(). The behaviour is held by id, so one that has
  // since gone is noticed instead of followed through a stale pointer. `value` points into the
  // cached document and `frame` into Build::frames, so neither may be dropped while the build
  // runs.
  struct Pending {
    uint64_t behaviour = 0;
    const FieldInfo* field = nullptr;
    const Json* value = nullptr;
    const Frame* frame = nullptr;
    std::string where;
  };

  SceneFiles& files;
  Engine& engine;
  // Each frame is allocated separately because buildObject() and the pending entries hold on to
  // its address while nested prefabs make this vector grow. Frames stay until the build ends,
  // since references are resolved after their prefab is finished.
  std::vector<std::unique_ptr<Frame>> frames;
  std::vector<Pending> pending;
  std::string error;
  int nesting = 0;
  int made = 0;                        // objects made so far, against kMaxSceneObjects
  std::vector<std::string> expanding;  // the prefab files being built, innermost last

  // Keeps only the first error, which comes from the innermost place and names the exact spot. The
  // result is always false, so a caller can report and return in one statement.
  bool fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = where.empty() ? what : where + ": " + what;
    return false;
  }

  static std::string join(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "/" + name;
  }

  // Sets one field now (plain) or later (references), by the class table.
  bool setField(Behaviour& b, const std::string& name, const Json& value, const Frame& frame,
                const std::string& where) {
    const FieldInfo* field = b.classInfo().findField(name);
    auto at = [&] { return where + ": " + b.className() + "." + name; };
    if (!field) return fail(at(), "unknown field");
    // A reference is not checked here; a bad path shows up only in resolvePending(). The queue
    // runs in order, so when a prefab and the "set" of its instance both write the same reference,
    // the instance's value is applied later and wins.
    if (field->isReference) {
      pending.push_back({b.id(), field, &value, &frame, at()});
      return true;
    }
    std::string why;
    if (!field->set(b, JsonValue(value, engine, frame), why)) return fail(at(), why + ", got " + value.dump());
    return true;
  }

  bool readVec3(const Json& j, Vec3& out) {
    // Reading numbers never looks up a path, so one shared empty frame is enough.
    static const Frame none;
    return JsonValue(j, engine, none).get(out);
  }

  bool applyTransform(SceneObject& o, const Json& desc, const std::string& where) {
    Vec3 v;
    if (auto it = desc.find("position"); it != desc.end()) {
      if (!readVec3(*it, v)) return fail(where, "position: expected [x, y, z]");
      o.transform().setLocalPosition(v);
    }
    if (auto it = desc.find("rotation"); it != desc.end()) {
      if (!readVec3(*it, v)) return fail(where, "rotation: expected Euler degrees [x, y, z]");
      o.transform().setLocalRotation(Quat::fromEuler(v));
    }
    if (auto it = desc.find("scale"); it != desc.end()) {
      if (!readVec3(*it, v)) return fail(where, "scale: expected [x, y, z]");
      o.transform().setLocalScale(v);
    }
    // Comes after position and rotation: the direction depends on where the object stands, and the
    // aim must not be overwritten by a "rotation" given in the same object.
    if (auto it = desc.find("lookAt"); it != desc.end()) {
      if (!readVec3(*it, v)) return fail(where, "lookAt: expected [x, y, z]");
      o.transform().lookAt(v);
    }
    return true;
  }

  bool addComponents(SceneObject& o, const Json& list, const Frame& frame, const std::string& where) {
    if (!list.is_array()) return fail(where, "components: expected a list");
    for (const Json& c : list) {
      auto type = c.find("type");
      // Calling find() first is fine even when `c` is not an object: the JSON library then returns
      // end(), and is_object() is tested before `type` is used.
      if (!c.is_object() || type == c.end() || !type->is_string())
        return fail(where, "a component without \"type\"");
      const std::string& className = type->get_ref<const std::string&>();
      const ComponentRegistry::Factory* make = files.components_.find(className);
      if (!make) return fail(where, "unknown class \"" + className + "\"");
      Behaviour& b = (*make)(o);
      // The JSON library keeps the keys of an object sorted, so plain fields are set in
      // alphabetical order, not in the order the file writes them. Setters must not count on the
      // file's order.
      for (auto it = c.begin(); it != c.end(); ++it) {
        if (it.key() == "type") continue;
        if (!setField(b, it.key(), it.value(), frame, where)) return false;
      }
    }
    return true;
  }

  // "Child/Path:Class.field" inside a prefab instance.
  bool applyOverrides(SceneObject& root, const Json& set, const Frame& outer, const std::string& where) {
    if (!set.is_object()) return fail(where, "set: expected {\"Path:Class.field\": value}");
    // Two frames are in play: the path left of the colon is looked up inside the instance through
    // `inner`, while a reference given as the value belongs to the file that wrote "set" and goes
    // through `outer`.
    Frame inner;
    inner.root = &root;
    for (auto it = set.begin(); it != set.end(); ++it) {
      const std::string& key = it.key();
      // Splits at the last colon and then at the first dot after it, so a path may itself contain
      // colons and dots. In "Door/Handle:Light.range" the colon is at 11 and the dot at 17, which
      // gives the path "Door/Handle", the class "Light" and the field "range".
      size_t colon = key.rfind(':');
      size_t dot = key.find('.', colon == std::string::npos ? 0 : colon);
      if (colon == std::string::npos || dot == std::string::npos)
        return fail(where, "set: \"" + key + "\" is not \"Path:Class.field\"");
      std::string path = key.substr(0, colon);
      std::string className = key.substr(colon + 1, dot - colon - 1);
      SceneObject* target = path.empty() || path == "." ? &root : resolvePath(engine, inner, path);
      if (!target) return fail(where, "set: no object at \"" + path + "\"");
      Behaviour* b = target->getComponentByClass(className);
      if (!b) return fail(join(where, path), "set: no " + className);
      if (!setField(*b, key.substr(dot + 1), it.value(), outer, join(where, path))) return false;
    }
    return true;
  }

  // One object of a file (or a prefab instance), with its children. `frame` is the frame of
  // the file the object is written in; a prefab file's frame takes its top object as root.
  SceneObject* buildObject(const Json& desc, SceneObject* parent, Frame& frame, const std::string& parentPath) {
    if (!desc.is_object()) {
      fail(parentPath, "an object must be {\"name\": ...}");
      return nullptr;
    }
    auto name = desc.find("name");
    auto prefab = desc.find("prefab");
    bool named = name != desc.end() && name->is_string();
    if (!named && prefab == desc.end()) {
      fail(parentPath, "an object without \"name\"");
      return nullptr;
    }
    SceneObject* o = nullptr;
    // Only plain objects count, since a prefab's top object is counted when its own file is built.
    // The object numbered kMaxSceneObjects is still made and the next one fails.
    if (prefab == desc.end() && ++made > kMaxSceneObjects) {
      fail(parentPath, (expanding.empty() ? std::string() : "prefab " + expanding.back() + ": ") + "the scene builds more than " +
                           std::to_string(kMaxSceneObjects) + " objects");
      return nullptr;
    }
    if (prefab != desc.end()) {
      if (!prefab->is_string()) {
        fail(parentPath, "prefab: expected a file name");
        return nullptr;
      }
      o = instantiate(prefab->get<std::string>(), parent, parentPath);
      if (!o) return nullptr;
      if (named) o->setName(name->get<std::string>());
    } else {
      o = &engine.createObject(name->get<std::string>(), parent);
    }
    // Only the first object built in a prefab's frame gets here, and it does so before its
    // children, so paths used further down already have their root. When that object is itself a
    // prefab instance, the nested root serves as this frame's root too.
    if (frame.prefab && !frame.root) {
      frame.root = o;
      if (named) frame.rootName = name->get<std::string>();
    }
    // Uses the object's actual name, since a prefab instance need not have a "name" of its own.
    const std::string where = join(parentPath, o->name());
    for (auto it = desc.begin(); it != desc.end(); ++it) {
      static const std::unordered_set<std::string> kKeys = {
          "name", "tag", "active", "position", "rotation", "scale", "lookAt",
          "components", "children", "prefab", "set", "generate", "args"};
      if (!kKeys.count(it.key())) {
        fail(where, "unknown key \"" + it.key() + "\"");
        return nullptr;
      }
    }
    if (auto set = desc.find("set"); set != desc.end()) {
      if (prefab == desc.end()) {
        fail(where, "set: only a prefab instance has fields to override");
        return nullptr;
      }
      if (!applyOverrides(*o, *set, frame, where)) return nullptr;
    }
    if (auto tag = desc.find("tag"); tag != desc.end()) {
      if (!tag->is_string()) {
        fail(where, "tag: expected a text");
        return nullptr;
      }
      o->setTag(tag->get<std::string>());
    }
    if (!applyTransform(*o, desc, where)) return nullptr;
    if (auto comps = desc.find("components"); comps != desc.end() && !addComponents(*o, *comps, frame, where))
      return nullptr;
    if (auto kids = desc.find("children"); kids != desc.end()) {
      if (!kids->is_array()) {
        fail(where, "children: expected a list");
        return nullptr;
      }
      for (const Json& k : *kids)
        if (!buildObject(k, o, frame, where)) return nullptr;
    }
    // Runs after the components and children exist, so a generator can build on them. Its
    // arguments are read at once and not queued: a path in them finds only what has been built by
    // now.
    if (auto gen = desc.find("generate"); gen != desc.end()) {
      auto it = gen->is_string() ? files.generators_.find(gen->get<std::string>()) : files.generators_.end();
      if (it == files.generators_.end()) {
        fail(where, "unknown generator " + gen->dump());
        return nullptr;
      }
      // Lives as long as the program because JsonValue keeps a reference to it.
      static const Json kNoArgs = Json::object();
      auto args = desc.find("args");
      std::string why;
      if (!it->second(engine, *o, JsonValue(args == desc.end() ? kNoArgs : *args, engine, frame), why)) {
        fail(where, "generate " + gen->dump() + ": " + why);
        return nullptr;
      }
    }
    if (auto active = desc.find("active"); active != desc.end()) {
      if (!active->is_boolean()) {
        fail(where, "active: expected true or false");
        return nullptr;
      }
      o->setActive(active->get<bool>());
    }
    return o;
  }

  // A prefab file: one top object, whose paths start at itself.
  SceneObject* instantiate(const std::string& file, SceneObject* parent, const std::string& where) {
    if (nesting >= kMaxPrefabNesting) {
      fail(where, "prefab " + file + " nests too deep (a prefab that includes itself?)");
      return nullptr;
    }
    std::string why;
    const Document* doc = files.document(file, why);
    if (!doc) {
      fail(where, why);
      return nullptr;
    }
    auto objects = doc->json.find("objects");
    // Exactly one, because the instance is returned as a single object and the paths in the file
    // start from it.
    if (objects == doc->json.end() || !objects->is_array() || objects->size() != 1) {
      fail(where, "prefab " + file + ": \"objects\" must hold exactly one object");
      return nullptr;
    }
    frames.push_back(std::make_unique<Frame>());
    Frame& frame = *frames.back();
    frame.prefab = true;
    ++nesting;
    expanding.push_back(file);
    // Passes the new frame, so paths inside the prefab no longer see the file that includes it,
    // except through "/Name". The nesting count and the name are taken back afterwards on failure
    // as well as success.
    SceneObject* o = buildObject((*objects)[0], parent, frame, where);
    expanding.pop_back();
    --nesting;
    return o;
  }

  bool resolvePending() {
    for (const Pending& p : pending) {
      Behaviour* b = engine.behaviourById(p.behaviour);
      // A behaviour that no longer exists is no error; there is just nothing left to set.
      if (!b) continue;
      std::string why;
      if (!p.field->set(*b, JsonValue(*p.value, engine, *p.frame), why)) return fail(p.where, why);
    }
    return true;
  }
};

SceneFiles::SceneFiles(Engine& engine) : engine_(engine) {}
// Defined here and not in the header, because destroying the cached documents needs the complete
// Document type.
SceneFiles::~SceneFiles() = default;

// Drops only the parsed form. Text given through provide() stays, so the next build parses that
// text again and does not go to the folder.
void SceneFiles::forget(const std::string& file) { documents_.erase(file); }

void SceneFiles::leaveParsedToExit() {
  // Held from a static, so leak checkers see them as still reachable, which they are.
  static auto* const left = new std::vector<std::unique_ptr<Document>>();
  for (auto& [file, doc] : documents_) left->push_back(std::move(doc));
  documents_.clear();
}

void SceneFiles::provide(const std::string& file, std::string text) {
  documents_.erase(file);
  provided_[file] = std::move(text);
}

// Returns the cached document or reads and parses it, provided text taking precedence over the
// folder. Failures are not cached, so a file that was missing or broken is tried again next time.
const SceneFiles::Document* SceneFiles::document(const std::string& file, std::string& error) {
  auto found = documents_.find(file);
  if (found != documents_.end()) return found->second.get();
  std::string why;
  std::optional<std::string> text;
  if (auto given = provided_.find(file); given != provided_.end()) {
    if (given->second.size() <= kMaxSceneFileBytes) text = given->second;
    else why = "larger than " + std::to_string(kMaxSceneFileBytes) + " bytes";
  } else {
    text = readRegularFile(root_.empty() ? file : root_ + "/" + file, kMaxSceneFileBytes, why);
  }
  if (!text) {
    // The size message written above for provided text begins with the words tested here, so it
    // reads as "FILE is larger than ..." and not as a read failure.
    error = why.starts_with("larger than") ? file + " is " + why : "cannot read " + file + " (" + why + ")";
    return nullptr;
  }
  // The game's own files read quickly; anything else is read by the library, which says what
  // is wrong with it.
  std::optional<Json> plain = readPlainJson(*text, kMaxDepth);
  // The library parse has exceptions turned off and reports bad input as a discarded value. Going
  // too deep also makes the callback reject values, so this flag is tested first to give the real
  // reason.
  bool tooDeep = false;
  Json j = plain ? std::move(*plain)
                 : Json::parse(
                       *text,
                       [&](int depth, Json::parse_event_t, Json&) {
                         if (depth > kMaxDepth) tooDeep = true;
                         return !tooDeep;
                       },
                       false);
  if (tooDeep) {
    error = file + " nests deeper than " + std::to_string(kMaxDepth) + " levels";
    return nullptr;
  }
  if (j.is_discarded() || !j.is_object()) {
    error = file + " is not a JSON object";
    return nullptr;
  }
  auto doc = std::make_unique<Document>();
  doc->json = std::move(j);
  return documents_.emplace(file, std::move(doc)).first->second.get();
}

std::vector<SceneObject*> SceneFiles::build(std::string_view fileName, SceneObject* parent, std::string* errorOut) {
  return buildFile(std::string(fileName), parent, errorOut, true);
}

std::string SceneFiles::check(const Loadable& file) {
  std::string error;
  // Opened around everything, so the context object, the build and both teardowns happen within
  // one scope. The context is not among what buildFile() removes, which is why it is destroyed
  // separately.
  Engine::BuildScope scope(engine_);
  SceneObject* context = file.context ? file.context(engine_) : nullptr;
  buildFile(file.file, context, &error, false);
  if (context) engine_.destroy(*context);
  return error;
}

void SceneFiles::addLoadable(std::string file, CheckContext context) {
  // The first entry for a file stays, together with its context; several scenes built from one
  // file are thus checked once.
  for (const Loadable& l : loadable_)
    if (l.file == file) return;
  loadable_.push_back({std::move(file), std::move(context)});
}

void SceneFiles::declareFile(std::string file, CheckContext context) { addLoadable(std::move(file), std::move(context)); }

// `keep` false: a check's build, taken down whether it worked or not, and never logged.
std::vector<SceneObject*> SceneFiles::buildFile(const std::string& file, SceneObject* parent, std::string* errorOut,
                                                bool keep) {
  Build b{*this, engine_, {}, {}, {}, 0};
  std::vector<SceneObject*> made;
  // What this build adds is appended to the parent's children or the scene's roots; on a
  // failure everything from here on goes again.
  const size_t firstNew = parent ? parent->childCount() : engine_.roots().size();
  {
    Engine::BuildScope scope(engine_);
    std::string why;
    const Document* doc = document(file, why);
    // The empty iterator only fills the variable when there is no document; that case is handled
    // first, before any comparison.
    auto objects = doc ? doc->json.find("objects") : Json::const_iterator();
    if (!doc) {
      b.fail("", why);
    } else if (objects == doc->json.end() || !objects->is_array()) {
      b.fail("", "expected {\"objects\": [...]}");
    } else {
      b.frames.push_back(std::make_unique<Frame>());
      Frame& frame = *b.frames.back();
      for (const Json& desc : *objects) {
        SceneObject* o = b.buildObject(desc, parent, frame, "");
        if (!o) break;
        frame.tops.push_back(o);
        made.push_back(o);
      }
      if (b.error.empty()) b.resolvePending();
    }
    if (!b.error.empty() || !keep) {
      // Nothing half-built stays: every object this build made goes before anything wakes.
      if (parent) {
        // Counting upwards relies on destroy() leaving the object in the list for now, marked as
        // pending; were it removed at once, every second one would be skipped.
        for (size_t i = firstNew; i < parent->childCount(); ++i) engine_.destroy(*parent->child(i));
      } else {
        for (size_t i = firstNew; i < engine_.roots().size(); ++i) engine_.destroy(*engine_.roots()[i]);
      }
      made.clear();
    }
  }
  if (!b.error.empty()) {
    std::string message = "scene " + file + ": " + b.error;
    if (keep) logError(message);
    if (errorOut) *errorOut = message;
  }
  return made;
}

void SceneFiles::registerScene(std::string name, std::string file) {
  // Must come before the next statement, which moves `file` into the builder. The builder captures
  // `this`, so this SceneFiles has to exist for as long as the scene can be loaded.
  addLoadable(file, {});
  engine_.scenes().registerScene(std::move(name), [this, file = std::move(file)](Engine&) { build(file); });
}

namespace {

// The scenes of a list file as (name, file) pairs; empty when it can be used, else why not.
std::string readSceneList(const Json& doc, std::vector<std::pair<std::string, std::string>>& scenes) {
  auto list = doc.find("scenes");
  if (list == doc.end() || !list->is_array() || list->empty())
    return "expected {\"scenes\": [{\"file\": ..., \"names\": [...]}, ...]}";
  std::unordered_set<std::string> named;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    std::string at = "entry " + std::to_string(i + 1);
    if (!entry.is_object()) return at + ": expected {\"file\": ..., \"names\": [...]}";
    for (auto key = entry.begin(); key != entry.end(); ++key)
      if (key.key() != "file" && key.key() != "names") return at + ": unknown key \"" + key.key() + "\"";
    auto file = entry.find("file");
    auto names = entry.find("names");
    if (file == entry.end() || !file->is_string() || file->get_ref<const std::string&>().empty())
      return at + ": \"file\" must name a scene file";
    at += " (" + file->get<std::string>() + ")";
    if (names == entry.end() || !names->is_array() || names->empty())
      return at + ": \"names\" must be a list of scene names";
    for (const Json& n : *names) {
      if (!n.is_string() || n.get_ref<const std::string&>().empty())
        return at + ": a scene name must be a text, got " + n.dump();
      // The set spans all entries, so a name repeated under another file is refused as well.
      if (!named.insert(n.get<std::string>()).second) return "the scene \"" + n.get<std::string>() + "\" is named twice";
      scenes.emplace_back(n.get<std::string>(), file->get<std::string>());
    }
  }
  return "";
}

}  // namespace

std::string SceneFiles::registerSceneList(const std::string& file) {
  std::string problem;
  std::vector<std::pair<std::string, std::string>> scenes;
  if (const Document* doc = document(file, problem)) problem = readSceneList(doc->json, scenes);
  if (!problem.empty()) {
    listProblem_ = "scene list " + file + ": " + problem;
    logError(listProblem_);
    return listProblem_;
  }
  // Reached only after the whole list has passed, so a bad entry near the end cannot leave the
  // earlier scenes registered.
  for (auto& [name, sceneFile] : scenes) registerScene(std::move(name), std::move(sceneFile));
  return "";
}

}  // namespace vt
