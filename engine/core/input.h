#pragma once
// Keys by name ("escape", "up", "a", "space", ...). Presses and releases are queued by the window
// or by a script and applied at the start of the next frame, so "pressed this frame" holds for
// exactly one frame and a run replays the same to the frame. Escape is the device's back key.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vt {

// A game controller's state, written each frame by the window from SDL's game controller
// API and published as an engine service; the driving controls read it. Headless runs have none.
//   leftX        SDL_CONTROLLER_AXIS_LEFTX / 32767, -1 left .. 1 right
//   rightTrigger SDL_CONTROLLER_AXIS_TRIGGERRIGHT / 32767: throttle
//   leftTrigger  SDL_CONTROLLER_AXIS_TRIGGERLEFT / 32767: brake, then reverse
//   handbrake    SDL_CONTROLLER_BUTTON_A (or the right shoulder)
struct GamepadState {
  bool connected = false;
  float leftX = 0;
  float rightTrigger = 0;
  float leftTrigger = 0;
  bool handbrake = false;
};

class Input {
 public:
  void queueKey(std::string_view key, bool down);
  void applyQueued(uint64_t frame);

  bool getKey(std::string_view key) const;
  bool getKeyDown(std::string_view key) const;
  bool getKeyUp(std::string_view key) const;
  bool backPressed() const { return getKeyDown("escape"); }
  // The back key pressed this frame, for the one page that acts on it: the first caller takes
  // it and later callers in the same frame see nothing, so the page one press closes does not
  // open again (or the page it opens close again) in that frame.
  bool takeBackPress() {
    if (!backPressed() || backTakenFrame_ == frame_) return false;
    backTakenFrame_ = frame_;
    return true;
  }

 private:
  struct State {
    bool held = false;
    uint64_t downFrame = 0, upFrame = 0;
  };
  const State* find(std::string_view key) const;

  // Looked up by the caller's view of the name, without making a string of it each time.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::mutex queueMutex_;
  std::vector<std::pair<std::string, bool>> queue_;
  std::unordered_map<std::string, State, NameHash, std::equal_to<>> keys_;
  uint64_t frame_ = 0;
  uint64_t backTakenFrame_ = UINT64_MAX;
  // The last frames on which some key went down and some key came up: most frames none does, and
  // the pages and the UI ask about several keys every frame.
  uint64_t lastDown_ = 0, lastUp_ = 0;
  int held_ = 0;  // keys held now: the driving controls ask for ten keys a frame, mostly with none
};

}  // namespace vt
