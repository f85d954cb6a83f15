// Keys as the pages and the driving controls see them, frame by frame. Most frames no key goes
// down or up and none is held, and the look-ups answer those frames without searching: these
// cases pin what must still be seen around them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/input.h"

namespace {

// One frame's queued presses (+name) and releases (-name), and what is asked of "up" after them.
struct Frame {
  std::vector<std::string> queued;
  bool held, down, up;
};

struct KeyCase {
  const char* name;
  std::vector<Frame> frames;
};

class KeyFrames : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFrames, EachFrameSeesWhatWentDownUpOrIsHeld) {
  vt::Input in;
  uint64_t frame = 0;
  for (const Frame& f : GetParam().frames) {
    for (const std::string& q : f.queued) in.queueKey(q.substr(1), q[0] == '+');
    in.applyQueued(++frame);
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(in.getKey("up"), f.held);
    EXPECT_EQ(in.getKeyDown("up"), f.down);
    EXPECT_EQ(in.getKeyUp("up"), f.up);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Input, KeyFrames,
    ::testing::Values(
        KeyCase{"NothingEverPressed", {{{}, false, false, false}, {{}, false, false, false}}},
        KeyCase{"HeldThenReleased",
             {{{"+up"}, true, true, false}, {{}, true, false, false}, {{"-up"}, false, false, true},
              {{}, false, false, false}}},
        // Down and up in one frame: a tap, held, pressed and released in that frame only.
        KeyCase{"TappedWithinOneFrame", {{{"+up", "-up"}, true, true, true}, {{}, false, false, false}}},
        // Another key going down or up must not hide or fake this one.
        KeyCase{"OtherKeysAroundIt",
             {{{"+up", "+a"}, true, true, false}, {{"-a"}, true, false, false}, {{"+a"}, true, false, false},
              {{"-up"}, false, false, true}, {{"-a"}, false, false, false}}},
        // A press of a key already held is no new press, and one release ends it.
        KeyCase{"PressedTwiceReleasedOnce",
             {{{"+up"}, true, true, false}, {{"+up"}, true, false, false}, {{"-up"}, false, false, true},
              {{}, false, false, false}}},
        // A release of a key never held changes nothing.
        KeyCase{"ReleasedWithoutPress", {{{"-up"}, false, false, false}, {{"+up"}, true, true, false}}}),
    [](const ::testing::TestParamInfo<KeyCase>& c) { return std::string(c.param.name); });

}  // namespace
