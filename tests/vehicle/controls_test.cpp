/*
 * Checks how touch, keys and gamepad become driving commands, how the driving camera answers speed
 * and jumps, and how a script switches the autopilot. The touch tests press named zones of the
 * layout, then read the result either straight from the controls or from the car, which takes it
 * up when frames run. The steering mode comes from the preferences on the controls' first frame,
 * so a test that needs a certain mode stores it before creating them. The keys and the gamepad
 * share one gate with the touch controls, which depends on the canvas, on pages above it and on
 * the controls being active.
 */
#include "engine/automation/automation.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "engine/vehicle/driving_camera.h"
#include "engine/vehicle/player_controls.h"
#include "engine/controls/touch_controls.h"
#include "engine/vehicle/vehicle_script_commands.h"
#include "vehicle_fixture.h"

namespace vt::test {
namespace {

// The finger numbers are chosen by the tests: two fingers held together need different ones, and a
// finger stays down until touchUp or releaseAll.
class TouchControlsTest : public VehicleTest {
 protected:
  // The flag is set before the first frame runs, so the layout a test reads afterwards already
  // follows it.
  TouchDrivingControls& controls(std::string flag = "arrows") {
    SceneObject& ui = e().createObject("Controls_UI");
    auto& c = ui.addComponent<TouchDrivingControls>();
    c.controlsFlag = std::move(flag);
    e().runFrames(1);  // start applies the stored mode
    return c;
  }
  // Returns a copy, which goes stale when the mode changes, so look the zone up again after a
  // switch. An unknown name fails the test but does not stop it: the caller goes on with an empty
  // zone.
  static TouchDrivingControls::Zone zone(const TouchDrivingControls& c, const std::string& name) {
    for (const auto& z : c.layout())
      if (z.name == name) return z;
    ADD_FAILURE() << "no zone " << name;
    return {};
  }
  static void press(TouchDrivingControls& c, int finger, const std::string& name) {
    auto z = zone(c, name);
    c.touchDown(finger, z.x + z.w / 2, z.y + z.h / 2);
  }
};

TEST_F(TouchControlsTest, SwitchButtonCyclesTheModesAndStoresThem) {
  e().prefs().setInt("SteeringChange", 2);
  TouchDrivingControls& c = controls();
  EXPECT_EQ(c.mode(), SteeringMode::Wheel);
  // Starting from the stored 2, the first press wraps round to 0, and the fourth wraps again.
  const int expected[] = {0, 1, 2, 0};
  for (int m : expected) {
    press(c, 1, "SteeringSwitch");
    EXPECT_EQ(static_cast<int>(c.mode()), m);
    EXPECT_EQ(e().prefs().getInt("SteeringChange", -1), m);
  }
}

TEST_F(TouchControlsTest, WheelSideFollowsTheControlsFlagAndGasIsAlwaysInTheCorner) {
  struct Case {
    int mode;
    const char* flag;
    bool pedalsRight;
  };
  // Only the wheel, mode 2, lets the flag move the pedals: "steer_left" puts the wheel left and
  // the pedals right, the other two flags the reverse. With arrows or tilt the pedals stay right,
  // even for "steer_left".
  for (Case k : {Case{0, "arrows", true}, Case{1, "arrows", true}, Case{2, "arrows", false},
                 Case{2, "steer_right", false}, Case{2, "steer_left", true}, Case{0, "steer_left", true}}) {
    // The stored mode is read at start, so each case sets up anew and writes the preference before
    // the controls exist.
    SetUp();
    e().prefs().setInt("SteeringChange", k.mode);
    TouchDrivingControls& c = controls(k.flag);
    const std::string what = std::to_string(k.mode) + " " + k.flag;
    const auto gas = zone(c, "Gas"), brake = zone(c, "Brake"), hand = zone(c, "Handbrake");
    const float W = TouchDrivingControls::kReferenceWidth, M = TouchDrivingControls::kSafeMargin;
    // Gas in the bottom corner of the pedals' side, brake beside it towards the middle.
    EXPECT_EQ(gas.x + gas.w / 2 > W / 2, k.pedalsRight) << what;
    // The gap is measured from the gas pedal's outer edge to its own side of the screen, so one
    // margin serves both sides.
    EXPECT_FLOAT_EQ(k.pedalsRight ? W - (gas.x + gas.w) : gas.x, M) << what;
    EXPECT_EQ(brake.x < gas.x, k.pedalsRight) << what;
    EXPECT_FLOAT_EQ(gas.anchorX, k.pedalsRight ? 1.0f : 0.0f) << what;
    for (const auto& z : {gas, brake, hand}) EXPECT_EQ(z.anchorY, 1.0f) << what << " " << z.name;
    if (k.mode == 2) {
      EXPECT_EQ(zone(c, "Wheel").x + zone(c, "Wheel").w / 2 > W / 2, !k.pedalsRight) << what;
    }
    TearDown();
  }
}

TEST_F(TouchControlsTest, KeysAndGamepadWaitBehindTheSameGateAsTheTouchControls) {
  flatGround();
  VehicleController& v = car();
  v.usePlayerControls = true;
  TouchDrivingControls& c = controls();
  SceneObject& hud = e().createObject("MainCanvas");
  auto& canvas = hud.addComponent<Canvas>();
  // Being under the canvas is what ties the controls to it: disabling the canvas below closes
  // their gate.
  c.gameObject().setParent(&hud, false);
  GamepadState pad;
  pad.connected = true;
  // The service points at a local, so it is cleared at the end of the test, before the pad goes
  // out of scope and while the engine still exists.
  e().setService<GamepadState>(&pad);
  canvas.setEnabled(false);  // the start countdown
  // Key and trigger are held through the countdown and not pressed again, so the full throttle
  // later shows that an input already held counts once the gate opens.
  e().input().queueKey("up", true);
  pad.rightTrigger = 1;
  e().advance(1.0);
  EXPECT_FALSE(c.live());
  EXPECT_EQ(v.command().throttle, 0.0f);
  EXPECT_LT(std::abs(v.speed()), 0.5f) << "the car must not move before the clock is released";

  canvas.setEnabled(true);  // the clock is released
  e().advance(0.5);
  EXPECT_TRUE(c.live());
  EXPECT_EQ(v.command().throttle, 1.0f);
  EXPECT_GT(v.speed(), 5.0f);
  // Keys or a pad driving put the touch controls away; a touch brings them back.
  EXPECT_FALSE(c.drawn());
  e().input().queueKey("up", false);
  pad.rightTrigger = 0;
  press(c, 1, "Gas");
  EXPECT_TRUE(c.drawn());
  e().runFrames(1);
  EXPECT_TRUE(c.drawn()) << "the touch that drives does not put them away again";
  EXPECT_EQ(v.command().throttle, 1.0f);
  // With the finger lifted, the key is the only source of throttle left, so a zero below can come
  // only from the gate.
  c.releaseAll();

  // A page over the controls closes the gate for the keys, as it keeps a finger off the pedals.
  UiSystem ui(e());
  SceneObject& page = e().createObject("Page");
  page.addComponent<Canvas>().sortOrder = 10;
  page.addComponent<Image>();
  e().input().queueKey("up", true);
  e().runFrames(1);
  EXPECT_EQ(v.command().throttle, 0.0f);
  // The key is still down, so one frame without the page is enough to bring the throttle back.
  page.setActive(false);
  e().runFrames(1);
  EXPECT_EQ(v.command().throttle, 1.0f);
  e().input().queueKey("up", false);

  // A page that hides the controls closes the gate for the keys as well.
  c.gameObject().setActive(false);
  e().input().queueKey("up", true);
  e().runFrames(1);
  EXPECT_EQ(v.command().throttle, 0.0f);
  e().setService<GamepadState>(nullptr);
}

TEST_F(TouchControlsTest, TheWheelAndTiltSteerDirectlyWhileTheArrowsEaseIn) {
  flatGround();
  VehicleController& v = car();
  v.usePlayerControls = true;
  e().prefs().setInt("SteeringChange", 2);
  TouchDrivingControls& c = controls();
  auto w = zone(c, "Wheel");
  const float cx = w.x + w.w / 2, cy = w.y + w.h / 2;
  // The finger goes from the top of the wheel to its right side, a turn of 90 degrees. The car
  // must have the full matching steer after a single frame, which rules out easing.
  c.touchDown(2, cx, cy - 100);
  c.touchMove(2, cx + 100, cy);
  e().runFrames(1);
  EXPECT_NEAR(v.command().steer, 90.0f / TouchDrivingControls::kWheelMaxDegrees, 0.01f);
  c.touchUp(2);
  c.setMode(SteeringMode::Tilt);
  c.tilt = 1;
  e().runFrames(1);
  EXPECT_FLOAT_EQ(v.command().steer, 1.0f);
  c.tilt = 0;
  c.setMode(SteeringMode::Arrows);
  // Half a second with nothing pressed lets the steering settle at the centre, so the ease-in
  // below is measured from zero.
  e().advance(0.5);
  press(c, 3, "Right");
  e().runFrames(1);
  EXPECT_GT(v.command().steer, 0.0f);
  EXPECT_LT(v.command().steer, 0.1f);
  e().advance(0.5);
  EXPECT_FLOAT_EQ(v.command().steer, 1.0f);
}

TEST_F(TouchControlsTest, EveryModeHasANeutralStateAndSteersInItsOwnWay) {
  for (int m = 0; m < 3; ++m) {
    SetUp();
    e().prefs().setInt("SteeringChange", m);
    TouchDrivingControls& c = controls();
    // Must give exactly zero steer in tilt mode too, so the car does not wander in an unsteady
    // hand.
    c.tilt = 0.03f;  // a phone held almost level
    DriveCommand idle = c.command();
    EXPECT_EQ(idle.throttle, 0.0f) << m;
    EXPECT_EQ(idle.brake, 0.0f) << m;
    EXPECT_EQ(idle.steer, 0.0f) << m;

    press(c, 1, "Gas");
    EXPECT_EQ(c.command().throttle, 1.0f);
    if (m == 0) {
      press(c, 2, "Right");
      // Read from the controls, an arrow is full steer at once; the easing seen in the test above
      // happens on the car's side.
      EXPECT_EQ(c.command().steer, 1.0f);
    } else if (m == 1) {
      c.tilt = -0.54f;
      EXPECT_NEAR(c.command().steer, -0.5f, 0.01f);
    } else {
      auto w = zone(c, "Wheel");
      const float cx = w.x + w.w / 2, cy = w.y + w.h / 2;
      c.touchDown(2, cx, cy - 100);       // top of the wheel
      c.touchMove(2, cx + 100, cy);       // a quarter turn right
      EXPECT_NEAR(c.command().steer, 90.0f / TouchDrivingControls::kWheelMaxDegrees, 0.01f);
      c.touchUp(2);
      e().advance(0.5);
      EXPECT_EQ(c.command().steer, 0.0f);  // springs back when let go
    }
    c.releaseAll();
    EXPECT_EQ(c.command().throttle, 0.0f);
    TearDown();
  }
}

TEST_F(TouchControlsTest, TouchControlsDriveTheCarOnlyWhileShown) {
  flatGround();
  VehicleController& v = car();
  v.usePlayerControls = true;
  TouchDrivingControls& c = controls();
  press(c, 1, "Gas");
  e().advance(1.0);
  EXPECT_GT(v.command().throttle, 0.0f);
  // The gas finger is still down, so hiding the controls alone must cut the throttle.
  c.gameObject().setActive(false);
  e().runFrames(1);
  EXPECT_EQ(v.command().throttle, 0.0f);
}

TEST(GamepadControls, SticksAndTriggersMapWithDeadZones) {
  GamepadState pad;
  EXPECT_EQ(readGamepad(pad).throttle, 0.0f);  // not connected
  pad.connected = true;
  // The stick at 0.1 and the trigger at 0.02 lie inside the dead zones and must read as exactly 0,
  // while full travel must still reach exactly 1 or -1.
  pad.leftX = 0.1f;
  pad.rightTrigger = 1.0f;
  pad.leftTrigger = 0.02f;
  DriveCommand c = readGamepad(pad);
  EXPECT_EQ(c.steer, 0.0f);
  EXPECT_EQ(c.throttle, 1.0f);
  EXPECT_EQ(c.brake, 0.0f);
  pad.leftX = -1.0f;
  EXPECT_EQ(readGamepad(pad).steer, -1.0f);
}

class CameraTest : public VehicleTest {};

TEST_F(CameraTest, JumpFlagSwingsTheCameraAndSlowsTheGame) {
  flatGround();
  VehicleController& v = car();
  SceneObject& camObject = e().createObject("MainCamera");
  auto& cam = camObject.addComponent<DrivingCamera>();
  bool jumping = false;
  // Captured by reference, so changing the local is all it takes to start or end a jump for the
  // camera.
  cam.jumpFlag = [&] { return jumping; };
  e().advance(1.0);
  EXPECT_EQ(cam.wantedTurnDegrees(), 0.0f);
  // Behind the car (which faces +Z) and above it.
  EXPECT_LT(camObject.transform().position().z, v.gameObject().transform().position().z - 4);
  EXPECT_GT(camObject.transform().position().y, v.gameObject().transform().position().y + 1);

  struct Case {
    float speedKmh;
    bool jump;
    float turn;
    float timeScale;
  };
  // Reversing decides the angle even in a jump: at -20 the turn is 180 with or without one. The
  // jump still slows the game to 0.4 in both directions.
  for (Case c : {Case{30, true, -120, 0.4f}, Case{-20, true, 180, 0.4f}, Case{-20, false, 180, 1},
                 Case{30, false, 0, 1}}) {
    // The scale is put back by hand, so the cases expecting 1 show that the camera leaves it alone
    // without a jump, not that it restores it after one.
    e().time().setTimeScale(1);
    jumping = c.jump;
    v.setSpeed(c.speedKmh);
    e().runFrames(1);
    EXPECT_EQ(cam.wantedTurnDegrees(), c.turn) << c.speedKmh << " " << c.jump;
    EXPECT_FLOAT_EQ(e().time().timeScale(), c.timeScale);
  }
}

TEST_F(VehicleTest, DriveScriptCommandEngagesTheAutopilot) {
  ScriptCommands commands;
  registerVehicleScriptCommands(commands);
  ScriptRunner noCar(commands);
  std::string error;
  // The script loads without a car, since the command looks for one only when it is stepped. The
  // unknown word "sideways" below is likewise accepted on loading and fails on its step.
  ASSERT_TRUE(noCar.loadText("drive autopilot\n", error)) << error;
  noCar.step(e());
  EXPECT_TRUE(noCar.failed());
  EXPECT_EQ(noCar.failure().find("no car is active") != std::string::npos, true) << noCar.failure();

  VehicleController& v = car();
  ScriptRunner on(commands);
  ASSERT_TRUE(on.loadText("drive autopilot\n", error));
  // One step is enough and no frame has to run: the command engages the autopilot directly.
  on.step(e());
  EXPECT_TRUE(v.autopilotEngaged());
  ScriptRunner off(commands);
  ASSERT_TRUE(off.loadText("drive off\n", error));
  off.step(e());
  EXPECT_FALSE(v.autopilotEngaged());
  ScriptRunner bad(commands);
  ASSERT_TRUE(bad.loadText("drive sideways\n", error));
  bad.step(e());
  EXPECT_TRUE(bad.failed());
}

}  // namespace
}  // namespace vt::test
