/*
 * Hands the arguments to runMain, with runWindowed when VT_HAS_WINDOW is defined.
 */
#include "app/game_app.h"
#ifdef VT_HAS_WINDOW
#include "app/window_run.h"
#endif

int main(int argc, char** argv) {
#ifdef VT_HAS_WINDOW
  return app::runMain(argc, argv, &app::runWindowed);
#else
  return app::runMain(argc, argv, nullptr);
#endif
}
