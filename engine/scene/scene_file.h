#pragma once
// Scenes, pages and prefabs read from JSON files (docs/scenes.md). A file is parsed once and kept;
// each build creates its objects and components, sets their plain fields, then resolves every
// reference and button once all of them exist, all inside one engine build, so the objects wake
// with their fields set. A file that cannot be used builds nothing: its objects are taken down
// again and one error line names the file, the object, the component and the field.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/core/field_value.h"

namespace vt {

// Scene files are ours, but a damaged one must fail as a message, not take the game down.
inline constexpr size_t kMaxSceneFileBytes = 8 << 20;
// The objects one build may make, prefabs included (the level scene makes about 250): prefabs
// that each include the next several times would otherwise multiply without bound.
inline constexpr int kMaxSceneObjects = 10000;

class Engine;
class SceneObject;

// Builds the children of `parent` in code, for content that is procedural (tracks, car looks).
// Returns false with `error` set when it cannot.
using SceneGenerator =
    std::function<bool(Engine&, SceneObject& parent, const FieldValue& args, std::string& error)>;

class SceneFiles {
 public:
  explicit SceneFiles(Engine& engine);
  ~SceneFiles();
  SceneFiles(const SceneFiles&) = delete;
  SceneFiles& operator=(const SceneFiles&) = delete;

  // The folder that file names are relative to (content/scenes/ of the game's content).
  void setRoot(std::string folder) { root_ = std::move(folder); }
  const std::string& root() const { return root_; }

  ComponentRegistry& components() { return components_; }
  void addGenerator(std::string name, SceneGenerator generator) { generators_[std::move(name)] = std::move(generator); }

  // Builds the file's objects: as roots of the current scene, or under `parent`. Returns the
  // top objects it made, or nothing (with the error logged and in `error`) when the file
  // cannot be used.
  std::vector<SceneObject*> build(std::string_view file, SceneObject* parent = nullptr,
                                  std::string* error = nullptr);
  // Registers scene `name`, built from `file`. What a scene sets up at run time is a behaviour of
  // the file's own (Behaviour::onBuilt), not code around the build.
  void registerScene(std::string name, std::string file);
  // Registers every scene a list file names (content/scenes/scenes.json of the game):
  //   {"scenes": [{"file": "menu.json", "names": ["Menu"]}, ...]}
  // A list that cannot be used registers none of it; the reason ("scene list FILE: ...") is
  // logged, returned and kept in listProblem() for the start-up check.
  std::string registerSceneList(const std::string& file);
  const std::string& listProblem() const { return listProblem_; }

  // A file the game builds by code rather than as a registered scene, so that check() covers it;
  // `context` makes, when given, the parent it is built under (objects it refers to by "/Name").
  using CheckContext = std::function<SceneObject*(Engine&)>;
  void declareFile(std::string file, CheckContext context = {});
  // Every registered scene's file and every declared file, each once, in registration order.
  struct Loadable {
    std::string file;
    CheckContext context;
  };
  const std::vector<Loadable>& loadableFiles() const { return loadable_; }
  // Builds `file` as the game would, with the loader's own limits, and takes everything down
  // again before anything wakes; nothing is logged. Empty when it builds, else the message a
  // failed build logs ("scene FILE: ...").
  std::string check(const Loadable& file);

  // Drops a parsed file, so the next build reads it again (for tools and tests that rewrite it).
  void forget(const std::string& file);
  // Gives `file` the text `text` instead of what the root holds under that name, for content
  // made in memory (the scene fuzz target); read, limited and checked as a file is. Drops what
  // was parsed of it before.
  void provide(const std::string& file, std::string text);

  // For a process about to end: the parsed files are left to the system rather than freed one
  // value at a time (tens of thousands of small blocks after a level). Later builds parse again.
  void leaveParsedToExit();

  // A build's parsed document, shared between builds of the same file.
  struct Document;

 private:
  struct Build;
  const Document* document(const std::string& file, std::string& error);
  std::vector<SceneObject*> buildFile(const std::string& file, SceneObject* parent, std::string* error, bool keep);
  void addLoadable(std::string file, CheckContext context);

  Engine& engine_;
  std::string root_;
  ComponentRegistry components_;
  std::unordered_map<std::string, SceneGenerator> generators_;
  std::unordered_map<std::string, std::unique_ptr<Document>> documents_;
  std::unordered_map<std::string, std::string> provided_;
  std::vector<Loadable> loadable_;
  std::string listProblem_;
};

}  // namespace vt
