// The chase camera on a real car: it stays out of walls and gate beams, frames a jump's whole
// span from the side, has a bumper view the jump still wins over, and its speed-dependent field
// of view and landing shake do nothing when switched off.
#include <cmath>

#include "engine/visuals/scene_visuals.h"
#include "engine/vehicle/driving_camera.h"
#include "vehicle_fixture.h"

namespace vt::test {
namespace {

class DrivingCameraTest : public VehicleTest {
 protected:
  DrivingCamera& chase() {
    SceneObject& o = e().createObject("Main Camera");
    o.addComponent<Camera>();
    auto& cam = o.addComponent<DrivingCamera>();
    cam.jumpFlag = [this] { return jumping; };
    return cam;
  }
  Vec3 camAt(const DrivingCamera& c) const { return c.gameObject().transform().position(); }
  // Whether a point is in the camera's picture at the narrowest window (4:3).
  bool inPicture(const DrivingCamera& c, Vec3 point) const {
    const Transform& t = c.gameObject().transform();
    const Vec3 local = t.rotation().inverse() * (point - t.position());
    const float half = std::tan(c.currentFieldOfView() * 0.5f * kDegToRad);
    return local.z > 0.3f && std::abs(local.y) <= local.z * half && std::abs(local.x) <= local.z * half * 4 / 3;
  }
  bool jumping = false;
};

TEST_F(DrivingCameraTest, AWallBehindTheCarPullsTheCameraInAndItGoesBackOutOnceTheWallIsGone) {
  flatGround();
  VehicleController& v = car();
  DrivingCamera& cam = chase();
  e().advance(1.0);
  const float free = distance(camAt(cam), v.gameObject().transform().position());
  // A wall across the road 3 m behind the car, between it and the camera.
  SceneObject& wall = e().createObject("Wall");
  wall.transform().setPosition({0, 2, -3});
  wall.addComponent<BoxCollider>().size = {20, 4, 0.4f};
  e().advance(0.5);
  PhysicsWorld& w = *PhysicsWorld::of(e());
  EXPECT_GT(camAt(cam).z, -3 + 0.2f + cam.clearance() * 0.9f) << "the camera stays on the car's side of the wall";
  EXPECT_FALSE(w.sphereTouches(camAt(cam), cam.clearance() * 0.95f, v.gameObject().id()));
  wall.setActive(false);
  e().advance(1.0);
  EXPECT_NEAR(distance(camAt(cam), v.gameObject().transform().position()), free, 0.2f);
}

TEST_F(DrivingCameraTest, ACameraBlockerStopsTheCameraButNotTheCar) {
  flatGround();
  VehicleController& v = car();
  DrivingCamera& cam = chase();
  // A gate's beam: low enough that the camera would pass through it, a blocker only.
  SceneObject& beam = e().createObject("Beam");
  beam.transform().setPosition({0, 3.2f, 12});
  beam.addComponent<CameraBlocker>().size = {20, 0.4f, 0.4f};
  // And one lying on the road: the car's wheels and body go through it as if it were not there.
  SceneObject& slab = e().createObject("Slab");
  slab.transform().setPosition({0, 0.3f, 30});
  slab.addComponent<CameraBlocker>().size = {20, 0.6f, 2};
  e().advance(0.2);
  v.setSpeed(60);
  PhysicsWorld& w = *PhysicsWorld::of(e());
  bool blocked = false;
  for (int f = 0; f < 240; ++f) {
    e().runFrames(1);
    EXPECT_FALSE(w.sphereTouches(camAt(cam), cam.clearance() * 0.95f, v.gameObject().id())) << "frame " << f;
    blocked = blocked || distance(camAt(cam), v.gameObject().transform().position()) < 5;
  }
  EXPECT_TRUE(blocked) << "passing under the beam pulled the camera in";
  EXPECT_GT(v.gameObject().transform().position().z, 40) << "the car drove on through both";
  EXPECT_LT(std::abs(v.gameObject().transform().position().y - 1.0f), 0.6f) << "the car never rode up on the slab";
}

TEST_F(DrivingCameraTest, TheJumpSideViewFramesTheWholeSpanAndStandsOffFurtherForALongerOne) {
  flatGround();
  VehicleController& v = car();
  DrivingCamera& cam = chase();
  e().advance(0.5);
  float shorter = 0;
  for (float length : {12.0f, 24.0f}) {
    const DrivingCamera::Span span{{0, 0.5f, 0}, {0, 0.5f, length}};
    cam.jumpSpan = [span](DrivingCamera::Span& out) {
      out = span;
      return true;
    };
    jumping = true;
    e().advance(1.5);
    EXPECT_EQ(cam.wantedTurnDegrees(), -120.0f);
    EXPECT_FLOAT_EQ(e().time().timeScale(), cam.jumpTimeScale);
    EXPECT_TRUE(inPicture(cam, span.from)) << length << " m: the take-off";
    EXPECT_TRUE(inPicture(cam, span.to)) << length << " m: the landing";
    EXPECT_TRUE(inPicture(cam, v.gameObject().transform().position())) << length << " m: the car";
    const float out = distance(camAt(cam), (span.from + span.to) * 0.5f);
    EXPECT_GT(out, shorter) << "a longer jump is seen from further out";
    shorter = out;
    jumping = false;
    e().time().setTimeScale(1);
    e().advance(1.5);
  }
}

// A flag's pole between the car and the side view far out passes through the picture; the
// camera does not come in to the car for it (that cut the shot), and is never inside it.
TEST_F(DrivingCameraTest, TheJumpSideViewKeepsItsPlacePastAPoleBetweenItAndTheCar) {
  flatGround();
  VehicleController& v = car();
  DrivingCamera& cam = chase();
  e().advance(0.5);
  const DrivingCamera::Span span{{0, 0.5f, 0}, {0, 0.5f, 24}};
  cam.jumpSpan = [span](DrivingCamera::Span& out) {
    out = span;
    return true;
  };
  jumping = true;
  e().advance(1.5);
  const Vec3 carAt = v.gameObject().transform().position();
  const float out = distance(camAt(cam), carAt);
  ASSERT_GT(out, cam.distance * 2) << "the side view stands far out";
  SceneObject& pole = e().createObject("Pole");
  pole.transform().setPosition(lerp(carAt, camAt(cam), 0.5f));
  pole.addComponent<CameraBlocker>().size = {0.2f, 30, 0.2f};
  PhysicsWorld& w = *PhysicsWorld::of(e());
  for (int f = 0; f < 30; ++f) {
    e().runFrames(1);
    EXPECT_GT(distance(camAt(cam), carAt), out * 0.9f) << "frame " << f << ": the camera came in to the car";
    EXPECT_FALSE(w.sphereTouches(camAt(cam), cam.clearance() * 0.95f, v.gameObject().id())) << "frame " << f;
  }
  // A wall round the camera's place does push it in.
  SceneObject& wall = e().createObject("Wall");
  wall.transform().setPosition(camAt(cam));
  wall.addComponent<BoxCollider>().size = {6, 6, 6};
  e().runFrames(2);
  EXPECT_LT(distance(camAt(cam), carAt), out * 0.9f) << "the camera stays out of a wall";
  EXPECT_FALSE(w.sphereTouches(camAt(cam), cam.clearance() * 0.95f, v.gameObject().id()));
}

TEST_F(DrivingCameraTest, TheBumperViewLooksAheadFromTheFrontAndGivesWayToTheJumpSideView) {
  flatGround();
  VehicleController& v = car();
  DrivingCamera& cam = chase();
  cam.view = DrivingCamera::View::Bumper;
  e().advance(0.5);
  const Transform& t = cam.gameObject().transform();
  const Vec3 carAt = v.gameObject().transform().position();
  EXPECT_GT(t.position().z, carAt.z + v.model.size.z * 0.5f) << "ahead of the car's nose";
  EXPECT_GT(dot(t.rotation().forward(), Vec3::forward()), 0.99f);
  jumping = true;
  e().advance(1.0);
  EXPECT_LT(dot(t.rotation().forward(), Vec3::forward()), 0.7f) << "the jump is watched from the side";
  EXPECT_GT(distance(t.position(), v.gameObject().transform().position()), 4);
}

TEST_F(DrivingCameraTest, FieldOfViewOpensWithSpeedOnlyWhenAskedAndTheChosenOneHoldsAtRest) {
  struct Case {
    float chosen, speedExtra, expectedAtSpeed;
  };
  for (Case c : {Case{0, 0, 60}, Case{70, 0, 70}, Case{60, 10, 60 + 10 * 0.5f}}) {
    SetUp();
    flatGround();
    VehicleController& v = car();
    DrivingCamera& cam = chase();
    cam.fieldOfView = c.chosen;
    cam.speedFieldOfView = c.speedExtra;
    e().advance(0.5);
    EXPECT_NEAR(cam.currentFieldOfView(), c.chosen > 0 ? c.chosen : 60, 0.01f);
    // Halfway from where the widening starts to the car's top speed.
    const float halfway = (30 + v.model.topSpeed) * 0.5f;
    for (int f = 0; f < 180; ++f) {
      v.setSpeed(halfway);
      e().runFrames(1);
    }
    EXPECT_NEAR(cam.currentFieldOfView(), c.expectedAtSpeed, 0.3f) << c.chosen << " " << c.speedExtra;
    EXPECT_FLOAT_EQ(cam.gameObject().getComponent<Camera>()->fieldOfView, cam.currentFieldOfView());
  }
}

TEST_F(DrivingCameraTest, ALandingShakesThePictureOnlyWhenTheShakeIsOn) {
  for (float shake : {0.0f, 1.5f}) {
    SetUp();
    flatGround();
    VehicleController& v = car({0, 6, 0});  // dropped from 5 m: about a second in the air
    DrivingCamera& cam = chase();
    cam.landingShake = shake;
    float strongest = 0;
    for (int f = 0; f < 150; ++f) {
      e().runFrames(1);
      // How far the picture is turned off the line to the car's pivot.
      const Transform& t = cam.gameObject().transform();
      const Vec3 toPivot = (v.gameObject().transform().position() + Vec3{0, cam.lookHeight, 0} - t.position()).normalized();
      strongest = std::max(strongest, std::acos(std::clamp(dot(t.rotation().forward(), toPivot), -1.0f, 1.0f)) * kRadToDeg);
    }
    if (shake == 0) EXPECT_LT(strongest, 0.05f);  // rounding only
    else EXPECT_GT(strongest, 0.3f);
  }
}

}  // namespace
}  // namespace vt::test
