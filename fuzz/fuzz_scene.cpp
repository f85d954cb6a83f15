// A scene file as the loader builds it, with its limits (nesting, the number of objects, prefabs
// that include themselves) and its undoing of a build: whatever the bytes, the build makes its
// objects or fails with a message, and taking it down leaves nothing behind.
//
// The input is served as "fuzz.json", so it may name itself as a prefab; every other prefab is
// read from the shipped content/scenes/. The classes are the engine's (the widgets, the visuals,
// sound sources) and a probe with a field of every kind a class table has, so the game's own
// classes, which use the same field kinds, need not be built here.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_components.h"
#include "engine/scene/engine.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/widgets.h"
#include "engine/visuals/scene_visuals.h"
#include "fuzz/fuzz_support.h"

namespace {

class Probe : public vt::Behaviour {
  VT_BEHAVIOUR(Probe)
 public:
  enum class Mode { Slow, Fast };
  bool on = false;
  int count = 0;
  float speed = 0;
  double exact = 0;
  std::string label;
  vt::Vec3 at;
  vt::Color tint;
  Mode mode = Mode::Slow;
  std::vector<int> counts;
  std::vector<std::vector<float>> grid;
  vt::ObjectRef target;
  std::vector<vt::ObjectRef> list;
  vt::BehaviourRef<Probe> peer;
  std::vector<vt::BehaviourRef<Probe>> peers;

  static void bind(vt::Bindings<Probe>& b) {
    b.field("on", &Probe::on)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("exact", &Probe::exact)
        .field("label", &Probe::label)
        .field("at", &Probe::at)
        .field("tint", &Probe::tint)
        .field("mode", &Probe::mode, {{"slow", Mode::Slow}, {"fast", Mode::Fast}})
        .field("counts", &Probe::counts)
        .field("grid", &Probe::grid)
        .field("target", &Probe::target)
        .field("list", &Probe::list)
        .field("peer", &Probe::peer)
        .field("peers", &Probe::peers)
        .method("Ping", &Probe::Ping);
  }
  void Ping() {}
};

// A generator as the game's are: it reads its arguments and builds children, or refuses.
bool buildRow(vt::Engine& engine, vt::SceneObject& parent, const vt::FieldValue& args, std::string& error) {
  int count = 0;
  auto n = args.member("count");
  if (!n || !n->get(count) || count < 0 || count > 16) {
    error = "count: expected 0 to 16";
    return false;
  }
  for (int i = 0; i < count; ++i) engine.createObject("Cell" + std::to_string(i), &parent);
  return true;
}

struct Loader {
  vt::Engine engine{vt::EngineConfig{"", false, false}};
  Loader() {
    vt::SceneFiles& files = engine.sceneFiles();
    files.setRoot(std::string(VT_SOURCE_DIR) + "/content/scenes");
    files.components().add<Probe>();
    vt::registerUiComponents(files.components());
    vt::registerSceneComponents(files.components());
    vt::registerAudioComponents(files.components());
    files.addGenerator("row", buildRow);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::fuzz::QuietLog quiet;
  static Loader* loader = new Loader;
  vt::Engine& engine = loader->engine;
  vt::SceneFiles& files = engine.sceneFiles();
  files.provide("fuzz.json", std::string(vt::fuzz::text(data, size)));
  // Built as the content check builds every file: with the game's limits, then taken down again
  // before anything wakes, whether it built or not.
  (void)files.check({"fuzz.json", {}});
  for (const auto& root : engine.roots())
    if (!root->pendingDestroy()) std::abort();  // something of the build was left standing
  engine.runFrames(1);
  if (!engine.roots().empty()) std::abort();  // or was never let go
  return 0;
}
