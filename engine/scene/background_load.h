#pragma once
// A scene change behind a loading cover: the one routine that pages, buttons and loading scenes
// leave a scene through. It asks the scene manager for a background load, may hold the finished
// load back for a while (so the cover, or a sound, is seen and heard out), tells how far the load
// has got, and ends when the new scene is in (seen only by an owner that survives the change; any
// other stops with the old scene) or at once when the load cannot start.
//
// One scene change at a time: a request made while another scene is on its way is dropped with a
// log line, so two presses, or two pages answering one press, never load two scenes one after
// the other. A held load whose routine stops (its page was hidden) is dropped with it: nobody is
// left to let it in, and it must not block every later change.
//
// It lives with the scene manager, not in the game: waiting for a frame or a time and for the
// load's end are the engine's, and the one-at-a-time rule is the scene manager's to enforce.
#include <functional>
#include <string>

#include "engine/core/routine.h"

namespace vt {

class Engine;

struct BackgroundLoad {
  std::string scene;
  // Game seconds the finished load waits before it may replace the scene, counted from the first
  // frame it could (a background load takes at least the frame after the one it was asked in).
  double holdSeconds = 0;
  // How far the load has got, 0 to 1, each time that changes: 0 when it is asked for, 0.9 while
  // it is held, 1 once the new scene is in.
  std::function<void(float)> onProgress;
};

// Runs as a routine of its caller (Behaviour::startRoutine, or `co_await` inside one). Inside a
// routine, build the BackgroundLoad as a local first: GCC 12 frees a braced temporary of a
// co_await expression twice.
Routine loadInBackground(Engine& engine, BackgroundLoad load);

}  // namespace vt
