// Needs no display or controller: the mapping from raw readings is plain arithmetic.
#ifdef VT_HAS_WINDOW
#include "engine/render/gamepad_mapping.h"

#include <gtest/gtest.h>

#include "engine/vehicle/player_controls.h"

namespace vt::test {
namespace {

TEST(GamepadMappingTest, RawReadingsBecomeTheDrivingState) {
  struct Case {
    RawGamepad raw;
    float leftX, rightTrigger, leftTrigger;
    bool handbrake;
  };
  const Case cases[] = {
      {{true, 0, 0, 0, false, false}, 0, 0, 0, false},
      {{true, 32767, 32767, 0, false, false}, 1, 1, 0, false},
      {{true, -32768, 0, 32767, false, false}, -1, 0, 1, false},  // never past full lock
      {{true, 16384, -200, -5, false, false}, 16384 / 32767.0f, 0, 0, false},  // triggers below rest
      {{true, 0, 0, 0, true, false}, 0, 0, 0, true},
      {{true, 0, 0, 0, false, true}, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    GamepadState s = toGamepadState(c.raw);
    EXPECT_TRUE(s.connected);
    EXPECT_FLOAT_EQ(s.leftX, c.leftX);
    EXPECT_FLOAT_EQ(s.rightTrigger, c.rightTrigger);
    EXPECT_FLOAT_EQ(s.leftTrigger, c.leftTrigger);
    EXPECT_EQ(s.handbrake, c.handbrake);
  }
  // An unplugged controller reads as nothing held, whatever its last readings were.
  GamepadState gone = toGamepadState({false, 32767, 32767, 32767, true, true});
  EXPECT_FALSE(gone.connected);
  EXPECT_EQ(gone.leftX, 0);
  EXPECT_FALSE(gone.handbrake);
}

TEST(GamepadMappingTest, ARestingStickOrTriggerDoesNotDrive) {
  // Sticks rarely rest at exactly zero; the driving code's dead zones absorb that.
  struct Case {
    int16_t leftX, rightTrigger;
    bool steers, drives;
  };
  const Case cases[] = {{2000, 1000, false, false}, {-3500, 1500, false, false}, {12000, 8000, true, true},
                        {-32768, 32767, true, true}};
  for (const Case& c : cases) {
    DriveCommand d = readGamepad(toGamepadState({true, c.leftX, c.rightTrigger, 0, false, false}));
    EXPECT_EQ(d.steer != 0, c.steers) << c.leftX;
    EXPECT_EQ(d.throttle > 0, c.drives) << c.rightTrigger;
    EXPECT_GE(d.steer, -1);
    EXPECT_LE(d.throttle, 1);
  }
  // Part way is part way: the stick steers in proportion, not as a key at full lock.
  DriveCommand half = readGamepad(toGamepadState({true, 16384, 16384, 0, false, false}));
  EXPECT_GT(half.steer, 0.3f);
  EXPECT_LT(half.steer, 0.7f);
}

}  // namespace
}  // namespace vt::test
#endif
