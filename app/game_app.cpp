#include "app/game_app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/autoplay_run.h"
#include "app/menu_demo.h"
#include "engine/services/ads_script_commands.h"
#include "engine/ui/ui_script_commands.h"
#include "engine/vehicle/vehicle_script_commands.h"
#include "game/content/ContentCheck.h"
#include "game/content/ContentCheckMemory.h"
#include "game/content/LevelContent.h"
#include "game/pages/SaveNotice.h"
#include "game/scenes/GameContent.h"
#include "game/services/GameServices.h"
#include "game/state/StaticDataHandler.h"

namespace app {

bool prepare(const Options& o, bool headless, Run& run, std::string& error, game::ContentCheckMemory* content) {
  vt::EngineConfig cfg;
  // The autopilot's runs keep nothing unless told where: the player's saves stay untouched.
  const bool autopilotRun = o.autoplay || o.demo;
  cfg.dataDir = !o.dataDir.empty() ? o.dataDir : autopilotRun ? "" : defaultDataDir();
  // Headless autopilot runs print their own plain lines; the log stays in the log file.
  if (headless && autopilotRun) cfg.echoLog = false;
  cfg.launchBrowser = !headless;
  run.engine = std::make_unique<vt::Engine>(cfg);
  vt::Engine& e = *run.engine;
  if (o.offline) e.app().forceNetwork(vt::ForcedNetwork::Offline);
  if (o.online) e.app().forceNetwork(vt::ForcedNetwork::Online);
  // Headless runs are heard through --audio-out; the window opens the sound card itself, on the
  // thread that runs SDL.
  // A headless run without --audio-out is heard by nobody, and decodes no sound.
  run.audio = vt::installAudio(e, vt::AudioOptions{"", nullptr, o.audioOut, !headless || !o.audioOut.empty()});
  run.ui = std::make_unique<vt::UiSystem>(e);
  run.renderSettings = std::make_unique<vt::RenderSettings>();
  run.renderSettings->drawable = !headless;  // headless runs build colliders, not meshes
  e.setService<vt::RenderSettings>(run.renderSettings.get());
  run.localization = std::make_unique<vt::Localization>();
  run.localization->setFolder(game::contentDir() + "/lang");
  run.localization->rememberIn(e.prefs());
  e.setService<vt::Localization>(run.localization.get());
  e.setService<vt::TextCatalog>(run.localization.get());
  vt::registerUiScriptCommands(run.commands);
  vt::registerAdScriptCommands(run.commands);

  run.services = std::make_unique<vt::PlatformServices>(e, game::loadServiceSettings(o.extra, o.remoteConfig));
  for (const std::string& kv : o.extra) {
    const std::string key = kv.substr(0, kv.find('='));
    if (!isAppKnob(key) && !run.services->settings().defines(key)) {
      error = "unknown option --" + kv + ": no setting is named " + key;
      return false;
    }
  }
  run.physics = vt::installPhysics(e);
  run.autoplay = std::make_unique<game::AutoplaySetting>();
  run.autoplay->engaged = autopilotRun;
  e.setService<game::AutoplaySetting>(run.autoplay.get());
  vt::registerVehicleScriptCommands(run.commands);
  game::registerGameContent(e);
  // Every scene the game can load must build, as the content check at start said of the files;
  // checked with the files, and remembered with them.
  if (!content || !content->vouched()) {
    if (std::string problem = game::sceneContentProblem(e); !problem.empty()) {
      error = problem;
      run.contentDamaged = true;
      return false;
    }
    if (content) content->remember();
  }

  if (!o.script.empty()) {
    run.script = std::make_unique<vt::ScriptRunner>(run.commands);
    std::string why;
    if (!run.script->loadFile(o.script, why)) {
      error = "script " + o.script + ":" + why;
      return false;
    }
  }

  StaticDataHandler& state = StaticDataHandler::instance();
  // The demo plays level 1 unless told otherwise.
  if (o.demo && !o.level && !o.freeMode && o.scene.empty()) state.SelectedLevel = 1;
  if (o.level) state.SelectedLevel = *o.level;
  if (o.car) state.SelectedCar = *o.car;  // the showroom's index, as SelectedCar holds it
  if (o.level || (o.demo && !o.freeMode)) e.prefs().setInt(ProgressKeys::kFreemode, 0);
  if (o.freeMode) e.prefs().setInt(ProgressKeys::kFreemode, 1);

  // A level or free mode on the command line starts the level scene, as the showroom would.
  // With neither, the game (and the demo) starts at the launch scene, as a player's does.
  std::string first = o.scene;
  if (first.empty()) first = o.level ? "InGame" : o.freeMode ? "Level_FreeMode" : game::kLaunchScene;
  if (!e.scenes().switchNow(first)) {
    error = "no scene named '" + first + "'";
    return false;
  }
  game::createServiceObjects(e, run.services->settings());
  game::createSaveNotice(e);
  return true;
}

int runHeadless(const Options& o, Run& run) {
  vt::Engine& e = *run.engine;
  if (run.script) return vt::runScriptHeadless(e, *run.script);
  // Without a script nothing reads the picture of a headless run: what only serves it is left out.
  run.renderSettings->seen = false;
  // The demo takes a player's road from the launch scene unless told where to start.
  if (o.demo) return e.scenes().activeScene() == game::kLaunchScene ? runMenuDemo(run) : runDemo(run);
  if (o.autoplay && !o.seconds) return runAutoplay(run);
  double seconds = o.seconds.value_or(10.0);
  e.advance(seconds);
  return 0;
}

int runMain(int argc, const char* const* argv, WindowedRun windowed) {
  StartUp start{std::chrono::steady_clock::now()};
  Options o;
  std::string error;
  if (!parseCommandLine(argc, argv, o, error)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), usageText().c_str());
    return 2;
  }
  if (o.help) {
    std::printf("%s", usageText().c_str());
    return 0;
  }
  if (o.version) {
    std::printf("vantrova %s\n", VT_VERSION);
    return 0;
  }
  // An install with its data missing or damaged stops here, before any scene is half-built.
  // What passed before is remembered by the files' identity (ContentCheckMemory.h).
  game::ContentCheckMemory content(game::contentDir(), game::defaultContentCheckRecord());
  start.content = &content;
  if (!content.vouched()) {
    if (std::string problem = game::contentProblem(game::contentDir()); !problem.empty()) {
      std::fprintf(stderr, "%s\n", problem.c_str());
      return kContentMissing;
    }
  }
  if (!o.headless && !windowed) {
    std::fprintf(stderr, "This build has no window: running headless.\n");
  } else if (!o.headless) {
#ifndef __EMSCRIPTEN__  // a page always has its canvas
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
      std::fprintf(stderr, "No display found: run `vantrova --headless` to play without a window.\n");
      return 2;
    }
#endif
    return windowed(o, start);
  }
  Run run;
  if (!prepare(o, true, run, error, &content)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return run.contentDamaged ? kContentMissing : 2;
  }
  const int status = runHeadless(o, run);
  // The process ends with the run: what only memory holds is left to the system.
  run.engine->sceneFiles().leaveParsedToExit();
  return status;
}

}  // namespace app
