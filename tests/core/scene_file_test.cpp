// Scene files: what a good file builds, and that a bad one builds nothing and says where it is wrong.
#include <fstream>

#include "core/planted_fifo.h"
#include "core/test_support.h"
#include "engine/scene/object_ref.h"
#include "engine/ui/widgets.h"

namespace vt::test {
namespace {

// Tests write JSON into the data folder, or hand it over as text, build it through the engine's
// scene files, and inspect the objects that come out. This component has one bound field for each
// kind of value tried, so a scene can set it and a test can read back what arrived. The fixture
// points the scene files at the data folder and registers the component classes first, since a
// file names its components by class. Failed builds are judged by the error text and by the count
// of live root objects, which must not change.
class Probe : public Behaviour {
  VT_BEHAVIOUR(Probe)
 public:
  int count = 0;
  float speed = 0;
  std::string label;
  Vec3 at;
  Color tint;
  ObjectRef target;
  std::vector<ObjectRef> list;
  BehaviourRef<Probe> peer;
  int pings = 0;
  bool targetSetInAwake = false;

  // The strings given here are the names a scene file uses: keys of the component's JSON for
  // fields, and the "method" of a button's onClick for Ping. The expected error messages below
  // quote them too, so renaming one means changing the scenes and messages with it.
  static void bind(Bindings<Probe>& b) {
    b.field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("label", &Probe::label)
        .field("at", &Probe::at)
        .field("tint", &Probe::tint)
        .field("target", &Probe::target)
        .field("list", &Probe::list)
        .field("peer", &Probe::peer)
        .method("Ping", &Probe::Ping);
  }
  void Ping() { ++pings; }
  // Records whether the reference was already filled at the moment of waking. Looking at target
  // after the build could not tell, as by then it is set either way.
  void awake() override { targetSetInAwake = static_cast<bool>(target); }
};

class SceneFileTest : public EngineTest {
 protected:
  // The base set-up runs first because the lines after it use the engine and the data folder.
  void SetUp() override {
    EngineTest::SetUp();
    e().sceneFiles().setRoot(dataDir);
    e().sceneFiles().components().add<Probe>();
    registerUiComponents(e().sceneFiles().components());
  }
  // Creates the folders in the name first, so "ui/tile.json" works in an empty data folder.
  // Writing a name again replaces the file on disk but not what the engine has already parsed of
  // it.
  void write(const std::string& name, const std::string& json) {
    std::filesystem::create_directories(std::filesystem::path(dataDir + "/" + name).parent_path());
    std::ofstream(dataDir + "/" + name) << json;
  }
  // Roots marked for destruction may still be in the list, so they are left out. That lets a test
  // compare the count right after a failed build, without running a frame.
  size_t liveRoots() const {
    size_t n = 0;
    for (const auto& r : engine->roots()) n += r->pendingDestroy() ? 0 : 1;
    return n;
  }
};

TEST_F(SceneFileTest, BuildsObjectsFieldsReferencesPrefabsAndButtons) {
  // The two list entries name the same child in both accepted forms: from the prefab's root, and
  // with the root's own name in front.
  write("ui/tile.json", R"({"objects": [{"name": "Tile", "components": [{"type": "Probe", "target": "Face", "list": ["Face", "Tile/Face"]}],
                             "children": [{"name": "Face"}]}]})");
  // Holder comes first yet refers to Later, its child and its component, so references can only be
  // resolved once the objects after it exist.
  write("scene.json", R"({"objects": [
    {"name": "Holder", "position": [1, 2, 3], "active": false,
     "components": [{"type": "Probe", "count": 7, "speed": 2.5, "label": "hi", "at": [4, 5], "tint": "#ff000080",
                     "target": "Later/Child", "list": "Later/*", "peer": "Later"}]},
    {"name": "Later", "components": [{"type": "Probe"}],
     "children": [{"name": "Child"}, {"name": "Other"},
                  {"prefab": "ui/tile.json", "name": "Renamed", "set": {":Probe.count": 3}}]},
    {"name": "Btn", "components": [{"type": "Button", "onClick": [{"target": "Later", "method": "Ping"}]}]}
  ]})");
  auto tops = e().sceneFiles().build("scene.json");
  ASSERT_EQ(tops.size(), 3u);
  // Holder is built inactive, so the look-up passes true to find it all the same.
  SceneObject* holder = e().find("Holder", true);
  ASSERT_TRUE(holder);
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_EQ(holder->transform().localPosition().y, 2.0f);
  Probe* p = holder->getComponent<Probe>();
  EXPECT_EQ(p->count, 7);
  EXPECT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->at.y, 5.0f);
  // The last two hex digits, 80, are 128, and 128 / 255 is about 0.502, inside the tolerance
  // around 0.5.
  EXPECT_NEAR(p->tint.a, 0.5f, 0.01f);
  EXPECT_EQ(p->target.get(), e().find("Later/Child"));
  ASSERT_EQ(p->list.size(), 3u);
  EXPECT_EQ(p->list[2].get(), e().find("Later/Renamed"));
  EXPECT_EQ(p->peer.get(), e().find("Later")->getComponent<Probe>());

  // A prefab's paths start at its own root, whatever the instance is called; overrides apply.
  Probe* tile = e().find("Later/Renamed")->getComponent<Probe>();
  // The override key ":Probe.count" has nothing before the colon, so it applies to the Probe on
  // the instance's root.
  EXPECT_EQ(tile->count, 3);
  EXPECT_EQ(tile->target.get(), e().find("Later/Renamed/Face"));
  // ... or from the root's name as the prefab file writes it.
  ASSERT_EQ(tile->list.size(), 2u);
  EXPECT_EQ(tile->list[1].get(), e().find("Later/Renamed/Face"));
  EXPECT_TRUE(tile->targetSetInAwake);  // references are set before anything wakes

  e().find("Btn")->getComponent<Button>()->press();
  EXPECT_EQ(e().find("Later")->getComponent<Probe>()->pings, 1);
}

TEST_F(SceneFileTest, ABadFileBuildsNothingAndNamesTheFileObjectAndField) {
  struct Case {
    const char* what;
    const char* objects;
    // Looked for anywhere in the error, so a case may give only the beginning, as the out-of-range
    // one does.
    const char* message;
  };
  // The misspellings cuont, positon and Pnig are the faults being tried: spelled right, those
  // cases would build. The value 1e12 is whole but far above 2147483647, the most a 32-bit int
  // holds.
  const Case cases[] = {
      {"missing reference", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "target": "Nowhere/X"}]}]})",
       "scene bad.json: A/B: Probe.target: no object at \"Nowhere/X\""},
      {"unknown field", R"({"name": "A", "components": [{"type": "Probe", "cuont": 1}]})",
       "scene bad.json: A: Probe.cuont: unknown field"},
      {"wrong type", R"({"name": "A", "components": [{"type": "Probe", "count": "seven"}]})",
       "scene bad.json: A: Probe.count: expected a whole number, got \"seven\""},
      {"out of range", R"({"name": "A", "components": [{"type": "Probe", "count": 1e12}]})",
       "scene bad.json: A: Probe.count: expected a whole number"},
      {"unknown class", R"({"name": "A", "components": [{"type": "Nope"}]})", "scene bad.json: A: unknown class \"Nope\""},
      {"button method", R"({"name": "A", "components": [{"type": "Probe"}, {"type": "Button", "onClick": [{"target": "A", "method": "Pnig"}]}]})",
       "scene bad.json: A: Button.onClick: A has no method \"Pnig\""},
      {"missing prefab", R"({"prefab": "none.json", "name": "P"})", "scene bad.json: cannot read none.json"},
      {"unknown key", R"({"name": "A", "positon": [0, 0, 0]})", "scene bad.json: A: unknown key \"positon\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A valid object goes before each faulty one, so a build that kept what it had made before
    // meeting the fault would raise the root count.
    write("bad.json", std::string(R"({"objects": [{"name": "Fine", "components": [{"type": "Probe"}]}, )") + c.objects + "]}");
    const size_t before = liveRoots();
    std::string error;
    EXPECT_TRUE(e().sceneFiles().build("bad.json", nullptr, &error).empty());
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(liveRoots(), before);  // not even the good object before the fault stays
    // The parsed file is cached: forget it so the next case is read afresh.
    e().sceneFiles().forget("bad.json");
  }
  write("broken.json", R"({"objects": [)");
  std::string error;
  EXPECT_TRUE(e().sceneFiles().build("broken.json", nullptr, &error).empty());
  EXPECT_NE(error.find("broken.json is not a JSON object"), std::string::npos) << error;
}

// Prefabs that each include the next ten times: a few hundred bytes would build 10^5 objects. The
// build stops at the limit and names the prefab that passed it.
TEST_F(SceneFileTest, PrefabFanOutStopsAtTheObjectLimitAndNamesTheFile) {
  // Files fan0 to fan3 each hold one object with ten instances of the next file. One Top thus
  // leads to 10, 100, 1000 and then 10000 instances of fan4, which has three objects: 1 + 10 + 100
  // + 1000 + 30000 = 31111 in full.
  for (int level = 0; level < 5; ++level) {
    std::string children;
    for (int i = 0; i < 10; ++i)
      children += std::string(i ? ", " : "") + R"({"prefab": "fan)" + std::to_string(level + 1) + R"(.json", "name": "C)" +
                  std::to_string(i) + "\"}";
    // The last level gets no children, as they would name a fan5.json that is never written. Its
    // file is replaced just below.
    write("fan" + std::to_string(level) + ".json",
          R"({"objects": [{"name": "N", "children": [)" + (level < 4 ? children : std::string()) + "]}]}");
  }
  write("fan4.json", R"({"objects": [{"name": "Leaf", "children": [{"name": "A"}, {"name": "B"}]}]})");
  write("scene.json", R"({"objects": [{"prefab": "fan0.json", "name": "Top"}]})");
  const size_t before = liveRoots();
  std::string error;
  EXPECT_TRUE(e().sceneFiles().build("scene.json", nullptr, &error).empty());
  EXPECT_NE(error.find("scene scene.json: "), std::string::npos) << error;
  // The number comes from the constant, so the text follows a change of the limit. The limit must
  // stay below the full fan-out, and be passed inside a fan4 instance, for this message to appear.
  EXPECT_NE(error.find(": prefab fan4.json: the scene builds more than " + std::to_string(kMaxSceneObjects) + " objects"),
            std::string::npos)
      << error;
  EXPECT_EQ(liveRoots(), before);
}

// A file given as text stands in for the one on disk, may use the files on disk as prefabs, and
// is held to the same size limit; giving it again replaces what was parsed of it.
TEST_F(SceneFileTest, AFileGivenAsTextBuildsAsTheFileOnDiskWould) {
  write("ui/tile.json", R"({"objects": [{"name": "Tile", "components": [{"type": "Probe", "target": "Face"}],
                             "children": [{"name": "Face"}]}]})");
  // The same name exists on disk with a different object, so finding no FromDisk later proves that
  // the given text was used.
  write("made.json", R"({"objects": [{"name": "FromDisk"}]})");
  SceneFiles& files = e().sceneFiles();
  files.provide("made.json", R"({"objects": [{"prefab": "ui/tile.json", "name": "Given", "active": false}]})");
  ASSERT_EQ(files.build("made.json").size(), 1u);
  SceneObject* given = e().find("Given", true);
  ASSERT_TRUE(given);
  EXPECT_FALSE(given->activeSelf());
  EXPECT_EQ(given->getComponent<Probe>()->target.get(), given->findChild("Face"));
  EXPECT_EQ(e().find("FromDisk", true), nullptr);

  // No forget call is needed between the two: giving the text is enough to drop the earlier parse.
  files.provide("made.json", R"({"objects": [{"name": "Again"}]})");
  ASSERT_EQ(files.build("made.json").size(), 1u);
  EXPECT_TRUE(e().find("Again", true));

  // Spaces alone are not a JSON object either, so the message expected below also shows that the
  // size is what gets reported.
  files.provide("made.json", std::string(kMaxSceneFileBytes + 1, ' '));
  std::string error;
  EXPECT_TRUE(files.build("made.json", nullptr, &error).empty());
  EXPECT_NE(error.find("made.json is larger than"), std::string::npos) << error;
}

// A prefab name given to a FIFO or a device: reading it would wait for ever or never end.
TEST_F(SceneFileTest, APrefabThatIsNoFileIsRefusedUnopened) {
  PlantedFifo fifo(dataDir + "/pipe.json");
  ASSERT_TRUE(fifo.made());
  std::filesystem::create_symlink("/dev/zero", dataDir + "/zero.json");
  for (const char* prefab : {"pipe.json", "zero.json"}) {
    SCOPED_TRACE(prefab);
    write("outer.json", std::string(R"({"objects": [{"prefab": ")") + prefab + R"(", "name": "P"}]})");
    std::string error;
    EXPECT_TRUE(e().sceneFiles().build("outer.json", nullptr, &error).empty());
    // The match ends at "(a ", where the kind of entry begins, so one check serves both the FIFO
    // and the device. A reason such as "missing" would not pass.
    EXPECT_NE(error.find(std::string("cannot read ") + prefab + " (a "), std::string::npos) << error;
    // Both rounds write outer.json, and without this the second would build from the first one's
    // cached parse and never try the device.
    e().sceneFiles().forget("outer.json");
  }
  EXPECT_FALSE(fifo.wasOpened());
}

}  // namespace
}  // namespace vt::test
