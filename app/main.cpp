#include "app/game_app.h"
#if defined(VT_WINDOW_MODULE)
#include "app/window_module.h"
#elif defined(VT_HAS_WINDOW)
#include "app/window_run.h"
#endif

int main(int argc, char** argv) {
#if defined(VT_WINDOW_MODULE)
  // The window is loaded only when a window opens (window_module.h).
  return app::runMain(argc, argv, &app::runWindowedFromModule);
#elif defined(VT_HAS_WINDOW)
  // The browser's build: one program, the window linked in.
  return app::runMain(argc, argv, &app::runWindowed);
#else
  return app::runMain(argc, argv, nullptr);
#endif
}
