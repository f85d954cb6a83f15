// A second engine in the same process (a test fixture's, a tool's) takes nothing from the first:
// when it goes, the first is current again and logs to its own log, and references made in one
// never answer for the other.
#include "core/test_support.h"
#include "engine/scene/object_ref.h"

namespace vt::test {
namespace {

TEST(SecondEngine, GoingAwayHandsTheFirstItsPlaceAndItsLogBack) {
  Engine first(EngineConfig{"", false, false});
  SceneObject& mine = first.createObject("Mine");
  ObjectRef ref(mine);
  {
    Engine second(EngineConfig{"", false, false});
    EXPECT_EQ(Engine::current(), &second);
    logLine("said during the second");
    EXPECT_TRUE(second.log().contains("said during the second"));
    // Ids start again in every engine: the same id in the second engine is not this reference.
    SceneObject& other = second.createObject("Other");
    EXPECT_EQ(other.id(), mine.id());
    EXPECT_EQ(ref.get(), &mine);
  }
  EXPECT_EQ(Engine::current(), &first);
  logLine("said after the second went");
  EXPECT_TRUE(first.log().contains("said after the second went"));
  EXPECT_EQ(ref.get(), &mine);
}

}  // namespace
}  // namespace vt::test
