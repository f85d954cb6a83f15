// The engine's live lists per class: what each<T>() returns as behaviours are enabled, disabled,
// destroyed and brought back, in creation order, without walking the scene; and getComponent's
// class-table comparison, derived classes included.
#include <vector>

#include "test_support.h"

namespace {

using vt::Behaviour;
using vt::SceneObject;

struct Marker : Behaviour {
  VT_BEHAVIOUR(Marker)
 public:
  explicit Marker(int number = 0) : n(number) {}
  int n;
};

// A class of its own derived from another: found as either by getComponent, listed as itself.
struct SpecialMarker : Marker {
  VT_BEHAVIOUR(SpecialMarker)
 public:
  SpecialMarker() : Marker(99) {}
};

struct Other : Behaviour {
  VT_BEHAVIOUR(Other)
};

class LiveLists : public vt::test::EngineTest {
 protected:
  std::vector<int> live() {
    std::vector<int> out;
    for (Marker* m : e().each<Marker>()) out.push_back(m->n);
    return out;
  }
};

TEST_F(LiveLists, FollowEnableDisableAndDestroyInCreationOrder) {
  SceneObject& a = e().createObject("A");
  SceneObject& b = e().createObject("B");
  SceneObject& child = e().createObject("C", &b);
  Marker& ma = a.addComponent<Marker>(1);
  Marker& mb = b.addComponent<Marker>(2);
  child.addComponent<Marker>(3);
  EXPECT_EQ(live(), (std::vector<int>{1, 2, 3}));
  const uint64_t before = e().each<Marker>().generation();

  b.setActive(false);  // its child goes with it
  EXPECT_EQ(live(), (std::vector<int>{1}));
  EXPECT_GT(e().each<Marker>().generation(), before);
  EXPECT_EQ(e().each<Marker>().size(), 1u);
  EXPECT_EQ(e().each<Marker>().alive(), 3u);

  // Back in the same frame, before the dead entries were dropped: listed once, in its place.
  ma.setEnabled(false);
  b.setActive(true);
  ma.setEnabled(true);
  EXPECT_EQ(live(), (std::vector<int>{1, 2, 3}));
  e().runFrames(1);
  EXPECT_EQ(live(), (std::vector<int>{1, 2, 3}));

  mb.setEnabled(false);
  e().runFrames(1);  // dropped at the end of the frame
  mb.setEnabled(true);  // and back: in creation order still
  EXPECT_EQ(live(), (std::vector<int>{1, 2, 3}));

  e().destroy(a);
  EXPECT_EQ(live(), (std::vector<int>{2, 3}));
  e().runFrames(1);  // freed: the list no longer points at it
  EXPECT_EQ(live(), (std::vector<int>{2, 3}));
  EXPECT_EQ(e().each<Marker>().alive(), 2u);
  EXPECT_TRUE(e().each<Other>().empty());
}

TEST_F(LiveLists, ABuildIsListedOnlyOnceItGoesLive) {
  {
    vt::Engine::BuildScope build(e());
    e().createObject("A").addComponent<Marker>(1);
    EXPECT_TRUE(live().empty());
  }
  EXPECT_EQ(live(), (std::vector<int>{1}));
}

TEST_F(LiveLists, AWalkIsNotDisturbedByACallbackThatHidesWhatItWalks) {
  SceneObject& a = e().createObject("A");
  SceneObject& b = e().createObject("B");
  a.addComponent<Marker>(1);
  b.addComponent<Marker>(2);
  std::vector<int> seen;
  for (Marker* m : e().each<Marker>()) {
    seen.push_back(m->n);
    b.setActive(false);  // skipped from here on, never read after it is freed
  }
  EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST_F(LiveLists, GetComponentFindsAClassAndWhatDerivesFromIt) {
  SceneObject& o = e().createObject("O");
  o.addComponent<Other>();
  SpecialMarker& special = o.addComponent<SpecialMarker>();
  EXPECT_EQ(o.getComponent<SpecialMarker>(), &special);
  EXPECT_EQ(o.getComponent<Marker>(), &special);  // a SpecialMarker is a Marker
  EXPECT_EQ(o.getComponent<Marker>(), &special);  // and the remembered answer is the same
  EXPECT_NE(o.getComponent<Other>(), nullptr);
  EXPECT_EQ(o.getComponent<Behaviour>(), o.components().front().get());
  SceneObject& plain = e().createObject("P");
  plain.addComponent<Marker>(5);
  EXPECT_EQ(plain.getComponent<SpecialMarker>(), nullptr);  // a Marker is not a SpecialMarker
  // Lists are per exact class.
  EXPECT_EQ(live(), (std::vector<int>{5}));
  EXPECT_EQ(e().each<SpecialMarker>().size(), 1u);
}

}  // namespace
