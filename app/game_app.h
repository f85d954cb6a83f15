#pragma once
// Builds the engine for a run from the options, and runs it headless. The windowed run lives in
// the window module and reuses `prepare`.
#include <chrono>
#include <memory>

#include "app/command_line.h"
#include "engine/audio/audio_system.h"
#include "engine/automation/automation.h"
#include "engine/scene/engine.h"
#include "engine/services/localization.h"
#include "engine/services/platform_services.h"
#include "engine/visuals/scene_visuals.h"
#include "engine/ui/ui_system.h"
#include "engine/physics/physics_world.h"
#include "game/level/AutoDrive.h"

namespace game {
class ContentCheckMemory;
}

namespace app {

struct Run {
  Run() = default;
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
  // The progress is saved and the data folder's lock released first: the services' workers are
  // stopped after that, and however long one takes, the next start of the game can save.
  ~Run() {
    if (engine) engine->prefs().close();
  }

  // Declared before the engine, so they outlive it: a scene's behaviours still reach them while
  // the engine takes its last scene down (the showroom gives the sky back then).
  std::unique_ptr<vt::RenderSettings> renderSettings;  // sky, ambient light, fog
  std::unique_ptr<vt::Localization> localization;      // the texts the player reads
  std::unique_ptr<vt::Engine> engine;
  std::unique_ptr<vt::AudioSystem> audio;  // unplugged before the engine goes
  std::unique_ptr<vt::UiSystem> ui;              // layout and presses, headless too
  std::unique_ptr<vt::PhysicsWorld> physics;  // declared after the engine: destroyed before it
  // Whether the autopilot takes the player car; held by pointer, like the other services, so the
  // engine's reference stays good wherever the run is kept.
  std::unique_ptr<game::AutoplaySetting> autoplay;
  vt::ScriptCommands commands;
  std::unique_ptr<vt::ScriptRunner> script;  // set when --script was given
  bool contentDamaged = false;  // prepare() failed on a scene that does not build (exit 3)
  // Declared after the engine so it is destroyed first: its threads stop while the engine lives.
  std::unique_ptr<vt::PlatformServices> services;
};

// Makes the engine, registers the game, checks that every scene it can load builds, applies the
// options and loads the first scene. Returns false with `error` for a usage error (exit 2), such
// as a bad script, or for damaged content (`contentDamaged`, exit 3). With the start's `content`
// memory, the scenes are built only when it does not vouch for the files, and a pass is
// remembered; without it (tests), always.
bool prepare(const Options& options, bool headless, Run& run, std::string& error,
             game::ContentCheckMemory* content = nullptr);

// Runs headless at the fixed step; returns the exit status.
int runHeadless(const Options& options, Run& run);

// Exit statuses besides 0 done, 1 a failed script check or attempt and 2 bad usage.
inline constexpr int kContentMissing = 3;  // the content folder is missing or damaged

// What the start hands on to the run it picks, besides the options.
struct StartUp {
  std::chrono::steady_clock::time_point at;  // when the program began
  game::ContentCheckMemory* content = nullptr;  // the start-up checks' memory (see prepare)
};

// The windowed run (window_run.h, `&app::runWindowed`), handed in by whoever has the window: the
// executable loads it from the window module (window_module.h), the windowed tests link it. Headless
// tests and a windowless build pass nullptr, and a run without --headless then plays headless.
// There is no default, so a windowed test cannot run headless by mistake.
using WindowedRun = int (*)(const Options& options, const StartUp& start);

// The program: parse, check the content folder, pick window or headless, run. Returns the exit
// status.
int runMain(int argc, const char* const* argv, WindowedRun windowed);

}  // namespace app
