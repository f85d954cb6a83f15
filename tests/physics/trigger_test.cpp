#include "physics_fixture.h"

namespace vt::test {
namespace {

// A probe body (standing in for the car) slides along X through trigger volumes in zero gravity.
class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    world->setGravity({0, 0, 0});
    car = &box("Car", {-10, 0, 0});
    car->setTag("Player");
    car->addComponent<TriggerLog>();
    carBody()->detectsTriggers = true;
    carBody()->linearDamping = 0;
  }
  RigidBody* carBody() { return car->getComponent<RigidBody>(); }
  std::vector<std::string>& carLog() { return car->getComponent<TriggerLog>()->entries; }
  static std::vector<std::string>& logOf(SceneObject& o) { return o.getComponent<TriggerLog>()->entries; }

  SceneObject* car = nullptr;
};

TEST_F(TriggerTest, EntryIsReportedOnceToBothObjectsWithTheOtherAndItsTag) {
  SceneObject& star = trigger("Star1", "Star", {0, 0, 0}, {4, 4, 4});
  e().runFrames(1);
  carBody()->setVelocity({10, 0, 0});
  e().advance(1.5);  // drives in and through: about 0.4 s inside the volume
  EXPECT_EQ(logOf(star), std::vector<std::string>{"Car:Player"});
  EXPECT_EQ(carLog(), std::vector<std::string>{"Star1:Star"});
}

TEST_F(TriggerTest, StayingInsideIsNotANewEntryButComingBackIs) {
  SceneObject& zone = trigger("Zone", "FailTrig", {-10, 0, 0}, {6, 6, 6});
  e().advance(1.0);  // the car starts inside and stays there
  EXPECT_EQ(logOf(zone).size(), 1u);
  carBody()->setPose({20, 0, 0}, {});
  e().runFrames(2);
  carBody()->setPose({-10, 0, 0}, {});
  e().runFrames(2);
  EXPECT_EQ(logOf(zone).size(), 2u);
}

TEST_F(TriggerTest, InactiveTriggersDoNotFireAndReactivationInsideIsANewEntry) {
  SceneObject& coin = trigger("Coin", "coin", {-10, 0, 0}, {2, 2, 2});
  coin.setActive(false);
  e().advance(0.5);
  EXPECT_TRUE(carLog().empty());
  coin.setActive(true);
  e().advance(0.5);
  EXPECT_EQ(carLog().size(), 1u);
  coin.setActive(false);
  e().runFrames(1);
  coin.setActive(true);
  e().runFrames(1);
  EXPECT_EQ(carLog().size(), 2u);
}

// The car stands still while the game moves triggers onto it: directly, or by moving the object
// that carries one. Each must be met where it is now, not where it was gathered.
TEST_F(TriggerTest, TriggersTheGameMovesOntoAStillCarAreMet) {
  SceneObject& gate = trigger("Gate", "Trig", {40, 0, 0}, {2, 2, 2});
  SceneObject& carrier = e().createObject("Carrier");
  carrier.transform().setPosition({0, 50, 0});
  SceneObject& carried = trigger("Carried", "Trig", {0, 50, 0}, {2, 2, 2});
  carried.setParent(&carrier);
  e().runFrames(3);
  EXPECT_TRUE(carLog().empty());

  gate.transform().setPosition({-10, 0, 0});
  e().runFrames(2);
  EXPECT_EQ(carLog(), std::vector<std::string>{"Gate:Trig"});

  carrier.transform().setPosition({-10, 0, 0});
  e().runFrames(2);
  EXPECT_EQ(carLog(), (std::vector<std::string>{"Gate:Trig", "Carried:Trig"}));
}

TEST_F(TriggerTest, SphereAndRotatedBoxVolumesUseTheirRealShape) {
  // A box turned 45 degrees whose bounding box reaches the car's path but whose shape does not.
  SceneObject& turned = trigger("Turned", "glassbreak", {0, 2.9f, 0}, {2, 2, 2});
  turned.transform().setRotation(Quat::fromEuler({0, 0, 45}));
  SceneObject& ball = e().createObject("Ball");
  ball.setTag("GiftBox");
  ball.transform().setPosition({5, 1.2f, 0});
  auto& s = ball.addComponent<SphereCollider>();
  s.radius = 1.0f;
  s.isTrigger = true;
  e().runFrames(1);
  carBody()->setVelocity({20, 0, 0});
  e().advance(1.5);
  EXPECT_EQ(carLog(), std::vector<std::string>{"Ball:GiftBox"});
}

// A callback may destroy the object it was told about; the remaining calls of that batch must skip.
class Destroyer : public Behaviour {
  VT_BEHAVIOUR(Destroyer)
 public:
  void onTriggerEnter(SceneObject& other) override { engine().destroy(other); }
};

TEST_F(TriggerTest, ACallbackDestroyingTheOtherObjectIsSafe) {
  SceneObject& glass = trigger("Glass", "glassbreak", {-10, 0, 0}, {2, 2, 2});
  glass.addComponent<Destroyer>();
  const uint64_t carId = car->id();
  e().runFrames(3);
  EXPECT_EQ(e().objectById(carId), nullptr);
  car = nullptr;
  EXPECT_EQ(world->triggerCount(), 1u);
}

}  // namespace
}  // namespace vt::test
